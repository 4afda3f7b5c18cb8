#include "framework/ui/SpokenNotice.h"

#include <QAccessible>
#include <QWidget>

void CSpokenNotice::Tell(QWidget* pFocused, const QString& strNotice)
{
    // The same notice twice (the same code confirmed again) is a change all the same: it is
    // set and sent each time.
    pFocused->setAccessibleDescription(strNotice);
    QAccessibleEvent event(pFocused, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&event);
}
