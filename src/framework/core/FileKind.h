#pragma once

#include <QString>

// What kind of thing a path names, after following links: the words by which messages
// refuse a special file where a regular file is needed.
class CFileKind
{
public:
    enum class Kind { Missing, Regular, Folder, Fifo, Device, Socket, Other };

    // Follows links (stat); Missing when nothing is there or the path cannot be examined.
    static Kind Of(const QString& strPath);
    static Kind OfMode(unsigned int nMode);
    // "složka", "pojmenovaná roura (FIFO)", "zařízení", …: for "…, ale %1".
    static QString Describe(Kind kind);
    // "není obyčejný soubor, ale …".
    static QString NotRegularText(Kind kind);
};
