#pragma once

#include "framework/document/DocumentTexts.h"

#include <QString>

#include <functional>
#include <memory>

class CDocument;

// What the application's documents are: how a new one is made, the sentences that name the
// kind before one exists (the question about a file another program holds), the base of a
// new document's title ("výkaz" becomes "výkaz1", "výkaz2", ...), and the file type the open
// and save dialogs offer with its extension (".mkr", added to a name typed without it).
struct CDocumentKind
{
    std::function<std::unique_ptr<CDocument>()> create;
    const CDocumentTexts* pTexts = &CDocumentTexts::Neutral();
    QString strNewTitle;
    QString strFilterName;
    QString strExtension;
};
