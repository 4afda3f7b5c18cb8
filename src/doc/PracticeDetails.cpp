#include "doc/PracticeDetails.h"

#include <QSettings>

using namespace Qt::StringLiterals;

namespace {

const QString kGroup = u"Practice"_s;
const QString kName = u"Name"_s;
const QString kAddress = u"Address"_s;
const QString kIcp = u"ICP"_s;
const QString kIco = u"ICO"_s;
const QString kIcz = u"ICZ"_s;
const QString kSpecialty = u"Specialty"_s;

// Settings are a file the user can edit: take text only, and not without bound.
QString ReadText(const QSettings& settings, const QString& strKey)
{
    return settings.value(strKey).toString().left(CPracticeDetails::kMaxChars).simplified();
}

} // namespace

CPracticeDetails CPracticeDetails::Read(QSettings& settings)
{
    settings.beginGroup(kGroup);
    CPracticeDetails details;
    details.strName = ReadText(settings, kName);
    details.strAddress = ReadText(settings, kAddress);
    details.strIcp = ReadText(settings, kIcp);
    details.strIco = ReadText(settings, kIco);
    details.strIcz = ReadText(settings, kIcz);
    details.strSpecialty = ReadText(settings, kSpecialty);
    settings.endGroup();
    return details;
}

void CPracticeDetails::Write(QSettings& settings) const
{
    settings.beginGroup(kGroup);
    settings.setValue(kName, strName);
    settings.setValue(kAddress, strAddress);
    settings.setValue(kIcp, strIcp);
    settings.setValue(kIco, strIco);
    settings.setValue(kIcz, strIcz);
    settings.setValue(kSpecialty, strSpecialty);
    settings.endGroup();
}
