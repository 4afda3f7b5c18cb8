#pragma once

#include <QDateTime>
#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>

class CDocument;
class CRecoveryStore;
struct CRecoveryCopy;

// Keeps a recovery copy of a document with unsaved changes. It listens to the document's
// contentsChanged signal and writes the copy
//   - kQuietMilliseconds after the last change (changes in a row are written once),
//   - but at the latest kLatestMilliseconds after the first change not yet written,
//   - and never sooner than kQuietMilliseconds after its previous write;
// nothing is written while nothing changes. The copy goes when the document is saved,
// becomes unmodified or closes (the auto saver is the document's child).
//
// Copies made by the timers are written by the store's worker (CRecoveryWriter), off the
// window's thread; WriteNow writes at once and waits.
//
// A copy that cannot be written (no recovery folder, a full disk) is reported
// (copyFailed, with the reason) and tried again every kRetryMilliseconds until it is
// written (copyWritten), whether or not anything changes meanwhile.
class CAutoSaver : public QObject
{
    Q_OBJECT

public:
    static constexpr int kQuietMilliseconds = 2000;
    static constexpr int kLatestMilliseconds = 10000;
    static constexpr int kRetryMilliseconds = 5000;

    CAutoSaver(CDocument& document, CRecoveryStore& store, const QString& strCodeListDir);
    ~CAutoSaver() override;

    // Writes the copy at once (a restored statement gets its own copy before the one it
    // was restored from goes).
    bool WriteNow();
    // Other intervals than kQuietMilliseconds / kLatestMilliseconds (tests run the rules fast).
    void SetIntervals(int nQuietMilliseconds, int nLatestMilliseconds, int nRetryMilliseconds = kRetryMilliseconds);
    // The last copy could not be written: the reason, empty while copies work.
    const QString& Failure() const { return m_strFailure; }

signals:
    void copyWritten();
    void copyFailed(const QString& strReason);

private:
    void OnContentsChanged();
    void OnModifiedChanged(bool bModified);
    void OnTimer();
    void WriteLater();
    void OnWriterFinished(quint64 nTicket, bool bWritten, const QString& strError);
    bool MakeCopy(CRecoveryCopy* pCopy, QByteArray* pBytes);
    void Schedule();
    void RemoveCopy();
    bool Failed(const QString& strReason);

    CDocument& m_document;
    CRecoveryStore& m_store;
    QString m_strCodeListDir;
    QString m_strCopyId;
    QTimer m_timer;
    QTimer m_retry;
    QString m_strFailure;
    QElapsedTimer m_firstUnwritten; // since the first change not yet written
    QElapsedTimer m_lastWrite;
    QDateTime m_lastChange;
    int m_nQuiet = kQuietMilliseconds;
    int m_nLatest = kLatestMilliseconds;
    bool m_bPending = false;
    bool m_bHasCopy = false;
    quint64 m_nTicket = 0; // the copy the worker has been given, 0 for none
};
