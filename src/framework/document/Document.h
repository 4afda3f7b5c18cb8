#pragma once

#include "framework/document/CmdTarget.h"
#include "framework/storage/FileStamp.h"
#include "framework/document/MessageSink.h"

#include <QObject>
#include <QString>
#include <QUndoStack>

#include <functional>
#include <memory>
#include <vector>

class CArchive;
struct CDocumentTexts;
class CDocView;
class CLockFile;
class QIODevice;
class QSaveFile;

// The document side of our document/view layer: title, file path, the undo stack with the
// unsaved-changes state it decides, the views it shows in, and opening and saving through a
// CArchive.
//
// Every change of the contents is a command on the undo stack. The document is modified
// exactly when the stack is not at its clean index: creating, opening and saving mark the
// clean state, so undoing back to the saved state makes the document unmodified again.
//
// Files are written through QSaveFile, so a failed or interrupted save leaves the old
// file whole. Every failure is told to the user through the message sink, naming the file.
class CDocument : public QObject, public CCmdTarget
{
    Q_OBJECT

public:
    explicit CDocument(CMessageSink& messages);
    ~CDocument() override;

    const QString& GetTitle() const { return m_strTitle; }
    // A few words the main window shows behind the title (empty: none).
    virtual QString GetTitleDetail() const { return {}; }
    // The name Save As offers (without folder and extension), made from what the document
    // says about itself; empty to offer its file's name, or its title.
    virtual QString ProposedFileName() const { return {}; }
    // The sentences that name this kind of document in messages (neutral by default).
    virtual const CDocumentTexts& Texts() const;
    void SetTitle(const QString& strTitle);
    const QString& GetPathName() const { return m_strPathName; }
    // Sets the path and makes the file name the title.
    void SetPathName(const QString& strPathName);

    bool IsModified() const { return !m_undoStack.isClean(); }
    // False marks the present state as the saved one. True marks the document modified
    // without a step of its own (e.g. contents restored from elsewhere): no undo index is
    // the clean one until the next save.
    void SetModifiedFlag(bool bModified = true);

    // A document open only for reading: its file is locked by another program, or no lock
    // can be made beside it (strReason then says so in the status bar). Save asks for a
    // new name; everything else works.
    bool IsReadOnly() const { return m_bReadOnly; }
    const QString& GetReadOnlyReason() const { return m_strReadOnlyReason; }
    void SetReadOnly(bool bReadOnly, const QString& strReason = {});
    // The lock that keeps other programs from writing the document's file while it is
    // open; released when the document closes or takes another lock.
    CLockFile* GetFileLock() const { return m_pFileLock.get(); }
    void SetFileLock(std::unique_ptr<CLockFile> pLock);

    // The document's changes, one command per confirmed user action.
    QUndoStack& GetUndoStack() { return m_undoStack; }
    const QUndoStack& GetUndoStack() const { return m_undoStack; }

    // What the document's file held when it was last opened or saved (invalid for a new
    // document and one read from standard input).
    const CFileStamp& GetFileStamp() const { return m_fileStamp; }
    void SetFileStamp(const CFileStamp& stamp) { m_fileStamp = stamp; }

    // The views showing this document, in the order they were attached (a frame's view is
    // found among them, and a document without views is closed). What changed in the
    // contents a derived document tells its views itself, through a typed signal of its own.
    void AddView(CDocView* pView);
    void RemoveView(CDocView* pView);
    const std::vector<CDocView*>& GetViews() const { return m_views; }

    // A new, empty document. The base clears the contents and the modified flag.
    virtual bool OnNewDocument();
    // Reads the file through Serialize. On failure the user is told, naming the file,
    // and false is returned; the caller discards the document. Only a regular file of at
    // most MaxFileBytes() is read; "-" and "/dev/stdin" read the standard input to its end.
    virtual bool OnOpenDocument(const QString& strPathName);
    // The largest document file OnOpenDocument reads.
    virtual qint64 MaxFileBytes() const;
    // Writes the file through Serialize and QSaveFile (CSafeSave::SaveBytes: a file that
    // another program holds for a moment is waited for). On failure the user is told, naming
    // the file, the old file stays as it was and the document stays modified.
    virtual bool OnSaveDocument(const QString& strPathName);
    // Asked by the window's Save and Save As once the target is known, before anything is
    // locked or written: false leaves the file and the document as they are. The command
    // line and recovery copies do not ask.
    virtual bool ConfirmSave(const QString& /*strPathName*/) { return true; }
    // A recovered copy comes back as the file strPathName, which is as the copy's document
    // last read it: the document notes what that file holds beyond what the copy kept, so
    // that saving over it asks what a save after a normal open would ask.
    virtual void OnRestoredAs(const QString& /*strPathName*/) {}

    // Reading and writing over any device, without messages; false with *pstrError set
    // on failure. OnOpenDocument/OnSaveDocument and the command-line tools build on these.
    bool ReadFrom(QIODevice& device, QString* pstrError);
    bool WriteTo(QIODevice& device, QString* pstrError);

    // Every file the document writes (the statement, and whatever a derived document writes
    // besides) goes through a QSaveFile made here. Tests put in their own factory to make
    // writes fail part-way, as on a full disk.
    using SaveFileFactory = std::function<std::unique_ptr<QSaveFile>(const QString& strPathName)>;
    void SetSaveFileFactory(SaveFileFactory factory) { m_saveFileFactory = std::move(factory); }
    const SaveFileFactory& GetSaveFileFactory() const { return m_saveFileFactory; }
    std::unique_ptr<QSaveFile> CreateSaveFile(const QString& strPathName) const;

    virtual void Serialize(CArchive& ar) = 0;
    virtual void DeleteContents();

    // Shows a message through the document's sink; returns the answer.
    int AfxMessageBox(const QString& strText, MessageIcon icon = MessageIcon::Error,
                      MessageButtons buttons = MessageButtons::Ok) const;
    CMessageSink& Messages() const { return m_messages; }

signals:
    void titleChanged();
    void modifiedChanged(bool bModified);
    // The statement's contents changed (every change that marks it modified, also when it
    // was modified already). Autosave and other observers of the contents listen to this.
    void contentsChanged();

private:
    void OnCleanChanged(bool bClean);

    CMessageSink& m_messages;
    QString m_strTitle;
    QString m_strPathName;
    bool m_bTitleOfPath = false; // the title is the file name of m_strPathName
    QUndoStack m_undoStack;
    bool m_bReadOnly = false;
    QString m_strReadOnlyReason;
    std::unique_ptr<CLockFile> m_pFileLock;
    CFileStamp m_fileStamp;
    std::vector<CDocView*> m_views;
    SaveFileFactory m_saveFileFactory;
};
