/*
 * Builds message texts: NotRegularText puts the noun from Describe into a fixed sentence, so
 * Kind::Folder gives "není obyčejný soubor, ale složka".
 */
#include "framework/storage/FileKind.h"

using namespace Qt::StringLiterals;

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
    // These have no noun of their own and share the general one below.
    case Kind::Missing:
    case Kind::Regular:
    case Kind::Other:
        break;
    }
    return u"zvláštní soubor"_s;
}

QString CFileKind::NotRegularText(Kind kind)
{
    return u"není obyčejný soubor, ale %1"_s.arg(Describe(kind));
}
