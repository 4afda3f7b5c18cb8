#include "views/CategoryTableModel.h"

#include "doc/CategoryInfo.h"
#include "doc/ItemAmount.h"
#include "doc/Mekaro1Doc.h"
#include "framework/text/CodePage1250.h"

using namespace Qt::StringLiterals;

CCategoryTableModel::CCategoryTableModel(ItemCategory category, QObject* pParent)
    : QAbstractTableModel(pParent), m_category(category)
{
}

void CCategoryTableModel::SetDocument(const CMekaro1Doc* pDoc)
{
    if (m_pDoc == pDoc)
        return;
    beginResetModel();
    if (m_pDoc != nullptr)
        disconnect(m_pDoc, nullptr, this, nullptr);
    m_pDoc = pDoc;
    if (pDoc != nullptr) {
        connect(pDoc, &CMekaro1Doc::tableAboutToBeReset, this, &CCategoryTableModel::OnTableAboutToBeReset);
        connect(pDoc, &CMekaro1Doc::tableReset, this, &CCategoryTableModel::OnTableReset);
        connect(pDoc, &CMekaro1Doc::itemChanged, this, &CCategoryTableModel::OnItemChanged);
    }
    endResetModel();
}

int CCategoryTableModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid() || m_pDoc == nullptr)
        return 0;
    return m_pDoc->Count(m_category);
}

int CCategoryTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : kAllColumns;
}

QVariant CCategoryTableModel::data(const QModelIndex& index, int nRole) const
{
    if (m_pDoc == nullptr || !m_pDoc->Tables().IsValidSlot(m_category, index.row()))
        return {};
    const CCodeItem& item = m_pDoc->Tables().Item(m_category, index.row());
    // The name column is cut to its width: its tooltip shows the whole name.
    if (nRole == Qt::ToolTipRole && index.column() == kNameColumn)
        return NameText(item);
    if (nRole != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case 0:
        return CodeText(item);
    case 1:
        return FigureText(item, m_category);
    case 2:
        return AmountText(item, m_category);
    case kNameColumn:
        return NameText(item);
    default:
        return {};
    }
}

QVariant CCategoryTableModel::headerData(int nSection, Qt::Orientation orientation, int nRole) const
{
    if (orientation != Qt::Horizontal || nSection < 0 || nSection >= kAllColumns)
        return {};
    if (nRole == Qt::TextAlignmentRole)
        return int((IsNumberColumn(nSection) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    if (nRole != Qt::DisplayRole)
        return {};
    if (nSection == kNameColumn)
        return u"Název"_s;
    return QString::fromUtf16(CCategoryInfo::Of(m_category).columnTitles[size_t(nSection)]);
}

QString CCategoryTableModel::CodeText(const CCodeItem& item)
{
    return QString::number(item.m_nCode);
}

QString CCategoryTableModel::FigureText(const CCodeItem& item, ItemCategory category)
{
    if (CCategoryInfo::Of(category).CountsTimes())
        return QString::number(item.m_nCount);
    return QString::asprintf("%8.2f", double(item.m_fQuantity));
}

QString CCategoryTableModel::AmountText(const CCodeItem& item, ItemCategory category)
{
    // "%8.2f" of the amount rounded once, as the summary and every export show it.
    return QString::fromLatin1(CItemAmount::Of(item, category).PointText().rightJustified(8, ' '));
}

QString CCategoryTableModel::NameText(const CCodeItem& item)
{
    return CCodePage1250::ToUnicode(item.m_strName);
}

void CCategoryTableModel::OnTableAboutToBeReset(ItemCategory category)
{
    if (category == m_category)
        beginResetModel();
}

void CCategoryTableModel::OnTableReset(ItemCategory category)
{
    if (category == m_category)
        endResetModel();
}

void CCategoryTableModel::OnItemChanged(ItemCategory category, int index)
{
    if (category == m_category)
        emit dataChanged(this->index(index, 0), this->index(index, kAllColumns - 1));
}
