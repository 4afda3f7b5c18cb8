#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstring>

// The input read as UTF-16 code units (host order; an odd last byte is dropped). Copied,
// because the fuzzer's data need not be aligned for 16-bit reads.
inline QString Utf16Of(const uint8_t* pData, size_t nSize)
{
    QString str(static_cast<qsizetype>(nSize / 2), Qt::Uninitialized);
    if (!str.isEmpty())
        std::memcpy(str.data(), pData, static_cast<size_t>(str.size()) * 2);
    return str;
}
