#include "doc/NumberText.h"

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
