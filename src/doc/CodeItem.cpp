/*
 * Compares code items and price segments value by value, with the floating-point members matched
 * by their bytes.
 */
#include "doc/CodeItem.h"

#include <cstring>

namespace {

bool SameBits(float a, float b)
{
    // With == a NaN would differ from its own copy and 0.0f would equal -0.0f.
    return std::memcmp(&a, &b, sizeof a) == 0;
}

} // namespace

bool CCodeItem::operator==(const CCodeItem& other) const
{
    return m_nCode == other.m_nCode && m_nCount == other.m_nCount && m_strName == other.m_strName
        && SameBits(m_fPrice, other.m_fPrice) && SameBits(m_fQuantity, other.m_fQuantity)
        && m_segments == other.m_segments;
}

bool CPriceSegment::operator==(const CPriceSegment& other) const
{
    return SameBits(fPrice, other.fPrice) && nCount == other.nCount
        && std::memcmp(&dQuantity, &other.dQuantity, sizeof dQuantity) == 0;
}
