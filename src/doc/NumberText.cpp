/*
 * Formats numbers and prices as text independent of the user's locale. The price formatters hand
 * infinity and NaN to Fixed2 first, so their later steps see finite values only. ExactPrice and
 * CzechMoney then ask HasFinerThanHalere whether two decimals are enough: if so CMoney makes the
 * text, else the digits come from ShortestPlain. PriceText goes through CMoney however many
 * decimals the price has.
 */
#include "doc/NumberText.h"

#include "framework/text/Money.h"

#include <array>
#include <charconv>
#include <cmath>

QByteArray CNumberText::Fixed2(double d)
{
    // std::to_chars is locale-free and rounds like printf("%.2f") in the C locale.
    // The largest double in fixed notation has 309 integer digits.
    std::array<char, 330> buffer{};
    if (!std::isfinite(d))
        return std::isnan(d) ? QByteArrayLiteral("nan") : (d < 0 ? QByteArrayLiteral("-inf") : QByteArrayLiteral("inf"));
    const std::to_chars_result result =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), d, std::chars_format::fixed, 2);
    return QByteArray(buffer.data(), static_cast<qsizetype>(result.ptr - buffer.data()));
}

namespace {

// The shortest plain decimal that reads back as the same float ("12.345", "697.4").
QByteArray ShortestPlain(float f)
{
    // A finite float has at most 39 integer digits, and the tiniest ones fewer than 50 decimals,
    // so 64 characters suffice.
    std::array<char, 64> buffer{};
    const std::to_chars_result result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), f, std::chars_format::fixed);
    return QByteArray(buffer.data(), static_cast<qsizetype>(result.ptr - buffer.data()));
}

} // namespace

bool CNumberText::HasFinerThanHalere(float fPrice)
{
    if (!std::isfinite(fPrice))
        return false;
    // The decimals of the shortest text are counted, not those of the binary value: 697.4 is
    // stored inexactly, yet shows one decimal (false); 12.345 shows three (true).
    const QByteArray plain = ShortestPlain(fPrice);
    const qsizetype nPoint = plain.indexOf('.');
    return nPoint >= 0 && plain.size() - nPoint - 1 > 2;
}

QByteArray CNumberText::ExactPrice(float fPrice, char decimalMark)
{
    if (!std::isfinite(fPrice))
        return Fixed2(fPrice);
    QByteArray text = HasFinerThanHalere(fPrice) ? ShortestPlain(fPrice) : CMoney::Times(fPrice, quint64(1)).PointText();
    return text.replace('.', decimalMark);
}

QString CNumberText::PriceText(float fPrice)
{
    if (!std::isfinite(fPrice))
        return Fixed2Text(fPrice);
    return QString::fromLatin1(CMoney::Times(fPrice, quint64(1)).PointText());
}

QString CNumberText::CzechMoney(float fPrice)
{
    if (!std::isfinite(fPrice))
        return Fixed2Text(fPrice);
    if (!HasFinerThanHalere(fPrice))
        return CMoney::Times(fPrice, quint64(1)).CzechText();
    // The haléře grouped as in every amount, the finer digits after them.
    const QByteArray plain = ShortestPlain(fPrice);
    // The point is there: only a price with more than two decimals gets this far.
    const qsizetype nPoint = plain.indexOf('.');
    const QByteArray whole = plain.left(nPoint);
    const bool bNegative = whole.startsWith('-');
    const QByteArray digits = bNegative ? whole.mid(1) : whole;
    QString strGrouped;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        // Counted from the right: in "1234" the blank falls at i = 1, where three digits remain,
        // giving "1 234".
        if (i > 0 && (digits.size() - i) % 3 == 0)
            strGrouped += u' ';
        strGrouped += QChar::fromLatin1(digits[i]);
    }
    return (bNegative ? QStringLiteral("-") : QString()) + strGrouped + u',' + QString::fromLatin1(plain.mid(nPoint + 1));
}
