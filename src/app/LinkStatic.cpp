/*
 * Turns a dialog's static text into a link that is opened by mouse, keyboard or assistive
 * technology, all of which end in OnLinkClicked. That method passes the target to the opener and
 * turns its result code into the opened state or an error message. Hover and opened state feed one
 * colour choice, which is written into the label's palette whenever either changes or a new
 * palette arrives. The control must be attached to a dialog item before it sizes itself or shows
 * its target as a tooltip.
 */
#include "app/LinkStatic.h"

#include "app/LinkOpener.h"
#include "framework/document/MessageSink.h"
#include "framework/ui/Dialog.h"
#include "views/ErrorTextColour.h"

#include <QAccessibleWidget>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

using namespace Qt::StringLiterals;

namespace {

// A link for assistive technology: a link that says its target and opens with its one
// action, as a click or Space does.
class CLinkAccessible : public QAccessibleWidget
{
public:
    explicit CLinkAccessible(CLinkStatic* pLink)
        : QAccessibleWidget(pLink, QAccessible::Link)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        // The factory below creates this interface for CLinkStatic objects only, which is what
        // makes the unchecked casts in this class valid.
        auto* pLink = static_cast<CLinkStatic*>(widget());
        switch (t) {
        case QAccessible::Name:
            return pLink->text();
        case QAccessible::Description:
        case QAccessible::Value:
            return pLink->GetTarget();
        default:
            return QAccessibleWidget::text(t);
        }
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.linked = true;
        state.traversed = static_cast<CLinkStatic*>(widget())->IsOpened();
        return state;
    }

    QStringList actionNames() const override { return QStringList{pressAction()} + QAccessibleWidget::actionNames(); }

    void doAction(const QString& strAction) override
    {
        if (strAction == pressAction())
            static_cast<CLinkStatic*>(widget())->OnLinkClicked();
        else
            QAccessibleWidget::doAction(strAction);
    }
};

void InstallLinkAccessibility()
{
    // The static's initialiser runs once per process, so the factory is installed once however
    // many links are made.
    static const bool bInstalled = [] {
        QAccessible::installFactory([](const QString& strClass, QObject* pObject) -> QAccessibleInterface* {
            // Null for other class names leaves those objects to Qt's remaining factories.
            if (strClass != QLatin1String(CLinkStatic::staticMetaObject.className()))
                return nullptr;
            auto* pLink = qobject_cast<CLinkStatic*>(pObject);
            return pLink != nullptr ? new CLinkAccessible(pLink) : nullptr;
        });
        return true;
    }();
    Q_UNUSED(bInstalled);
}

} // namespace

CLinkStatic::CLinkStatic(CMessageSink& messages, CLinkOpener& opener, QWidget* pParent)
    : QLabel(pParent)
    , m_clrHover(QApplication::palette().color(QPalette::Active, QPalette::Highlight))
    , m_messages(messages)
    , m_opener(opener)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
    // Without tracking, move events would come only while a button is held, and hovering would go
    // unnoticed.
    setMouseTracking(true);
    setFocusPolicy(Qt::TabFocus);
    InstallLinkAccessibility();
    ApplyTextColor();
}

CLinkStatic::~CLinkStatic() = default;

bool CLinkStatic::SubclassDlgItem(int nID, CDialog* pDialog)
{
    // Fails, leaving the link unattached, when nID is not a label or cannot be replaced. Attach
    // comes last because it works with the text, font and geometry of the control in its final
    // place.
    if (!pDialog->GetDlgItemAs<QLabel>(nID) || !pDialog->ReplaceDlgItem(nID, this))
        return false;
    Attach();
    return true;
}

void CLinkStatic::Attach()
{
    setWordWrap(false);
    // Text and target fill in for each other: a label "abc" without a target opens "abc", and a
    // target without a label is shown as the text.
    if (m_strTarget.isEmpty())
        m_strTarget = text();
    if (text().isEmpty())
        setText(m_strTarget);
    QFont linkFont = font();
    linkFont.setUnderline(m_bUnderlined);
    setFont(linkFont);
    // Must be set before FitToText, which does nothing on an unattached control. The font comes
    // earlier still, since the text is measured with it.
    m_bAttached = true;
    FitToText();
    setCursor(Qt::PointingHandCursor);
    setToolTip(m_strTarget);
    ApplyTextColor();
}

