/*
 * Edits an item's name, price and one figure, a count or a quantity; the figure kind picks the
 * template, the control and the member used throughout. A caller loads the item, runs the dialog
 * and stores the values back after a confirmation, so the item itself stays untouched while the
 * dialog is open. For an item with price segments, a copy taken beforehand feeds an extra line
 * that is worked out again as the figure or the price is typed.
 */
#include "views/ItemDlg.h"

#include "doc/CodeItem.h"
#include "doc/InputLimits.h"
#include "doc/ItemAmount.h"
#include "framework/document/MessageSink.h"
#include "framework/text/FieldParse.h"
#include "res/DialogTemplates.h"

#include <QLabel>
#include <QLineEdit>

using namespace Qt::StringLiterals;

// The class takes these three numbers from ItemDlgIds for both templates. Were they to differ, the
// quantity template's fields would be looked up under the wrong numbers.
static_assert(int(ItemDlgIds::IDC_CODE) == int(QuantityItemDlgIds::IDC_CODE)
              && int(ItemDlgIds::IDC_NAME) == int(QuantityItemDlgIds::IDC_NAME)
              && int(ItemDlgIds::IDC_PRICE) == int(QuantityItemDlgIds::IDC_PRICE));

namespace {

unsigned TemplateOf(FigureKind figure)
{
    return figure == FigureKind::Count ? IDD_ITEM : IDD_QUANTITY_ITEM;
}

} // namespace

CItemDlg::CItemDlg(FigureKind figure, CMessageSink& messages, QWidget* pParent)
    : CDialog(CDialogTemplates::Get(TemplateOf(figure)), messages, pParent), m_figure(figure)
{
}

CItemDlg::~CItemDlg() = default;

void CItemDlg::LoadFromItem(const CCodeItem* pItem)
{
    m_fPrice = pItem->m_fPrice;
    m_nCode = static_cast<quint32>(pItem->GetCode());
    m_strName = pItem->m_strName;
    m_nCount = pItem->GetCount();
    m_fQuantity = pItem->GetQuantity();
}

// Has to be called before the dialog is initialised, because OnInitDialog creates the line only
// when m_summed is set. An item without segments leaves it unset, and no line appears.
void CItemDlg::ShowAmountChange(ItemCategory category, const CCodeItem& item)
{
    if (!item.m_segments.empty())
        m_summed = std::pair(category, item);
}

// Tries the change on a copy: the typed price and figure replace those of the stored item, the
// segments are reduced to match, and the amounts before and after are compared. Neither the stored
// item nor the dialog's value members change.
QString CItemDlg::AmountChangeText() const
{
    if (!m_summed)
        return {};
    const auto& [category, before] = *m_summed;
    const int nFigure = m_figure == FigureKind::Count ? int(IDC_COUNT) : IDC_QUANTITY;
    const std::optional<float> price = CFieldParse::ParseFloat(GetDlgItemText(IDC_PRICE));
    CCodeItem after = before;
    if (!price)
        return {};
    after.m_fPrice = *price;
    if (m_figure == FigureKind::Count) {
        const std::optional<quint32> count = CFieldParse::ParseUnsigned(GetDlgItemText(nFigure));
        if (!count)
            return {};
        after.m_nCount = *count;
    } else {
        const std::optional<float> quantity = CFieldParse::ParseFloat(GetDlgItemText(nFigure));
        if (!quantity)
            return {};
        after.m_fQuantity = *quantity;
    }
    // Has to follow the new figure and precede the amount, which is then worked out from the
    // reduced segments.
    CItemAmount::TakeAwayNewestFirst(after, category);
    const CMoney amountBefore = CItemAmount::Of(before, category);
    const CMoney amountAfter = CItemAmount::Of(after, category);
    QString strText = u"Částka: %1 Kč"_s.arg(amountBefore.CzechText());
    if (amountAfter == amountBefore)
        return strText + u" (beze změny)"_s;
    strText += u" → %1 Kč"_s.arg(amountAfter.CzechText());
    // The remark about segments is added only when they counted before and the change altered
    // them; otherwise the two amounts say enough.
    if (!CItemAmount::SegmentsHold(before, category) || after.m_segments == before.m_segments)
        return strText;
    // With no segment left, all the work is charged at the typed price, so that price is named,
    // written as money.
    if (after.m_segments.empty())
        return strText + u"; sečtené ceny se zruší, vše za %1 Kč"_s.arg(CMoney::Times(after.m_fPrice, quint64(1)).CzechText());
    return strText + u"; ubírá se od nejnovější ceny"_s;
}

