// One program per user and working folder: a second start naming a statement hands it to
// the running program (a real second process of the built program), which opens it or
// brings its window forward; a .mkr dropped on the main window opens.

#include "ShellTestSupport.h"

#include "app/InstanceChannel.h"
#include "framework/ipc/LocalMessageServer.h"

#include <QDragEnterEvent>
#include <QMimeData>
#include <QUrl>
#include <QProcess>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

#include <future>

#if defined(Q_OS_WIN)
#include <windows.h>

#include <aclapi.h>
#elif defined(MEKARO_HAVE_LOCAL_SOCKETS)
#include <QLocalSocket>
#endif

using namespace Qt::StringLiterals;

// Tests the hand-over between program starts at two depths: with the built executable against the
// fixture's running application, and with a bare CInstanceChannel fed raw bytes through
// CLocalMessageServer::Send. The receiver lives on the test's own thread and serves while the
// event loop turns. Senders therefore run in another process or on a std::async thread, and the
// tests poll with qWait or the QTRY macros. Tests that open a bare channel name it after a fresh
// temporary folder, which keeps them apart from a running program. Dropping a file needs no
// channel: the events go straight to the main window.
class TestOneProgram : public QObject
{
    Q_OBJECT

private slots:
    void secondStartHandsItsStatementOver();
    void channelNamesDifferByUserAndFolder();
    void unsoundMessagesAreDropped_data();
    void unsoundMessagesAreDropped();
    void silentClientKeepsNobodyOut();
    void onlyThisAccountMayConnect();
    void droppedStatementOpens_data();
    void droppedStatementOpens();
};

namespace {

// Starts the built program as a second start would, in the fixture's folder, and waits
// (with the event loop running, so this program can answer) until it ends.
int StartSecond(ShellFixture& fixture, const QStringList& arguments)
{
    QProcess second;
    // The first call passes a bare "leden.mkr", which has to resolve in the fixture's folder, and
    // the folder is also part of what decides the channel's name.
    second.setWorkingDirectory(fixture.m_dir.path());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    second.setProcessEnvironment(environment);
    second.start(QStringLiteral(MEKARO_EXECUTABLE), QStringList{u"--no-splash"_s} + arguments);
    if (!second.waitForStarted())
        return -1;
    QElapsedTimer waited;
    waited.start();
    // waitForFinished() here would stop this thread's event loop, and the second process would
    // wait for an answer that could not come.
    while (second.state() != QProcess::NotRunning && waited.elapsed() < 20000)
        QTest::qWait(20);
    // After 20 seconds the process is ended and waited for, so that no QProcess is destroyed while
    // its program still runs. The result -2 keeps this apart from a failed start (-1) and a crash
    // (-3).
    if (second.state() != QProcess::NotRunning) {
        second.kill();
        second.waitForFinished();
        return -2;
    }
    // exitCode() means nothing after a crash, so the exit status is looked at first.
    return second.exitStatus() == QProcess::NormalExit ? second.exitCode() : -3;
}

} // namespace

