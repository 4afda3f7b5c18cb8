#include "framework/ui/Dialog.h"

#include "framework/document/MessageSink.h"
#include "framework/ui/DialogFields.h"

#include <QApplication>
#include <QButtonGroup>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLayout>
#include <QScreen>
#include <QScrollArea>

#include <algorithm>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

namespace {

// Dialogs use the desktop's own user-interface font at its size.
QFont DialogFont()
{
    return QApplication::font("QDialog");
}

Qt::Alignment LabelAlignment(unsigned nStyle)
{
    Qt::Alignment horizontal = Qt::AlignLeft;
    // Centre wins when both DS_Center and DS_Right are set.
    if (nStyle & DS_Center)
        horizontal = Qt::AlignHCenter;
    else if (nStyle & DS_Right)
        horizontal = Qt::AlignRight;
    return horizontal | ((nStyle & DS_CenterImage) ? Qt::AlignVCenter : Qt::AlignTop);
}

QWidget* CreateButton(const CDialogItemTemplate& item, QWidget* pParent)
{
    auto* pButton = new QPushButton(QString::fromUtf16(item.pszText), pParent);
    // A focused push button takes Enter for itself; otherwise Enter goes to the default.
    pButton->setAutoDefault(true);
    pButton->setDefault(item.kind == DialogItemKind::DefPushButton);
    return pButton;
}

QWidget* CreateLabel(const CDialogItemTemplate& item, QWidget* pParent)
{
    auto* pLabel = new QLabel(QString::fromUtf16(item.pszText), pParent);
    // Without this, QLabel guesses the format, and a text that looks like markup would be rendered
    // as such.
    pLabel->setTextFormat(Qt::PlainText);
    pLabel->setWordWrap(true);
    pLabel->setAlignment(LabelAlignment(item.nStyle));
    return pLabel;
}

QWidget* CreateEdit(const CDialogItemTemplate& item, QWidget* pParent)
{
    auto* pEdit = new QLineEdit(QString::fromUtf16(item.pszText), pParent);
    pEdit->setReadOnly(item.nStyle & DS_ReadOnly);
    if (pEdit->isReadOnly()) {
        // Shown on the window's background, so it does not look like a field to type in.
        QPalette palette = pEdit->palette();
        palette.setColor(QPalette::Base, palette.color(QPalette::Window));
        pEdit->setPalette(palette);
    }
    pEdit->setFrame(item.nStyle & DS_Border);
    return pEdit;
}

QWidget* CreateImage(const CDialogItemTemplate& item, QWidget* pParent)
{
    auto* pLabel = new QLabel(pParent);
    const QIcon image(QString::fromUtf16(item.pszText));
    if (item.kind == DialogItemKind::Icon) {
        // An icon control shows the icon at the desktop's large icon size.
        const int nSize = pLabel->style()->pixelMetric(QStyle::PM_LargeIconSize);
        pLabel->setPixmap(image.pixmap(nSize, nSize));
    } else {
        // The large bound asks for the picture's own size: a 200 by 80 bitmap stays 200 by 80,
        // since QIcon does not enlarge bitmaps.
        pLabel->setPixmap(image.pixmap(image.actualSize(QSize(4096, 4096))));
    }
    if (item.nStyle & DS_CenterImage)
        pLabel->setAlignment(Qt::AlignCenter);
    if (item.nStyle & DS_Sunken)
        pLabel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    else if (item.nStyle & DS_Border)
        pLabel->setFrameStyle(QFrame::Box | QFrame::Plain);
    return pLabel;
}

} // namespace

CDialog::CDialog(const CDialogTemplate& dialogTemplate, CMessageSink& messages, QWidget* pParent)
    : QDialog(pParent)
    , m_template(dialogTemplate)
    , m_messages(messages)
    , m_units(DialogFont())
{
    setFont(DialogFont());
    if (m_template.pszCaption) {
        setWindowTitle(QString::fromUtf16(m_template.pszCaption));
        // A modal frame: title bar and close button only. Without the customise hint the
        // window system adds its defaults, minimise and maximise buttons among them. Window
        // managers that ignore these hints still take the fixed size below as "cannot be
        // maximised"; some keep a minimise button on every dialog whatever is asked.
        setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                       | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    } else {
        setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    }
    if (m_template.layout == DialogLayout::Placed)
        setFixedSize(m_units.ToPixels(QSize(m_template.cx, m_template.cy)));
    CreateControls();
    if (m_template.layout == DialogLayout::Form)
        ArrangeInForm();
}

