/*
 * Passes file names from a second start to the program already running, over a local message
 * server. The sender encodes the list and waits for one answer byte; the receiver decodes the
 * message once to decide on that byte and again to emit the names as a signal. Both sides must
 * compute the same channel name, so user and folder are reduced to one hash.
 */
#include "app/InstanceChannel.h"

#include "framework/ipc/LocalMessageServer.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>

namespace {

constexpr char kTaken = '1';

} // namespace

CInstanceChannel::CInstanceChannel(QString strName, QObject* pParent)
    : QObject(pParent)
    , m_pServer(std::make_unique<CLocalMessageServer>(
          std::move(strName), kMaxMessageBytes, [](const QByteArray& message) -> std::optional<char> {
              if (!DecodeMessage(message))
                  return std::nullopt;
              return kTaken;
          }))
{
    connect(m_pServer.get(), &CLocalMessageServer::requestAnswered, this,
            [this](const QByteArray& message, char) {
                if (const std::optional<QStringList> files = DecodeMessage(message))
                    emit filesReceived(*files);
            });
}

CInstanceChannel::~CInstanceChannel() = default;

QString CInstanceChannel::NameFor(const QString& strUser, const QString& strFolder)
{
    // The newline keeps the two parts apart: "ab" with "c" and "a" with "bc" give different keys.
    // cleanPath makes "/x/y/" and "/x//y" one folder.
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

bool CInstanceChannel::IsAvailable()
{
    return CLocalMessageServer::kAvailable;
}

QByteArray CInstanceChannel::EncodeMessage(const QStringList& files)
{
    QByteArray message;
    QDataStream out(&message, QIODevice::WriteOnly);
    out << files;
    return message;
}

std::optional<QStringList> CInstanceChannel::DecodeMessage(const QByteArray& message)
{
    // Read as QDataStream writes a QStringList, but the count is checked before anything
    // is made for it (Qt's own list reading reserves room for the count a list gives).
    QDataStream in(message);
    quint32 nFiles = 0;
    in >> nFiles;
    // A count of 65 is refused here, before any name is read. A count of 0 passes and gives an
    // empty list, which is not the same as no list.
    if (in.status() != QDataStream::Ok || nFiles > quint32(kMaxFiles))
        return std::nullopt;
    QStringList files;
    for (quint32 i = 0; i < nFiles; ++i) {
        QString strFile;
        in >> strFile;
        if (in.status() != QDataStream::Ok || strFile.isEmpty() || strFile.size() > kMaxPathChars
            || !QDir::isAbsolutePath(strFile))
            return std::nullopt;
        files.append(strFile);
    }
    // Bytes left after the last name mean the message is something else, so the whole of it is
    // refused.
    if (!in.atEnd())
        return std::nullopt;
    return files;
}

bool CInstanceChannel::HandOver(const QString& strName, const QStringList& files, int nTimeoutMs)
{
    // Anything but the taken byte counts as not handed over. EncodeMessage checks no limits:
    // relative names or more than 64 files are refused by the receiver's decoding.
    return CLocalMessageServer::Send(strName, EncodeMessage(files), nTimeoutMs) == kTaken;
}

bool CInstanceChannel::Listen()
{
    return m_pServer->Listen();
}

bool CInstanceChannel::IsListening() const
{
    return m_pServer->IsListening();
}
