/*
 * Loads and stores the practice's details through one setting per field. Read cuts and tidies each
 * text on the way in, while Write passes the fields on as they stand, so a value written may read
 * back shorter.
 */
#include "doc/PracticeDetails.h"

#include "framework/storage/ProfileSettings.h"

#include <QSettings>

using namespace ProfileSettings;

namespace {

// Settings are a file the user can edit: take text only, and not without bound.
QString ReadText(const QSettings& settings, const CProfileSetting<QString>& setting)
{
    // Cutting comes first, so simplified works on at most kMaxChars characters; the blanks it
    // takes out can leave fewer.
    return setting.Read(settings).left(CPracticeDetails::kMaxChars).simplified();
}

} // namespace

CPracticeDetails CPracticeDetails::Read(QSettings& settings)
{
    CPracticeDetails details;
    details.strName = ReadText(settings, kPracticeName);
    details.strAddress = ReadText(settings, kPracticeAddress);
    details.strIcp = ReadText(settings, kPracticeIcp);
    details.strIco = ReadText(settings, kPracticeIco);
    details.strIcz = ReadText(settings, kPracticeIcz);
    details.strSpecialty = ReadText(settings, kPracticeSpecialty);
    return details;
}

void CPracticeDetails::Write(QSettings& settings) const
{
    kPracticeName.Write(settings, strName);
    kPracticeAddress.Write(settings, strAddress);
    kPracticeIcp.Write(settings, strIcp);
    kPracticeIco.Write(settings, strIco);
    kPracticeIcz.Write(settings, strIcz);
    kPracticeSpecialty.Write(settings, strSpecialty);
}
