/*
 * Sorts a path by the mode bits that stat reports and words the result in Czech for refusal
 * messages. Of examines the path, OfMode sorts the mode, and NotRegularText builds on Describe.
 */
#include "framework/core/FileKind.h"

#include <QFile>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

CFileKind::Kind CFileKind::Of(const QString& strPath)
{
    struct stat info {};
    // A link whose target is gone fails here too, so it counts as Missing.
    if (::stat(QFile::encodeName(strPath).constData(), &info) != 0)
        return Kind::Missing;
    return OfMode(info.st_mode);
}

CFileKind::Kind CFileKind::OfMode(unsigned int nMode)
{
    if (S_ISREG(nMode))
        return Kind::Regular;
    if (S_ISDIR(nMode))
        return Kind::Folder;
    if (S_ISFIFO(nMode))
        return Kind::Fifo;
    if (S_ISCHR(nMode) || S_ISBLK(nMode))
        return Kind::Device;
    if (S_ISSOCK(nMode))
        return Kind::Socket;
    return Kind::Other;
}

QString CFileKind::Describe(Kind kind)
{
    switch (kind) {
    case Kind::Folder:
        return u"složka"_s;
    case Kind::Fifo:
        return u"pojmenovaná roura (FIFO)"_s;
    case Kind::Device:
        return u"zařízení"_s;
    case Kind::Socket:
        return u"soket"_s;
    // These kinds have no word of their own and get the general phrase below.
    case Kind::Missing:
    case Kind::Regular:
    case Kind::Other:
        break;
    }
    return u"zvláštní soubor"_s;
}

QString CFileKind::NotRegularText(Kind kind)
{
    // For Kind::Fifo this gives "není obyčejný soubor, ale pojmenovaná roura (FIFO)".
    return u"není obyčejný soubor, ale %1"_s.arg(Describe(kind));
}
