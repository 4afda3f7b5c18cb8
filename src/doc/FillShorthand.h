#pragma once

#include "doc/ItemCategory.h"

#include <QString>
#include <QtGlobal>

#include <optional>

class CMekaro1Doc;

// A code with a multiplier, typed in one go into the filling dialog's code edit: "950*3",
// "950×3", "950 x 3" (blanks allowed around the sign, "x" or "X" too). The multiplier is a
// count (a whole number) for a code of the standard or prosthetics table, or a quantity (a
// decimal number, "," or "." as point) for a code of the others table; Resolve decides
// which by the table the code is found in.
//
// Only a text that starts with the digits of a code followed by a multiplication sign is a
// shorthand. Every other text, a plain code above all, is none and keeps its ordinary
// reading (such texts never were numbers, so none of them changes its meaning).
class CFillShorthand
{
public:
    enum class Problem {
        None,
        CodeTooLarge,          // the code's digits exceed 4294967295: no table can hold it
        MultiplierNotANumber,  // "950*", "950*abc"
        MultiplierNotPositive, // "950*0", "950*-2"
    };

    // What confirming the shorthand does to a statement.
    struct Action
    {
        enum class Kind { Count, Quantity, Refused };
        Kind kind = Kind::Refused;
        quint32 nCode = 0;
        quint32 nCount = 0;     // Count: for FillCount
        float fQuantity = 0.0f; // Quantity: for FillQuantity
        QString strRefusal;     // Refused: the message for the user
    };

    // Nothing when the text is no shorthand.
    static std::optional<CFillShorthand> Parse(const QString& strText);

    quint32 Code() const { return m_nCode; }
    Problem GetProblem() const { return m_problem; }
    // Whether the multiplier was written as a whole number that fits a count.
    bool IsWhole() const { return m_bWhole; }
    quint32 Count() const { return m_nCount; }
    // The multiplier as a decimal number (also when it is whole); finite.
    float Quantity() const { return m_fQuantity; }

    // FillCount for a standard or prosthetics code with a whole multiplier of at least 1,
    // FillQuantity for an others code with a multiplier above 0, else a refusal in the
    // dialog's words. The tables are looked in as FillOne looks.
    Action Resolve(const CMekaro1Doc& doc) const;

private:
    quint32 m_nCode = 0;
    Problem m_problem = Problem::None;
    bool m_bWhole = false;
    quint32 m_nCount = 0;
    float m_fQuantity = 0.0f;
};
