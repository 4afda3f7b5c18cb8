#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <array>
#include <compare>
#include <memory>
#include <optional>

// An amount of money held exactly, in haléře (hundredths of a koruna), and the one rounding
// that makes one: a price times a figure, rounded once to the haléř, half away from zero.
//
// Prices and figures are binary floats and doubles (as the files keep them). Each is first
// read as the shortest decimal that converts back to the same binary value: that is the
// number the user typed or the file wrote ("12.35", not 12.3499999523...), and it is the
// same on every platform, because std::to_chars' shortest form is exactly specified.
// The two decimals are multiplied as integers and rounded once, so 18.50 × 1.25 is
// 23.125 and becomes 23.13, and 0.5 × 12.35 is 6.175 and becomes 6.18, wherever shown.
// Sums of amounts are exact at any size: the largest price times the largest quantity fits,
// and so do sums of hundreds of such lines.
//
// Each written form has one function: PointText ("%.2f": "1320.00", "-0.05"), CommaText
// (the same with a decimal comma, as a Czech spreadsheet reads it: "1320,00") and CzechText
// (thousands set apart by a plain blank: "1 320,00", "-12 345,60").
class CMoney
{
public:
    CMoney() = default;
    static CMoney FromHalere(qint64 nHalere);

    // price × count, price × quantity: rounded once to the haléř, half away from zero. A
    // figure that is not finite (which no reader lets in) gives no money.
    static CMoney Times(float fPrice, quint64 nCount);
    static CMoney Times(float fPrice, float fQuantity);
    static CMoney Times(float fPrice, double dQuantity);
    // price × (quantity − less), the difference taken between the two decimals, so that
    // 12.35 less 10 is 2.35 and not the float 2.3500004.
    static CMoney TimesDifference(float fPrice, float fQuantity, double dLess);

    // Whether this amount is what Times(fPrice, figure) gives: the same answer as comparing it
    // with that product, but an amount far from it is told apart by a few multiplications in
    // double, without the product's exact decimals.
    bool IsTimes(float fPrice, quint64 nCount) const;
    bool IsTimes(float fPrice, double dQuantity) const;
    // How far 100 × price × quantity, taken in double, can be from the exact product of the
    // two decimals (in haléře) for any quantity of at most dQuantityMagnitude: half a float's
    // step in each decimal and the product's rounding. An amount farther than half a haléř
    // and this from that double is not the rounded product.
    static double TimesSlack(float fPrice, double dQuantityMagnitude);
    // The amount in haléře, where 64 bits hold it.
    std::optional<qint64> Halere() const;

    CMoney& operator+=(const CMoney& other);
    CMoney& operator-=(const CMoney& other);
    friend CMoney operator+(CMoney a, const CMoney& b) { return a += b; }
    friend CMoney operator-(CMoney a, const CMoney& b) { return a -= b; }
    CMoney operator-() const;

    bool IsZero() const { return m_pWide == nullptr && m_nHalere == 0; }
    bool IsNegative() const;
    bool operator==(const CMoney& other) const;
    std::strong_ordering operator<=>(const CMoney& other) const;

    // The amount as a double, for what only needs its size (never for a shown figure).
    double Approximate() const;

    QByteArray PointText() const;
    QByteArray CommaText() const;
    QString CzechText() const;

    // Amounts past 64 bits are held in limbs of nine decimal digits: room for the largest
    // price times the largest double quantity and for sums of many thousands of them.
    static constexpr int kLimbCount = 44;
    static constexpr quint32 kLimbBase = 1000000000u;

    // ±(nHigh × 10^18 + nLow) × 10^nPowerOfTen haléřů.
    static CMoney Scaled(bool bNegative, quint64 nHigh, quint64 nLow, int nPowerOfTen);

private:
    // An amount in limbs (defined with the arithmetic).
    struct Limbs;
    // The amount the limbs hold, in 64 bits where it fits.
    explicit CMoney(const Limbs& limbs);
    Limbs ToLimbs() const;
    // The magnitude's decimal digits, at least three ("005" for 0.05).
    QByteArray Digits() const;
    QByteArray Signed(char decimalMark) const;

    // Every amount that fits a qint64 is held in m_nHalere alone (m_pWide empty); only the
    // others have limbs, shared between copies and never changed once made. So the amounts of
    // a statement cost an integer each, and one amount has one form: equal amounts have equal
    // members.
    qint64 m_nHalere = 0;
    std::shared_ptr<const Limbs> m_pWide;
};
