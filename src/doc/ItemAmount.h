#pragma once

#include "doc/ItemCategory.h"
#include "framework/text/Money.h"

#include <QtGlobal>

#include <vector>

class CCodeItem;

// What an item's work costs: the one place where a figure meets a price. Every view,
// report, printout and export takes an item's amount and its priced lines from here.
//
// An item's figure (its count, or its quantity in a table of quantities) is priced at the
// item's price, except for the work it carries in from summed statements (its price
// segments, CPriceSegment): each keeps the price it was performed at. The segments hold
// while the figure still holds all the carried work (a count at least their count; a
// quantity at least as far from zero as theirs, on the same side); whatever is beyond them
// is priced at the item's current price. A change of the figure that takes carried work
// away takes it from the newest price first, as from a stack (TakeAwayNewestFirst): the
// work beyond the segments (at the item's price) goes first, then the newest segment's, so
// the amount falls by exactly the work removed at its price and older prices stay. Only
// where that cannot be (a quantity that changes its side of zero, segments of both signs)
// are the segments dropped, and then the whole figure is priced at the item's price.
class CItemAmount
{
public:
    // The work done at one price.
    struct Line
    {
        float fPrice = 0.0f;
        quint32 nCount = 0;     // the line's count
        double dQuantity = 0.0; // the line's quantity
        CMoney amount;          // the line's parts, each rounded once, added up
    };

    // The item's amount: count × price, or quantity × price, rounded once to the haléř
    // (CMoney::Times); with segments, the sum of its parts, each rounded on its own (a
    // segment is the work of one summed line, so a sum's line is its inputs' lines added).
    static CMoney Of(const CCodeItem& item, ItemCategory category);

    // The work of the item as it was priced: each carried segment on its own and the rest
    // of the figure at the item's price (one part without segments), each with its amount.
    // Lines join the parts of one price.
    static std::vector<Line> PartsOf(const CCodeItem& item, ItemCategory category);

    // One line per price, in the order the prices were first met (the segments' order),
    // the item's own price last: an item without segments has one line with its figures.
    // In a table of counts the quantity (which no amount uses) stays on the first line, in
    // a table of quantities the count, so that the lines' figures add up to the item's.
    //
    // With CurrentPrice::Always a code whose current price has no work yet (repriced after
    // the sum) still ends with a line at that price and no work, so that an export's last
    // line of a code always names its current price (our CSV read back as a price list).
    enum class CurrentPrice { WithWorkOnly, Always };
    static std::vector<Line> LinesOf(const CCodeItem& item, ItemCategory category,
                                     CurrentPrice current = CurrentPrice::WithWorkOnly);

    // Whether the item's segments still describe work its figure holds.
    static bool SegmentsHold(const CCodeItem& item, ItemCategory category);
    // Makes the segments hold the item's figure again after it fell below the carried work:
    // the newest segments give up work first (emptied ones go); the segments are dropped
    // where that cannot be done.
    static void TakeAwayNewestFirst(CCodeItem& item, ItemCategory category);

    // The figure the segments carry: their count, or their quantity as the float an item
    // holds.
    // Counts are added in 64 bits: segments whose counts pass the item's count (even past
    // 2^32 - 1 together) do not hold, and the reader refuses them as damage.
    static quint64 CarriedCount(const CCodeItem& item);
    static float CarriedQuantity(const CCodeItem& item);
    // The segments' quantities added in double.
    static double CarriedQuantityExact(const CCodeItem& item);
};
