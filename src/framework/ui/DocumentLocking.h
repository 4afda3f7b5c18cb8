#pragma once

#include <QString>

#include <memory>
#include <optional>

class CDocument;
struct CDocumentTexts;
class CLockFile;
class CMessageSink;

// The locks beside statement files (CLockFile), so that no file is ever written by two
// programs: a statement holds its file's lock while it is open.
class CDocumentLocking
{
public:
    struct OpenLock
    {
        std::unique_ptr<CLockFile> pLock; // null when the file is opened read-only
        bool bReadOnly = false;
        QString strReason;                // for the status bar when no lock can be made
    };

    // The lock of a file about to be opened: the lock beside its real name and a lock on the
    // file itself (so links and hard links meet it). Held by another live program: the
    // question naming the file and who holds it, "Otevřít jen pro čtení" or "Zrušit"
    // (nullopt); where the holder may be gone (another computer, a lock not of our making)
    // also "Převzít zámek", with a warning. A folder where no lock can be made opens the
    // file read-only, never refuses it.
    static std::optional<OpenLock> LockForOpening(const QString& strPathName, CMessageSink& messages,
                                                  const CDocumentTexts& texts);
    // The lock of a file opened without a question (a restored copy of it): a file another
    // program holds, or a folder where no lock can be made, opens read-only.
    static OpenLock LockWithoutAsking(const QString& strPathName, const CDocumentTexts& texts);
    // Gives an opened document its lock and read-only state.
    static void Apply(CDocument& document, OpenLock lock);

    // Before a document is saved under strPathName: the lock of that file, unless the
    // document holds it already. A file another program holds is refused with a message
    // (false). *ppNewLock is set when a new lock was taken; give it to the document once
    // the save succeeded.
    static bool LockForSaving(const CDocument& document, const QString& strPathName, CMessageSink& messages,
                              std::unique_ptr<CLockFile>* ppNewLock);

    // Right before the save writes strPathName: where a file held open cannot be replaced,
    // the guards on it (the document's own, pNewLock's) are let go; the save renews them.
    static void LetFileBeReplaced(const CDocument& document, const QString& strPathName, CLockFile* pNewLock);
    // After a failed save: the document's guard on its file, if it was let go, is held again.
    static void SaveFailed(const CDocument& document);

    // After a successful save: the document holds the new lock, if one was taken, and is
    // writable again.
    static void SavedUnder(CDocument& document, const QString& strPathName, std::unique_ptr<CLockFile> pNewLock);

private:
    static int AskAboutHeldFile(const QString& strPathName, const CLockFile& lock, CMessageSink& messages,
                                const CDocumentTexts& texts);
};
