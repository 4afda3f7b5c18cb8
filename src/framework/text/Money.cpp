#include "framework/text/Money.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <type_traits>

namespace {

__extension__ typedef unsigned __int128 Wide;

// A binary value read as the shortest decimal that converts back to it:
// value = (negative ? -1 : 1) × mantissa × 10^exponent.
struct ShortestDecimal
{
    bool bNegative = false;
    quint64 nMantissa = 0; // at most 17 digits
    int nExponent = 0;
};

template <typename T>
ShortestDecimal ConvertedShortestOf(T value)
{
    // Scientific notation without a precision is the shortest form that reads back as the
    // same value ("1.85e+01"), on every platform alike.
    char buffer[64];
    const std::to_chars_result result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    ShortestDecimal decimal;
    const char* p = buffer;
    if (p < result.ptr && *p == '-') {
        decimal.bNegative = true;
        ++p;
    }
    int nFraction = 0;
    bool bAfterPoint = false;
    for (; p < result.ptr && *p != 'e'; ++p) {
        if (*p == '.') {
            bAfterPoint = true;
            continue;
        }
        decimal.nMantissa = decimal.nMantissa * 10 + quint64(*p - '0');
        nFraction += bAfterPoint ? 1 : 0;
    }
    int nExponent = 0;
    if (p < result.ptr && *p == 'e')
        std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), result.ptr, nExponent);
    decimal.nExponent = nExponent - nFraction;
    return decimal;
}

// The same, with the last conversions kept: prices and quantities repeat (one code's price
// on every line of a year of statements), so most of them cost a look-up. One slot per
// value's bits in a small table of each thread's own.
template <typename T>
ShortestDecimal ShortestOf(T value)
{
    using Bits = std::conditional_t<sizeof(T) == 4, quint32, quint64>;
    struct Slot
    {
        Bits bits = 0;
        bool bUsed = false;
        ShortestDecimal decimal;
    };
    thread_local std::array<Slot, 1024> kept{};
    Bits bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    // Fibonacci hashing: the top ten bits of the bits times 2^64 / φ.
    Slot& slot = kept[size_t((quint64(bits) * 0x9E3779B97F4A7C15ull) >> 54)];
    if (!slot.bUsed || slot.bits != bits)
        slot = Slot{bits, true, ConvertedShortestOf(value)};
    return slot.decimal;
}

Wide PowerOfTen(int n)
{
    // Up to 10^19 from a table: every product of a price asks for one.
    static constexpr std::array<quint64, 20> kPowers = [] {
        std::array<quint64, 20> powers{};
        quint64 power = 1;
        for (quint64& entry : powers) {
            entry = power;
            power *= 10;
        }
        return powers;
    }();
    if (n >= 0 && n < int(kPowers.size()))
        return kPowers[size_t(n)];
    Wide power = 1;
    for (int i = 0; i < n; ++i)
        power *= 10;
    return power;
}

} // namespace

// An amount past 64 bits: little-endian limbs of nine decimal digits and a sign.
struct CMoney::Limbs
{
    std::array<quint32, kLimbCount> limbs{};
    int nLimbs = 0; // limbs in use; 0 for zero
    bool bNegative = false;

    static Limbs Of(qint64 nHalere)
    {
        Limbs money;
        money.bNegative = nHalere < 0;
        // The magnitude of the smallest qint64 is taken without overflow.
        quint64 nMagnitude = nHalere < 0 ? quint64(0) - quint64(nHalere) : quint64(nHalere);
        while (nMagnitude != 0) {
            money.limbs[size_t(money.nLimbs++)] = quint32(nMagnitude % kLimbBase);
            nMagnitude /= kLimbBase;
        }
        return money;
    }

