#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

// The text forms of the numbers that dialogs show and read: unit prices and quantities
// (32-bit floats) and codes and counts (unsigned 32-bit). Pure functions, no widgets, so
// they can be tested and fuzzed on their own.
class CFieldParse
{
public:
    // The shortest decimal text that reads back as exactly the same float, in plain
    // notation (never an exponent) with "." as decimal point: 150.5f -> "150.5",
    // 0.1f -> "0.1", 100.0f -> "100". Non-finite values give "nan", "inf" or "-inf".
    static QString FormatFloat(float f);

    // A finite float from a decimal number with "." (or, for Czech keyboards, a single ",")
    // as decimal point, an optional sign and an optional exponent; blanks around it are
    // ignored. Nothing for an empty text, garbage, infinities, NaN and values beyond the
    // range of a float.
    static std::optional<float> ParseFloat(const QString& strText);

    static QString FormatUnsigned(quint32 n);

    // Decimal digits only (blanks around them ignored), at most 4294967295.
    static std::optional<quint32> ParseUnsigned(const QString& strText);
};
