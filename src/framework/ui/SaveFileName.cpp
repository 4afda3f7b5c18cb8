/*
 * Settles the name a save writes to, asking about replacement only when adding the suffix has
 * changed the name.
 */
#include "framework/ui/SaveFileName.h"

#include "framework/document/MessageSink.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

QString CSaveFileName::WithSuffix(const QString& strName, const QString& strSuffix)
{
    // For "mkr", "a.MKR" stays as it is, while "a.txt" becomes "a.txt.mkr".
    if (strSuffix.isEmpty() || strName.endsWith(u'.' + strSuffix, Qt::CaseInsensitive))
        return strName;
    return strName.endsWith(u'.') ? strName + strSuffix : strName + u'.' + strSuffix;
}

std::optional<QString> CSaveFileName::Complete(const QString& strChosen, const QString& strSuffix,
                                               CMessageSink& messages)
{
    const QString strFile = WithSuffix(strChosen, strSuffix);
    // An unchanged name is returned without a question, since the save dialog has already asked
    // about it.
    if (strFile == strChosen || !QFileInfo::exists(strFile))
        return strFile;
    const QString strQuestion = u"Soubor %1 již existuje.\nChcete ho nahradit?"_s.arg(QDir::toNativeSeparators(strFile));
    if (messages.ShowMessage(strQuestion, MessageIcon::Exclamation, MessageButtons::YesNo) != IDYES)
        return std::nullopt;
    return strFile;
}
