#pragma once

#include <QString>

// The kinds of thing a path can name (CPlatformFile::StatusOf tells which), and the words by
// which messages refuse a special file where a regular file is needed.
class CFileKind
{
public:
    enum class Kind { Missing, Regular, Folder, Fifo, Device, Socket, Other };

    // "složka", "pojmenovaná roura (FIFO)", "zařízení", …: for "…, ale %1".
    static QString Describe(Kind kind);
    // "není obyčejný soubor, ale …".
    static QString NotRegularText(Kind kind);
};
