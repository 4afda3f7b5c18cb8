#pragma once

#include <QByteArray>
#include "doc/PriceSegment.h"

#include <QtGlobal>

#include <vector>

// One code of the practice's code list with the statement's figure for it.
// The name is kept as single-byte code page 1250 text, as in every file.
class CCodeItem
{
public:
    CCodeItem() = default;
    CCodeItem(const CCodeItem&) = default;
    CCodeItem(CCodeItem&&) noexcept = default;
    CCodeItem& operator=(const CCodeItem&) = default;
    CCodeItem& operator=(CCodeItem&&) noexcept = default;
    virtual ~CCodeItem() = default;

    int GetCode() const { return m_nCode; }
    void SetCode(int nCode) { m_nCode = nCode; }
    unsigned int GetCount() const { return m_nCount; }
    void AddCount(unsigned int n) { m_nCount += n; }
    float GetQuantity() const { return m_fQuantity; }
    void AddQuantity(float x) { m_fQuantity += x; }

    // Equal when every value is the same, bit for bit for the floats (so that a restored
    // item is recognised as exactly the item it was).
    bool operator==(const CCodeItem& other) const;

    qint32 m_nCode = 0;      // the procedure code, compared as a signed number
    quint32 m_nCount = 0;    // times performed (standard and prosthetics tables)
    QByteArray m_strName;    // code page 1250
    float m_fPrice = 0.0f;   // unit price
    float m_fQuantity = 0.0f; // quantity used (others table)
    // The work summed in from other statements, one segment per price it was performed at,
    // kept when not all of it was at m_fPrice; whatever the figure holds beyond the
    // segments is priced at m_fPrice. Empty for almost every item. CItemAmount prices it.
    std::vector<CPriceSegment> m_segments;
};
