#include "doc/ItemAmount.h"

#include "doc/CategoryInfo.h"
#include "doc/CodeItem.h"

#include <algorithm>
#include <limits>

namespace {

bool CountsTimes(ItemCategory category)
{
    return CCategoryInfo::Of(category).CountsTimes();
}

// Adds work at a price to the line of that price, or opens a line for it.
void AddToLine(std::vector<CItemAmount::Line>& lines, float fPrice, quint32 nCount, double dQuantity)
{
    for (CItemAmount::Line& line : lines) {
        if (line.fPrice == fPrice) {
            line.nCount += nCount;
            line.dQuantity += dQuantity;
            return;
        }
    }
    lines.push_back(CItemAmount::Line{fPrice, nCount, dQuantity, 0.0});
}

} // namespace

quint32 CItemAmount::CarriedCount(const CCodeItem& item)
{
    quint64 nCarried = 0;
    for (const CPriceSegment& segment : item.m_segments)
        nCarried += segment.nCount;
    return quint32(qMin<quint64>(nCarried, std::numeric_limits<quint32>::max()));
}

float CItemAmount::CarriedQuantity(const CCodeItem& item)
{
    double dCarried = 0.0;
    for (const CPriceSegment& segment : item.m_segments)
        dCarried += segment.dQuantity;
    return float(dCarried);
}

bool CItemAmount::SegmentsHold(const CCodeItem& item, ItemCategory category)
{
    if (item.m_segments.empty())
        return true;
    if (CountsTimes(category))
        return item.m_nCount >= CarriedCount(item);
    const float fCarried = CarriedQuantity(item);
    return fCarried >= 0.0f ? item.m_fQuantity >= fCarried : item.m_fQuantity <= fCarried;
}

void CItemAmount::DropSegmentsNotHeld(CCodeItem& item, ItemCategory category)
{
    if (!SegmentsHold(item, category))
        item.m_segments.clear();
}

std::vector<CItemAmount::Line> CItemAmount::LinesOf(const CCodeItem& item, ItemCategory category, CurrentPrice current)
{
    const bool bCounts = CountsTimes(category);
    std::vector<Line> lines;
    if (!item.m_segments.empty() && SegmentsHold(item, category)) {
        for (const CPriceSegment& segment : item.m_segments)
            AddToLine(lines, segment.fPrice, bCounts ? segment.nCount : 0, bCounts ? 0.0 : segment.dQuantity);
        // The figure beyond the carried work, at the item's price. The quantity's rest is
        // taken between floats, so it is exactly 0 while the quantity is the carried one.
        if (bCounts && item.m_nCount > CarriedCount(item))
            AddToLine(lines, item.m_fPrice, item.m_nCount - CarriedCount(item), 0.0);
        else if (!bCounts && item.m_fQuantity != CarriedQuantity(item))
            AddToLine(lines, item.m_fPrice, 0, double(item.m_fQuantity) - double(CarriedQuantity(item)));
        if (current == CurrentPrice::Always)
            AddToLine(lines, item.m_fPrice, 0, 0.0);
    } else {
        lines.push_back(Line{item.m_fPrice, bCounts ? item.m_nCount : 0, bCounts ? 0.0 : double(item.m_fQuantity), 0.0});
    }
    // The item's own price last, so that the last line of a code names its current price.
    std::stable_partition(lines.begin(), lines.end(), [&](const Line& line) { return line.fPrice != item.m_fPrice; });
    // The figure no amount uses rides on the first line.
    if (bCounts)
        lines.front().dQuantity = double(item.m_fQuantity);
    else
        lines.front().nCount = item.m_nCount;
    for (Line& line : lines) {
        line.dAmount = bCounts ? double(line.nCount) * double(line.fPrice) : double(line.fPrice) * line.dQuantity;
    }
    return lines;
}

double CItemAmount::Of(const CCodeItem& item, ItemCategory category)
{
    if (item.m_segments.empty() || !SegmentsHold(item, category)) {
        if (CountsTimes(category))
            return double(item.m_nCount) * double(item.m_fPrice);
        return double(item.m_fPrice) * double(item.m_fQuantity);
    }
    double dAmount = 0.0;
    for (const Line& line : LinesOf(item, category))
        dAmount += line.dAmount;
    return dAmount;
}