void CLinkStatic::SetTarget(const QString& strTarget)
{
    // Before attaching, the target is only stored, and Attach then keeps it instead of taking the
    // label's text. The visible text and the opened state stay as they are.
    m_strTarget = strTarget;
    if (!m_bAttached)
        return;
    FitToText();
    setToolTip(m_strTarget);
}

void CLinkStatic::SetOpened(bool bOpened)
{
    m_bOpened = bOpened;
    ApplyTextColor();
}

void CLinkStatic::FitToText()
{
    if (!m_bAttached || !m_bFitToText)
        return;
    const QFontMetrics metrics(font());
    const int nTextWidth = metrics.horizontalAdvance(text());
    const int nTextHeight = metrics.height();
    const QRect rect = geometry();
    int nLeft = rect.x();
    // Right and bottom are exclusive edges (position plus size), so their differences below are
    // the width and height directly.
    int nRight = rect.x() + rect.width();
    int nTop = rect.y();
    int nBottom = rect.y() + rect.height();

    // Centred: a height of 30 with text 16 high loses 7 at the top and 7 at the bottom. Text
    // taller than the control gives a negative shrink, which enlarges it evenly.
    if (alignment() & Qt::AlignVCenter) {
        const int nShrink = (rect.height() - nTextHeight) / 2;
        nTop += nShrink;
        nBottom -= nShrink;
    } else {
        nBottom = nTop + nTextHeight;
    }
    // With x 10, width 100 and text 60 wide, the result spans 30 to 90 when centred, 50 to 110
    // when right-aligned and 10 to 70 otherwise.
    if (alignment() & Qt::AlignHCenter) {
        const int nShrink = (rect.width() - nTextWidth) / 2;
        nLeft += nShrink;
        nRight -= nShrink;
    } else if (alignment() & Qt::AlignRight) {
        nLeft = nRight - nTextWidth;
    } else {
        nRight = nLeft + nTextWidth;
    }
    setGeometry(nLeft, nTop, nRight - nLeft, nBottom - nTop);
}

QColor CLinkStatic::TextColor() const
{
    // Hovering wins over opened, and opened over the plain link colour.
    const QColor state = m_bPointerInside ? m_clrHover : m_bOpened ? m_clrVisited : m_clrLink;
    // The state's colour where it reads on the dialog's background; in a dark or
    // high-contrast palette a shade of it that does.
    const QPalette background = parentWidget() != nullptr ? parentWidget()->palette() : QApplication::palette();
    // The colours to contrast with come from the parent, because this label's own WindowText
    // already holds a link colour.
    return ReadableTextColour(state, background.color(QPalette::Window), background.color(QPalette::WindowText));
}

void CLinkStatic::ApplyTextColor()
{
    // setPalette delivers a PaletteChange event to changeEvent before it returns; the flag keeps
    // that from calling back here without end.
    m_bApplyingColour = true;
    QPalette linkPalette = palette();
    linkPalette.setColor(QPalette::WindowText, TextColor());
    setPalette(linkPalette);
    m_bApplyingColour = false;
    update();
}

void CLinkStatic::changeEvent(QEvent* pEvent)
{
    QLabel::changeEvent(pEvent);
    // A palette that came later (a dark theme) is read again.
    if (pEvent->type() == QEvent::PaletteChange && !m_bApplyingColour)
        ApplyTextColor();
}

void CLinkStatic::SetPointerInside(bool bInside)
{
    // Move events come in streams; the palette is rebuilt only when the pointer crosses the edge.
    if (m_bPointerInside == bInside)
        return;
    m_bPointerInside = bInside;
    ApplyTextColor();
}

