/*
 * Gives a window a zero-size child that assistive technology sees as a notification. The
 * constructor registers the accessible factory before the widget can be queried. Present sets the
 * text between hiding and showing, so it is in place when the notice appears.
 */
#include "framework/ui/NoticeWidget.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace {

constexpr auto kObjectName = "noticeForAssistiveTechnology";

void InstallAccessibleFactory()
{
    // The static initializer runs once per process, so later notices do not register the factory
    // again.
    static const bool bInstalled = [] {
        QAccessible::installFactory([](const QString& strClass, QObject* pObject) -> QAccessibleInterface* {
            if (strClass != QLatin1String(CNoticeWidget::staticMetaObject.className()))
                return nullptr;
            auto* pWidget = qobject_cast<CNoticeWidget*>(pObject);
            return pWidget != nullptr ? new QAccessibleWidget(pWidget, QAccessible::Notification) : nullptr;
        });
        return true;
    }();
    Q_UNUSED(bInstalled);
}

} // namespace

CNoticeWidget::CNoticeWidget(QWidget* pWindow)
    : QWidget(pWindow)
{
    InstallAccessibleFactory();
    setObjectName(QLatin1String(kObjectName));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(0, 0, 0, 0);
    hide();
}

CNoticeWidget* CNoticeWidget::Of(QWidget* pWindow)
{
    // Only direct children count, so a nested widget's notice is not reused; a new one is owned by
    // pWindow.
    auto* pNotice = pWindow->findChild<CNoticeWidget*>(QLatin1String(kObjectName), Qt::FindDirectChildrenOnly);
    return pNotice != nullptr ? pNotice : new CNoticeWidget(pWindow);
}

void CNoticeWidget::Present(const QString& strNotice)
{
    // Hidden and shown again, so that the same notice twice appears twice.
    hide();
    setAccessibleName(strNotice);
    setGeometry(0, 0, 0, 0);
    show();
}
