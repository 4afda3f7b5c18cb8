/*
 * Turns the document's change signals into delayed writes of one recovery copy. Each change
 * re-arms a single-shot timer, whose end serializes the document into memory and hands the bytes
 * to the store. When the document becomes unmodified, the timer is stopped and the copy removed.
 */
#include "framework/core/AutoSaver.h"

#include "framework/core/Document.h"
#include "framework/core/RecoveryStore.h"

#include <QBuffer>

#include <algorithm>

CAutoSaver::CAutoSaver(CDocument& document, CRecoveryStore& store, const QString& strCodeListDir)
    : QObject(&document), m_document(document), m_store(store), m_strCodeListDir(strCodeListDir)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &CAutoSaver::OnTimer);
    connect(&document, &CDocument::contentsChanged, this, &CAutoSaver::OnContentsChanged);
    connect(&document, &CDocument::modifiedChanged, this, &CAutoSaver::OnModifiedChanged);
}

// As a child of the document this can run from the QObject destructor, after the CDocument part is
// gone, so it touches only the store, which must still be alive.
CAutoSaver::~CAutoSaver()
{
    // Closing a statement (its save question answered) ends its copy.
    RemoveCopy();
}

void CAutoSaver::OnContentsChanged()
{
    m_lastChange = QDateTime::currentDateTime();
    // Started by the first unwritten change only; restarting it at each change would let steady
    // typing put off the write for ever.
    if (!m_bPending)
        m_firstUnwritten.start();
    m_bPending = true;
    Schedule();
}

void CAutoSaver::SetIntervals(int nQuietMilliseconds, int nLatestMilliseconds)
{
    m_nQuiet = nQuietMilliseconds;
    m_nLatest = nLatestMilliseconds;
}

void CAutoSaver::Schedule()
{
    // With 2000 and 10000 ms: if the first unwritten change is 9500 ms old, the wait drops from
    // 2000 to 500. A write 1500 ms ago would demand at least 500. An overdue, negative wait
    // becomes 0.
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
    WriteNow();
}

bool CAutoSaver::WriteNow()
{
    if (!m_store.IsOpen())
        return false;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QString strError;
    // The document is serialized completely before the store is touched, so a failure here leaves
    // an earlier copy as it was.
    if (!m_document.WriteTo(buffer, &strError))
        return false;
    // The id is made once and kept, so later writes go to the same copy, even after a removal.
    if (m_strCopyId.isEmpty())
        m_strCopyId = m_store.NewCopyId();
    CRecoveryCopy copy;
    copy.strId = m_strCopyId;
    copy.strTitle = m_document.GetTitle();
    copy.strPathName = m_document.GetPathName();
    copy.strCodeListDir = m_strCodeListDir;
    copy.lastChange = m_lastChange.isValid() ? m_lastChange : QDateTime::currentDateTime();
    m_lastWrite.start();
    m_bPending = false;
    if (!m_store.Write(copy, bytes, &strError))
        return false; // tried again at the next change
    m_bHasCopy = true;
    emit copyWritten();
    return true;
}

void CAutoSaver::RemoveCopy()
{
    if (!m_bHasCopy)
        return;
    m_store.Remove(m_strCopyId);
    m_bHasCopy = false;
}
