#include "framework/ipc/LocalMessageServer.h"

#if !defined(Q_OS_WIN)

#include <QTimer>

#ifdef MEKARO_HAVE_LOCAL_SOCKETS
#include <QLocalServer>
#include <QLocalSocket>
#endif

#include <utility>

#ifdef MEKARO_HAVE_LOCAL_SOCKETS

namespace {

// A client that has not sent its request by then is not waited for.
constexpr int kClientPatienceMs = 10000;

} // namespace

const bool CLocalMessageServer::kAvailable = true;

struct CLocalMessageServer::Impl
{
    QLocalServer* pServer = nullptr;
};

CLocalMessageServer::CLocalMessageServer(QString strName, qint64 nMaxRequestBytes, Judge judge, QObject* pParent)
    : QObject(pParent)
    , m_strName(std::move(strName))
    , m_nMaxRequestBytes(nMaxRequestBytes)
    , m_judge(std::move(judge))
    , m_pImpl(std::make_unique<Impl>())
{
}

CLocalMessageServer::~CLocalMessageServer() = default;

std::optional<char> CLocalMessageServer::Send(const QString& strName, const QByteArray& request, int nTimeoutMs)
{
    QLocalSocket socket;
    socket.connectToServer(strName);
    if (!socket.waitForConnected(nTimeoutMs))
        return std::nullopt;
    socket.write(Frame(request));
    if (!socket.waitForBytesWritten(nTimeoutMs))
        return std::nullopt;
    while (socket.bytesAvailable() < 1) {
        if (!socket.waitForReadyRead(nTimeoutMs))
            return std::nullopt;
    }
    char chAnswer = 0;
    if (!socket.getChar(&chAnswer))
        return std::nullopt;
    return chAnswer;
}

namespace {

// Reads one framed request from pSocket once it is all there; drops the client when the
// frame is longer than nMax.
std::optional<QByteArray> ReadRequest(QLocalSocket* pSocket, qint64 nMax)
{
    if (pSocket->bytesAvailable() < CLocalMessageServer::kHeaderBytes)
        return std::nullopt;
    char header[CLocalMessageServer::kHeaderBytes];
    pSocket->peek(header, sizeof header);
    const qint64 nLength = CLocalMessageServer::FrameLength(header);
    if (nLength > nMax) {
        pSocket->abort();
        return std::nullopt;
    }
    if (pSocket->bytesAvailable() < CLocalMessageServer::kHeaderBytes + nLength)
        return std::nullopt; // not all there yet
    pSocket->skip(CLocalMessageServer::kHeaderBytes);
    return pSocket->read(nLength);
}

} // namespace

bool CLocalMessageServer::Listen()
{
    if (m_pImpl->pServer != nullptr)
        return m_pImpl->pServer->isListening();
    auto* pServer = new QLocalServer(this);
    m_pImpl->pServer = pServer;
    pServer->setSocketOptions(QLocalServer::UserAccessOption);
    connect(pServer, &QLocalServer::newConnection, this, [this, pServer] {
        while (QLocalSocket* pSocket = pServer->nextPendingConnection()) {
            connect(pSocket, &QLocalSocket::disconnected, pSocket, &QObject::deleteLater);
            auto serve = [this, pSocket] {
                const std::optional<QByteArray> request = ReadRequest(pSocket, m_nMaxRequestBytes);
                if (!request)
                    return;
                const std::optional<char> answer = m_judge(*request);
                if (!answer) {
                    pSocket->abort();
                    return;
                }
                pSocket->putChar(*answer);
                pSocket->flush();
                pSocket->disconnectFromServer();
                // Told once the answer is out: what follows may ask questions of its own.
                QTimer::singleShot(0, this, [this, request = *request, chAnswer = *answer] {
                    emit requestAnswered(request, chAnswer);
                });
            };
            connect(pSocket, &QLocalSocket::readyRead, this, serve);
            QTimer::singleShot(kClientPatienceMs, pSocket, [pSocket] { pSocket->abort(); });
            serve();
        }
    });
    if (pServer->listen(m_strName))
        return true;
    if (pServer->serverError() != QAbstractSocket::AddressInUseError)
        return false;
    // A name in use by a program that still answers is that program's; one nobody answers
    // on was left by a program that ended without removing it.
    QLocalSocket probe;
    probe.connectToServer(m_strName);
    if (probe.waitForConnected(1000))
        return false;
    QLocalServer::removeServer(m_strName);
    return pServer->listen(m_strName);
}

bool CLocalMessageServer::IsListening() const
{
    return m_pImpl->pServer != nullptr && m_pImpl->pServer->isListening();
}

#else // no local sockets in this build of Qt

const bool CLocalMessageServer::kAvailable = false;

struct CLocalMessageServer::Impl
{
};

CLocalMessageServer::CLocalMessageServer(QString strName, qint64 nMaxRequestBytes, Judge judge, QObject* pParent)
    : QObject(pParent)
    , m_strName(std::move(strName))
    , m_nMaxRequestBytes(nMaxRequestBytes)
    , m_judge(std::move(judge))
{
}

CLocalMessageServer::~CLocalMessageServer() = default;

std::optional<char> CLocalMessageServer::Send(const QString&, const QByteArray&, int)
{
    return std::nullopt;
}

bool CLocalMessageServer::Listen()
{
    return false;
}

bool CLocalMessageServer::IsListening() const
{
    return false;
}

#endif

#endif // !Q_OS_WIN
