#pragma once

#include <QDateTime>
#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>

class CDocument;
class CRecoveryStore;

// Keeps a recovery copy of a document with unsaved changes. It listens to the document's
// contentsChanged signal and writes the copy
//   - kQuietMilliseconds after the last change (changes in a row are written once),
//   - but at the latest kLatestMilliseconds after the first change not yet written,
//   - and never sooner than kQuietMilliseconds after its previous write;
// nothing is written while nothing changes. The copy goes when the document is saved,
// becomes unmodified or closes (the auto saver is the document's child).
class CAutoSaver : public QObject
{
    Q_OBJECT

public:
    static constexpr int kQuietMilliseconds = 2000;
    static constexpr int kLatestMilliseconds = 10000;

    CAutoSaver(CDocument& document, CRecoveryStore& store, const QString& strCodeListDir);
    ~CAutoSaver() override;

    // Writes the copy at once (a restored statement gets its own copy before the one it
    // was restored from goes).
    bool WriteNow();
    // Other intervals than kQuietMilliseconds / kLatestMilliseconds (tests run the rules fast).
    void SetIntervals(int nQuietMilliseconds, int nLatestMilliseconds);

signals:
    void copyWritten();

private:
    void OnContentsChanged();
    void OnModifiedChanged(bool bModified);
    void OnTimer();
    void Schedule();
    void RemoveCopy();

    CDocument& m_document;
    CRecoveryStore& m_store;
    QString m_strCodeListDir;
    QString m_strCopyId;
    QTimer m_timer;
    QElapsedTimer m_firstUnwritten; // since the first change not yet written
    QElapsedTimer m_lastWrite;
    QDateTime m_lastChange;
    int m_nQuiet = kQuietMilliseconds;
    int m_nLatest = kLatestMilliseconds;
    bool m_bPending = false;
    bool m_bHasCopy = false;
};
