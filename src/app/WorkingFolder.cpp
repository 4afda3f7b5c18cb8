/*
 * Moves the program into the working folder named on the command line. TakeOption removes the
 * option from the arguments, and Enter makes the folder, fills it and switches to it last, so a
 * failure leaves the current folder unchanged. Relative file names have to pass through Absolute
 * before Enter, or they would be resolved against the new folder.
 */
#include "app/WorkingFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {

const QString kOption = u"--workdir"_s;
const char* const kSampleFiles[] = {"definice.xml", "titles.def"};

// A name is there when anything stands under it, a link pointing nowhere included.
bool NameIsTaken(const QString& strPath)
{
    // exists() follows links, so a dangling one is caught only by isSymLink().
    const QFileInfo info(strPath);
    return info.exists() || info.isSymLink();
}

} // namespace

std::optional<QString> CWorkingFolder::TakeOption(QStringList& arguments)
{
    std::optional<QString> folder;
    QStringList kept;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& strArgument = arguments[i];
        // The program name is kept unexamined. From "--" on, mid with -1 keeps everything to the
        // end, so a "--workdir" after it stays an ordinary argument.
        if (i == 0 || strArgument == u"--"_s) {
            kept.append(arguments.mid(i, i == 0 ? 1 : -1));
            if (i > 0)
                break;
            continue;
        }
        if (strArgument == kOption) {
            // value() gives an empty string past the end, so a trailing "--workdir" still counts
            // as given. If the option is repeated, the last one wins.
            folder = arguments.value(i + 1);
            ++i;
        } else if (strArgument.startsWith(kOption + u'=')) {
            folder = strArgument.mid(kOption.size() + 1);
        } else {
            kept.append(strArgument);
        }
    }
    if (folder)
        arguments = kept;
    return folder;
}

QString CWorkingFolder::Absolute(const QString& strPath)
{
    if (strPath.isEmpty() || strPath == u"-"_s)
        return strPath;
    return QDir::cleanPath(QDir::current().absoluteFilePath(strPath));
}

bool CWorkingFolder::Enter(const QString& strFolder, QString* pstrError)
{
    if (strFolder.isEmpty()) {
        *pstrError = u"Pracovní složka není zadána (--workdir SLOŽKA)."_s;
        return false;
    }
    const QDir folder(QDir::current().absoluteFilePath(strFolder));
    if (!folder.mkpath(u"."_s)) {
        *pstrError = u"Pracovní složku %1 nelze vytvořit."_s.arg(QDir::toNativeSeparators(folder.path()));
        return false;
    }
    const QDir sample(SampleFolder());
    for (const char* pszName : kSampleFiles) {
        const QString strName = QString::fromLatin1(pszName);
        const QString strTarget = folder.filePath(strName);
        // A sample that is not installed is passed over without an error.
        if (NameIsTaken(strTarget) || !sample.exists(strName))
            continue;
        if (!QFile::copy(sample.filePath(strName), strTarget)) {
            *pstrError = u"Vzorový číselník nelze zkopírovat do %1."_s.arg(QDir::toNativeSeparators(strTarget));
            return false;
        }
        // The copy is the practice's own file from now on, writable whatever the original was.
        QFile::setPermissions(strTarget, QFile::permissions(strTarget) | QFileDevice::WriteOwner);
    }
    if (!QDir::setCurrent(folder.path())) {
        *pstrError = u"Do pracovní složky %1 nelze přejít."_s.arg(QDir::toNativeSeparators(folder.path()));
        return false;
    }
    return true;
}

QString CWorkingFolder::SampleFolder()
{
    const QDir programFolder(QCoreApplication::applicationDirPath());
    const QString strBeside = programFolder.filePath(u"data"_s);
    if (QFileInfo(strBeside).isDir())
        return strBeside;
    // A program in /usr/bin gets /usr/share/mekaro.
    return QDir::cleanPath(programFolder.filePath(u"../share/mekaro"_s));
}
