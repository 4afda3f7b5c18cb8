#include "doc/LeadingNumber.h"

#include <charconv>
#include <limits>
#include <system_error>

namespace {

bool IsSpace(char ch)
{
    return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\v' || ch == '\f' || ch == '\r';
}

bool IsDigit(char ch)
{
    return ch >= '0' && ch <= '9';
}

// Skips white space and a sign; returns the position of the first character after them.
qsizetype SkipSpaceAndSign(QByteArrayView text, bool* pbNegative)
{
    qsizetype pos = 0;
    while (pos < text.size() && IsSpace(text[pos]))
        ++pos;
    *pbNegative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        *pbNegative = text[pos] == '-';
        ++pos;
    }
    return pos;
}

// For a number std::from_chars found out of range: whether it is too large (rather than
// too small). Out of range means a decimal exponent beyond about 300 either way, so the
// sign of the exponent of the first significant digit decides.
bool IsOverflow(const char* p, const char* pEnd)
{
    long long nFirstDigitExponent = 0; // 10^n of the first significant digit
    bool bSeenPoint = false;
    bool bSeenSignificant = false;
    for (; p < pEnd && (IsDigit(*p) || *p == '.'); ++p) {
        if (*p == '.') {
            bSeenPoint = true;
        } else if (!bSeenPoint) {
            if (bSeenSignificant)
                ++nFirstDigitExponent;
            else
                bSeenSignificant = *p != '0';
        } else if (!bSeenSignificant) {
            --nFirstDigitExponent;
            bSeenSignificant = *p != '0';
        }
    }
    long long nExponent = 0;
    if (p < pEnd && (*p == 'e' || *p == 'E')) {
        ++p;
        const bool bNegative = p < pEnd && *p == '-';
        if (p < pEnd && (*p == '-' || *p == '+'))
            ++p;
        for (; p < pEnd && IsDigit(*p) && nExponent < 1'000'000'000; ++p)
            nExponent = nExponent * 10 + (*p - '0');
        if (bNegative)
            nExponent = -nExponent;
    }
    return nFirstDigitExponent + nExponent > 0;
}

} // namespace

qint32 LeadingInt(QByteArrayView text)
{
    bool bNegative = false;
    qsizetype pos = SkipSpaceAndSign(text, &bNegative);
    qint64 nValue = 0;
    constexpr qint64 kLimit = qint64(std::numeric_limits<qint32>::max()) + 1;
    for (; pos < text.size() && IsDigit(text[pos]); ++pos) {
        nValue = nValue * 10 + (text[pos] - '0');
        if (nValue > kLimit)
            nValue = kLimit; // keep going over the digits, the value is already clamped
    }
    if (bNegative)
        return static_cast<qint32>(-nValue);
    return static_cast<qint32>(qMin<qint64>(nValue, std::numeric_limits<qint32>::max()));
}

double LeadingDouble(QByteArrayView text)
{
    bool bNegative = false;
    const qsizetype pos = SkipSpaceAndSign(text, &bNegative);
    const char* pBegin = text.data() + pos;
    const char* pEnd = text.data() + text.size();
    // Only plain decimal notation: a digit, or a point followed by a digit. This keeps out
    // "inf", "nan" and the hexadecimal forms that std::from_chars would also accept.
    const bool bStartsNumber = pBegin < pEnd
        && (IsDigit(*pBegin) || (*pBegin == '.' && pBegin + 1 < pEnd && IsDigit(pBegin[1])));
    if (!bStartsNumber)
        return 0.0;
    double dValue = 0.0;
    const std::from_chars_result result = std::from_chars(pBegin, pEnd, dValue, std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range)
        dValue = IsOverflow(pBegin, pEnd) ? std::numeric_limits<double>::infinity() : 0.0;
    else if (result.ec != std::errc())
        dValue = 0.0;
    return bNegative ? -dValue : dValue;
}
