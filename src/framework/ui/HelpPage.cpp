/*
 * Stores a window's help page as a dynamic property of the widget, so it lasts as long as the
 * window.
 */
#include "framework/ui/HelpPage.h"

#include <QVariant>
#include <QWidget>

namespace {

constexpr const char* kHelpPageProperty = "mekaroHelpPage";

} // namespace

void CHelpPage::Set(QWidget& window, const QString& strPage)
{
    window.setProperty(kHelpPageProperty, strPage);
}

QString CHelpPage::Of(const QWidget& window)
{
    // An unset property gives an invalid QVariant, which converts to an empty string.
    return window.property(kHelpPageProperty).toString();
}
