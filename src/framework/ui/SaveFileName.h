#pragma once

#include <QString>

#include <optional>

class CMessageSink;

// The file that a save really writes, from the name the save dialog returned. A name keeps
// its type: it gets the suffix unless it already ends with it (in any case), whatever dots
// it holds ("4. čtvrtletí 2026" is a statement, not a file of type " čtvrtletí 2026"). The
// dialog adds the suffix itself to a name without a dot and asks before replacing the file
// it returns; a name that comes back without the suffix gets it here, and when that makes
// the name of a file that exists the user is asked whether to replace it. Save As and the
// exports all go through this one rule.
class CSaveFileName
{
public:
    // strSuffix without the dot ("mkr"; empty: none is added). Nothing when the user would
    // not replace the file.
    // strName with ".strSuffix" unless it ends with it already; a trailing dot is taken as
    // the suffix's ("x." -> "x.mkr"). strSuffix without the dot; empty: strName unchanged.
    static QString WithSuffix(const QString& strName, const QString& strSuffix);
    static std::optional<QString> Complete(const QString& strChosen, const QString& strSuffix,
                                           CMessageSink& messages);
};
