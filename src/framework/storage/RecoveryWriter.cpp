/*
 * Runs a queue of copy jobs on one thread. Post and Cancel change the queue under m_mutex, and Run
 * takes jobs from the front and writes them with the mutex released. The one condition variable
 * wakes both Run and a waiting Cancel, so notify_all is needed.
 */
#include "framework/storage/RecoveryWriter.h"

#include <algorithm>
#include <utility>

// m_worker is declared last, so the mutex and queue exist before Run starts.
CRecoveryWriter::CRecoveryWriter(WriteCopy writeCopy)
    : m_writeCopy(std::move(writeCopy)), m_worker([this] { Run(); })
{
}

CRecoveryWriter::~CRecoveryWriter()
{
    {
        const std::lock_guard lock(m_mutex);
        m_bStopping = true;
        m_waiting.clear();
    }
    m_changed.notify_all();
    m_worker.join();
}

quint64 CRecoveryWriter::Post(const CRecoveryCopy& copy, const QByteArray& statement)
{
    quint64 nTicket = 0;
    {
        const std::lock_guard lock(m_mutex);
        nTicket = ++m_nLastTicket;
        auto it = std::find_if(m_waiting.begin(), m_waiting.end(),
                               [&](const Job& job) { return job.copy.strId == copy.strId; });
        // The newer job keeps the old one's place; finished is never emitted for the replaced
        // ticket.
        if (it != m_waiting.end())
            *it = Job{nTicket, copy, statement};
        else
            m_waiting.push_back(Job{nTicket, copy, statement});
    }
    m_changed.notify_all();
    return nTicket;
}

void CRecoveryWriter::Cancel(const QString& strId)
{
    std::unique_lock lock(m_mutex);
    m_waiting.erase(std::remove_if(m_waiting.begin(), m_waiting.end(),
                                   [&](const Job& job) { return job.copy.strId == strId; }),
                    m_waiting.end());
    m_changed.wait(lock, [&] { return m_strWriting != strId; });
}

void CRecoveryWriter::Run()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this] { return m_bStopping || !m_waiting.empty(); });
        if (m_bStopping)
            return;
        Job job = std::move(m_waiting.front());
        m_waiting.pop_front();
        // Set under the same lock as the pop, so Cancel finds the job either waiting or being
        // written.
        m_strWriting = job.copy.strId;
        lock.unlock();
        QString strError;
        const bool bWritten = m_writeCopy(job.copy, job.statement, &strError);
        emit finished(job.nTicket, bWritten, strError);
        lock.lock();
        m_strWriting.clear();
        m_changed.notify_all();
    }
}
