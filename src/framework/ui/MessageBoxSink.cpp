/*
 * Turns a message request into one modal QMessageBox and the button pressed into an ID code. Icon
 * and button set are translated first; ShowMessage then adjusts defaults, Escape and captions for
 * certain sets and blocks in exec until the user answers. The result follows the standard button,
 * not its caption.
 */
#include "framework/ui/MessageBoxSink.h"

#include <QMessageBox>
#include <QPushButton>

namespace {

QMessageBox::Icon BoxIcon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Error:
        return QMessageBox::Critical;
    case MessageIcon::Exclamation:
        return QMessageBox::Warning;
    case MessageIcon::Question:
        return QMessageBox::Question;
    case MessageIcon::Information:
        return QMessageBox::Information;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons BoxButtons(MessageButtons buttons)
{
    switch (buttons) {
    case MessageButtons::Ok:
        return QMessageBox::Ok;
    // These three sets have the same buttons and differ only in the captions and default that
    // ShowMessage gives them.
    case MessageButtons::OkCancel:
    case MessageButtons::OpenReadOnlyCancel:
    case MessageButtons::CancelFirst:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case MessageButtons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case MessageButtons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MessageButtons::OpenReadOnlyTakeOverCancel:
        return QMessageBox::Ok | QMessageBox::Yes | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

int ResultOf(int nButton)
{
    switch (nButton) {
    case QMessageBox::Ok:
        return IDOK;
    case QMessageBox::Yes:
        return IDYES;
    case QMessageBox::No:
        return IDNO;
    // Cancel, and whatever else is not listed above, counts as a refusal.
    default:
        return IDCANCEL;
    }
}

} // namespace

CMessageBoxSink::CMessageBoxSink(QString strCaption)
    : m_strCaption(std::move(strCaption))
{
}

int CMessageBoxSink::ShowMessage(const QString& strText, MessageIcon icon, MessageButtons buttons)
{
    // Asked anew for each message, since the owner can change; without a provider the box has no
    // parent.
    QWidget* pOwner = m_ownerProvider ? m_ownerProvider() : nullptr;
    QMessageBox box(BoxIcon(icon), m_strCaption, strText, BoxButtons(buttons), pOwner);
    if (buttons == MessageButtons::YesNoCancel || buttons == MessageButtons::YesNo)
        box.setDefaultButton(QMessageBox::Yes);
    // Escape answers Cancel where there is one; a box with Yes/No only answers No.
    if (buttons == MessageButtons::YesNo)
        box.setEscapeButton(QMessageBox::No);
    if (buttons == MessageButtons::OpenReadOnlyCancel || buttons == MessageButtons::OpenReadOnlyTakeOverCancel) {
        box.button(QMessageBox::Ok)->setText(QStringLiteral("Otevřít jen pro čtení"));
        box.button(QMessageBox::Cancel)->setText(QStringLiteral("Zrušit"));
        box.setDefaultButton(QMessageBox::Ok);
    }
    // Enter cancels here, so going on takes a deliberate choice of OK.
    if (buttons == MessageButtons::CancelFirst) {
        box.button(QMessageBox::Cancel)->setText(QStringLiteral("Zrušit"));
        box.setDefaultButton(QMessageBox::Cancel);
    }
    // Yes serves as the third choice: this button returns IDYES, opening read-only IDOK, and
    // Cancel IDCANCEL.
    if (buttons == MessageButtons::OpenReadOnlyTakeOverCancel)
        box.button(QMessageBox::Yes)->setText(QStringLiteral("Převzít zámek"));
    return ResultOf(box.exec());
}
