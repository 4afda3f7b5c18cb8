#pragma once

#include "framework/storage/RecoveryStore.h"

class CDocument;
class CMessageSink;
class CRecoveredStatementOpener;

// The offer at start: the recovery copies of programs that no longer run, shown in the
// dialog "Obnovení neuložené práce" before anything else. "Obnovit" opens each readable
// copy as a modified statement with its original path when that file still holds what the
// statement was made from; otherwise (and for an untitled one) as an untitled statement, so
// that newer work in the file is never saved over without Save As;
// "Zahodit" asks once more and deletes them; "Později" keeps them for the next start.
class CRecoveryOffer
{
public:
    CRecoveryOffer(CRecoveredStatementOpener& opener, CMessageSink& messages, CRecoveryStore& store);

    // The number of statements restored.
    int Run();

private:
    static bool SourceChanged(const CRecoveryCopy& copy);
    bool ConfirmDiscard() const;
    CDocument* Restore(const CRecoveryCopy& copy);

    CRecoveredStatementOpener& m_opener;
    CMessageSink& m_messages;
    CRecoveryStore& m_store;
};
