#pragma once

#include <QString>

class QWidget;

// The help page F1 opens in a window that names its own (a dialog built straight on Qt),
// kept on the window itself; the application's F1 filter reads it.
class CHelpPage
{
public:
    static void Set(QWidget& window, const QString& strPage);
    // The page set on window, or empty.
    static QString Of(const QWidget& window);
};
