#include "app/InstanceChannel.h"

#include <QCryptographicHash>
#include <QDir>
#include <QTimer>

#ifdef MEKARO_HAVE_LOCAL_SOCKETS
#include <QDataStream>
#include <QLocalServer>
#include <QLocalSocket>
#endif

#include <algorithm>
#include <utility>

namespace {

// A message longer than this is no list of file names.
constexpr qint64 kMaxMessageBytes = 1 << 20;
constexpr char kTaken = '1';

} // namespace

CInstanceChannel::CInstanceChannel(QString strName, QObject* pParent)
    : QObject(pParent)
    , m_strName(std::move(strName))
{
}

CInstanceChannel::~CInstanceChannel() = default;

QString CInstanceChannel::NameFor(const QString& strUser, const QString& strFolder)
{
    const QByteArray key = (strUser + u'\n' + QDir::cleanPath(strFolder)).toUtf8();
    return QStringLiteral("mekaro-")
        + QString::fromLatin1(QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex().left(24));
}

QString CInstanceChannel::CurrentName()
{
    QString strUser = qEnvironmentVariable("USER");
    if (strUser.isEmpty())
        strUser = qEnvironmentVariable("USERNAME");
    return NameFor(strUser, QDir::currentPath());
}

#ifdef MEKARO_HAVE_LOCAL_SOCKETS

bool CInstanceChannel::HandOver(const QString& strName, const QStringList& files, int nTimeoutMs)
{
    QLocalSocket socket;
    socket.connectToServer(strName);
    if (!socket.waitForConnected(nTimeoutMs))
        return false;
    QByteArray message;
    QDataStream out(&message, QIODevice::WriteOnly);
    out << files;
    socket.write(message);
    if (!socket.waitForBytesWritten(nTimeoutMs))
        return false;
    // The answer comes before the running program opens the files.
    while (socket.bytesAvailable() < 1) {
        if (!socket.waitForReadyRead(nTimeoutMs))
            return false;
    }
    char chAnswer = 0;
    return socket.getChar(&chAnswer) && chAnswer == kTaken;
}

bool CInstanceChannel::Listen()
{
    if (m_pServer != nullptr)
        return m_pServer->isListening();
    m_pServer = new QLocalServer(this);
    m_pServer->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_pServer, &QLocalServer::newConnection, this, &CInstanceChannel::OnNewConnection);
    if (m_pServer->listen(m_strName))
        return true;
    if (m_pServer->serverError() != QAbstractSocket::AddressInUseError)
        return false;
    // A name in use by a program that still answers is that program's; one nobody answers
    // on was left by a program that ended without removing it.
    QLocalSocket probe;
    probe.connectToServer(m_strName);
    if (probe.waitForConnected(1000))
        return false;
    QLocalServer::removeServer(m_strName);
    return m_pServer->listen(m_strName);
}

bool CInstanceChannel::IsListening() const
{
    return m_pServer != nullptr && m_pServer->isListening();
}

void CInstanceChannel::OnNewConnection()
{
    while (QLocalSocket* pSocket = m_pServer->nextPendingConnection()) {
        connect(pSocket, &QLocalSocket::disconnected, pSocket, &QObject::deleteLater);
        connect(pSocket, &QLocalSocket::readyRead, this, [this, pSocket] { OnReadyRead(pSocket); });
        // A start that never sends its files is not waited for.
        QTimer::singleShot(10000, pSocket, [pSocket] { pSocket->abort(); });
        OnReadyRead(pSocket);
    }
}

void CInstanceChannel::OnReadyRead(QLocalSocket* pSocket)
{
    if (pSocket->bytesAvailable() > kMaxMessageBytes) {
        pSocket->abort();
        return;
    }
    QDataStream in(pSocket);
    in.startTransaction();
    QStringList files;
    in >> files;
    if (!in.commitTransaction())
        return; // not all there yet
    const bool bSound = in.status() == QDataStream::Ok && files.size() <= kMaxFiles
        && std::all_of(files.begin(), files.end(), [](const QString& strFile) {
               return !strFile.isEmpty() && strFile.size() <= kMaxPathChars && QDir::isAbsolutePath(strFile);
           });
    if (!bSound) {
        pSocket->abort();
        return;
    }
    pSocket->putChar(kTaken);
    pSocket->flush();
    pSocket->disconnectFromServer();
    // Opened once the answer is out: the opening may ask questions of its own.
    QTimer::singleShot(0, this, [this, files] { emit filesReceived(files); });
}

#else

bool CInstanceChannel::HandOver(const QString&, const QStringList&, int)
{
    return false;
}

bool CInstanceChannel::Listen()
{
    return false;
}

bool CInstanceChannel::IsListening() const
{
    return false;
}

void CInstanceChannel::OnNewConnection() {}

void CInstanceChannel::OnReadyRead(QLocalSocket*) {}

#endif
