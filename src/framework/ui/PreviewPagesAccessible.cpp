#include "framework/ui/PreviewPagesAccessible.h"

#include <QAccessible>
#include <QEvent>
#include <QKeyEvent>
#include <QVariant>
#include <QWidget>

#include <algorithm>

namespace {

// The properties of the pages' widget that hold the job's text and the caret in it.
constexpr char kTextProperty[] = "mekaroAccessibleText";
constexpr char kCaretProperty[] = "mekaroAccessibleCaret";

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

void MoveCaret(QWidget* pPages, int nOffset)
{
    pPages->setProperty(kCaretProperty, nOffset);
    QAccessibleTextCursorEvent event(pPages, nOffset);
    QAccessible::updateAccessibility(&event);
}

// The start of the line nLines after (before, when negative) the one holding nOffset.
int LineStart(const QString& strText, int nOffset, int nLines)
{
    int nStart = CTextAccessible::LineStartOf(strText, nOffset);
    for (; nLines > 0; --nLines) {
        const qsizetype nBreak = strText.indexOf(u'\n', nStart);
        if (nBreak < 0)
            break;
        nStart = int(nBreak + 1);
    }
    for (; nLines < 0 && nStart > 0; ++nLines)
        nStart = CTextAccessible::LineStartOf(strText, nStart - 1);
    return nStart;
}

// The arrow keys scroll the pages as ever and move the caret a line with them, so a screen
// reader that reads the line at the caret reads the next line on Down.
class CCaretFollowsKeys : public QObject
{
public:
    explicit CCaretFollowsKeys(QWidget* pPages)
        : QObject(pPages)
    {
    }

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override
    {
        if (pEvent->type() != QEvent::KeyPress)
            return false;
        auto* pPages = static_cast<QWidget*>(pWatched);
        const QString strText = pPages->property(kTextProperty).toString();
        const int nCaret = std::clamp(pPages->property(kCaretProperty).toInt(), 0, int(strText.size()));
        const auto* pKey = static_cast<QKeyEvent*>(pEvent);
        const bool bControl = pKey->modifiers().testFlag(Qt::ControlModifier);
        int nNew = nCaret;
        if (pKey->key() == Qt::Key_Down)
            nNew = LineStart(strText, nCaret, 1);
        else if (pKey->key() == Qt::Key_Up)
            nNew = LineStart(strText, nCaret, -1);
        else if (pKey->key() == Qt::Key_Home && bControl)
            nNew = 0;
        else if (pKey->key() == Qt::Key_End && bControl)
            nNew = LineStart(strText, int(strText.size()), 0);
        if (nNew != nCaret)
            MoveCaret(pPages, nNew);
        return false;
    }
};

} // namespace

CPreviewPagesAccessible::CPreviewPagesAccessible(QWidget* pPages)
    : CTextAccessible(pPages)
{
}

void CPreviewPagesAccessible::Attach(QWidget* pPages, const QString& strText)
{
    InstallAccessibleFactory();
    const bool bFirst = !pPages->property(kTextProperty).isValid();
    pPages->setProperty(kTextProperty, strText);
    pPages->setProperty(kCaretProperty, 0);
    if (bFirst)
        pPages->installEventFilter(new CCaretFollowsKeys(pPages));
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

int CPreviewPagesAccessible::CaretOffset() const
{
    return widget()->property(kCaretProperty).toInt();
}

void CPreviewPagesAccessible::SetCaretOffset(int nOffset)
{
    MoveCaret(widget(), nOffset);
}