    // The amount in haléře, where a qint64 holds it.
    bool FitsHalere(qint64* pnHalere) const
    {
        if (nLimbs > 3)
            return false;
        Wide nMagnitude = 0;
        for (int i = nLimbs - 1; i >= 0; --i)
            nMagnitude = nMagnitude * kLimbBase + limbs[size_t(i)];
        const Wide nLargest = Wide(std::numeric_limits<qint64>::max()) + (bNegative ? 1 : 0);
        if (nMagnitude > nLargest)
            return false;
        *pnHalere = bNegative ? qint64(quint64(0) - quint64(nMagnitude)) : qint64(nMagnitude);
        return true;
    }

    void MultiplyBy(quint32 nFactor) // nFactor at most kLimbBase
    {
        quint64 nCarry = 0;
        for (int i = 0; i < nLimbs; ++i) {
            const quint64 nProduct = quint64(limbs[size_t(i)]) * nFactor + nCarry;
            limbs[size_t(i)] = quint32(nProduct % kLimbBase);
            nCarry = nProduct / kLimbBase;
        }
        while (nCarry != 0) {
            if (nLimbs == kLimbCount) {
                // Past every figure a statement can hold: kept at the largest amount held.
                limbs.fill(kLimbBase - 1);
                return;
            }
            limbs[size_t(nLimbs++)] = quint32(nCarry % kLimbBase);
            nCarry /= kLimbBase;
        }
    }

    static int CompareMagnitude(const Limbs& a, const Limbs& b)
    {
        if (a.nLimbs != b.nLimbs)
            return a.nLimbs < b.nLimbs ? -1 : 1;
        for (int i = a.nLimbs - 1; i >= 0; --i) {
            if (a.limbs[size_t(i)] != b.limbs[size_t(i)])
                return a.limbs[size_t(i)] < b.limbs[size_t(i)] ? -1 : 1;
        }
        return 0;
    }

    int Compare(const Limbs& other) const
    {
        const bool bThisNegative = bNegative && nLimbs != 0;
        const bool bOtherNegative = other.bNegative && other.nLimbs != 0;
        if (bThisNegative != bOtherNegative)
            return bThisNegative ? -1 : 1;
        const int nMagnitude = CompareMagnitude(*this, other);
        return bThisNegative ? -nMagnitude : nMagnitude;
    }

    void Trim()
    {
        while (nLimbs > 0 && limbs[size_t(nLimbs - 1)] == 0)
            --nLimbs;
        if (nLimbs == 0)
            bNegative = false;
    }

    void AddMagnitude(const Limbs& other)
    {
        const int nUsed = std::max(nLimbs, other.nLimbs);
        quint32 nCarry = 0;
        for (int i = 0; i < nUsed; ++i) {
            const quint32 nSum = limbs[size_t(i)] + other.limbs[size_t(i)] + nCarry;
            nCarry = nSum >= kLimbBase ? 1 : 0;
            limbs[size_t(i)] = nSum - nCarry * kLimbBase;
        }
        nLimbs = nUsed;
        if (nCarry != 0) {
            if (nLimbs < kLimbCount) {
                limbs[size_t(nLimbs++)] = nCarry;
            } else {
                // Past every figure a statement can hold: kept at the largest amount held.
                limbs.fill(kLimbBase - 1);
            }
        }
    }

    void SubtractSmallerMagnitude(const Limbs& other) // |this| >= |other|
    {
        qint64 nBorrow = 0;
        for (int i = 0; i < nLimbs; ++i) {
            qint64 nDifference = qint64(limbs[size_t(i)]) - qint64(other.limbs[size_t(i)]) - nBorrow;
            nBorrow = nDifference < 0 ? 1 : 0;
            limbs[size_t(i)] = quint32(nDifference + nBorrow * kLimbBase);
        }
        Trim();
    }

    void Add(const Limbs& other)
    {
        if (other.nLimbs == 0)
            return;
        if (nLimbs == 0) {
            *this = other;
            return;
        }
        if (bNegative == other.bNegative) {
            AddMagnitude(other);
        } else if (CompareMagnitude(*this, other) >= 0) {
            SubtractSmallerMagnitude(other);
        } else {
            Limbs result = other; // takes the larger's sign
            result.SubtractSmallerMagnitude(*this);
            *this = result;
        }
    }

