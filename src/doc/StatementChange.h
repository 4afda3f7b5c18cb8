#pragma once

#include "doc/ItemCategory.h"

class CDocView;

// One change of a statement, as the statement tells its views and models: every change goes
// out through the one signal CMekaro1Doc::changed, in the order it happens, and each listener
// takes from it what concerns it.
//
//   TablesAboutToBeReset, TablesReset  the tables named are re-made (items added, removed or
//                                      re-sorted, a price list, new contents): the first before
//                                      anything changed (a model begins its reset), the second
//                                      once they hold their new items.
//   ItemChanged                        one item's values changed in its slot (filling, an edit),
//                                      with the view that made the change, if it is told so:
//                                      that view keeps its selection; its model repaints the row.
//   Properties                         the period, the note, the insurer or the identifiers.
//   Refresh                            nothing in particular: every view shows the statement
//                                      again whole (the filling dialog has closed).
struct CStatementChange
{
    enum class Kind { TablesAboutToBeReset, TablesReset, ItemChanged, Properties, Refresh };

    // A set of category tables, one bit per category.
    using Tables = unsigned;
    static constexpr Tables TableOf(ItemCategory category) { return 1u << static_cast<unsigned>(category); }
    static constexpr Tables kAllTables = (1u << kCategoryCount) - 1;

    static CStatementChange TablesAboutToBeReset(Tables tables) { return {Kind::TablesAboutToBeReset, tables}; }
    static CStatementChange TablesReset(Tables tables) { return {Kind::TablesReset, tables}; }
    static CStatementChange ItemChanged(ItemCategory category, int index, const CDocView* pSender = nullptr)
    {
        return {Kind::ItemChanged, TableOf(category), category, index, pSender};
    }
    static CStatementChange PropertiesChanged() { return {Kind::Properties}; }
    static CStatementChange Refresh() { return {Kind::Refresh}; }

    // Whether the change concerns the table of category (the tables kinds and an item).
    bool Touches(ItemCategory category) const { return (tables & TableOf(category)) != 0; }
    // Whether a view shows the statement again whole: every change but an item's, once it
    // happened (the about-to phase changes nothing yet).
    bool IsWhole() const { return kind != Kind::ItemChanged && kind != Kind::TablesAboutToBeReset; }

    bool operator==(const CStatementChange&) const = default;

    Kind kind = Kind::Refresh;
    Tables tables = 0;
    // The changed item (ItemChanged only).
    ItemCategory category = ItemCategory::Standard;
    int index = -1;
    // The view that made the change, or null.
    const CDocView* pSender = nullptr;
};
