#pragma once

#include <QString>

// The sentences of the document layer that name the kind of document (opening, locking,
// saving). The layer's own words are neutral; an application's document gives its own, so
// that its messages say what the user works with.
struct CDocumentTexts
{
    // %1 the file as shown, %2 the reason.
    QString strOpenRefused = QStringLiteral(u"Soubor %1 nelze otevřít jako dokument:\n%2");
    // The reader's reason when the file ends before the document does.
    QString strTruncated = QStringLiteral(u"soubor končí dříve, než je dokument úplný");
    // The status bar's word for a document whose folder takes no lock.
    QString strNoLock = QStringLiteral(u"Jen pro čtení: složku dokumentu nelze zamknout");
    // Added to the question about a file another program holds.
    QString strMayOpenReadOnly = QStringLiteral(u"Dokument lze otevřít jen pro čtení.");
    QString strTakeOverRisk = QStringLiteral(u"Pokud ten program již neběží, lze zámek převzít. Pokud v něm "
                                             u"dokument stále někdo upravuje, jedna z obou prací se při "
                                             u"uložení ztratí.");
    // Added to a refused save.
    QString strNotSaved = QStringLiteral(u"Dokument nebyl uložen; uložte jej pod jiným jménem.");

    // The neutral texts.
    static const CDocumentTexts& Neutral();
};