    double Approximate() const
    {
        double d = 0.0;
        for (int i = nLimbs - 1; i >= 0; --i)
            d = d * kLimbBase + limbs[size_t(i)];
        return d;
    }

    // The magnitude's decimal digits.
    QByteArray Digits() const
    {
        QByteArray digits;
        for (int i = nLimbs - 1; i >= 0; --i) {
            QByteArray limb = QByteArray::number(limbs[size_t(i)]);
            if (i != nLimbs - 1)
                limb = limb.rightJustified(9, '0');
            digits += limb;
        }
        return digits;
    }
};

CMoney::CMoney(const Limbs& limbs)
{
    if (!limbs.FitsHalere(&m_nHalere)) {
        m_nHalere = 0;
        m_pWide = std::make_shared<const Limbs>(limbs);
    }
}

CMoney::Limbs CMoney::ToLimbs() const
{
    return m_pWide != nullptr ? *m_pWide : Limbs::Of(m_nHalere);
}

CMoney CMoney::FromHalere(qint64 nHalere)
{
    CMoney money;
    money.m_nHalere = nHalere;
    return money;
}

namespace {

// The product of two decimals in haléře, rounded once, half away from zero.
CMoney Product(const ShortestDecimal& price, const ShortestDecimal& figure)
{
    // At most 9 digits (a float) times at most 20 (a count or a double): within 128 bits.
    const Wide nDigits = Wide(price.nMantissa) * Wide(figure.nMantissa);
    const int nExponent = price.nExponent + figure.nExponent + 2; // in haléře
    const bool bNegative = price.bNegative != figure.bNegative;
    Wide nHalere = nDigits;
    if (nExponent < 0) {
        // Below a haléř: divided and rounded once. Past 10^30 no product reaches half a haléř.
        if (-nExponent >= 30)
            return CMoney();
        const Wide nDivisor = PowerOfTen(-nExponent);
        if (quint64(nDigits >> 64) == 0 && quint64(nDivisor >> 64) == 0) {
            // Most products fit 64 bits: the same division without 128-bit arithmetic.
            const quint64 nDigits64 = quint64(nDigits);
            const quint64 nDivisor64 = quint64(nDivisor);
            const quint64 nRemainder = nDigits64 % nDivisor64;
            nHalere = nDigits64 / nDivisor64 + (Wide(nRemainder) * 2 >= nDivisor64 ? 1 : 0);
        } else {
            const Wide nRemainder = nDigits % nDivisor;
            nHalere = nDigits / nDivisor + (nRemainder * 2 >= nDivisor ? 1 : 0);
        }
    }
    // Below 10^29: two parts of eighteen digits at most.
    const Wide nBase18 = Wide(1000000000000000000ull);
    if (nHalere < nBase18)
        return CMoney::Scaled(bNegative, 0, quint64(nHalere), nExponent > 0 ? nExponent : 0);
    return CMoney::Scaled(bNegative, quint64(nHalere / nBase18), quint64(nHalere % nBase18),
                          nExponent > 0 ? nExponent : 0);
}

} // namespace

CMoney CMoney::Times(float fPrice, quint64 nCount)
{
    if (!std::isfinite(fPrice))
        return {};
    return Product(ShortestOf(fPrice), ShortestDecimal{false, nCount, 0});
}

CMoney CMoney::Times(float fPrice, float fQuantity)
{
    if (!std::isfinite(fPrice) || !std::isfinite(fQuantity))
        return {};
    return Product(ShortestOf(fPrice), ShortestOf(fQuantity));
}

CMoney CMoney::Times(float fPrice, double dQuantity)
{
    if (!std::isfinite(fPrice) || !std::isfinite(dQuantity))
        return {};
    // A quantity that a float holds exactly is read as that float's decimal, so that the
    // same quantity gives the same amount whether an item or a carried segment holds it.
    if (double(float(dQuantity)) == dQuantity)
        return Times(fPrice, float(dQuantity));
    return Product(ShortestOf(fPrice), ShortestOf(dQuantity));
}

