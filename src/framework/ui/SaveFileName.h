#pragma once

#include <QString>

#include <optional>

class CMessageSink;

// The file that a save really writes, from the name the save dialog returned. The dialog
// adds the default suffix itself and asks before replacing the file it returns; a name
// that comes back without a suffix (a dialog that does not add it, or a scripted answer)
// gets it here, and when that makes the name of a file that exists the user is asked
// whether to replace it. Save As and the exports all go through this one rule.
class CSaveFileName
{
public:
    // strSuffix without the dot ("mkr"; empty: none is added). Nothing when the user would
    // not replace the file.
    static std::optional<QString> Complete(const QString& strChosen, const QString& strSuffix,
                                           CMessageSink& messages);
};