void TestOneProgram::secondStartHandsItsStatementOver()
{
    if (!CInstanceChannel::IsAvailable())
        QSKIP("built without a local channel: every start is a program of its own");
    ShellFixture fixture;
    QVERIFY(fixture.Start());
    // Listening has to begin before the second start; otherwise that start finds nobody and goes
    // on as a program of its own.
    QVERIFY(fixture.App().ListenForOtherStarts(CInstanceChannel::CurrentName()));
    const QString strFile = fixture.WriteStatementFile(u"leden.mkr"_s);
    const size_t nBefore = fixture.App().GetOpenDocuments().size();

    QCOMPARE(StartSecond(fixture, {u"leden.mkr"_s}), 0);
    QTRY_COMPARE(fixture.App().GetOpenDocuments().size(), nBefore + 1);
    QCOMPARE(QFileInfo(fixture.ActiveDoc()->GetPathName()).fileName(), u"leden.mkr"_s);

    // The same statement again: its window comes forward, no lock question, no copy.
    for (CMDIChildWnd* pFrame : fixture.Main()->GetChildFrames()) {
        // An empty path marks a statement never saved. Bringing its window forward puts leden.mkr
        // behind, without which the later check for leden.mkr being active would pass even if the
        // second hand-over did nothing.
        if (pFrame->GetActiveDocument()->GetPathName().isEmpty())
            pFrame->ActivateFrame(-1);
    }
    QTRY_VERIFY(fixture.ActiveDoc()->GetPathName().isEmpty());
    const size_t nOpen = fixture.App().GetOpenDocuments().size();
    // This time the name is absolute where the first start gave a relative one; both must lead to
    // the one open document.
    QCOMPARE(StartSecond(fixture, {strFile}), 0);
    QTRY_COMPARE(QFileInfo(fixture.ActiveDoc()->GetPathName()).fileName(), u"leden.mkr"_s);
    QCOMPARE(fixture.App().GetOpenDocuments().size(), nOpen);
    QVERIFY(fixture.m_messages.m_shown.isEmpty());
}

void TestOneProgram::channelNamesDifferByUserAndFolder()
{
    const QString strName = CInstanceChannel::NameFor(u"jana"_s, u"/home/jana/Mekaro"_s);
    // A closing slash does not make another folder. Below, "Mekaro2" merely begins with the same
    // text and must get a name of its own.
    QCOMPARE(CInstanceChannel::NameFor(u"jana"_s, u"/home/jana/Mekaro/"_s), strName);
    QVERIFY(CInstanceChannel::NameFor(u"petr"_s, u"/home/jana/Mekaro"_s) != strName);
    QVERIFY(CInstanceChannel::NameFor(u"jana"_s, u"/home/jana/Mekaro2"_s) != strName);
    // Nobody listens under a fresh name: the start works on its own, at once.
    QVERIFY(!CInstanceChannel::HandOver(CInstanceChannel::NameFor(u"nikdo"_s, QDir::tempPath()), {u"/x.mkr"_s}, 1000));
}

void TestOneProgram::unsoundMessagesAreDropped_data()
{
    QTest::addColumn<QByteArray>("message");
    // Absolute, so that a row built from it is refused for its own defect and not for a relative
    // name.
    const QString strAbsolute = QDir::temp().absoluteFilePath(u"leden.mkr"_s);
    QStringList tooMany;
    // The bound itself is included, which gives kMaxFiles + 1 names, one too many.
    for (int i = 0; i <= CInstanceChannel::kMaxFiles; ++i)
        tooMany << QDir::temp().absoluteFilePath(u"%1.mkr"_s.arg(i));
    QTest::newRow("longer than the bound") << QByteArray(CInstanceChannel::kMaxMessageBytes + 1, '\0');
    // A count far beyond the bound, with no names after it.
    QTest::newRow("a list of every name") << QByteArray("\xff\xff\xff\xff", 4);
    QTest::newRow("more files than a start names") << CInstanceChannel::EncodeMessage(tooMany);
    QTest::newRow("relative name") << CInstanceChannel::EncodeMessage({u"leden.mkr"_s});
    QTest::newRow("empty name") << CInstanceChannel::EncodeMessage({QString()});
    QTest::newRow("name cut short") << CInstanceChannel::EncodeMessage({strAbsolute}).chopped(2);
    // The list before the extra byte is sound, so the message has to be refused as a whole and not
    // read up to where the list ends.
    QTest::newRow("bytes after the list") << CInstanceChannel::EncodeMessage({strAbsolute}) + "x";
}

