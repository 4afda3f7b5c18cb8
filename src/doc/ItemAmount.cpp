#include "doc/ItemAmount.h"

#include "doc/CategoryInfo.h"
#include "doc/CodeItem.h"

#include <algorithm>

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

quint64 CItemAmount::CarriedCount(const CCodeItem& item)
{
    // At most 100 segments of 32 bits each: no overflow in 64.
    quint64 nCarried = 0;
    for (const CPriceSegment& segment : item.m_segments)
        nCarried += segment.nCount;
    return nCarried;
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

void CItemAmount::TakeAwayNewestFirst(CCodeItem& item, ItemCategory category)
{
    if (SegmentsHold(item, category))
        return;
    std::vector<CPriceSegment>& segments = item.m_segments;
    if (CountsTimes(category)) {
        quint64 nExcess = CarriedCount(item) - item.m_nCount;
        while (nExcess > 0 && !segments.empty()) {
            CPriceSegment& newest = segments.back();
            const quint64 nTaken = std::min<quint64>(nExcess, newest.nCount);
            newest.nCount -= quint32(nTaken);
            nExcess -= nTaken;
            if (newest.nCount == 0)
                segments.pop_back();
        }
        return;
    }
    // Quantities: only towards zero on the carried work's side, from segments of that side.
    const double dTarget = double(item.m_fQuantity);
    const double dCarried = CarriedQuantityExact(item);
    const bool bPositive = dCarried > 0.0;
    const bool bOneSide = std::all_of(segments.begin(), segments.end(), [&](const CPriceSegment& segment) {
        return bPositive ? segment.dQuantity > 0.0 : segment.dQuantity < 0.0;
    });
    if (!bOneSide || (bPositive ? dTarget < 0.0 : dTarget > 0.0)) {
        segments.clear();
        return;
    }
    while (!segments.empty()) {
        double dOthers = 0.0;
        for (size_t i = 0; i + 1 < segments.size(); ++i)
            dOthers += segments[i].dQuantity;
        // The newest keeps what the older ones leave of the figure, or goes.
        const double dLeft = dTarget - dOthers;
        if (bPositive ? dLeft > 0.0 : dLeft < 0.0) {
            segments.back().dQuantity = dLeft;
            break;
        }
        segments.pop_back();
    }
    if (!SegmentsHold(item, category))
        segments.clear();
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
        const quint32 nRest = quint32(item.m_nCount - CarriedCount(item));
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
