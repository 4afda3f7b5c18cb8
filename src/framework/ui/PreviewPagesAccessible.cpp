#include "framework/ui/PreviewPagesAccessible.h"

#include <QAccessible>
#include <QVariant>
#include <QWidget>

namespace {

// The property of the pages' widget that holds the job's text.
constexpr char kTextProperty[] = "mekaroAccessibleText";

void InstallAccessibleFactory()
{
    static const bool bInstalled = [] {
        QAccessible::installFactory([](const QString& strClass, QObject* pObject) -> QAccessibleInterface* {
            if (strClass != QLatin1String(pObject->metaObject()->className()) || !pObject->isWidgetType()
                || !pObject->property(kTextProperty).isValid())
                return nullptr;
            return new CPreviewPagesAccessible(static_cast<QWidget*>(pObject));
        });
        return true;
    }();
    Q_UNUSED(bInstalled);
}

} // namespace

CPreviewPagesAccessible::CPreviewPagesAccessible(QWidget* pPages)
    : CTextAccessible(pPages)
{
}

void CPreviewPagesAccessible::Attach(QWidget* pPages, const QString& strText)
{
    InstallAccessibleFactory();
    pPages->setProperty(kTextProperty, strText);
    // An interface made before the text was there is Qt's plain one: the next query makes
    // this one.
    if (QAccessibleInterface* pMade = QAccessible::queryAccessibleInterface(pPages);
        pMade != nullptr && dynamic_cast<CPreviewPagesAccessible*>(pMade) == nullptr)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(pMade));
}

QString CPreviewPagesAccessible::AccessibleText() const
{
    return widget()->property(kTextProperty).toString();
}

void CPreviewPagesAccessible::SetCaretOffset(int nOffset)
{
    m_nCaret = nOffset;
    QAccessibleTextCursorEvent event(widget(), m_nCaret);
    QAccessible::updateAccessibility(&event);
}
