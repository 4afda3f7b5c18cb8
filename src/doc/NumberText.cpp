/*
 * Turns doubles into two-decimal text that no locale can alter. CzechMoney builds on Fixed2,
 * regrouping its digits, and so shares its rounding.
 */
#include "doc/NumberText.h"

#include <array>
#include <charconv>
#include <cmath>

QByteArray CNumberText::Fixed2(double d)
{
    // std::to_chars is locale-free and rounds like printf("%.2f") in the C locale.
    // The largest double in fixed notation has 309 integer digits.
    std::array<char, 330> buffer{};
    // These words contain no point, which is how CzechMoney recognises them.
    if (!std::isfinite(d))
        return std::isnan(d) ? QByteArrayLiteral("nan") : (d < 0 ? QByteArrayLiteral("-inf") : QByteArrayLiteral("inf"));
    const std::to_chars_result result =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), d, std::chars_format::fixed, 2);
    // std::to_chars writes no terminating zero, so the length comes from result.ptr. Sign, 309
    // digits, point and two decimals make 313 characters, within the buffer.
    return QByteArray(buffer.data(), static_cast<qsizetype>(result.ptr - buffer.data()));
}

QString CNumberText::CzechMoney(double d)
{
    const QString strFixed = Fixed2Text(d);
    const qsizetype nPoint = strFixed.indexOf(u'.');
    if (nPoint < 0)
        return strFixed; // not finite
    const bool bNegative = strFixed.startsWith(u'-');
    const QString strDigits = strFixed.mid(bNegative ? 1 : 0, nPoint - (bNegative ? 1 : 0));
    QString strGrouped;
    for (qsizetype i = 0; i < strDigits.size(); ++i) {
        // Counts from the right: "12345" gets its blank at i = 2, where 3 digits remain, giving
        // "12 345". Without i > 0, "123456" would start with a blank.
        if (i > 0 && (strDigits.size() - i) % 3 == 0)
            strGrouped += u' ';
        strGrouped += strDigits[i];
    }
    return (bNegative ? QStringLiteral("-") : QString()) + strGrouped + u',' + strFixed.mid(nPoint + 1);
}
