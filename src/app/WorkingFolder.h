#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The practice's working folder: the program reads and writes its code list
// ("definice.xml", "titles.def") in the current folder, so a start from the desktop (a menu
// entry, a double-clicked statement) names the folder with "--workdir DIR". The folder is
// made on first use and the sample code list installed with the program is copied in where
// the practice has none; files already there are never touched.
class CWorkingFolder
{
public:
    // Takes "--workdir DIR" or "--workdir=DIR" out of the arguments (the first is the
    // program). None when the option is not there; an empty folder name is returned as it
    // is (Enter refuses it).
    static std::optional<QString> TakeOption(QStringList& arguments);

    // A file name as meant in the current folder, made absolute before the folder changes;
    // "-" (standard input or output) stays as it is.
    static QString Absolute(const QString& strPath);

    // Makes the folder (with its parents), copies in the missing sample files and makes it
    // the current folder. False with a message when any of that fails.
    static bool Enter(const QString& strFolder, QString* pstrError);

    // Where the sample code list lies beside the program: "data" next to it (Windows, and
    // the build tree), or "share/mekaro" of its installation prefix.
    static QString SampleFolder();
};
