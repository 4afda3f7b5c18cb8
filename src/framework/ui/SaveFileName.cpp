#include "framework/ui/SaveFileName.h"

#include "framework/document/MessageSink.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

std::optional<QString> CSaveFileName::Complete(const QString& strChosen, const QString& strSuffix,
                                               CMessageSink& messages)
{
    // A name ending in a dot asks for no suffix.
    if (strSuffix.isEmpty() || !QFileInfo(strChosen).suffix().isEmpty() || strChosen.endsWith(u'.'))
        return strChosen;
    const QString strFile = strChosen + u'.' + strSuffix;
    if (!QFileInfo::exists(strFile))
        return strFile;
    const QString strQuestion = u"Soubor %1 již existuje.\nChcete ho nahradit?"_s.arg(QDir::toNativeSeparators(strFile));
    if (messages.ShowMessage(strQuestion, MessageIcon::Exclamation, MessageButtons::YesNo) != IDYES)
        return std::nullopt;
    return strFile;
}
