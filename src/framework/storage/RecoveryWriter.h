#pragma once

#include "framework/storage/RecoveryCopy.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

// Writes recovery copies on a thread of its own, so the window never waits for the disk
// (a copy syncs its bytes and its folder). The statement is made into bytes on the window's
// thread and handed over; there is one worker for all statements, at most one copy of each
// statement waits (a newer one takes the place of one not yet begun), and finished says how
// each went (emitted on the worker's thread, delivered queued to receivers on other threads).
class CRecoveryWriter : public QObject
{
    Q_OBJECT

public:
    // Writes one copy on the worker's thread (CRecoveryStore::Write); false with *pstrError.
    using WriteCopy = std::function<bool(const CRecoveryCopy& copy, const QByteArray& statement, QString* pstrError)>;

    explicit CRecoveryWriter(WriteCopy writeCopy);
    // Waits for the copy being written, drops the ones waiting.
    ~CRecoveryWriter() override;

    // A ticket that finished names.
    quint64 Post(const CRecoveryCopy& copy, const QByteArray& statement);
    // Drops the waiting copy of strId and waits until none of it is being written.
    void Cancel(const QString& strId);

signals:
    void finished(quint64 nTicket, bool bWritten, const QString& strError);

private:
    struct Job
    {
        quint64 nTicket = 0;
        CRecoveryCopy copy;
        QByteArray statement;
    };
    void Run();

    WriteCopy m_writeCopy;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Job> m_waiting;
    QString m_strWriting; // the copy being written now
    quint64 m_nLastTicket = 0;
    bool m_bStopping = false;
    std::thread m_worker;
};
