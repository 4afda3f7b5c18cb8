/*
 * Keeps a document's title, path, undo stack, lock and views in step, and moves its contents
 * between memory and files. Opening goes through CSourceFile to ReadFrom, saving through WriteTo
 * and then CSafeSave; both reach the derived class's Serialize over a CArchive. Path, file stamp
 * and clean mark change only after the whole operation has succeeded. The undo stack's signals
 * drive modifiedChanged and contentsChanged, so the modified state is not stored a second time.
 * Failures come back as text and become one message to the user.
 */
#include "framework/document/Document.h"

#include "framework/document/Archive.h"
#include "framework/document/DocView.h"
#include "framework/document/DocumentTexts.h"
#include "framework/storage/LockFile.h"
#include "framework/storage/PlatformFile.h"
#include "framework/storage/SafeSave.h"
#include "framework/storage/SourceFile.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <new>

using namespace Qt::StringLiterals;

CDocView::~CDocView() = default;

CDocument::CDocument(CMessageSink& messages)
    : m_messages(messages)
{
    connect(&m_undoStack, &QUndoStack::cleanChanged, this, &CDocument::OnCleanChanged);
    connect(&m_undoStack, &QUndoStack::indexChanged, this, &CDocument::contentsChanged);
}

void CDocument::OnCleanChanged(bool bClean)
{
    emit modifiedChanged(!bClean);
}

// Defined here, where CLockFile is a complete type, because destroying the unique_ptr in
// m_pFileLock needs that.
CDocument::~CDocument() = default;

void CDocument::SetTitle(const QString& strTitle)
{
    // Cleared even when the text is the same: a title set directly no longer follows the path, so
    // the next SetPathName makes it from the file name again.
    m_bTitleOfPath = false;
    if (m_strTitle == strTitle)
        return;
    m_strTitle = strTitle;
    emit titleChanged();
}

void CDocument::SetPathName(const QString& strPathName)
{
    // Saved again under its own name: the title made from that name stands.
    if (m_bTitleOfPath && strPathName == m_strPathName)
        return;
    m_strPathName = strPathName;
    SetTitle(QFileInfo(strPathName).fileName());
    // Must come after SetTitle, which clears the flag.
    m_bTitleOfPath = true;
}

void CDocument::SetModifiedFlag(bool bModified)
{
    if (!bModified)
        m_undoStack.setClean();
    else if (m_undoStack.isClean())
        m_undoStack.resetClean();
}

void CDocument::SetReadOnly(bool bReadOnly, const QString& strReason)
{
    if (m_bReadOnly == bReadOnly && m_strReadOnlyReason == strReason)
        return;
    m_bReadOnly = bReadOnly;
    m_strReadOnlyReason = bReadOnly ? strReason : QString();
    emit titleChanged();
}

void CDocument::SetFileLock(std::unique_ptr<CLockFile> pLock)
{
    // The new lock is already in place when the assignment destroys the previous one; a null
    // pointer only releases.
    m_pFileLock = std::move(pLock);
}

void CDocument::AddView(CDocView* pView)
{
    // A view is listed once however often it is added, and keeps its first position. The pointers
    // are not owned.
    if (std::find(m_views.begin(), m_views.end(), pView) != m_views.end())
        return;
    m_views.push_back(pView);
}

void CDocument::RemoveView(CDocView* pView)
{
    m_views.erase(std::remove(m_views.begin(), m_views.end(), pView), m_views.end());
}

bool CDocument::OnNewDocument()
{
    // The commands were recorded against the old contents, so they go without being undone.
    m_undoStack.clear();
    DeleteContents();
    SetModifiedFlag(false);
    return true;
}

const CDocumentTexts& CDocument::Texts() const
{
    return CDocumentTexts::Neutral();
}

void CDocument::DeleteContents()
{
}

bool CDocument::ReadFrom(QIODevice& device, QString* pstrError)
{
    CArchive ar(&device, CArchive::load);
    ar.SetTruncatedText(Texts().strTruncated);
    Serialize(ar);
    // One check after Serialize is enough, since the archive keeps its first error. What was read
    // up to then stays in the document; the caller has to clear it.
    if (ar.HasError()) {
        if (pstrError != nullptr)
            *pstrError = ar.ErrorString();
        return false;
    }
    return true;
}

