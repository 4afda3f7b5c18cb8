/*
 * Answers from one fixed table which insurer a code belongs to and how to write it. Text builds on
 * ShortText, which builds on Find, and they differ only in what they give for kNone.
 */
#include "doc/Insurers.h"

#include <array>

using namespace Qt::StringLiterals;

namespace {

constexpr std::array kInsurers{
    CInsurer{111, u"VZP ČR", u"Všeobecná zdravotní pojišťovna České republiky"},
    CInsurer{201, u"VoZP", u"Vojenská zdravotní pojišťovna České republiky"},
    CInsurer{205, u"ČPZP", u"Česká průmyslová zdravotní pojišťovna"},
    CInsurer{207, u"OZP", u"Oborová zdravotní pojišťovna zaměstnanců bank, pojišťoven a stavebnictví"},
    CInsurer{209, u"ZPŠ", u"Zaměstnanecká pojišťovna Škoda"},
    CInsurer{211, u"ZPMV", u"Zdravotní pojišťovna ministerstva vnitra České republiky"},
    CInsurer{213, u"RBP", u"RBP, zdravotní pojišťovna"},
};

} // namespace

std::span<const CInsurer> CInsurers::All()
{
    // The span views the static table itself, so it and the pointers from Find stay valid while
    // the program runs.
    return kInsurers;
}

const CInsurer* CInsurers::Find(int nCode)
{
    for (const CInsurer& insurer : kInsurers) {
        if (insurer.nCode == nCode)
            return &insurer;
    }
    return nullptr;
}

QString CInsurers::NoneText()
{
    return u"bez pojišťovny / samoplátci"_s;
}

QString CInsurers::ShortText(int nCode)
{
    // Tested first, since 0 is not in the table and would otherwise come out as "0".
    if (nCode == kNone)
        return {};
    if (const CInsurer* pInsurer = Find(nCode))
        return u"%1 %2"_s.arg(nCode).arg(QString::fromUtf16(pInsurer->pszShortName));
    // An unknown code still shows: 999 gives "999".
    return QString::number(nCode);
}

QString CInsurers::Text(int nCode)
{
    return nCode == kNone ? NoneText() : ShortText(nCode);
}
