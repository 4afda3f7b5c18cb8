#include "framework/text/Crc16.h"

#include <array>

namespace {

using Tables = std::array<std::array<quint16, 256>, 8>;

// tables[0][b] is the CRC step of byte b; tables[k][b] the step of b followed by k zero bytes.
constexpr Tables MakeTables()
{
    Tables tables{};
    for (unsigned n = 0; n < 256; ++n) {
        unsigned crc = n;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) != 0 ? (crc >> 1) ^ 0x8408u : crc >> 1;
        tables[0][n] = quint16(crc);
    }
    for (unsigned n = 0; n < 256; ++n) {
        for (size_t k = 1; k < tables.size(); ++k) {
            const unsigned crc = tables[k - 1][n];
            tables[k][n] = quint16((crc >> 8) ^ tables[0][crc & 0xFF]);
        }
    }
    return tables;
}

constexpr Tables kTables = MakeTables();

} // namespace

quint16 CCrc16::Iso3309(QByteArrayView bytes)
{
    const auto* p = reinterpret_cast<const uchar*>(bytes.data());
    qsizetype n = bytes.size();
    unsigned crc = 0xFFFF;
    for (; n >= 8; n -= 8, p += 8) {
        const unsigned lo = crc ^ (unsigned(p[0]) | unsigned(p[1]) << 8);
        crc = kTables[7][lo & 0xFF] ^ kTables[6][lo >> 8] ^ kTables[5][p[2]] ^ kTables[4][p[3]] ^ kTables[3][p[4]]
            ^ kTables[2][p[5]] ^ kTables[1][p[6]] ^ kTables[0][p[7]];
    }
    for (; n > 0; --n, ++p)
        crc = (crc >> 8) ^ kTables[0][(crc ^ *p) & 0xFF];
    return quint16(~crc);
}
