#pragma once

#include "framework/document/MessageSink.h"

#include <QString>

#include <functional>

class QWidget;

// Shows the program's messages as modal message boxes captioned with the application name,
// over the window the owner provider names at that moment (the main window, or the splash
// window while the program starts), so that a box never hides behind it.
class CMessageBoxSink : public CMessageSink
{
public:
    explicit CMessageBoxSink(QString strCaption);

    void SetOwnerProvider(std::function<QWidget*()> ownerProvider) { m_ownerProvider = std::move(ownerProvider); }
    int ShowMessage(const QString& strText, MessageIcon icon, MessageButtons buttons) override;

private:
    QString m_strCaption;
    std::function<QWidget*()> m_ownerProvider;
};
