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

// Adds a part to the line of its price, or opens a line for it.
void AddToLine(std::vector<CItemAmount::Line>& lines, const CItemAmount::Line& part)
{
    for (CItemAmount::Line& line : lines) {
        if (line.fPrice == part.fPrice) {
            line.nCount += part.nCount;
            line.dQuantity += part.dQuantity;
            line.amount += part.amount;
            return;
        }
    }
    lines.push_back(part);
}

} // namespace

quint32 CItemAmount::CarriedCount(const CCodeItem& item)
{
    quint64 nCarried = 0;
    for (const CPriceSegment& segment : item.m_segments)
        nCarried += segment.nCount;
    return quint32(qMin<quint64>(nCarried, std::numeric_limits<quint32>::max()));
}

double CItemAmount::CarriedQuantityExact(const CCodeItem& item)
{
    double dCarried = 0.0;
    for (const CPriceSegment& segment : item.m_segments)
        dCarried += segment.dQuantity;
    return dCarried;
}

float CItemAmount::CarriedQuantity(const CCodeItem& item)
{
    return float(CarriedQuantityExact(item));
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

std::vector<CItemAmount::Line> CItemAmount::PartsOf(const CCodeItem& item, ItemCategory category)
{
    const bool bCounts = CountsTimes(category);
    std::vector<Line> parts;
    if (item.m_segments.empty() || !SegmentsHold(item, category)) {
        if (bCounts)
            parts.push_back(Line{item.m_fPrice, item.m_nCount, 0.0, CMoney::Times(item.m_fPrice, quint64(item.m_nCount))});
        else
            parts.push_back(Line{item.m_fPrice, 0, double(item.m_fQuantity), CMoney::Times(item.m_fPrice, item.m_fQuantity)});
        return parts;
    }
    for (const CPriceSegment& segment : item.m_segments) {
        if (bCounts)
            parts.push_back(Line{segment.fPrice, segment.nCount, 0.0, CMoney::Times(segment.fPrice, quint64(segment.nCount))});
        else
            parts.push_back(Line{segment.fPrice, 0, segment.dQuantity, CMoney::Times(segment.fPrice, segment.dQuantity)});
    }
    // The figure beyond the carried work, at the item's price. The quantity's rest is
    // taken between floats, so it is exactly 0 while the quantity is the carried one.
    if (bCounts && item.m_nCount > CarriedCount(item)) {
        const quint32 nRest = item.m_nCount - CarriedCount(item);
        parts.push_back(Line{item.m_fPrice, nRest, 0.0, CMoney::Times(item.m_fPrice, quint64(nRest))});
    } else if (!bCounts && item.m_fQuantity != CarriedQuantity(item)) {
        const double dCarried = CarriedQuantityExact(item);
        parts.push_back(Line{item.m_fPrice, 0, double(item.m_fQuantity) - dCarried,
                             CMoney::TimesDifference(item.m_fPrice, item.m_fQuantity, dCarried)});
    }
    return parts;
}

std::vector<CItemAmount::Line> CItemAmount::LinesOf(const CCodeItem& item, ItemCategory category, CurrentPrice current)
{
    const bool bCounts = CountsTimes(category);
    std::vector<Line> lines;
    for (const Line& part : PartsOf(item, category))
        AddToLine(lines, part);
    if (current == CurrentPrice::Always && !item.m_segments.empty() && SegmentsHold(item, category))
        AddToLine(lines, Line{item.m_fPrice, 0, 0.0, CMoney()});
    // The item's own price last, so that the last line of a code names its current price.
    std::stable_partition(lines.begin(), lines.end(), [&](const Line& line) { return line.fPrice != item.m_fPrice; });
    // The figure no amount uses rides on the first line.
    if (bCounts)
        lines.front().dQuantity = double(item.m_fQuantity);
    else
        lines.front().nCount = item.m_nCount;
    return lines;
}

CMoney CItemAmount::Of(const CCodeItem& item, ItemCategory category)
{
    CMoney amount;
    for (const Line& part : PartsOf(item, category))
        amount += part.amount;
    return amount;
}
