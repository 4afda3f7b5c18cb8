#pragma once

#include <QString>

// Whom a statement is for and from whom: the insurer it is billed to (a code of CInsurers,
// 0 for none) and the practice's identifiers the insurer knows it by: IČZ (the provider's
// number, 8 digits), IČP (the practice's number, 8 digits) and its specialty (odbornost,
// 3 digits, "014" for a dentist). Each identifier may be left empty.
struct CStatementIdentity
{
    int nInsurer = 0;
    QString strIcz;
    QString strIcp;
    QString strSpecialty;

    bool IsEmpty() const { return nInsurer == 0 && strIcz.isEmpty() && strIcp.isEmpty() && strSpecialty.isEmpty(); }
    bool operator==(const CStatementIdentity&) const = default;

    static constexpr int kIczDigits = 8;
    static constexpr int kIcpDigits = 8;
    static constexpr int kSpecialtyDigits = 3;

    // Empty, or exactly nDigits digits 0-9.
    static bool IsDigits(const QString& strText, int nDigits);
    // Empty when every identifier is empty or of its digits and the insurer is known;
    // otherwise the first problem, as a sentence for the user.
    QString Problem() const;
    // "IČZ 12345678, IČP 12345679, odbornost 014": the identifiers given, for heads and lists.
    QString IdentifiersText() const;
};
