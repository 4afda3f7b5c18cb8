/*
 * Holds the Czech wording for statements: one fixed set of sentences for the document layer, and
 * one question built per file.
 */
#include "doc/StatementTexts.h"

#include "framework/document/DocumentTexts.h"

using namespace Qt::StringLiterals;

const CDocumentTexts& StatementTexts()
{
    // Built at the first call and kept until the program ends, so callers may hold on to the
    // returned reference.
    static const CDocumentTexts texts{
        .strOpenRefused = u"Soubor %1 nelze otevřít jako výkaz:\n%2"_s,
        .strTruncated = u"soubor končí dříve, než je výkaz úplný"_s,
        .strNoLock = u"Jen pro čtení: složku výkazu nelze zamknout"_s,
        .strMayOpenReadOnly = u"Výkaz lze otevřít jen pro čtení."_s,
        .strTakeOverRisk = u"Pokud ten program již neběží, lze zámek převzít. Pokud v něm výkaz stále někdo "
                           u"upravuje, jedna z obou prací se při uložení ztratí."_s,
        .strNotSaved = u"Výkaz nebyl uložen; uložte jej pod jiným jménem."_s,
    };
    return texts;
}

QString NewerBlockDroppedQuestion(const QString& strFile)
{
    // Only %1 is replaced; the line breaks inside the text separate the loss, the way to keep the
    // original, and the question.
    return u"Výkaz %1 obsahuje údaje z novější verze programu, které tato verze neumí přečíst. Uložením se "
           u"ztratí.\nPůvodní soubor zachováte příkazem „Ulož jako...“.\nUložit výkaz přesto?"_s.arg(strFile);
}