CMoney CMoney::Scaled(bool bNegative, quint64 nHigh, quint64 nLow, int nPowerOfTen)
{
    if (nHigh == 0 && nPowerOfTen >= 0 && nPowerOfTen < 20) {
        // Most amounts: below 2^64 times a power of ten that fits 64 bits, so within 128 bits.
        const Wide nMagnitude = Wide(nLow) * PowerOfTen(nPowerOfTen);
        if (nMagnitude <= Wide(std::numeric_limits<qint64>::max()))
            return FromHalere(bNegative ? -qint64(nMagnitude) : qint64(nMagnitude));
    }
    Limbs money;
    if (nLow < 1000000000000000000ull && nHigh <= quint64(std::numeric_limits<qint64>::max())) {
        // Every product's parts: 10^18 is two limbs, so the high part starts at the third
        // and the limbs are set directly (the same value the general way below gives).
        money.limbs[0] = quint32(nLow % kLimbBase);
        money.limbs[1] = quint32(nLow / kLimbBase);
        if (nHigh == 0) {
            money.nLimbs = money.limbs[1] != 0 ? 2 : money.limbs[0] != 0 ? 1 : 0;
        } else {
            money.limbs[2] = quint32(nHigh % kLimbBase);
            money.limbs[3] = quint32(nHigh / kLimbBase % kLimbBase);
            money.limbs[4] = quint32(nHigh / kLimbBase / kLimbBase);
            money.nLimbs = 5;
            money.Trim();
        }
    } else {
        money = Limbs::Of(qint64(nHigh));
        money.MultiplyBy(kLimbBase);
        money.MultiplyBy(kLimbBase);
        money.Add(Limbs::Of(qint64(nLow)));
    }
    for (; nPowerOfTen > 0; nPowerOfTen -= 9)
        money.MultiplyBy(quint32(PowerOfTen(std::min(nPowerOfTen, 9))));
    money.bNegative = bNegative;
    money.Trim();
    return CMoney(money);
}

CMoney CMoney::TimesDifference(float fPrice, float fQuantity, double dLess)
{
    if (!std::isfinite(fPrice) || !std::isfinite(fQuantity) || !std::isfinite(dLess))
        return {};
    const ShortestDecimal quantity = ShortestOf(fQuantity);
    const ShortestDecimal less = double(float(dLess)) == dLess ? ShortestOf(float(dLess)) : ShortestOf(dLess);
    // Both on the smaller exponent; where that would pass 128 bits, the difference in
    // double is as exact as the figures are meaningful.
    const int nExponent = std::min(quantity.nExponent, less.nExponent);
    const int nShiftQuantity = quantity.nExponent - nExponent;
    const int nShiftLess = less.nExponent - nExponent;
    if (std::max(nShiftQuantity, nShiftLess) > 19)
        return Times(fPrice, double(fQuantity) - dLess);
    const Wide nQuantity = Wide(quantity.nMantissa) * PowerOfTen(nShiftQuantity);
    const Wide nLess = Wide(less.nMantissa) * PowerOfTen(nShiftLess);
    // The signed difference of two magnitudes below 10^37.
    ShortestDecimal difference;
    difference.nExponent = nExponent;
    Wide nMagnitude = 0;
    if (quantity.bNegative == less.bNegative) {
        const bool bLessLarger = nLess > nQuantity;
        nMagnitude = bLessLarger ? nLess - nQuantity : nQuantity - nLess;
        difference.bNegative = quantity.bNegative != bLessLarger;
    } else {
        nMagnitude = nQuantity + nLess;
        difference.bNegative = quantity.bNegative;
    }
    // Trailing zeros off, so that the mantissa fits the product's 128 bits.
    while (nMagnitude != 0 && nMagnitude % 10 == 0) {
        nMagnitude /= 10;
        ++difference.nExponent;
    }
    if (nMagnitude > Wide(~quint64(0)))
        return Times(fPrice, double(fQuantity) - dLess);
    difference.nMantissa = quint64(nMagnitude);
    return Product(ShortestOf(fPrice), difference);
}