namespace {

// The least width of a form's text field, in average characters.
constexpr int kFormFieldChars = 36;

} // namespace

void CDialog::ArrangeInForm()
{
    const std::span<const CDialogItemTemplate> items = m_template.items;
    const auto isEdit = [&items](size_t i) { return i < items.size() && items[i].kind == DialogItemKind::Edit; };
    // A label names the field after it (its letter goes there) and stands level with it.
    const auto bind = [this](size_t nLabel, size_t nField) {
        if (auto* pLabel = qobject_cast<QLabel*>(m_controls[nLabel].pWidget)) {
            pLabel->setBuddy(m_controls[nField].pWidget);
            pLabel->setAlignment((pLabel->alignment() & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter);
        }
    };
    auto* pForm = new QFormLayout;
    pForm->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
    auto* pButtons = new QHBoxLayout;
    pButtons->addStretch();
    for (size_t i = 0; i < items.size();) {
        QWidget* pControl = m_controls[i].pWidget;
        switch (items[i].kind) {
        case DialogItemKind::PushButton:
        case DialogItemKind::DefPushButton:
            pButtons->addWidget(pControl);
            ++i;
            break;
        case DialogItemKind::Label:
            if (isEdit(i + 1)) {
                bind(i, i + 1);
                // A field of its own row is wide enough for a line of text; the column
                // then gives every such field that width.
                QWidget* pField = m_controls[i + 1].pWidget;
                pField->setMinimumWidth(kFormFieldChars * pField->fontMetrics().averageCharWidth());
                pForm->addRow(pControl, pField);
                i += 2;
            } else {
                pForm->addRow(pControl);
                ++i;
            }
            break;
        case DialogItemKind::RadioButton: {
            size_t j = i + 1;
            auto* pFields = new QHBoxLayout;
            for (; isEdit(j) || (j < items.size() && (items[j].nStyle & DS_InRow) && isEdit(j + 1)); ++j) {
                if (items[j].kind == DialogItemKind::Label)
                    bind(j, j + 1);
                pFields->addWidget(m_controls[j].pWidget);
            }
            if (j == i + 1) {
                delete pFields;
                pForm->addRow(pControl);
            } else {
                pForm->addRow(pControl, pFields);
            }
            i = j;
            break;
        }
        default:
            pForm->addRow(pControl);
            ++i;
            break;
        }
    }
    auto* pDialogLayout = new QVBoxLayout(this);
    pDialogLayout->addLayout(pForm);
    pDialogLayout->addLayout(pButtons);
    // As big as the contents want, and no other size: the dialog has no size of its own.
    pDialogLayout->setSizeConstraint(QLayout::SetFixedSize);
}

CDialog::~CDialog() = default;

void CDialog::CreateControls()
{
    QButtonGroup* pCurrentRadioGroup = nullptr;
    for (const CDialogItemTemplate& item : m_template.items) {
        if (item.nStyle & DS_Group)
            pCurrentRadioGroup = nullptr;
        QWidget* pControl = CreateControl(item);
        pControl->setGeometry(m_units.ToPixels(item.rect));
        if (item.kind == DialogItemKind::Icon)
            pControl->resize(pControl->sizeHint().expandedTo(pControl->size()));
        if (auto* pButton = qobject_cast<QAbstractButton*>(pControl))
            connect(pButton, &QAbstractButton::clicked, this, &CDialog::OnControlClicked);
        if (auto* pRadio = qobject_cast<QRadioButton*>(pControl)) {
            if (!pCurrentRadioGroup) {
                pCurrentRadioGroup = new QButtonGroup(this);
                m_radioGroups.push_back(pCurrentRadioGroup);
            }
            pCurrentRadioGroup->addButton(pRadio);
        }
        m_controls.push_back({item.nID, pControl});
    }
    WidenClippedRadioButtons();
    WidenClippedLabels();
    ApplyTabOrder();
    NameFields();
}

// A one-word label ("Kategorie:") cannot wrap: where the desktop's font draws it wider than
// its template's width, it takes the room it needs to its right, or else to its left,
// where that room is free, so no letter is cut off.
void CDialog::WidenClippedLabels()
{
    if (m_template.layout != DialogLayout::Placed)
        return; // a form's layout gives each label the width its text needs
    for (const Control& control : m_controls) {
        auto* pLabel = qobject_cast<QLabel*>(control.pWidget);
        if (pLabel == nullptr || pLabel->text().contains(u' ') || pLabel->text().isEmpty())
            continue;
        QString strShown = pLabel->text();
        if (pLabel->textFormat() != Qt::PlainText || pLabel->buddy() != nullptr)
            strShown.remove(u'&');
        const int nNeeded = pLabel->fontMetrics().horizontalAdvance(strShown) + 2 * pLabel->margin() + 2;
        if (nNeeded <= pLabel->width())
            continue;
        const auto isFree = [&](const QRect& rc) {
            return rect().contains(rc) && std::none_of(m_controls.begin(), m_controls.end(), [&](const Control& other) {
                       return other.pWidget != pLabel && other.pWidget->geometry().intersects(rc);
                   });
        };
        QRect widened = pLabel->geometry();
        widened.setWidth(nNeeded);
        if (!isFree(widened)) {
            widened = pLabel->geometry();
            widened.setLeft(widened.right() + 1 - nNeeded);
        }
        if (isFree(widened))
            pLabel->setGeometry(widened);
    }
}

namespace {

// A field a user types in or picks from, which a screen reader announces by its name.
bool IsField(const QWidget* pWidget)
{
    return pWidget->inherits("QLineEdit") || pWidget->inherits("QAbstractSpinBox") || pWidget->inherits("QComboBox")
        || pWidget->inherits("QAbstractItemView") || pWidget->inherits("QPlainTextEdit") || pWidget->inherits("QTextEdit");
}

bool HasName(const QWidget* pField)
{
    if (!pField->accessibleName().isEmpty())
        return true;
    const QList<QLabel*> labels = pField->parentWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
    return std::any_of(labels.begin(), labels.end(), [pField](const QLabel* pLabel) { return pLabel->buddy() == pField; });
}

} // namespace

void CDialog::NameFields()
{
    if (m_template.layout == DialogLayout::Form) {
        NameFormFields();
        return;
    }
    for (const Control& control : m_controls)
        NameField(control.pWidget);
    // A group of radio buttons is named by the label over its first button: each button
    // tells it as its description ("Období výkazu:" › "měsíc").
    for (QButtonGroup* pGroup : m_radioGroups) {
        const QList<QAbstractButton*> buttons = pGroup->buttons();
        if (buttons.isEmpty())
            continue;
        const QRect rcFirst = buttons.front()->geometry();
        const QLabel* pTitle = nullptr;
        for (const Control& control : m_controls) {
            auto* pLabel = qobject_cast<QLabel*>(control.pWidget);
            if (pLabel == nullptr || pLabel->text().isEmpty())
                continue;
            const QRect rc = pLabel->geometry();
            const bool bOver = rc.bottom() < rcFirst.top() && rc.left() <= rcFirst.right()
                && rc.right() >= rcFirst.left() && rcFirst.top() - rc.bottom() <= 2 * rcFirst.height();
            if (bOver && (pTitle == nullptr || rc.bottom() > pTitle->geometry().bottom()))
                pTitle = pLabel;
        }
        if (pTitle == nullptr)
            continue;
        for (QAbstractButton* pButton : buttons) {
            if (pButton->accessibleDescription().isEmpty())
                pButton->setAccessibleDescription(QString(pTitle->text()).remove(u'&'));
        }
    }
}

void CDialog::NameFormFields()
{
    // A form's rows follow the template's order: its labels are bound when the form is
    // arranged; here a radio button names the first field of its row, and the label just
    // before a group's first radio button is the group's title.
    const std::span<const CDialogItemTemplate> items = m_template.items;
    const QLabel* pTitle = nullptr;
    for (size_t i = 0; i < items.size(); ++i) {
        QWidget* pControl = m_controls[i].pWidget;
        if (items[i].kind == DialogItemKind::Label) {
            pTitle = (i + 1 < items.size() && items[i + 1].kind == DialogItemKind::RadioButton)
                ? qobject_cast<QLabel*>(pControl) : nullptr;
            continue;
        }
        auto* pRadio = qobject_cast<QRadioButton*>(pControl);
        if (pRadio == nullptr) {
            if (items[i].kind != DialogItemKind::Edit)
                pTitle = nullptr;
            continue;
        }
        if (pTitle != nullptr && pRadio->accessibleDescription().isEmpty())
            pRadio->setAccessibleDescription(QString(pTitle->text()).remove(u'&'));
        if (i + 1 < items.size() && items[i + 1].kind == DialogItemKind::Edit
            && m_controls[i + 1].pWidget->accessibleName().isEmpty())
            m_controls[i + 1].pWidget->setAccessibleName(QString(pRadio->text()).remove(u'&'));
    }
}

void CDialog::NameField(QWidget* pField)
{
    if (!IsField(pField) || HasName(pField))
        return;
    const QRect rcField = pField->geometry();
    QWidget* pLeft = nullptr;
    QWidget* pAbove = nullptr;
    for (const Control& control : m_controls) {
        QWidget* pOther = control.pWidget;
        if (pOther == pField)
            continue;
        const QRect rc = pOther->geometry();
        const bool bSameLine = rc.top() <= rcField.bottom() && rc.bottom() >= rcField.top();
        if (bSameLine && rc.right() < rcField.left() && (!pLeft || rc.right() > pLeft->geometry().right()))
            pLeft = pOther;
        const bool bOver = rc.left() <= rcField.right() && rc.right() >= rcField.left() && rc.bottom() < rcField.top();
        if (bOver && (!pAbove || rc.bottom() > pAbove->geometry().bottom()))
            pAbove = pOther;
    }
    const auto textOf = [](QWidget* pWidget) -> QString {
        if (auto* pLabel = qobject_cast<QLabel*>(pWidget))
            return pLabel->text();
        if (auto* pRadio = qobject_cast<QRadioButton*>(pWidget))
            return pRadio->text();
        return {};
    };
    QWidget* pName = pLeft && !IsField(pLeft) && !textOf(pLeft).isEmpty() ? pLeft
        : pAbove && qobject_cast<QLabel*>(pAbove) && !textOf(pAbove).isEmpty() ? pAbove
        : nullptr;
    if (auto* pLabel = qobject_cast<QLabel*>(pName))
        pLabel->setBuddy(pField);
    else if (pName)
        pField->setAccessibleName(textOf(pName).remove(u'&'));
}

// A radio button's indicator and text can need more room with the desktop's font and style
// than its template gives. It then takes the room it needs where that room is free.
void CDialog::WidenClippedRadioButtons()
{
    for (const Control& control : m_controls) {
        auto* pRadio = qobject_cast<QRadioButton*>(control.pWidget);
        if (!pRadio || pRadio->sizeHint().width() <= pRadio->width())
            continue;
        QRect widened = pRadio->geometry();
        widened.setWidth(pRadio->sizeHint().width());
        // All or nothing: a button 60 wide that needs 75 keeps its 60 if the wider rectangle would
        // leave the dialog or touch another control. Buttons widened earlier in the loop count
        // with their new width.
        const bool bFree = rect().contains(widened)
            && std::none_of(m_controls.begin(), m_controls.end(), [&](const Control& other) {
                   return other.pWidget != pRadio && other.pWidget->geometry().intersects(widened);
               });
        if (bFree)
            pRadio->setGeometry(widened);
    }
}

QWidget* CDialog::CreateControl(const CDialogItemTemplate& item)
{
    // A new DialogItemKind needs its own case below, since the focus policy code dereferences
    // pControl.
    QWidget* pControl = nullptr;
    switch (item.kind) {
    case DialogItemKind::PushButton:
    case DialogItemKind::DefPushButton:
        pControl = CreateButton(item, this);
        break;
    case DialogItemKind::Label:
        pControl = CreateLabel(item, this);
        break;
    case DialogItemKind::Edit:
        pControl = CreateEdit(item, this);
        break;
    case DialogItemKind::RadioButton:
        pControl = new QRadioButton(QString::fromUtf16(item.pszText), this);
        break;
    case DialogItemKind::Icon:
    case DialogItemKind::Picture:
        pControl = CreateImage(item, this);
        break;
    }
    // Tab reaches tab stops only; other controls that take input take it by mouse.
    if (item.nStyle & DS_TabStop)
        pControl->setFocusPolicy(Qt::StrongFocus);
    else if (pControl->focusPolicy() != Qt::NoFocus)
        pControl->setFocusPolicy(Qt::ClickFocus);
    return pControl;
}

void CDialog::ApplyTabOrder()
{
    // Only controls that take the focus are linked (Qt links no pair with a static text, so
    // a field standing behind a label would keep its place at the end of the chain), and the
    // last links round to the first, whatever was added to the dialog later (a control put
    // in place of a template's).
    std::vector<QWidget*> stops;
    for (const Control& control : m_controls) {
        if (control.pWidget->focusPolicy() != Qt::NoFocus)
            stops.push_back(control.pWidget);
    }
    for (size_t i = 1; i < stops.size(); ++i)
        QWidget::setTabOrder(stops[i - 1], stops[i]);
    if (stops.size() > 1)
        QWidget::setTabOrder(stops.back(), stops.front());
}

QWidget* CDialog::GetDlgItem(int nID) const
{
    for (const Control& control : m_controls) {
        // The identifier -1 is never found, though such controls are in the list; GetControlAt
        // reaches them by index. With duplicate identifiers the first control wins.
        if (control.nID == nID && nID != -1)
            return control.pWidget;
    }
    return nullptr;
}

QWidget* CDialog::GetControlAt(size_t nIndex) const
{
    return nIndex < m_controls.size() ? m_controls[nIndex].pWidget : nullptr;
}

QString CDialog::GetDlgItemText(int nID) const
{
    QWidget* pControl = GetDlgItem(nID);
    // qobject_cast passes null through, so an unknown identifier falls to the empty string at the
    // end.
    if (auto* pEdit = qobject_cast<QLineEdit*>(pControl))
        return pEdit->text();
    if (auto* pButton = qobject_cast<QAbstractButton*>(pControl))
        return pButton->text();
    if (auto* pLabel = qobject_cast<QLabel*>(pControl))
        return pLabel->text();
    return QString();
}

void CDialog::SetDlgItemText(int nID, const QString& strText)
{
    QWidget* pControl = GetDlgItem(nID);
    if (auto* pEdit = qobject_cast<QLineEdit*>(pControl))
        pEdit->setText(strText);
    else if (auto* pButton = qobject_cast<QAbstractButton*>(pControl))
        pButton->setText(strText);
    else if (auto* pLabel = qobject_cast<QLabel*>(pControl))
        pLabel->setText(strText);
}

bool CDialog::IsDlgButtonChecked(int nID) const
{
    auto* pButton = GetDlgItemAs<QAbstractButton>(nID);
    return pButton && pButton->isChecked();
}

void CDialog::CheckDlgButton(int nID, bool bCheck)
{
    auto* pButton = GetDlgItemAs<QAbstractButton>(nID);
    if (!pButton)
        return;
    // An exclusive group refuses to uncheck its checked button; lift that for the moment.
    QButtonGroup* pGroup = RadioGroupOf(pButton);
    if (pGroup && !bCheck)
        pGroup->setExclusive(false);
    // setChecked() does not emit clicked(), so a change made here does not run OnCommand.
    pButton->setChecked(bCheck);
    if (pGroup && !bCheck)
        pGroup->setExclusive(true);
}

void CDialog::EnableDlgItem(int nID, bool bEnable)
{
    if (QWidget* pControl = GetDlgItem(nID))
        pControl->setEnabled(bEnable);
}

bool CDialog::RefuseBelowZero(float fValue, int nID, const QString& strMessage)
{
    // True means refused and already reported, so the caller should stop. Zero and NaN both count
    // as not below zero.
    if (!(fValue < 0))
        return false;
    m_messages.ShowMessage(strMessage, MessageIcon::Error, MessageButtons::Ok);
    GotoDlgCtrl(GetDlgItem(nID));
    return true;
}

void CDialog::GotoDlgCtrl(QWidget* pControl)
{
    if (!pControl)
        return;
    pControl->setFocus(Qt::OtherFocusReason);
    if (auto* pEdit = qobject_cast<QLineEdit*>(pControl))
        pEdit->selectAll();
}

bool CDialog::ReplaceDlgItem(int nID, QWidget* pNewControl)
{
    for (size_t i = 0; i < m_controls.size(); ++i) {
        Control& control = m_controls[i];
        if (control.nID != nID || nID == -1)
            continue;
        QWidget* pOld = control.pWidget;
        if (pOld == pNewControl)
            return true;
        // The old control's parent: the dialog, or the page it scrolls on a small screen.
        pNewControl->setParent(pOld->parentWidget());
        pNewControl->setGeometry(pOld->geometry());
        // In a form the new control takes the old one's place in its row, and its label.
        if (layout() != nullptr)
            delete layout()->replaceWidget(pOld, pNewControl, Qt::FindChildrenRecursively);
        for (const Control& other : m_controls) {
            if (auto* pLabel = qobject_cast<QLabel*>(other.pWidget); pLabel != nullptr && pLabel->buddy() == pOld)
                pLabel->setBuddy(pNewControl);
        }
        pNewControl->setFont(pOld->font());
        if (auto* pNewLabel = qobject_cast<QLabel*>(pNewControl)) {
            if (auto* pOldLabel = qobject_cast<QLabel*>(pOld)) {
                if (pNewLabel->text().isEmpty())
                    pNewLabel->setText(pOldLabel->text());
                pNewLabel->setAlignment(pOldLabel->alignment());
            }
        }
        pNewControl->setVisible(!pOld->isHidden());
        control.pWidget = pNewControl;
        // The new field keeps the old one's label.
        for (QLabel* pLabel : findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
            if (pLabel->buddy() == pOld)
                pLabel->setBuddy(pNewControl);
        }
        if (pNewControl->accessibleName().isEmpty())
            pNewControl->setAccessibleName(pOld->accessibleName());
        delete pOld;
        ApplyTabOrder();
        if (m_template.layout == DialogLayout::Placed)
            NameField(pNewControl);
        return true;
    }
    return false;
}

QButtonGroup* CDialog::RadioGroupOf(const QWidget* pControl) const
{
    for (QButtonGroup* pGroup : m_radioGroups) {
        // buttons() returns a list by value, so it is held here to make begin() and end() belong
        // to the same list.
        const auto buttons = pGroup->buttons();
        if (std::find(buttons.begin(), buttons.end(), pControl) != buttons.end())
            return pGroup;
    }
    return nullptr;
}

int CDialog::DoModal()
{
    // exec() shows the dialog through setVisible, so OnInitDialog runs first; it returns the
    // result given to EndDialog.
    return exec();
}

void CDialog::EndDialog(int nResult)
{
    done(nResult);
    m_bInitialized = false; // shown again, the dialog starts afresh
}

void CDialog::ShowFields()
{
}

bool CDialog::ReadFields()
{
    return true;
}

namespace {

QLineEdit* EditOf(const CDialog& dialog, int nID)
{
    auto* pEdit = dialog.GetDlgItemAs<QLineEdit>(nID);
    Q_ASSERT_X(pEdit, "CDialog field", "no edit control with that identifier");
    return pEdit;
}

} // namespace

void CDialog::ShowField(int nID, const QByteArray& value)
{
    if (QLineEdit* pEdit = EditOf(*this, nID))
        DialogFields::Show(*pEdit, value);
}

void CDialog::ShowField(int nID, float value)
{
    if (QLineEdit* pEdit = EditOf(*this, nID))
        DialogFields::Show(*pEdit, value);
}

void CDialog::ShowField(int nID, quint32 value)
{
    if (QLineEdit* pEdit = EditOf(*this, nID))
        DialogFields::Show(*pEdit, value);
}

bool CDialog::ReadField(int nID, QByteArray& value)
{
    QLineEdit* pEdit = EditOf(*this, nID);
    return pEdit != nullptr && DialogFields::Read(*pEdit, Messages(), value);
}

bool CDialog::ReadField(int nID, float& value)
{
    QLineEdit* pEdit = EditOf(*this, nID);
    return pEdit != nullptr && DialogFields::Read(*pEdit, Messages(), value);
}

bool CDialog::ReadField(int nID, quint32& value)
{
    QLineEdit* pEdit = EditOf(*this, nID);
    return pEdit != nullptr && DialogFields::Read(*pEdit, Messages(), value);
}

void CDialog::setVisible(bool bVisible)
{
    if (bVisible && !m_bInitialized) {
        m_bInitialized = true;
        FitOnScreen();
        if (OnInitDialog())
            FocusFirstTabStop();
    }
    QDialog::setVisible(bVisible);
}

void CDialog::FitOnScreen()
{
    if (m_pScroller != nullptr)
        return;
    const QScreen* pScreen = parentWidget() != nullptr ? parentWidget()->screen() : screen();
    if (pScreen == nullptr)
        return;
    // Room for the window's frame and title bar stays around it.
    const QSize room = pScreen->availableGeometry().size() * 0.92;
    if (layout() != nullptr)
        layout()->activate();
    const QSize whole = layout() != nullptr ? sizeHint() : size();
    if (whole.width() <= room.width() && whole.height() <= room.height())
        return;
    // Too big for the screen (a large font, a high scale): the controls go onto a page that
    // scrolls inside a dialog the screen holds, where the template puts them or in the
    // dialog's form, which moves to the page with them.
    auto* pPage = new QWidget;
    pPage->setObjectName(QStringLiteral("dialogPage"));
    if (QLayout* pForm = layout()) {
        pPage->setLayout(pForm);
    } else {
        pPage->setFixedSize(whole);
        const QObjectList children = this->children();
        for (QObject* pChild : children) {
            auto* pWidget = qobject_cast<QWidget*>(pChild);
            if (pWidget == nullptr || pWidget->isWindow())
                continue;
            const bool bHidden = pWidget->isHidden();
            const QRect geometry = pWidget->geometry();
            pWidget->setParent(pPage);
            pWidget->setGeometry(geometry);
            pWidget->setVisible(!bHidden);
        }
    }
    m_pScroller = new QScrollArea(this);
    m_pScroller->setObjectName(QStringLiteral("dialogScroller"));
    m_pScroller->setFrameShape(QFrame::NoFrame);
    m_pScroller->setWidget(pPage);
    setFixedSize(whole.boundedTo(room));
    m_pScroller->setGeometry(rect());
    ApplyTabOrder();
    // The field the keyboard reaches is scrolled into view.
    connect(qApp, &QApplication::focusChanged, m_pScroller, [this, pPage](QWidget*, QWidget* pNow) {
        if (pNow != nullptr && pPage->isAncestorOf(pNow))
            m_pScroller->ensureWidgetVisible(pNow);
    });
}

void CDialog::FocusFirstTabStop()
{
    for (const Control& control : m_controls) {
        QWidget* pWidget = control.pWidget;
        // isHidden() rather than isVisible(), because the dialog is not on screen yet and no
        // control would count as visible. Controls with ClickFocus lack the TabFocus bit and are
        // skipped.
        if ((pWidget->focusPolicy() & Qt::TabFocus) && pWidget->isEnabled() && !pWidget->isHidden()) {
            GotoDlgCtrl(pWidget);
            return;
        }
    }
}

// QDialog calls this for Escape and the close button, so both take the same path as Cancel.
// OnCancel must therefore not call reject() itself, or the two would recurse.
void CDialog::reject()
{
    OnCancel();
}

bool CDialog::OnInitDialog()
{
    ShowFields();
    return true;
}

void CDialog::OnOK()
{
    if (!ReadFields())
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

void CDialog::OnControlClicked()
{
    for (const Control& control : m_controls) {
        // Matched by widget, so the lookup also works for controls with the identifier -1.
        // Returning right after OnCommand matters, as a handler may change the list.
        if (control.pWidget == sender()) {
            OnCommand(control.nID);
            return;
        }
    }
}

void CDialog::OnCommand(int nID)
{
    // The first matching entry replaces the built-in action: with an entry for IDOK, OnOK runs
    // only if that handler calls it.
    for (const ClickEntry& entry : m_clickMap) {
        if (entry.nID == nID) {
            entry.handler();
            return;
        }
    }
    if (nID == IDOK)
        OnOK();
    else if (nID == IDCANCEL)
        OnCancel();
}
