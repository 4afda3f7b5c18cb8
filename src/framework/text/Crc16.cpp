#include "framework/text/Crc16.h"

#include <array>
#include <cstring>

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#include <immintrin.h>
#define MEKARO_CRC16_FOLDING 1
#endif

// The register holds the remainder bit-reflected: its lowest bit is the highest power of x,
// so that bytes go in lowest bit first, as the checksum takes them.
namespace {

constexpr unsigned kReflectedPolynomial = 0x8408; // 0x1021 bit-reflected
constexpr unsigned kStart = 0xFFFF;
// Below this many bytes the tables are faster than setting up the folding.
constexpr qsizetype kFoldFrom = 128;

using Tables = std::array<std::array<quint16, 256>, 8>;

// tables[0][b] is the CRC step of byte b; tables[k][b] the step of b followed by k zero bytes.
constexpr Tables MakeTables()
{
    Tables tables{};
    for (unsigned n = 0; n < 256; ++n) {
        unsigned crc = n;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) != 0 ? (crc >> 1) ^ kReflectedPolynomial : crc >> 1;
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

// The register after the bytes, from the register before them.
unsigned ByTables(unsigned crc, const uchar* p, qsizetype n)
{
    for (; n >= 8; n -= 8, p += 8) {
        const unsigned lo = crc ^ (unsigned(p[0]) | unsigned(p[1]) << 8);
        crc = kTables[7][lo & 0xFF] ^ kTables[6][lo >> 8] ^ kTables[5][p[2]] ^ kTables[4][p[3]] ^ kTables[3][p[4]]
            ^ kTables[2][p[5]] ^ kTables[1][p[6]] ^ kTables[0][p[7]];
    }
    for (; n > 0; --n, ++p)
        crc = (crc >> 8) ^ kTables[0][(crc ^ *p) & 0xFF];
    return crc;
}

// a · b mod the polynomial, both reflected (x^0 is the bit 0x8000).
constexpr unsigned MultipliedModP(unsigned a, unsigned b)
{
    unsigned product = 0;
    for (unsigned m = 0x8000; m != 0; m >>= 1) {
        if ((a & m) != 0)
            product ^= b;
        b = (b & 1) != 0 ? (b >> 1) ^ kReflectedPolynomial : b >> 1;
    }
    return product;
}

// kZeroBytes[j][v] is x^(8 v 16^j) mod the polynomial, reflected: what v 16^j zero bytes
// multiply the register by.
using ZeroBytesTable = std::array<std::array<unsigned, 16>, 16>;

constexpr ZeroBytesTable MakeZeroBytes()
{
    ZeroBytesTable table{};
    unsigned step = 0x0080; // x^8: one zero byte
    for (auto& row : table) {
        row[0] = 0x8000; // 1
        for (size_t v = 1; v < row.size(); ++v)
            row[v] = MultipliedModP(row[v - 1], step);
        step = MultipliedModP(row[15], step); // x^(8 16^(j+1))
    }
    return table;
}

constexpr ZeroBytesTable kZeroBytes = MakeZeroBytes();

// The register times x^(8 n): the register after n zero bytes, one product per hex digit
// of n.
unsigned AfterZeroBytes(unsigned crc, quint64 n)
{
    for (size_t j = 0; n != 0 && crc != 0; n >>= 4, ++j) {
        if ((n & 0xF) != 0)
            crc = MultipliedModP(kZeroBytes[j][n & 0xF], crc);
    }
    return crc;
}

#ifdef MEKARO_CRC16_FOLDING

// x^k mod the polynomial, not reflected (bit e is x^e).
constexpr quint64 PowerModP(unsigned k)
{
    unsigned r = 1;
    for (unsigned i = 0; i < k; ++i) {
        r <<= 1;
        if ((r & 0x10000) != 0)
            r ^= 0x11021;
    }
    return r;
}

// A remainder as the factor of a carry-less multiplication of reflected 64-bit halves: x^e
// at bit 63 - e.
constexpr quint64 Reflected64(quint64 remainder)
{
    quint64 reflected = 0;
    for (unsigned e = 0; e < 16; ++e) {
        if ((remainder >> e & 1) != 0)
            reflected |= quint64(1) << (63 - e);
    }
    return reflected;
}

// A 16-byte register X (lowest bit x^127) is H x^64 + L, H its low and L its high half.
// Moved d bits on, X x^d = H x^(d+64) + L x^d; the carry-less product of two reflected
// halves stands one power lower than the register reads it, so the factors are
// x^(d+63) and x^(d-1) mod the polynomial: the result has fewer than 80 bits, and the same
// remainder.
struct FoldFactors
{
    quint64 nLow;
    quint64 nHigh;
};

constexpr FoldFactors FactorsFor(unsigned nBits)
{
    return {Reflected64(PowerModP(nBits + 63)), Reflected64(PowerModP(nBits - 1))};
}

constexpr FoldFactors kBy1024 = FactorsFor(1024);
constexpr FoldFactors kBy128 = FactorsFor(128);

__attribute__((target("pclmul,avx"))) inline __m128i Folded(__m128i x, __m128i factors)
{
    return _mm_xor_si128(_mm_clmulepi64_si128(x, factors, 0x00), _mm_clmulepi64_si128(x, factors, 0x11));
}

__attribute__((target("pclmul,avx"))) inline __m128i Load(const uchar* p)
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

// The register after n >= 128 bytes: eight lanes folded 128 bytes on per step, joined into
// one, the rest folded in 16 bytes at a time; the last register's 16 bytes and the tail
// go through the tables. The start goes into the first two bytes, so the tables start
// from zero.
__attribute__((target("pclmul,avx"))) unsigned ByFolding(unsigned crc, const uchar* p, qsizetype n)
{
    const __m128i byLanes = _mm_set_epi64x(qint64(kBy1024.nHigh), qint64(kBy1024.nLow));
    const __m128i by128 = _mm_set_epi64x(qint64(kBy128.nHigh), qint64(kBy128.nLow));
    __m128i x0 = _mm_xor_si128(Load(p), _mm_cvtsi32_si128(int(crc)));
    __m128i x1 = Load(p + 16);
    __m128i x2 = Load(p + 32);
    __m128i x3 = Load(p + 48);
    __m128i x4 = Load(p + 64);
    __m128i x5 = Load(p + 80);
    __m128i x6 = Load(p + 96);
    __m128i x7 = Load(p + 112);
    // 256 bytes a step (the loop's own work counted half as often), then 128 once if left.
    for (p += 128, n -= 128; n >= 256; p += 256, n -= 256) {
        x0 = _mm_xor_si128(Folded(x0, byLanes), Load(p));
        x1 = _mm_xor_si128(Folded(x1, byLanes), Load(p + 16));
        x2 = _mm_xor_si128(Folded(x2, byLanes), Load(p + 32));
        x3 = _mm_xor_si128(Folded(x3, byLanes), Load(p + 48));
        x4 = _mm_xor_si128(Folded(x4, byLanes), Load(p + 64));
        x5 = _mm_xor_si128(Folded(x5, byLanes), Load(p + 80));
        x6 = _mm_xor_si128(Folded(x6, byLanes), Load(p + 96));
        x7 = _mm_xor_si128(Folded(x7, byLanes), Load(p + 112));
        x0 = _mm_xor_si128(Folded(x0, byLanes), Load(p + 128));
        x1 = _mm_xor_si128(Folded(x1, byLanes), Load(p + 128 + 16));
        x2 = _mm_xor_si128(Folded(x2, byLanes), Load(p + 128 + 32));
        x3 = _mm_xor_si128(Folded(x3, byLanes), Load(p + 128 + 48));
        x4 = _mm_xor_si128(Folded(x4, byLanes), Load(p + 128 + 64));
        x5 = _mm_xor_si128(Folded(x5, byLanes), Load(p + 128 + 80));
        x6 = _mm_xor_si128(Folded(x6, byLanes), Load(p + 128 + 96));
        x7 = _mm_xor_si128(Folded(x7, byLanes), Load(p + 128 + 112));
    }
    if (n >= 128) {
        x0 = _mm_xor_si128(Folded(x0, byLanes), Load(p));
        x1 = _mm_xor_si128(Folded(x1, byLanes), Load(p + 16));
        x2 = _mm_xor_si128(Folded(x2, byLanes), Load(p + 32));
        x3 = _mm_xor_si128(Folded(x3, byLanes), Load(p + 48));
        x4 = _mm_xor_si128(Folded(x4, byLanes), Load(p + 64));
        x5 = _mm_xor_si128(Folded(x5, byLanes), Load(p + 80));
        x6 = _mm_xor_si128(Folded(x6, byLanes), Load(p + 96));
        x7 = _mm_xor_si128(Folded(x7, byLanes), Load(p + 112));
        p += 128;
        n -= 128;
    }
    __m128i x = x0;
    for (const __m128i next : {x1, x2, x3, x4, x5, x6, x7})
        x = _mm_xor_si128(Folded(x, by128), next);
    for (; n >= 16; p += 16, n -= 16)
        x = _mm_xor_si128(Folded(x, by128), Load(p));
    uchar last[16];
    _mm_storeu_si128(reinterpret_cast<__m128i*>(last), x);
    return ByTables(ByTables(0, last, sizeof last), p, n);
}

bool CanFold()
{
    // AVX for the three-operand forms (no register copies between the products).
    static const bool bCan = __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("avx");
    return bCan;
}

#endif

} // namespace

quint16 CCrc16::Iso3309(QByteArrayView bytes)
{
    return Iso3309Continued(quint16(~kStart), bytes);
}

// The checksum is the register inverted: the register goes on from A's inverted checksum.
quint16 CCrc16::Iso3309Continued(quint16 nCrcOfA, QByteArrayView bytes)
{
    const unsigned nRegister = quint16(~nCrcOfA);
    const auto* p = reinterpret_cast<const uchar*>(bytes.data());
#ifdef MEKARO_CRC16_FOLDING
    if (bytes.size() >= kFoldFrom && CanFold())
        return quint16(~ByFolding(nRegister, p, bytes.size()));
#endif
    return quint16(~ByTables(nRegister, p, bytes.size()));
}

// With r(M, s) the register after M from s (linear in s): checksum(A B) = ~r(B, r(A, start))
// = ~r(B, start) ^ (r(A, start) ^ start) x^(8|B|) = checksum(B) ^ checksum(A) x^(8|B|).
quint16 CCrc16::Iso3309Joined(quint16 nCrcOfA, quint16 nCrcOfB, qint64 nBytesOfB)
{
    Q_ASSERT(nBytesOfB >= 0);
    return quint16(nCrcOfB ^ AfterZeroBytes(nCrcOfA, quint64(nBytesOfB)));
}