void TestOneProgram::unsoundMessagesAreDropped()
{
    if (!CInstanceChannel::IsAvailable())
        QSKIP("built without a local channel");
    QFETCH(QByteArray, message);
    QTemporaryDir folder;
    const QString strName = CInstanceChannel::NameFor(u"test"_s, folder.path());
    CInstanceChannel channel(strName);
    QVERIFY(channel.Listen());
    // The spy watches both sends below: a size of 1 after the second one also shows that the
    // refused message emitted nothing.
    QSignalSpy received(&channel, &CInstanceChannel::filesReceived);
    // The sender runs on a thread of its own while this one serves.
    auto send = [&strName](const QByteArray& bytes) {
        // The launch policy forces a real thread. A deferred task would run inside get() on this
        // thread, and wait_for() would never report it ready. Name and bytes are captured by
        // value, so the thread holds its own copies.
        return std::async(std::launch::async, [strName, bytes] { return CLocalMessageServer::Send(strName, bytes, 5000); });
    };
    std::future<std::optional<char>> refused = send(message);
    // A wait of zero seconds only asks for the state, and the macro runs the event loop between
    // the questions. Calling get() at once would block the thread that has to serve the message.
    QTRY_VERIFY_WITH_TIMEOUT(refused.wait_for(std::chrono::seconds(0)) == std::future_status::ready, 15000);
    QVERIFY(!refused.get().has_value());
    // The channel still takes a sound message, and only that one is told.
    const QString strFile = QDir(folder.path()).absoluteFilePath(u"leden.mkr"_s);
    std::future<std::optional<char>> taken = send(CInstanceChannel::EncodeMessage({strFile}));
    QTRY_COMPARE_WITH_TIMEOUT(received.size(), 1, 15000);
    QCOMPARE(received.first().first().toStringList(), QStringList{strFile});
    QVERIFY(taken.get().has_value());
}