namespace {

// Half the step between a float and the next one at the magnitude of x (the farthest a
// float's shortest decimal is from it): 2^-24 of it for a normal float, 2^-150 below.
double HalfFloatStep(double x)
{
    // The power of two at or below x: its bits without the mantissa's (zero for a double
    // below the normal ones, where the float's least step holds).
    const quint64 nPower = std::bit_cast<quint64>(std::abs(x)) & 0x7FF0000000000000ull;
    return std::max(std::bit_cast<double>(nPower) * 0x1p-24, x == 0.0 ? 0.0 : 0x1p-150);
}

// Whether nHalere is price × quantity rounded once, where doubles tell it: the product in
// double is within TimesSlack and a few roundings of the exact product of the decimals, so an
// amount farther than half a haléř and that from it is not the rounded product, and one
// nearer than half a haléř less that is (strictly inside, so no tie is near).
enum class Told { No, Yes, Unknown };

Told TimesInDouble(qint64 nHalere, float fPrice, double dQuantity)
{
    constexpr qint64 kExactInDouble = qint64(1) << 53;
    const double dHalere = 100.0 * double(fPrice) * dQuantity;
    if (!std::isfinite(dHalere) || nHalere > kExactInDouble || nHalere < -kExactInDouble)
        return Told::Unknown;
    const double dAmount = double(nHalere);
    const double dDistance = std::abs(dAmount - dHalere);
    // The subtraction's and the products' rounding on top of the decimals' slack.
    const double dSlack = CMoney::TimesSlack(fPrice, std::abs(dQuantity))
                          + (std::abs(dAmount) + std::abs(dHalere)) * 0x1p-50 + 0x1p-40;
    if (dDistance > 0.5 + dSlack)
        return Told::No;
    if (dDistance < 0.5 - dSlack)
        return Told::Yes;
    return Told::Unknown;
}

} // namespace

double CMoney::TimesSlack(float fPrice, double dQuantityMagnitude)
{
    // A quantity held only in double has a decimal nearer to it than a float's half step.
    const double dPrice = std::abs(double(fPrice));
    const double dPriceStep = HalfFloatStep(dPrice);
    const double dQuantityStep = HalfFloatStep(dQuantityMagnitude);
    const double dDecimals = dQuantityMagnitude * dPriceStep + dPrice * dQuantityStep + dPriceStep * dQuantityStep;
    return 100.0 * dDecimals * (1.0 + 0x1p-40) + 100.0 * dPrice * dQuantityMagnitude * 0x1p-50;
}

std::optional<qint64> CMoney::Halere() const
{
    if (m_pWide != nullptr)
        return std::nullopt;
    return m_nHalere;
}

bool CMoney::IsTimes(float fPrice, quint64 nCount) const
{
    const Told told = m_pWide == nullptr && std::isfinite(fPrice) ? TimesInDouble(m_nHalere, fPrice, double(nCount)) : Told::Unknown;
    return told == Told::Unknown ? *this == Times(fPrice, nCount) : told == Told::Yes;
}

bool CMoney::IsTimes(float fPrice, double dQuantity) const
{
    const Told told = m_pWide == nullptr && std::isfinite(fPrice) && std::isfinite(dQuantity)
                          ? TimesInDouble(m_nHalere, fPrice, dQuantity)
                          : Told::Unknown;
    return told == Told::Unknown ? *this == Times(fPrice, dQuantity) : told == Told::Yes;
}

