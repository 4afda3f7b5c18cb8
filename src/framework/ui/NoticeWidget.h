#pragma once

#include <QWidget>

// An invisible notice of a window for assistive technology: a child without size whose
// accessible role is a notification. Presenting a notice gives it the text as its name and
// shows it again, so screen readers that speak a notification when it appears (and those
// that read no description changes) say the text. Nothing is drawn.
class CNoticeWidget : public QWidget
{
    Q_OBJECT
public:
    explicit CNoticeWidget(QWidget* pWindow);

    // The window's notice, made on first use.
    static CNoticeWidget* Of(QWidget* pWindow);

    void Present(const QString& strNotice);
};