bool CDocument::WriteTo(QIODevice& device, QString* pstrError)
{
    CArchive ar(&device, CArchive::store);
    Serialize(ar);
    // Flushed while the archive can still be asked: in its destructor a failed write would go
    // unreported.
    ar.Flush();
    // A file device buffers: only a flush shows whether the bytes found room on the disk.
    auto* pFile = qobject_cast<QFileDevice*>(&device);
    QString strFlushError;
    if (!ar.HasError() && pFile != nullptr && !CSafeSave::Flush(*pFile, &strFlushError))
        ar.SetError(strFlushError);
    if (ar.HasError()) {
        if (pstrError != nullptr)
            *pstrError = ar.ErrorString();
        return false;
    }
    return true;
}

bool CDocument::OnOpenDocument(const QString& strPathName)
{
    const QString strShown = QDir::toNativeSeparators(strPathName);
    QString strError;
    CSourceFile::Failure failure = CSourceFile::Failure::CannotOpen;
    CFileStamp stamp;
    std::unique_ptr<QIODevice> pFile;
    try {
        pFile = CSourceFile::Open(strPathName, MaxFileBytes(), CSourceFile::Input::FileOrStandardInput, &strError,
                                  &failure, CSourceFile::Links::Follow, &stamp);
    } catch (const std::bad_alloc&) {
        strError = u"nedostatek paměti"_s;
        failure = CSourceFile::Failure::Refused;
    }
    if (!pFile) {
        // Both values go in with one arg call, so a path that itself contains "%2" is not filled
        // in by the error text.
        AfxMessageBox((failure == CSourceFile::Failure::Refused ? Texts().strOpenRefused
                                                                 : u"Nemohu otevřít soubor %1:\n%2"_s)
                          .arg(strShown, strError));
        return false;
    }
    // Up to here a failed open leaves the present contents and undo steps untouched; from here on
    // they are gone.
    m_undoStack.clear();
    DeleteContents();
    bool bRead = false;
    try {
        // If memory runs out, the assignment never happens and bRead stays false, which leads to
        // the same cleanup as a read error.
        bRead = ReadFrom(*pFile, &strError);
    } catch (const std::bad_alloc&) {
        strError = u"nedostatek paměti"_s;
    }
    if (!bRead) {
        DeleteContents();
        AfxMessageBox(Texts().strOpenRefused.arg(strShown, strError));
        return false;
    }
    SetPathName(strPathName);
    m_fileStamp = stamp;
    SetModifiedFlag(false);
    return true;
}

// A document that knows its files' sizes says so; this bound only keeps the others finite.
qint64 CDocument::MaxFileBytes() const
{
    // That is 67108864 bytes, multiplied in 64 bits.
    return qint64(64) * 1024 * 1024;
}

bool CDocument::OnSaveDocument(const QString& strPathName)
{
    QString strError;
    bool bSaved = false;
    // The statement is made in memory and written in one piece: one system call, and the
    // bytes give the file's stamp.
    QByteArray bytes;
    try {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        // SaveBytes runs only if WriteTo succeeded, so a failure in Serialize never touches the
        // file on disk.
        bSaved = WriteTo(buffer, &strError)
                 && CSafeSave::SaveBytes([&] { return CreateSaveFile(strPathName); }, bytes, &strError);
    } catch (const std::bad_alloc&) {
        strError = u"nedostatek paměti"_s;
    }
    if (!bSaved) {
        AfxMessageBox(u"Nemohu uložit soubor %1:\n%2"_s.arg(QDir::toNativeSeparators(strPathName), strError));
        return false;
    }
    // The rename lives in the folder: it is synced too, so a power cut cannot undo the save.
    const qint64 nModifiedMs = CPlatformFile::SettleRenamed(strPathName).nModifiedMs;
    SetPathName(strPathName);
    // Size and contents come from memory, the time from the file after its rename.
    m_fileStamp = CFileStamp::Of(bytes.size(), nModifiedMs, bytes);
    SetModifiedFlag(false);
    return true;
}

std::unique_ptr<QSaveFile> CDocument::CreateSaveFile(const QString& strPathName) const
{
    if (m_saveFileFactory)
        return m_saveFileFactory(strPathName);
    return std::make_unique<QSaveFile>(strPathName);
}

int CDocument::AfxMessageBox(const QString& strText, MessageIcon icon, MessageButtons buttons) const
{
    return m_messages.ShowMessage(strText, icon, buttons);
}
