#include "framework/text/FieldParse.h"

#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

using namespace Qt::StringLiterals;

namespace {

bool IsAsciiDigit(QChar ch)
{
    return ch >= u'0' && ch <= u'9';
}

// Checks the shape of a decimal number: [sign] digits [point digits] [e [sign] digits],
// with at least one digit before or after the point. The exponent part is optional.
// from_chars alone would also take "inf", "nan" and hexadecimal forms.
bool IsPlainDecimal(QStringView str)
{
    qsizetype i = 0;
    const qsizetype n = str.size();
    if (i < n && (str[i] == u'+' || str[i] == u'-'))
        ++i;
    qsizetype nDigits = 0;
    while (i < n && IsAsciiDigit(str[i])) {
        ++i;
        ++nDigits;
    }
    if (i < n && str[i] == u'.') {
        ++i;
        while (i < n && IsAsciiDigit(str[i])) {
            ++i;
            ++nDigits;
        }
    }
    if (nDigits == 0)
        return false;
    if (i < n && (str[i] == u'e' || str[i] == u'E')) {
        ++i;
        if (i < n && (str[i] == u'+' || str[i] == u'-'))
            ++i;
        qsizetype nExponentDigits = 0;
        while (i < n && IsAsciiDigit(str[i])) {
            ++i;
            ++nExponentDigits;
        }
        if (nExponentDigits == 0)
            return false;
    }
    return i == n;
}

} // namespace

QString CFieldParse::FormatFloat(float f)
{
    if (std::isnan(f))
        return u"nan"_s;
    if (std::isinf(f))
        return f < 0 ? u"-inf"_s : u"inf"_s;
    // Plain notation with the fewest digits that still read back as the same float.
    // The largest float needs 39 digits before the point, the smallest about 150 after it.
    char buffer[256];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, f, std::chars_format::fixed);
    if (result.ec != std::errc())
        return u"0"_s;
    return QString::fromLatin1(buffer, result.ptr - buffer);
}

std::optional<float> CFieldParse::ParseFloat(const QString& strText)
{
    QString str = strText.trimmed();
    // A Czech keyboard's decimal comma is taken as the point, when it is the only one.
    if (str.count(u',') == 1 && !str.contains(u'.'))
        str.replace(u',', u'.');
    if (!IsPlainDecimal(str))
        return std::nullopt;
    std::string ascii = str.toStdString();
    const char* pBegin = ascii.data();
    if (*pBegin == '+')
        ++pBegin; // from_chars takes no plus sign
    float f = 0.0f;
    const auto result = std::from_chars(pBegin, ascii.data() + ascii.size(), f, std::chars_format::general);
    if (result.ec != std::errc() || result.ptr != ascii.data() + ascii.size() || !std::isfinite(f))
        return std::nullopt;
    return f;
}

QString CFieldParse::FormatUnsigned(quint32 n)
{
    return QString::number(n);
}

std::optional<quint32> CFieldParse::ParseUnsigned(const QString& strText)
{
    const QString str = strText.trimmed();
    if (str.isEmpty())
        return std::nullopt;
    quint64 n = 0;
    for (QChar ch : str) {
        if (!IsAsciiDigit(ch))
            return std::nullopt;
        n = n * 10 + static_cast<quint64>(ch.unicode() - u'0');
        if (n > 0xFFFFFFFFull)
            return std::nullopt;
    }
    return static_cast<quint32>(n);
}
