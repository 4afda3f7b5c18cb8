#pragma once

#include "framework/storage/ProfileSetting.h"

#include <QByteArray>
#include <QRect>
#include <QString>

// Every key the program keeps in its settings (CWinApp::OpenProfile; the command line opens
// the same file), with its type and its default: one place to look for what is stored and
// under which name. The keys are part of the settings file's format: a key renamed here is
// a setting lost for every user, so they stay as they are. The application's own keys are
// listed here too, so that no other file spells a key.
namespace ProfileSettings {

// The main window's placement (CWindowPlacement): its normal rectangle, whether it was
// maximized, and the widget's own saved geometry.
inline const CProfileSetting<QRect> kMainWindowGeometry{QStringLiteral("MainWindow/Geometry")};
inline const CProfileSetting<bool> kMainWindowMaximized{QStringLiteral("MainWindow/Maximized"), false};
inline const CProfileSetting<QByteArray> kMainWindowState{QStringLiteral("MainWindow/State")};

// The recent files (CRecentFileList): the group, and in it "File1", "File2", … from the
// newest; the group is written whole each time.
inline const QString kRecentFileGroup = QStringLiteral("Recent File List");
inline CProfileSetting<QString> RecentFile(int nIndex)
{
    return {QStringLiteral("File%1").arg(nIndex + 1)};
}

// The practice that heads a detailed statement (CPracticeDetails), in the group "Practice".
inline const CProfileSetting<QString> kPracticeName{QStringLiteral("Practice/Name")};
inline const CProfileSetting<QString> kPracticeAddress{QStringLiteral("Practice/Address")};
inline const CProfileSetting<QString> kPracticeIcp{QStringLiteral("Practice/ICP")};
inline const CProfileSetting<QString> kPracticeIco{QStringLiteral("Practice/ICO")};
inline const CProfileSetting<QString> kPracticeIcz{QStringLiteral("Practice/ICZ")};
inline const CProfileSetting<QString> kPracticeSpecialty{QStringLiteral("Practice/Specialty")};

// The folder a file was last chosen in, where the open, save, sum and overview dialogs start.
inline const CProfileSetting<QString> kLastFolder{QStringLiteral("Folders/LastUsed")};

} // namespace ProfileSettings
