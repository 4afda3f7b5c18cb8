/*
 * Presents one category's table of the document as model rows and cells, holding nothing itself
 * but the category and a guarded pointer to the document. A view's questions go through rowCount,
 * data and headerData, which read the item by its slot and let the matching ItemFields row make
 * the text. In the other direction SetDocument subscribes to the document's changed signal, and
 * OnStatementChange turns each change of this category into the model signals that views expect. A
 * reset arrives in two halves, so the two notices must stay paired.
 */
#include "views/CategoryTableModel.h"

#include "doc/CategoryInfo.h"
#include "doc/ItemFields.h"
#include "doc/Mekaro1Doc.h"

using namespace Qt::StringLiterals;

CCategoryTableModel::CCategoryTableModel(ItemCategory category, QObject* pParent)
    : QAbstractTableModel(pParent), m_category(category)
{
}

void CCategoryTableModel::SetDocument(const CMekaro1Doc* pDoc)
{
    if (m_pDoc == pDoc)
        return;
    // rowCount and data answer from m_pDoc, so the pointer may only move between the begin and end
    // of a reset; otherwise a view would hold indexes of the old table against the new one.
    beginResetModel();
    // Drops the old document's connection to this model, so its later changes no longer emit
    // signals here.
    if (m_pDoc != nullptr)
        disconnect(m_pDoc, nullptr, this, nullptr);
    m_pDoc = pDoc;
    if (pDoc != nullptr)
        connect(pDoc, &CMekaro1Doc::changed, this, &CCategoryTableModel::OnStatementChange);
    endResetModel();
}

int CCategoryTableModel::rowCount(const QModelIndex& parent) const
{
    // The rows have no children, so a tree view gets 0 below a valid parent and treats the table
    // as flat.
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
    // An invalid index has row and column -1 and ends here too, as does a row that the table no
    // longer has.
    if (m_pDoc == nullptr || !m_pDoc->Tables().IsValidSlot(m_category, index.row()) || index.column() < 0
        || index.column() >= kAllColumns)
        return {};
    const CCodeItem& item = m_pDoc->Tables().Item(m_category, index.row());
    const CItemField& field = ItemFields::ListColumn(index.column());
    // The name column is cut to its width: its tooltip shows the whole name.
    if (nRole == Qt::ToolTipRole && index.column() == kNameColumn)
        return field.ListText(item, m_category);
    if (nRole == Qt::AccessibleTextRole)
        return SpokenText(index.column(), field.ListText(item, m_category));
    if (nRole != Qt::DisplayRole)
        return {};
    return field.ListText(item, m_category);
}

QVariant CCategoryTableModel::headerData(int nSection, Qt::Orientation orientation, int nRole) const
{
    if (orientation != Qt::Horizontal || nSection < 0 || nSection >= kAllColumns)
        return {};
    const CItemField& field = ItemFields::ListColumn(nSection);
    if (nRole == Qt::TextAlignmentRole)
        return int(field.listAlignment);
    if (nRole != Qt::DisplayRole)
        return {};
    // A field's own title wins; a field without one needs an entry in the category's columnTitles
    // at its list column.
    if (field.pszListTitle != nullptr)
        return QString::fromUtf16(field.pszListTitle);
    return QString::fromUtf16(CCategoryInfo::Of(m_category).columnTitles[size_t(nSection)]);
}

QString CCategoryTableModel::SpokenText(int nColumn, const QString& strShown) const
{
    // Each cell says its column's title before its value, a number with the decimal comma a
    // Czech screen reader reads as a number ("Cena Práce 301,00"), without the padding.
    QString strValue = strShown.trimmed();
    // "301.00" is spoken as "301,00"; a column that is not a number column keeps its points.
    if (IsNumberColumn(nColumn))
        strValue.replace(u'.', u',');
    return headerData(nColumn, Qt::Horizontal).toString() + u' ' + strValue;
}

// Being a number follows from right alignment alone, so aligning a field differently also changes
// how it is spoken.
bool CCategoryTableModel::IsNumberColumn(int nColumn)
{
    return ItemFields::ListColumn(nColumn).listAlignment.testFlag(Qt::AlignRight);
}

QString CCategoryTableModel::CodeText(const CCodeItem& item)
{
    return ItemFields::Of(CItemField::Field::Code).ListText(item, ItemCategory::Standard);
}

QString CCategoryTableModel::FigureText(const CCodeItem& item, ItemCategory category)
{
    return ItemFields::Of(CItemField::Field::Figure).ListText(item, category);
}

QString CCategoryTableModel::AmountText(const CCodeItem& item, ItemCategory category)
{
    return ItemFields::Of(CItemField::Field::Amount).ListText(item, category);
}

QString CCategoryTableModel::NameText(const CCodeItem& item)
{
    return ItemFields::Of(CItemField::Field::Name).ListText(item, ItemCategory::Standard);
}

void CCategoryTableModel::OnStatementChange(const CStatementChange& change)
{
    // This filter covers both halves of a reset, so Touches has to answer alike for each, or begin
    // and end would not match.
    if (!change.Touches(m_category))
        return;
    switch (change.kind) {
    case CStatementChange::Kind::TablesAboutToBeReset:
        beginResetModel();
        return;
    case CStatementChange::Kind::TablesReset:
        endResetModel();
        return;
    case CStatementChange::Kind::ItemChanged:
        // Reports the whole row, columns 0 to 3, so the view asks again for every text of the
        // changed item.
        emit dataChanged(index(change.index, 0), index(change.index, kAllColumns - 1));
        return;
    case CStatementChange::Kind::Properties:
    case CStatementChange::Kind::Refresh:
        return;
    }
}