CMoney& CMoney::operator+=(const CMoney& other)
{
    qint64 nSum = 0;
    if (m_pWide == nullptr && other.m_pWide == nullptr && !__builtin_add_overflow(m_nHalere, other.m_nHalere, &nSum)) {
        m_nHalere = nSum;
        return *this;
    }
    // Past 64 bits: added in limbs.
    if (other.IsZero())
        return *this;
    Limbs sum = ToLimbs();
    sum.Add(other.ToLimbs());
    *this = CMoney(sum);
    return *this;
}

CMoney& CMoney::operator-=(const CMoney& other)
{
    qint64 nDifference = 0;
    if (m_pWide == nullptr && other.m_pWide == nullptr && !__builtin_sub_overflow(m_nHalere, other.m_nHalere, &nDifference)) {
        m_nHalere = nDifference;
        return *this;
    }
    return *this += -other;
}

CMoney CMoney::operator-() const
{
    if (m_pWide == nullptr && m_nHalere != std::numeric_limits<qint64>::min())
        return FromHalere(-m_nHalere);
    Limbs negated = ToLimbs();
    negated.bNegative = !negated.bNegative && negated.nLimbs != 0;
    return CMoney(negated);
}

bool CMoney::IsNegative() const
{
    return m_pWide == nullptr ? m_nHalere < 0 : m_pWide->bNegative;
}

bool CMoney::operator==(const CMoney& other) const
{
    // One form per amount: an amount in limbs never equals one in 64 bits.
    if (m_pWide == nullptr || other.m_pWide == nullptr)
        return m_pWide == nullptr && other.m_pWide == nullptr && m_nHalere == other.m_nHalere;
    return m_pWide->Compare(*other.m_pWide) == 0;
}

std::strong_ordering CMoney::operator<=>(const CMoney& other) const
{
    if (m_pWide == nullptr && other.m_pWide == nullptr)
        return m_nHalere <=> other.m_nHalere;
    const int nOrder = ToLimbs().Compare(other.ToLimbs());
    return nOrder < 0 ? std::strong_ordering::less : nOrder > 0 ? std::strong_ordering::greater : std::strong_ordering::equal;
}

double CMoney::Approximate() const
{
    // The same double the limbs give, nine digits at a step.
    const double d = (m_pWide != nullptr ? *m_pWide : Limbs::Of(m_nHalere)).Approximate() / 100.0;
    return IsNegative() ? -d : d;
}

QByteArray CMoney::Digits() const
{
    if (m_pWide != nullptr)
        return m_pWide->Digits().rightJustified(3, '0');
    const quint64 nMagnitude = m_nHalere < 0 ? quint64(0) - quint64(m_nHalere) : quint64(m_nHalere);
    return QByteArray::number(nMagnitude).rightJustified(3, '0');
}

QByteArray CMoney::Signed(char decimalMark) const
{
    const QByteArray digits = Digits();
    QByteArray text = IsNegative() ? QByteArrayLiteral("-") : QByteArray();
    text += digits.left(digits.size() - 2);
    text += decimalMark;
    text += digits.right(2);
    return text;
}

QByteArray CMoney::PointText() const
{
    return Signed('.');
}

QByteArray CMoney::CommaText() const
{
    return Signed(',');
}

QString CMoney::CzechText() const
{
    const QByteArray digits = Digits(); // at least three
    const qsizetype nWhole = digits.size() - 2;
    // Written into a string of its final length: the sign, the groups, the comma, the haléře.
    QString text(qsizetype(IsNegative()) + nWhole + (nWhole - 1) / 3 + 3, Qt::Uninitialized);
    QChar* pOut = text.data();
    if (IsNegative())
        *pOut++ = u'-';
    for (qsizetype i = 0; i < nWhole; ++i) {
        if (i > 0 && (nWhole - i) % 3 == 0)
            *pOut++ = u' ';
        *pOut++ = QChar::fromLatin1(digits[i]);
    }
    *pOut++ = u',';
    *pOut++ = QChar::fromLatin1(digits[nWhole]);
    *pOut++ = QChar::fromLatin1(digits[nWhole + 1]);
    return text;
}
