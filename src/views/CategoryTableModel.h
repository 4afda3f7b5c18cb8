#pragma once

#include "doc/ItemCategory.h"

#include <QAbstractTableModel>
#include <QPointer>

#include <array>

class CCodeItem;
class CMekaro1Doc;
struct CStatementChange;

// One category table of a statement as a model: code, count (or quantity), amount and the
// procedure's name, row i showing slot i. It copies nothing: every cell is read from the
// document when asked, and the document's changes (CStatementChange) of its table turn into
// dataChanged for a changed item and a reset for a table that was re-made (added, removed or
// re-sorted items).
class CCategoryTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    // The columns are the item fields' list columns (ItemFields::ListColumn): the three
    // figure columns whose titles are the category's, then the name column, which takes
    // the rest of the width (tst_ItemFields holds these numbers to the rows).
    static constexpr int kColumns = 3;
    static constexpr int kNameColumn = kColumns;
    static constexpr int kAllColumns = kColumns + 1;
    // The columns of numbers (count or quantity, amount): right-aligned under their titles.
    static bool IsNumberColumn(int nColumn);

    // The column titles are the category's (CCategoryInfo::columnTitles).
    explicit CCategoryTableModel(ItemCategory category, QObject* pParent = nullptr);

    // Shows pDoc's table (null: no rows).
    void SetDocument(const CMekaro1Doc* pDoc);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int nRole = Qt::DisplayRole) const override;
    QVariant headerData(int nSection, Qt::Orientation orientation, int nRole = Qt::DisplayRole) const override;

    // The texts of one item's cells, as the list shows them (the item fields' list texts).
    static QString CodeText(const CCodeItem& item);
    static QString FigureText(const CCodeItem& item, ItemCategory category);
    static QString AmountText(const CCodeItem& item, ItemCategory category);
    static QString NameText(const CCodeItem& item);

private:
    // What assistive technology reads for a cell: its column's title, then its value.
    QString SpokenText(int nColumn, const QString& strShown) const;
    void OnStatementChange(const CStatementChange& change);

    const ItemCategory m_category;
    QPointer<const CMekaro1Doc> m_pDoc;
};