void CLinkStatic::mouseMoveEvent(QMouseEvent* pEvent)
{
    QLabel::mouseMoveEvent(pEvent);
    // While a button is held the label keeps getting moves from outside its area, so the position
    // has to be tested.
    SetPointerInside(rect().contains(pEvent->position().toPoint()));
}

void CLinkStatic::leaveEvent(QEvent* pEvent)
{
    QLabel::leaveEvent(pEvent);
    SetPointerInside(false);
}

void CLinkStatic::mousePressEvent(QMouseEvent* pEvent)
{
    // Assigned rather than only set, so pressing another button cancels a pending left click.
    m_bPressed = pEvent->button() == Qt::LeftButton;
    pEvent->accept();
}

void CLinkStatic::mouseReleaseEvent(QMouseEvent* pEvent)
{
    // A click needs both press and release of the left button, with the release inside; dragging
    // off the link before letting go cancels it.
    const bool bClicked = m_bPressed && pEvent->button() == Qt::LeftButton
        && rect().contains(pEvent->position().toPoint());
    m_bPressed = false;
    pEvent->accept();
    if (bClicked)
        OnLinkClicked();
}

void CLinkStatic::keyPressEvent(QKeyEvent* pEvent)
{
    if (pEvent->key() == Qt::Key_Space || pEvent->key() == Qt::Key_Return || pEvent->key() == Qt::Key_Enter) {
        // Accepted so that Enter does not travel on to the dialog and trigger its default button.
        pEvent->accept();
        OnLinkClicked();
        return;
    }
    QLabel::keyPressEvent(pEvent);
}

void CLinkStatic::paintEvent(QPaintEvent* pEvent)
{
    QLabel::paintEvent(pEvent);
    if (!hasFocus())
        return;
    QStylePainter painter(this);
    QStyleOptionFocusRect option;
    option.initFrom(this);
    painter.drawPrimitive(QStyle::PE_FrameFocusRect, option);
}

void CLinkStatic::OnLinkClicked()
{
    const int nResult = m_opener.OpenTarget(m_strTarget);
    // The opener's success code 42 passes this limit; 31, no handler, does not.
    m_bOpened = nResult > 32; // a failed attempt clears an earlier success
    if (m_bOpened) {
        SetOpened(true);
        return;
    }
    // Drops the visited colour that an earlier success may have left, before the error is shown.
    ApplyTextColor();
    QApplication::beep();
    ShowOpenError(nResult);
}

void CLinkStatic::ShowOpenError(int nResult)
{
    m_messages.ShowMessage(u"Unable to open hyperlink:\n\n"_s + OpenErrorText(nResult), MessageIcon::Exclamation,
                           MessageButtons::Ok);
}

// Codes without a text of their own show the number: 1 gives "Unknown Error (1) occurred."
QString CLinkStatic::OpenErrorText(int nResult)
{
    switch (nResult) {
    case 0:
        return u"The operating system is out\nof memory or resources."_s;
    case 2:
        return u"The specified file was not found."_s;
    case 3:
        return u"The specified path was not found."_s;
    case 5:
        return u"The operating system denied\naccess to the specified file."_s;
    case 8:
        return u"There was not enough memory to complete the operation."_s;
    case 11:
        return u"The .EXE file is invalid\n(non-Win32 .EXE or error in .EXE image)."_s;
    case 26:
        return u"A sharing violation occurred. "_s;
    case 27:
        return u"The filename association is\nincomplete or invalid."_s;
    case 28:
        return u"The DDE transaction could not\nbe completed because the request timed out."_s;
    case 29:
        return u"The DDE transaction failed."_s;
    case 30:
        return u"The DDE transaction could not\nbe completed because other DDE transactions\nwere being processed."_s;
    case 31:
        return u"There is no application associated\nwith the given filename extension."_s;
    case 32:
        return u"The specified dynamic-link library was not found."_s;
    default:
        return u"Unknown Error (%1) occurred."_s.arg(nResult);
    }
}

void CLinkStatic::AttachOnce(int nID, CDialog* pDialog)
{
    // After a success, further calls do nothing; after a failed attempt the next call tries again.
    if (!IsAttached())
        SubclassDlgItem(nID, pDialog);
}
