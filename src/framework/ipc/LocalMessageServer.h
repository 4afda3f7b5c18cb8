#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

// A local channel between programs of one user on one machine: a server under a name takes
// one request from each client that connects and answers it with one byte. A request is
// framed by its length (four bytes, big-endian) and at most the server's bound long; a
// longer one, a client that stops sending, or one the judge refuses is dropped unanswered.
//
// The transport is the platform's: a Qt local socket reachable by its user only (POSIX), a
// named pipe "\\.\pipe\<name>" with the creating user's default access that refuses remote
// clients (Windows, where a listener thread serves it and posts to this object's thread).
class CLocalMessageServer : public QObject
{
    Q_OBJECT

public:
    // The answer to a request, or none to drop the client. Called in the thread that reads
    // the request, which need not be this object's: it must use nothing but its argument.
    using Judge = std::function<std::optional<char>(const QByteArray& request)>;

    // False where the platform gives this program no channel: every start is on its own.
    static const bool kAvailable;

    CLocalMessageServer(QString strName, qint64 nMaxRequestBytes, Judge judge, QObject* pParent = nullptr);
    ~CLocalMessageServer() override;

    // Starts serving; false when another program serves the name already or it cannot be
    // made. A name left behind by a program that ended without removing it is taken over.
    bool Listen();
    bool IsListening() const;

    // Sends request to the server under strName and waits (at most nTimeoutMs for each
    // step) for its answer; none when nobody serves the name, it dropped the request, or
    // the time ran out. Returns at once when nobody serves the name.
    static std::optional<char> Send(const QString& strName, const QByteArray& request, int nTimeoutMs);

    // The frame of a request: its length, then its bytes.
    static QByteArray Frame(const QByteArray& request);
    // The length a frame's first four bytes give.
    static quint32 FrameLength(const char* pHeader);
    static constexpr int kHeaderBytes = 4;

signals:
    // A request that was answered, after the answer went out, in this object's thread.
    void requestAnswered(const QByteArray& request, char answer);

private:
#if defined(Q_OS_WIN)
    // Reads one client's request on the listener thread, answers it and posts it here.
    void ServeClient(void* hPipe, void* hStop);
#endif

    struct Impl;
    QString m_strName;
    qint64 m_nMaxRequestBytes;
    Judge m_judge;
    std::unique_ptr<Impl> m_pImpl;
};