bool CItemDlg::OnInitDialog()
{
    const bool bFocus = CDialog::OnInitDialog();
    if (!m_summed)
        return bFocus;
    // A line under the template's fields, as wide as the dialog.
    m_pAmountChange = new QLabel(this);
    m_pAmountChange->setObjectName(u"amountChange"_s);
    m_pAmountChange->setWordWrap(true);
    m_pAmountChange->setAccessibleName(u"Změna částky"_s);
    const int nMargin = DialogUnits().ToPixels(QSize(7, 4)).width();
    // Leaves room for three lines of wrapped text. The label starts at the old bottom edge, so its
    // geometry is set before the dialog grows. With a dialog of 400 by 200, a margin of 10 and a
    // line spacing of 16, the label is 380 by 48 at (10, 200) and the dialog becomes 400 by 258.
    const int nHeight = fontMetrics().lineSpacing() * 3;
    m_pAmountChange->setGeometry(nMargin, height(), width() - 2 * nMargin, nHeight);
    setFixedSize(width(), height() + nHeight + nMargin);
    const int nFigure = m_figure == FigureKind::Count ? int(IDC_COUNT) : IDC_QUANTITY;
    // Only these two fields enter the amount; the name and the code do not.
    for (int nID : {nFigure, int(IDC_PRICE)}) {
        if (auto* pEdit = GetDlgItemAs<QLineEdit>(nID))
            connect(pEdit, &QLineEdit::textChanged, this, &CItemDlg::UpdateAmountChange);
    }
    // The signals come only with later edits, so the first text is set by hand.
    UpdateAmountChange();
    m_pAmountChange->show();
    return bFocus;
}

void CItemDlg::UpdateAmountChange()
{
    if (m_pAmountChange != nullptr)
        m_pAmountChange->setText(AmountChangeText());
}

// Leaves the item's segments as they are; AmountChangeText reduces them only on its own copy.
void CItemDlg::StoreToItem(CCodeItem* pItem) const
{
    pItem->m_fPrice = m_fPrice;
    pItem->m_strName = m_strName;
    if (m_figure == FigureKind::Count)
        pItem->m_nCount = m_nCount;
    else
        pItem->m_fQuantity = m_fQuantity;
}

void CItemDlg::ShowFields()
{
    ShowField(IDC_CODE, m_nCode);
    LimitText(IDC_NAME, InputLimits::kNameChars);
    ShowField(IDC_NAME, m_strName);
    ShowField(IDC_PRICE, m_fPrice);
    if (m_figure == FigureKind::Count)
        ShowField(IDC_COUNT, m_nCount);
    else
        ShowField(IDC_QUANTITY, m_fQuantity);
}

// Each template keeps its own order, which decides the field named first when several do
// not parse: the price before the count, the quantity before the price.
bool CItemDlg::ReadFields()
{
    // The chain stops at the first field that fails, so the fields after it are not read and their
    // members keep their former values.
    if (m_figure == FigureKind::Count)
        return ReadField(IDC_NAME, m_strName) && ReadField(IDC_PRICE, m_fPrice) && ReadField(IDC_COUNT, m_nCount)
               && ReadField(IDC_CODE, m_nCode);
    return ReadField(IDC_CODE, m_nCode) && ReadField(IDC_QUANTITY, m_fQuantity) && ReadField(IDC_NAME, m_strName)
           && ReadField(IDC_PRICE, m_fPrice);
}

// Each early return skips the base call, which leaves the dialog open for a correction.
void CItemDlg::OnOK()
{
    if (!ReadFields())
        return;
    // The price is checked first: with both below zero only its message is shown.
    if (RefuseBelowZero(m_fPrice, IDC_PRICE, u"Cena musí být větší než 0!"_s))
        return;
    // Only the quantity needs this check: the count is unsigned and cannot be below zero.
    if (m_figure == FigureKind::Quantity
        && RefuseBelowZero(m_fQuantity, IDC_QUANTITY, u"Množství musí být větší než 0!"_s))
        return;
    CDialog::OnOK();
}
