/*
 * Turns document signals into timed recovery writes. A change starts m_timer through Schedule;
 * when it fires, MakeCopy takes the bytes and the writer gets them with a ticket, whose result
 * comes back to OnWriterFinished. WriteNow shares MakeCopy but writes through the store directly.
 * Failures on either path meet in Failed, which arms m_retry, and a written copy disarms it. Both
 * paths use the one id kept in m_strCopyId.
 */
#include "framework/storage/AutoSaver.h"

#include "framework/document/Document.h"
#include "framework/storage/RecoveryStore.h"
#include "framework/storage/RecoveryWriter.h"

#include <QBuffer>

using namespace Qt::StringLiterals;

#include <algorithm>

CAutoSaver::CAutoSaver(CDocument& document, CRecoveryStore& store, const QString& strCodeListDir)
    : QObject(&document), m_document(document), m_store(store), m_strCodeListDir(strCodeListDir)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &CAutoSaver::OnTimer);
    m_retry.setSingleShot(true);
    m_retry.setInterval(kRetryMilliseconds);
    // Asks the document, not m_bPending: MakeCopy has already cleared that flag when the worker's
    // write fails.
    connect(&m_retry, &QTimer::timeout, this, [this] {
        if (m_document.IsModified())
            WriteLater();
    });
    connect(&m_store.Writer(), &CRecoveryWriter::finished, this, &CAutoSaver::OnWriterFinished);
    connect(&document, &CDocument::contentsChanged, this, &CAutoSaver::OnContentsChanged);
    connect(&document, &CDocument::modifiedChanged, this, &CAutoSaver::OnModifiedChanged);
}

CAutoSaver::~CAutoSaver()
{
    // Closing a statement (its save question answered) ends its copy.
    RemoveCopy();
}

void CAutoSaver::OnContentsChanged()
{
    m_lastChange = QDateTime::currentDateTime();
    // Only the first change of a batch starts this clock; restarting it each time would let steady
    // typing postpone the write for ever.
    if (!m_bPending)
        m_firstUnwritten.start();
    m_bPending = true;
    Schedule();
}

void CAutoSaver::SetIntervals(int nQuietMilliseconds, int nLatestMilliseconds, int nRetryMilliseconds)
{
    m_nQuiet = nQuietMilliseconds;
    m_nLatest = nLatestMilliseconds;
    m_retry.setInterval(nRetryMilliseconds);
}

// Each call restarts m_timer. With 2000 and 10000 ms, a change 9500 ms after the first unwritten
// one waits min(2000, 500) = 500 ms. After a failed MakeCopy the clock runs on, so at 10200 ms the
// result is -200, raised to 0: write at once.
void CAutoSaver::Schedule()
{
    qint64 nDelay = m_nQuiet;
    nDelay = std::min(nDelay, m_nLatest - m_firstUnwritten.elapsed());
    if (m_lastWrite.isValid())
        nDelay = std::max(nDelay, m_nQuiet - m_lastWrite.elapsed());
    m_timer.start(int(std::max<qint64>(nDelay, 0)));
}

void CAutoSaver::OnModifiedChanged(bool bModified)
{
    if (bModified)
        return;
    // Saved, or back at the saved state: nothing left to recover.
    m_timer.stop();
    m_retry.stop();
    m_bPending = false;
    RemoveCopy();
}

void CAutoSaver::OnTimer()
{
    if (!m_bPending)
        return;
    if (!m_document.IsModified()) {
        m_bPending = false;
        return;
    }
    WriteLater();
}

// The statement's bytes and what the copy records of it (cheap, on the window's thread).
bool CAutoSaver::MakeCopy(CRecoveryCopy* pCopy, QByteArray* pBytes)
{
    QBuffer buffer(pBytes);
    buffer.open(QIODevice::WriteOnly);
    QString strError;
    if (!m_document.WriteTo(buffer, &strError))
        return Failed(strError);
    if (!m_store.IsOpen() && !m_store.Open(&strError))
        return Failed(strError);
    if (m_strCopyId.isEmpty())
        m_strCopyId = m_store.NewCopyId();
    pCopy->strId = m_strCopyId;
    pCopy->strTitle = m_document.GetTitle();
    pCopy->strPathName = m_document.GetPathName();
    // Hashed here, once per opened or saved file: the worker gets a stamp it only reads.
    pCopy->source = m_document.GetFileStamp().Hashed();
    pCopy->strCodeListDir = m_strCodeListDir;
    pCopy->lastChange = m_lastChange.isValid() ? m_lastChange : QDateTime::currentDateTime();
    m_lastWrite.start();
    // Cleared only once everything above has succeeded, so a failed attempt stays pending; a
    // change during the worker's write sets it again.
    m_bPending = false;
    return true;
}

void CAutoSaver::WriteLater()
{
    CRecoveryCopy copy;
    QByteArray bytes;
    // A newer post overwrites the ticket, so an older copy's result is ignored in
    // OnWriterFinished.
    if (MakeCopy(&copy, &bytes))
        m_nTicket = m_store.Writer().Post(copy, bytes);
}

void CAutoSaver::OnWriterFinished(quint64 nTicket, bool bWritten, const QString& strError)
{
    if (nTicket != m_nTicket)
        return; // another statement's copy, or one given up since
    m_nTicket = 0;
    if (!bWritten) {
        Failed(strError);
        return;
    }
    m_bHasCopy = true;
    m_retry.stop();
    m_strFailure.clear();
    emit copyWritten();
}

bool CAutoSaver::WriteNow()
{
    if (!m_strCopyId.isEmpty())
        m_store.Writer().Cancel(m_strCopyId); // nothing older may land after this one
    // A late result of the cancelled copy no longer matches.
    m_nTicket = 0;
    CRecoveryCopy copy;
    QByteArray bytes;
    if (!MakeCopy(&copy, &bytes))
        return false;
    QString strError;
    if (!m_store.Write(copy, bytes, &strError))
        return Failed(strError);
    m_bHasCopy = true;
    m_retry.stop();
    m_strFailure.clear();
    emit copyWritten();
    return true;
}

bool CAutoSaver::Failed(const QString& strReason)
{
    m_strFailure = strReason.isEmpty() ? u"neznámá chyba"_s : strReason;
    m_retry.start();
    emit copyFailed(m_strFailure);
    return false;
}

void CAutoSaver::RemoveCopy()
{
    if (m_strCopyId.isEmpty())
        return;
    // A copy on its way is waited for, so that it cannot land after the removal.
    m_store.Writer().Cancel(m_strCopyId);
    // A ticket still set means a posted copy may have landed before Cancel without its result
    // being handled, so it is removed too.
    if (!m_bHasCopy && m_nTicket == 0)
        return;
    m_nTicket = 0;
    m_store.Remove(m_strCopyId);
    m_bHasCopy = false;
}
