#include "framework/ui/SpokenNotice.h"

#include <QAccessible>
#include <QWidget>

void CSpokenNotice::Tell(QWidget* pFocused, const QString& strNotice)
{
    // A new description sends its change by itself; the same notice again (the same error
    // once more) is a change all the same, so its event is sent here.
    if (pFocused->accessibleDescription() != strNotice) {
        pFocused->setAccessibleDescription(strNotice);
        return;
    }
    QAccessibleEvent event(pFocused, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&event);
}
