#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class CLocalMessageServer;

// One program per user and working folder: a start that names statements hands them to the
// program already running there, which opens them (or brings forward the window of one
// already open), and ends. The running program listens on a local socket (QLocalServer,
// reachable by its user only) whose name comes from the user and the working folder, since
// the code list a statement is filled against is the working folder's.
//
// A message is a list of absolute file names (QDataStream) sent over the platform's local
// channel (CLocalMessageServer: a user-only local socket, on Windows a named pipe); the
// answer is one byte, sent before the files are opened, so a question the opening asks
// never keeps the second start waiting. Where the platform gives no channel every start is
// a program of its own, as before.
class CInstanceChannel : public QObject
{
    Q_OBJECT

public:
    // At most this many files in one message, each name at most this long.
    static constexpr int kMaxFiles = 64;
    static constexpr int kMaxPathChars = 4096;
    // A message longer than this is no list of file names.
    static constexpr qint64 kMaxMessageBytes = 1 << 20;

    explicit CInstanceChannel(QString strName, QObject* pParent = nullptr);
    ~CInstanceChannel() override;

    // The channel's name for a user and a working folder.
    static QString NameFor(const QString& strUser, const QString& strFolder);
    // The name for the user running this program and the current folder.
    static QString CurrentName();

    // Hands the files to the program listening under strName; true when it took them
    // (then this start has nothing more to do). False at once when nobody listens.
    static bool HandOver(const QString& strName, const QStringList& files, int nTimeoutMs = 5000);

    // Starts listening; false when another program listens already or the socket cannot
    // be made (this program then works on its own). A name left over by a program that
    // ended without cleaning up is taken over.
    bool Listen();
    bool IsListening() const;
    // Whether this build can hand files over at all.
    static bool IsAvailable();

    // The files a message names, or none when it is no sound list of absolute names.
    static std::optional<QStringList> DecodeMessage(const QByteArray& message);
    static QByteArray EncodeMessage(const QStringList& files);

signals:
    // Files another start handed over, in the order named.
    void filesReceived(const QStringList& files);

private:
    std::unique_ptr<CLocalMessageServer> m_pServer;
};
