#pragma once

#include <QString>

class QSettings;

// The practice that heads a detailed statement: its name, address and the numbers under
// which it reports (IČP, the practice's number with the insurers; IČO, the business number;
// IČZ, the provider's number, and the specialty, "odbornost", which a new statement's
// properties take when they have none of their own).
// Kept in the program's settings, not in a statement: they are the same for every statement.
struct CPracticeDetails
{
    // The longest text kept in one field.
    static constexpr int kMaxChars = 200;

    QString strName;
    QString strAddress;
    QString strIcp;
    QString strIco;
    QString strIcz;
    QString strSpecialty;

    bool IsEmpty() const
    {
        return strName.isEmpty() && strAddress.isEmpty() && strIcp.isEmpty() && strIco.isEmpty() && strIcz.isEmpty()
            && strSpecialty.isEmpty();
    }
    bool operator==(const CPracticeDetails&) const = default;

    // From the group "Practice" of settings; fields longer than kMaxChars are cut.
    static CPracticeDetails Read(QSettings& settings);
    void Write(QSettings& settings) const;
};
