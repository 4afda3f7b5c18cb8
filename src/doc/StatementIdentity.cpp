/*
 * Checks the insurer code and the practice's identifiers in turn, stopping at the first that does
 * not pass, and joins those given into one line of text.
 */
#include "doc/StatementIdentity.h"

#include "doc/Insurers.h"

#include <QStringList>

using namespace Qt::StringLiterals;

bool CStatementIdentity::IsDigits(const QString& strText, int nDigits)
{
    if (strText.isEmpty())
        return true;
    if (strText.size() != nDigits)
        return false;
    // Compared with 0 to 9 directly, since QChar::isDigit would also take the digits of other
    // scripts.
    for (const QChar ch : strText) {
        if (ch < u'0' || ch > u'9')
            return false;
    }
    return true;
}

// The order of the tests decides what the user reads: with both IČZ and IČP of the wrong length,
// only IČZ is named.
QString CStatementIdentity::Problem() const
{
    if (!CInsurers::IsKnown(nInsurer))
        return u"Pojišťovna s kódem %1 není mezi známými pojišťovnami."_s.arg(nInsurer);
    if (!IsDigits(strIcz, kIczDigits))
        return u"IČZ musí mít přesně %1 číslic (nebo zůstat prázdné)."_s.arg(kIczDigits);
    if (!IsDigits(strIcp, kIcpDigits))
        return u"IČP musí mít přesně %1 číslic (nebo zůstat prázdné)."_s.arg(kIcpDigits);
    if (!IsDigits(strSpecialty, kSpecialtyDigits))
        return u"Odbornost musí mít přesně %1 číslice, třeba 014 (nebo zůstat prázdná)."_s.arg(kSpecialtyDigits);
    return {};
}

QString CStatementIdentity::IdentifiersText() const
{
    QStringList parts;
    if (!strIcz.isEmpty())
        parts.append(u"IČZ "_s + strIcz);
    if (!strIcp.isEmpty())
        parts.append(u"IČP "_s + strIcp);
    if (!strSpecialty.isEmpty())
        parts.append(u"odbornost "_s + strSpecialty);
    return parts.join(u", "_s);
}
