#include "framework/ui/SpokenNotice.h"

#include "framework/ui/NoticeWidget.h"

#include <QAccessible>
#include <QWidget>

void CSpokenNotice::Tell(QWidget* pFocused, const QString& strNotice)
{
    // Screen readers of the AT-SPI bridge this Qt has get the object instead of the new text
    // with a description change (Orca 43 then says nothing): the window's notice appearing
    // is spoken there.
    CNoticeWidget::Of(pFocused->window())->Present(strNotice);
    // A new description sends its change by itself; the same notice again (the same error
    // once more) is a change all the same, so its event is sent here.
    if (pFocused->accessibleDescription() != strNotice) {
        pFocused->setAccessibleDescription(strNotice);
        return;
    }
    QAccessibleEvent event(pFocused, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&event);
}
