#pragma once

#include "framework/core/MessageSink.h"

#include <QPointer>
#include <QWidget>

// Shows the program's messages as modal message boxes captioned with the application name,
// over the main window.
class CMessageBoxSink : public CMessageSink
{
public:
    explicit CMessageBoxSink(QString strCaption);

    void SetOwner(QWidget* pOwner) { m_pOwner = pOwner; }
    int ShowMessage(const QString& strText, MessageIcon icon, MessageButtons buttons) override;

private:
    QString m_strCaption;
    QPointer<QWidget> m_pOwner;
};
