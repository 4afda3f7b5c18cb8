#pragma once

#include <QtGlobal>

// Work carried into a statement from statements summed into it, at the price it was
// performed at: a count (standard and prosthetics tables) or a quantity (others table).
// An item holds such segments only when its work was performed at more than one price;
// the rest of its figure is priced at the item's own price (CItemAmount).
struct CPriceSegment
{
    float fPrice = 0.0f;
    quint32 nCount = 0;     // a table of counts
    double dQuantity = 0.0; // a table of quantities: summed exactly, not rounded to a float

    bool operator==(const CPriceSegment& other) const;
};