// A client that connects and sends nothing (a start that hangs) keeps no later start from
// handing over: it is dropped before the later one has waited its time out.
void TestOneProgram::silentClientKeepsNobodyOut()
{
    if (!CInstanceChannel::IsAvailable())
        QSKIP("built without a local channel");
    QTemporaryDir folder;
    const QString strName = CInstanceChannel::NameFor(u"test"_s, folder.path());
    CInstanceChannel channel(strName);
    QVERIFY(channel.Listen());
    QSignalSpy received(&channel, &CInstanceChannel::filesReceived);
#if defined(Q_OS_WIN)
    const HANDLE hSilent = CreateFileW((u"\\\\.\\pipe\\"_s + strName).toStdWString().c_str(),
                                       GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    QVERIFY(hSilent != INVALID_HANDLE_VALUE);
    // The handle stays open until the test returns, so the silent client does not leave by itself
    // while the later sender waits.
    const auto closeSilent = qScopeGuard([hSilent] { CloseHandle(hSilent); });
#elif defined(MEKARO_HAVE_LOCAL_SOCKETS)
    QLocalSocket silent;
    silent.connectToServer(strName);
    QVERIFY(silent.waitForConnected(5000));
#endif
    const QString strFile = QDir(folder.path()).absoluteFilePath(u"leden.mkr"_s);
    const QByteArray message = CInstanceChannel::EncodeMessage({strFile});
    std::future<std::optional<char>> taken = std::async(std::launch::async, [strName, message] {
        return CLocalMessageServer::Send(strName, message, 5000);
    });
    QTRY_COMPARE_WITH_TIMEOUT(received.size(), 1, 15000);
    QCOMPARE(received.first().first().toStringList(), QStringList{strFile});
    // Receiving the names is not enough: the sender must also have had its answer, or a real
    // second start would take the hand-over as failed.
    QVERIFY(taken.get().has_value());
}

// The channel lets this account in and nobody else: on Windows the pipe's access list has
// one entry, this account's; on POSIX the socket is the owner's only.
void TestOneProgram::onlyThisAccountMayConnect()
{
    if (!CInstanceChannel::IsAvailable())
        QSKIP("built without a local channel");
    QTemporaryDir folder;
    const QString strName = CInstanceChannel::NameFor(u"test"_s, folder.path());
    CInstanceChannel channel(strName);
    QVERIFY(channel.Listen());
#if defined(Q_OS_WIN)
    // READ_CONTROL is the right that lets GetSecurityInfo read the access list through this
    // handle.
    const HANDLE hClient = CreateFileW((u"\\\\.\\pipe\\"_s + strName).toStdWString().c_str(),
                                       READ_CONTROL | GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    QVERIFY(hClient != INVALID_HANDLE_VALUE);
    const auto closeClient = qScopeGuard([hClient] { CloseHandle(hClient); });
    PACL pDacl = nullptr;
    PSECURITY_DESCRIPTOR pDescriptor = nullptr;
    QCOMPARE(GetSecurityInfo(hClient, SE_KERNEL_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr, &pDacl, nullptr,
                             &pDescriptor),
             DWORD(ERROR_SUCCESS));
    // pDacl points into the descriptor's memory, so the descriptor alone is freed, and not before
    // the last look at the entry.
    const auto freeDescriptor = qScopeGuard([pDescriptor] { LocalFree(pDescriptor); });
    // A null list on Windows means access for everyone, the opposite of an empty one.
    QVERIFY(pDacl != nullptr);
    QCOMPARE(int(pDacl->AceCount), 1);
    void* pAce = nullptr;
    QVERIFY(GetAce(pDacl, 0, &pAce));
    // The type is checked before the cast to ACCESS_ALLOWED_ACE below; a single denying entry
    // would also give a count of 1.
    QCOMPARE(int(static_cast<ACE_HEADER*>(pAce)->AceType), int(ACCESS_ALLOWED_ACE_TYPE));
    HANDLE hToken = nullptr;
    QVERIFY(OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &hToken));
    const auto closeToken = qScopeGuard([hToken] { CloseHandle(hToken); });
    // Holds the TOKEN_USER and, behind it, the SID it points to; a SID takes at most 68 bytes.
    char user[256];
    DWORD nBytes = 0;
    QVERIFY(GetTokenInformation(hToken, TokenUser, user, sizeof user, &nBytes));
    // SidStart is the first part of the SID stored inside the entry, so its address serves as the
    // SID's.
    QVERIFY(EqualSid(&static_cast<ACCESS_ALLOWED_ACE*>(pAce)->SidStart, reinterpret_cast<TOKEN_USER*>(user)->User.Sid));
#else
    const QFileInfo socket(QDir::temp().filePath(strName));
    // A missing file reports no permissions at all and would pass the next check.
    QVERIFY2(socket.exists(), qPrintable(socket.filePath()));
    QCOMPARE(socket.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
             QFile::Permissions());
#endif
}

void TestOneProgram::droppedStatementOpens_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("opens");
    QTest::newRow("statement") << u"unor.mkr"_s << true;
    QTest::newRow("statement, capitals") << u"BREZEN.MKR"_s << true;
    QTest::newRow("other file") << u"cenik.csv"_s << false;
}

void TestOneProgram::droppedStatementOpens()
{
    QFETCH(QString, name);
    QFETCH(bool, opens);
    ShellFixture fixture;
    QVERIFY(fixture.Start());
    // Each row's file is written by the same helper, so the outcome hangs on the name.
    const QString strFile = fixture.WriteStatementFile(name);
    const size_t nBefore = fixture.App().GetOpenDocuments().size();
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(strFile)});
    CMainFrame* pMain = fixture.Main();
    const QPoint at = pMain->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(pMain, &enter);
    QCOMPARE(enter.isAccepted(), opens);
    // Sent even after a refused enter, which a desktop would not do: the drop handler has to turn
    // the other file away by itself.
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(pMain, &drop);
    // sendEvent() returns after the handler has run, so the statement must be open by now and no
    // waiting is needed.
    QCOMPARE(fixture.App().GetOpenDocuments().size(), nBefore + (opens ? 1 : 0));
    if (opens)
        QCOMPARE(QFileInfo(fixture.ActiveDoc()->GetPathName()).fileName(), name);
}

QTEST_MAIN(TestOneProgram)
#include "tst_OneProgram.moc"
