// Folders that others can write to: what a user with write access to the code list folder
// or a statement's folder (or an unlucky crash) can leave where the program keeps its
// locks, markers, staged files and recovery copies. Every row makes the real thing happen
// (a real FIFO, a real link to /dev/zero, a real hard link, a process racing to put a link
// in place, a real full disk, SIGTERM) and runs in a child process with a short timeout,
// so a row that would hang fails instead.
//
// Linux only (left out of the Windows build): FIFOs, links to devices, mount namespaces and
// signals are made with the system's own calls.

#include "doc/CodeListLock.h"
#include "doc/CodeListUpdate.h"
#include "doc/InputLimits.h"
#include "doc/Mekaro1Doc.h"
#include "framework/storage/AutoSaver.h"
#include "framework/document/WaitIndicator.h"
#include "framework/storage/LockFile.h"
#include "framework/storage/PlatformFile.h"
#include "framework/storage/RecoveryStore.h"
#include "framework/storage/SourceFile.h"
#include "support/FileHelpers.h"
#include "support/RecordingMessageSink.h"
#include "support/StatementFixture.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

constexpr int kChildTimeoutMs = 10000;

void Say(const QByteArray& line)
{
    std::fputs((line + '\n').constData(), stdout);
    std::fflush(stdout);
}

// A code list of version A (codes 101…110, names "A101"…) or B (201…212), as in the crash
// tests: a mixed list cannot pass for either.
void FillVersion(CMekaro1Doc& doc, char cVersion)
{
    const int nFirst = cVersion == 'A' ? 101 : 201;
    for (int i = 0; i < (cVersion == 'A' ? 10 : 12); ++i)
        PutItem(doc, ItemCategory::Standard, nFirst + i, QByteArray(1, cVersion) + QByteArray::number(nFirst + i), 1.0f);
}

char VersionOf(const CMekaro1Doc& doc)
{
    const int nCount = doc.Count(ItemCategory::Standard);
    if (nCount == 0)
        return '?';
    const char cVersion = doc.Items(ItemCategory::Standard)[0].m_strName.front();
    if (nCount != (cVersion == 'A' ? 10 : 12))
        return '?';
    for (int i = 0; i < nCount; ++i) {
        const CCodeItem& item = doc.Items(ItemCategory::Standard)[i];
        if (item.m_strName != QByteArray(1, cVersion) + QByteArray::number(item.m_nCode))
            return '?';
    }
    return cVersion;
}

bool UpdateTo(const QString& strDir, char cVersion, CMessageSink& messages)
{
    CMekaro1Doc doc(messages, QDir(strDir));
    FillVersion(doc, cVersion);
    return CCodeListUpdate(doc, nullptr).Run();
}

// 'A' or 'B' for a whole version, '?' for a mixed list, '-' for a refusal.
char LoadVersion(const QString& strDir, CMessageSink& messages)
{
    CMekaro1Doc doc(messages, QDir(strDir));
    return doc.OnNewDocument() ? VersionOf(doc) : '-';
}

QByteArray Sha(const QString& strPath)
{
    return QCryptographicHash::hash(ReadFile(strPath), QCryptographicHash::Sha256).toHex();
}

// What a row puts in place of one of our files.
// StaleBeingTakenOver: a lock nobody is behind, which another program is taking over this
// moment (its fresh guard NAME.takeover beside it).
enum class Plant { Fifo, LinkToZero, Folder, EmptyOld, ForeignOld, ForeignFresh, OtherHost, Huge, StaleBeingTakenOver };

bool PlantAt(const QString& strPath, Plant plant)
{
    const QByteArray path = QFile::encodeName(strPath);
    const auto age = [&](const QByteArray& bytes, int nSeconds) {
        QFile file(strPath);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush()
               && file.setFileTime(QDateTime::currentDateTime().addSecs(-nSeconds), QFileDevice::FileModificationTime);
    };
    switch (plant) {
    case Plant::Fifo:
        return ::mkfifo(path.constData(), 0600) == 0;
    case Plant::LinkToZero:
        return QFile::link(u"/dev/zero"_s, strPath);
    case Plant::Folder:
        return QDir().mkdir(strPath);
    case Plant::EmptyOld:
        return age({}, 120);
    case Plant::ForeignOld:
        return age("not a lock of ours\n", 120);
    case Plant::ForeignFresh:
        return age("not a lock of ours\n", 0);
    case Plant::OtherHost:
        return age("4242\nmekaro\nrecepce-jinde\n\n", 0);
    case Plant::Huge:
        return age(QByteArray(1024 * 1024, 'x'), 0);
    case Plant::StaleBeingTakenOver: {
        QFile guard(strPath + u".takeover"_s);
        return age("not a lock of ours\n", 120) && guard.open(QIODevice::WriteOnly);
    }
    }
    return false;
}

// --- The child's side --------------------------------------------------------------------

int RunChild(const QStringList& args)
{
    RecordingMessageSink messages;
    const QString strMode = args.value(0);
    if (strMode == "load"_L1) { // DIR: the version seen, then the messages
        const char cVersion = LoadVersion(args.value(1), messages);
        Say(QByteArray(1, cVersion));
        Say(messages.Texts().join(u'|').replace(u'\n', u' ').toUtf8());
        return 0;
    }
    if (strMode == "lock"_L1) { // FILE: how its statement lock goes, and why
        CLockFile lock(CLockFile::LockPathForFile(args.value(1)));
        lock.GuardFile(args.value(1));
        const CLockFile::Result result = lock.TryLock();
        const bool bMayBeGone = result == CLockFile::Result::HeldByOther && lock.HolderMayBeGone();
        Say(QByteArray::number(int(result)) + ' ' + QByteArray(bMayBeGone ? "gone?" : "live"));
        Say(lock.Problem().toUtf8().replace('\n', ' '));
        if (result == CLockFile::Result::HeldByOther && lock.HolderMayBeGone())
            Say(QByteArray::number(int(lock.TakeOver())));
        return 0;
    }
    if (strMode == "claim"_L1) { // FOLDER: the copies offered and whether they are damaged
        CRecoveryStore store(args.value(1));
        if (!store.Open())
            return 5;
        const auto readable = [&](const QByteArray& bytes) {
            CMekaro1Doc probe(messages);
            QBuffer buffer;
            buffer.setData(bytes);
            buffer.open(QIODevice::ReadOnly);
            return probe.ReadFrom(buffer, nullptr);
        };
        QByteArray line;
        for (const CRecoveryCopy& copy : store.ClaimOrphans(readable))
            line += copy.bDamaged ? "damaged " : "whole ";
        Say(line.trimmed());
        return 0;
    }
    if (strMode == "relink"_L1) { // TARGET NAME…: puts links to TARGET in place, until killed
        const QString strTarget = args.value(1);
        Say("racing");
        for (;;) {
            for (const QString& strName : args.mid(2)) {
                ::unlink(QFile::encodeName(strName).constData());
                ::symlink(QFile::encodeName(strTarget).constData(), QFile::encodeName(strName).constData());
            }
        }
    }
    if (strMode == "swap"_L1) { // PATH MOVED TARGET: PATH moved to MOVED, a link to TARGET put in its place
        const QByteArray path = QFile::encodeName(args.value(1));
        if (::rename(path.constData(), QFile::encodeName(args.value(2)).constData()) != 0
            || ::symlink(QFile::encodeName(args.value(3)).constData(), path.constData()) != 0)
            return 6;
        Say("swapped");
        return 0;
    }
    if (strMode == "hold"_L1) { // FOLDER: a running program with its recovery lock, until a signal
        CRecoveryStore store(args.value(1));
        if (!store.Open())
            return 5;
        Say("holding");
        for (;;)
            QThread::sleep(1);
    }
    return 2;
}

// --- The test's side ---------------------------------------------------------------------

// Runs the child to its end within the timeout; its standard output's lines.
QList<QByteArray> RunToEnd(const QStringList& args)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), QStringList{u"--child"_s} + args);
    if (!child.waitForFinished(kChildTimeoutMs)) {
        child.kill();
        child.waitForFinished();
        QTest::qFail("the child hung", __FILE__, __LINE__);
        return {};
    }
    if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
        QTest::qFail(qPrintable(u"the child failed with %1"_s.arg(child.exitCode())), __FILE__, __LINE__);
        return {};
    }
    QList<QByteArray> lines = child.readAllStandardOutput().split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// Every file below strDir (links not followed) with its bytes' hash, by relative path.
QMap<QString, QByteArray> TreeOf(const QString& strDir)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(strDir, QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString strPath = it.next();
        files.insert(QDir(strDir).relativeFilePath(strPath), Sha(strPath));
    }
    return files;
}

// A folder of code list backups' shape: the three files and, to reach deeper, a subfolder.
void MakeBackupLike(const QString& strDir)
{
    QVERIFY(QDir().mkpath(strDir + u"/vnorena"_s));
    for (const QString& strName : {u"definice2.txt"_s, u"definice.xml"_s, u"titles.def"_s, u"vnorena/poznamka.txt"_s})
        QVERIFY(WriteFile(QDir(strDir).filePath(strName), strName.toUtf8()));
}

// A code list whose items all take their names from one long line of the titles file.
void WriteLongNamesCodeList(const QString& strDir, int nItemsPerTable, int nLineBytes)
{
    QByteArray xml = "<?xml version=\"1.0\"?>\n<Mekaro names=\"titles.def\">\n";
    int nCode = 100;
    for (const char* pszTable : {"STANDARD", "PROTETIK", "OTHERS"}) {
        xml += QByteArray("<") + pszTable + ">\n";
        for (int i = 0; i < nItemsPerTable; ++i)
            xml += "<item title=\"0\"><code>" + QByteArray::number(nCode++) + "</code><charge>1</charge></item>\n";
        xml += QByteArray("</") + pszTable + ">\n";
    }
    xml += "</Mekaro>\n";
    QVERIFY(WriteFile(QDir(strDir).filePath(u"definice.xml"_s), xml));
    QVERIFY(WriteFile(QDir(strDir).filePath(u"titles.def"_s), QByteArray(nLineBytes, 'n') + "\r\n"));
}

} // namespace

class TestHostileFolders : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void codeListLockAndMarkerAreReadAsInputs_data();
    void codeListLockAndMarkerAreReadAsInputs();
    void busyFolderShowsTheWait();
    void statementLockIsReadAsInput_data();
    void statementLockIsReadAsInput();
    void everyPathToAStatementMeetsOneLock_data();
    void everyPathToAStatementMeetsOneLock();
    void recoveryFilesAreReadAsInputs_data();
    void recoveryFilesAreReadAsInputs();
    void linksRacedIntoStagedNamesAreNeverWrittenThrough();
    void linkSwappedInMidRemovalIsRemovedNotFollowed_data();
    void linkSwappedInMidRemovalIsRemovedNotFollowed();
    void whatLoadsCanBeSavedAndWrittenBack_data();
    void whatLoadsCanBeSavedAndWrittenBack();
    void recoveryCopyOnAFullDiskIsRetriedUntilWritten();
    void lockOfAProgramEndedBySigtermGoesAtTheNextStart();

private:
    std::unique_ptr<QTemporaryDir> m_pDir;
    QString m_strNamespaceProblem;
};

// A mount namespace of this process, for the full disk (root only).
void TestHostileFolders::initTestCase()
{
    if (::geteuid() != 0)
        m_strNamespaceProblem = u"a full disk needs root for unshare -m and mount"_s;
    else if (::unshare(CLONE_NEWNS) != 0)
        m_strNamespaceProblem = u"unshare -m is not available: "_s + QString::fromLocal8Bit(std::strerror(errno));
    else if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        m_strNamespaceProblem = u"mount --make-rprivate failed: "_s + QString::fromLocal8Bit(std::strerror(errno));
}

void TestHostileFolders::init()
{
    m_pDir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_pDir->isValid());
}

void TestHostileFolders::codeListLockAndMarkerAreReadAsInputs_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<Plant>("plant");
    QTest::addColumn<QChar>("expected"); // the version loaded, '-' refused
    QTest::addColumn<QString>("message");

    const QString strLock = CCodeListLock::LockFileName();
    const QString strMarker = u".mekaro-codelist.commit"_s;
    QTest::newRow("lock is a FIFO") << strLock << Plant::Fifo << QChar(u'-') << u"(FIFO)"_s;
    QTest::newRow("lock links to /dev/zero") << strLock << Plant::LinkToZero << QChar(u'-') << u"symbolický odkaz"_s;
    QTest::newRow("lock is a folder") << strLock << Plant::Folder << QChar(u'-') << u"složka"_s;
    QTest::newRow("lock of 1 MB") << strLock << Plant::Huge << QChar(u'-') << u"větší než"_s;
    QTest::newRow("lock empty, old") << strLock << Plant::EmptyOld << QChar(u'A') << QString();
    QTest::newRow("lock not ours, old") << strLock << Plant::ForeignOld << QChar(u'A') << QString();
    QTest::newRow("lock not ours, fresh") << strLock << Plant::ForeignFresh << QChar(u'-')
                                          << u"právě používá jiný program"_s;
    // The folder is busy for longer than the wait: said so, and that nothing was lost.
    QTest::newRow("lock being taken over by another program") << strLock << Plant::StaleBeingTakenOver << QChar(u'-')
                                                             << u"jiná pracovní stanice, proto ji nelze zamknout. Nic se neztratilo"_s;
    QTest::newRow("marker is a FIFO") << strMarker << Plant::Fifo << QChar(u'A') << QString();
    QTest::newRow("marker links to /dev/zero") << strMarker << Plant::LinkToZero << QChar(u'A') << QString();
    QTest::newRow("marker of 1 MB") << strMarker << Plant::Huge << QChar(u'A') << QString();
    QTest::newRow("marker is a folder") << strMarker << Plant::Folder << QChar(u'-') << strMarker;
}

// A lock or marker that is no file of ours never hangs or exhausts the loader: it is
// refused naming the file, or (a marker not ours, a lock nobody can be behind) put aside.
void TestHostileFolders::codeListLockAndMarkerAreReadAsInputs()
{
    QFETCH(QString, name);
    QFETCH(Plant, plant);
    QFETCH(QChar, expected);
    QFETCH(QString, message);

    const QString strDir = m_pDir->path();
    RecordingMessageSink messages;
    QVERIFY(UpdateTo(strDir, 'A', messages));
    QVERIFY(PlantAt(QDir(strDir).filePath(name), plant));

    const QList<QByteArray> lines = RunToEnd({u"load"_s, strDir});
    QCOMPARE(lines.value(0), QByteArray(1, expected.toLatin1()));
    const QString strMessages = QString::fromUtf8(lines.value(1));
    if (message.isEmpty())
        QCOMPARE(strMessages, QString());
    else
        QVERIFY2(strMessages.contains(message), qPrintable(strMessages));
    if (expected == u'A') // what stood there is gone, and the next load is clean
        QCOMPARE(LoadVersion(strDir, messages), 'A');
}

namespace {

class CountingWait : public CWaitIndicator
{
public:
    void BeginWait() override { ++m_nBegun; }
    void EndWait() override { ++m_nEnded; }
    int m_nBegun = 0;
    int m_nEnded = 0;
};

} // namespace

// While the folder stays busy the program waits showing the held-file indicator (the
// window's busy cursor), once, and ends it before the message.
void TestHostileFolders::busyFolderShowsTheWait()
{
    const QString strDir = m_pDir->path();
    RecordingMessageSink messages;
    QVERIFY(UpdateTo(strDir, 'A', messages));
    QVERIFY(PlantAt(QDir(strDir).filePath(CCodeListLock::LockFileName()), Plant::StaleBeingTakenOver));
    CountingWait wait;
    CPlatformFile::SetHeldWaitIndicator(&wait);
    int nEndedAtMessage = -1;
    messages.m_whileShown = [&] { nEndedAtMessage = wait.m_nEnded; };
    messages.Clear();
    const char cVersion = LoadVersion(strDir, messages);
    CPlatformFile::SetHeldWaitIndicator(nullptr);
    QCOMPARE(cVersion, '-');
    QCOMPARE(wait.m_nBegun, 1);
    QCOMPARE(wait.m_nEnded, 1);
    QCOMPARE(nEndedAtMessage, 1);
    QCOMPARE(messages.m_shown.size(), 1);
}

void TestHostileFolders::statementLockIsReadAsInput_data()
{
    QTest::addColumn<Plant>("plant");
    QTest::addColumn<int>("result"); // CLockFile::Result
    QTest::addColumn<bool>("mayBeGone");

    QTest::newRow("FIFO") << Plant::Fifo << int(CLockFile::Result::Unusable) << false;
    QTest::newRow("link to /dev/zero") << Plant::LinkToZero << int(CLockFile::Result::Unusable) << false;
    QTest::newRow("folder") << Plant::Folder << int(CLockFile::Result::Unusable) << false;
    QTest::newRow("1 MB") << Plant::Huge << int(CLockFile::Result::Unusable) << false;
    QTest::newRow("empty, old") << Plant::EmptyOld << int(CLockFile::Result::Locked) << false;
    QTest::newRow("not ours, old") << Plant::ForeignOld << int(CLockFile::Result::Locked) << false;
    QTest::newRow("not ours, fresh") << Plant::ForeignFresh << int(CLockFile::Result::HeldByOther) << true;
    QTest::newRow("another computer's") << Plant::OtherHost << int(CLockFile::Result::HeldByOther) << true;
}

// A statement's lock that is no lock of ours is refused with the file named; one nobody
// can be behind is taken; one whose holder may be gone can be taken over on request.
void TestHostileFolders::statementLockIsReadAsInput()
{
    QFETCH(Plant, plant);
    QFETCH(int, result);
    QFETCH(bool, mayBeGone);

    const QString strPath = m_pDir->filePath(u"leden.mkr"_s);
    QVERIFY(WriteFile(strPath, "statement"));
    QVERIFY(PlantAt(CLockFile::LockPathForFile(strPath), plant));

    const QList<QByteArray> lines = RunToEnd({u"lock"_s, strPath});
    QCOMPARE(lines.value(0), QByteArray::number(result) + (mayBeGone ? " gone?" : " live"));
    if (result == int(CLockFile::Result::Unusable))
        QVERIFY2(lines.value(1).contains(".~lock.leden.mkr#"), lines.value(1).constData());
    if (mayBeGone)
        QCOMPARE(lines.value(2), QByteArray::number(int(CLockFile::Result::Locked)));
    QCOMPARE(ReadFile(strPath), QByteArray("statement"));
}

void TestHostileFolders::everyPathToAStatementMeetsOneLock_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("symbolic link") << u"symlink"_s;
    QTest::newRow("hard link") << u"hardlink"_s;
    QTest::newRow("relative path with ..") << u"dotdot"_s;
    QTest::newRow("links in two other folders") << u"two-folders"_s;
    QTest::newRow("hard link in another folder") << u"hardlink-elsewhere"_s;
}

// Whatever path a second program opens the statement by, it meets the first one's lock.
void TestHostileFolders::everyPathToAStatementMeetsOneLock()
{
    QFETCH(QString, kind);

    const QDir root(m_pDir->path());
    QVERIFY(root.mkpath(u"a/b"_s) && root.mkpath(u"c"_s));
    const QString strFile = root.filePath(u"a/leden.mkr"_s);
    QVERIFY(WriteFile(strFile, "statement"));
    QString strFirst = strFile;
    QString strSecond;
    const auto link = [](const QString& strTarget, const QString& strLink, bool bHard) {
        return (bHard ? ::link : ::symlink)(QFile::encodeName(strTarget).constData(),
                                            QFile::encodeName(strLink).constData())
               == 0;
    };
    if (kind == "symlink"_L1) {
        strSecond = root.filePath(u"a/odkaz.mkr"_s);
        QVERIFY(link(strFile, strSecond, false));
    } else if (kind == "hardlink"_L1) {
        strSecond = root.filePath(u"a/druhy.mkr"_s);
        QVERIFY(link(strFile, strSecond, true));
    } else if (kind == "dotdot"_L1) {
        QDir::setCurrent(root.filePath(u"a/b"_s));
        strSecond = u"../leden.mkr"_s;
    } else if (kind == "two-folders"_L1) {
        strFirst = root.filePath(u"c/prvni.mkr"_s);
        strSecond = root.filePath(u"a/b/druhy.mkr"_s);
        QVERIFY(link(strFile, strFirst, false) && link(strFile, strSecond, false));
    } else {
        strSecond = root.filePath(u"c/druhy.mkr"_s);
        QVERIFY(link(strFile, strSecond, true));
    }

    CLockFile first(CLockFile::LockPathForFile(strFirst));
    first.GuardFile(strFirst);
    QCOMPARE(first.TryLock(), CLockFile::Result::Locked);
    CLockFile second(CLockFile::LockPathForFile(strSecond));
    second.GuardFile(strSecond);
    QCOMPARE(second.TryLock(), CLockFile::Result::HeldByOther);
    QDir::setCurrent(QCoreApplication::applicationDirPath());

    // Once the first lets go, the second gets it, and no lock file stays behind.
    first.Unlock();
    QCOMPARE(second.TryLock(), CLockFile::Result::Locked);
    second.Unlock();
    QCOMPARE(root.entryList({u".~lock*"_s}, QDir::Files | QDir::Hidden), QStringList());
    QCOMPARE(QDir(root.filePath(u"a"_s)).entryList({u".~lock*"_s}, QDir::Files | QDir::Hidden), QStringList());
}

void TestHostileFolders::recoveryFilesAreReadAsInputs_data()
{
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<Plant>("plant");
    QTest::newRow("sidecar is a FIFO") << u".json"_s << Plant::Fifo;
    QTest::newRow("sidecar links to /dev/zero") << u".json"_s << Plant::LinkToZero;
    QTest::newRow("copy is a FIFO") << u".mkr"_s << Plant::Fifo;
    QTest::newRow("copy links to /dev/zero") << u".mkr"_s << Plant::LinkToZero;
}

// A copy whose files are not ours is listed as damaged: nothing hangs, nothing is read
// without bound.
void TestHostileFolders::recoveryFilesAreReadAsInputs()
{
    QFETCH(QString, suffix);
    QFETCH(Plant, plant);

    const QDir folder(m_pDir->filePath(u"recovery"_s));
    QVERIFY(QDir().mkpath(folder.path()));
    const QString strId = u"mekaro-1-0badf00d-1"_s;
    RecordingMessageSink messages;
    CMekaro1Doc doc(messages);
    FillVersion(doc, 'A');
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QVERIFY(doc.WriteTo(buffer, nullptr));
    for (const QString& strSuffix : {u".mkr"_s, u".json"_s}) {
        const QString strPath = folder.filePath(strId + strSuffix);
        if (strSuffix == suffix)
            QVERIFY(PlantAt(strPath, plant));
        else
            QVERIFY(WriteFile(strPath, strSuffix == ".mkr"_L1 ? bytes : QByteArray("{\"title\":\"leden\"}")));
    }
    QCOMPARE(RunToEnd({u"claim"_s, folder.path()}), QList<QByteArray>{"damaged"});
}

// A process that keeps putting links to a file outside the folder where the update stages
// its files and marker: the file outside is never written, and every update either
// succeeds or fails with a reason. (What the racer does inside the folder, removing our
// staged files or putting its links under our names, can spoil that folder's list; it is
// whole again with the next update once the racer stops.)
void TestHostileFolders::linksRacedIntoStagedNamesAreNeverWrittenThrough()
{
    const QString strDir = m_pDir->filePath(u"ciselnik"_s);
    QVERIFY(QDir().mkpath(strDir));
    const QString strOutside = m_pDir->filePath(u"bashrc"_s);
    QVERIFY(WriteFile(strOutside, "echo hello\n"));
    const QByteArray outsideBefore = Sha(strOutside);
    RecordingMessageSink messages;
    QVERIFY(UpdateTo(strDir, 'A', messages));

    QStringList names{QDir(strDir).filePath(u".mekaro-codelist.commit"_s)};
    for (const QString& strTarget : {u"definice2.txt"_s, u"titles.def"_s, u"definice.xml"_s})
        names.append(QDir(strDir).filePath(CFolderCommit::StagedName(strTarget)));
    QProcess racer;
    racer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    racer.start(QCoreApplication::applicationFilePath(), QStringList{u"--child"_s, u"relink"_s, strOutside} + names);
    QVERIFY(racer.waitForReadyRead(kChildTimeoutMs));

    int nSucceeded = 0;
    for (int i = 0; i < 20; ++i) {
        messages.Clear();
        const bool bUpdated = UpdateTo(strDir, "AB"[i % 2], messages);
        nSucceeded += bUpdated ? 1 : 0;
        if (!bUpdated) // the reason is given with the file
            QVERIFY2(messages.Texts().value(0).contains(u'\n'), qPrintable(messages.Texts().join(u'|')));
        QCOMPARE(Sha(strOutside), outsideBefore);
        messages.Clear();
        LoadVersion(strDir, messages);
        QCOMPARE(Sha(strOutside), outsideBefore);
    }
    racer.kill();
    QVERIFY(racer.waitForFinished(kChildTimeoutMs));
    qInfo("20 updates against a racing process: %d written, the rest refused with a reason", nSucceeded);

    // The links left go with the next load or update; the file they pointed at stays.
    messages.Clear();
    QVERIFY(UpdateTo(strDir, 'B', messages));
    QCOMPARE(LoadVersion(strDir, messages), 'B');
    QCOMPARE(Sha(strOutside), outsideBefore);
    QCOMPARE(QDir(strDir).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name),
             (QStringList{u"definice.xml"_s, u"definice2.txt"_s, u"titles.def"_s}));
}

void TestHostileFolders::linkSwappedInMidRemovalIsRemovedNotFollowed_data()
{
    QTest::addColumn<QString>("removal"); // what removes: a load, an update's pruning, an update given up
    QTest::addColumn<int>("depth");       // the level at which the link is swapped in (0: the folder removed)
    QTest::addColumn<bool>("backupFolder"); // the backup folder itself swapped, not the folder removed

    QTest::newRow("load: staged backup swapped") << u"load"_s << 0 << false;
    QTest::newRow("load: a folder inside the staged backup swapped") << u"load"_s << 1 << false;
    QTest::newRow("load: the backup folder swapped") << u"load"_s << 0 << true;
    QTest::newRow("pruning: old backup swapped") << u"prune"_s << 0 << false;
    QTest::newRow("pruning: a folder inside the old backup swapped") << u"prune"_s << 1 << false;
    QTest::newRow("pruning: the backup folder swapped") << u"prune"_s << 0 << true;
    QTest::newRow("update given up: its staged backup swapped") << u"abandon"_s << 0 << false;
}

// While a folder under "zalohy" is being removed (a staged backup a killed update left, at
// a load; the oldest backup, pruned after an update; the backup of an update that fails),
// another process moves that folder (or one inside it, or "zalohy" itself) away and puts a
// link to an outside folder in its place. Nothing outside is touched: the removal goes on
// in the folder it holds, and the link is removed as a link.
void TestHostileFolders::linkSwappedInMidRemovalIsRemovedNotFollowed()
{
    QFETCH(QString, removal);
    QFETCH(int, depth);
    QFETCH(bool, backupFolder);

    const QDir root(m_pDir->path());
    const QString strDir = root.filePath(u"ciselnik"_s);
    const QDir backups(strDir + u"/zalohy"_s);
    const QString strOutside = root.filePath(u"venku"_s);
    QVERIFY(QDir().mkpath(backups.path()));
    RecordingMessageSink messages;
    QVERIFY(UpdateTo(strDir, 'A', messages));

    const QDateTime now(QDate(2026, 12, 14), QTime(12, 0, 0));
    QString strRemoved; // the folder under zalohy whose removal meets the swap
    if (removal == "load"_L1) {
        strRemoved = u".2026-12-13_120000.mekaro-new"_s;
        MakeBackupLike(backups.filePath(strRemoved));
    } else if (removal == "prune"_L1) {
        for (int i = 1; i <= CCodeListBackups::kKept; ++i)
            MakeBackupLike(backups.filePath(u"2025-01-%1_120000"_s.arg(i, 2, 10, QChar(u'0'))));
        strRemoved = u"2025-01-01_120000"_s;
    } else {
        // A FIFO as titles file: its backup is staged, then staging the new file fails.
        QVERIFY(QFile::remove(QDir(strDir).filePath(u"titles.def"_s)));
        QVERIFY(PlantAt(QDir(strDir).filePath(u"titles.def"_s), Plant::Fifo));
        strRemoved = u".2026-12-14_120000.mekaro-new"_s;
    }
    // Six files outside, one in a subfolder; with "zalohy" swapped that subfolder bears the
    // name of the folder removed, so a removal by path would reach it.
    const QString strOutsideSub = backupFolder ? strRemoved : u"podslozka"_s;
    QVERIFY(QDir().mkpath(QDir(strOutside).filePath(strOutsideSub)));
    for (int i = 1; i <= 6; ++i)
        QVERIFY(WriteFile(QDir(strOutside).filePath(i == 6 ? strOutsideSub + u"/soubor6"_s : u"soubor%1"_s.arg(i)),
                          "data"));
    const QMap<QString, QByteArray> outsideBefore = TreeOf(strOutside);
    QCOMPARE(outsideBefore.size(), 6);
    QString strSwapped = backups.filePath(strRemoved);
    if (backupFolder)
        strSwapped = backups.path();
    else if (depth == 1)
        strSwapped += u"/vnorena"_s;
    const QString strMoved = root.filePath(u"presunuto"_s);

    int nSwaps = 0;
    const CFolderCommit::StepHook swap = [&](CFolderCommit::Step step, int nDepth) {
        if (step != CFolderCommit::Step::Removing || nDepth != depth || nSwaps++ > 0)
            return;
        QCOMPARE(RunToEnd({u"swap"_s, strSwapped, strMoved, strOutside}), QList<QByteArray>{"swapped"});
    };
    bool bDone = false;
    if (removal == "load"_L1) {
        CCodeListLock lock(QDir(strDir), messages, nullptr);
        lock.SetStepHook(swap);
        bDone = lock.Acquire();
    } else {
        CMekaro1Doc doc(messages, QDir(strDir));
        FillVersion(doc, 'B');
        CCodeListUpdate update(doc, nullptr);
        update.SetNow(now);
        update.SetStepHook(swap);
        bDone = update.Run();
    }
    QCOMPARE(nSwaps, 1);
    QCOMPARE(bDone, removal != "abandon"_L1);
    QCOMPARE(TreeOf(strOutside), outsideBefore);

    // The folder held was emptied where it went; the link in its place is gone, not followed.
    if (!backupFolder) {
        QCOMPARE(TreeOf(strMoved), (QMap<QString, QByteArray>()));
        QVERIFY(!QFileInfo(strSwapped).isSymLink());
        QVERIFY(!QFileInfo::exists(backups.filePath(strRemoved)));
    }
    messages.Clear();
    if (removal != "abandon"_L1)
        QCOMPARE(LoadVersion(strDir, messages), removal == "load"_L1 ? 'A' : 'B');
    QCOMPARE(TreeOf(strOutside), outsideBefore);
}

void TestHostileFolders::whatLoadsCanBeSavedAndWrittenBack_data()
{
    QTest::addColumn<int>("itemsPerTable");
    QTest::addColumn<int>("lineBytes");
    QTest::addColumn<bool>("loads");
    // 79 KB of input that would make an 18 MB statement and titles file.
    QTest::newRow("300 names of 60,000 bytes") << 100 << 60000 << false;
    QTest::newRow("30 names of 60,000 bytes") << 10 << 60000 << true;
    QTest::newRow("300 names of 27,000 bytes, just under the bound") << 100 << 27000 << true;
}

// A code list whose names together pass what a statement and a titles file may hold is
// refused at loading, naming the bound; one that loads is saved, opened again, written
// back as a code list and loaded again.
void TestHostileFolders::whatLoadsCanBeSavedAndWrittenBack()
{
    QFETCH(int, itemsPerTable);
    QFETCH(int, lineBytes);
    QFETCH(bool, loads);

    const QString strDir = m_pDir->path();
    WriteLongNamesCodeList(strDir, itemsPerTable, lineBytes);
    RecordingMessageSink messages;
    CMekaro1Doc doc(messages, QDir(strDir));
    QCOMPARE(doc.OnNewDocument(), loads);
    if (!loads) {
        QCOMPARE(messages.Texts().size(), 1);
        QVERIFY2(messages.Texts().first().contains(
                     CSourceFile::SizeText(InputLimits::kNamesTotalBytes)),
                 qPrintable(messages.Texts().first()));
        return;
    }
    const QString strStatement = m_pDir->filePath(u"dlouhe.mkr"_s);
    QVERIFY(doc.OnSaveDocument(strStatement));
    CMekaro1Doc reopened(messages, QDir(strDir));
    QVERIFY(reopened.OnOpenDocument(strStatement));
    QVERIFY(reopened.WriteDefinitions());
    CMekaro1Doc reloaded(messages, QDir(strDir));
    QVERIFY(reloaded.OnNewDocument());
    QCOMPARE(reloaded.Tables().NameBytes(), doc.Tables().NameBytes());
    QCOMPARE(messages.Texts(), QStringList());
}

// The recovery folder on a full disk (a 64 KiB tmpfs, filled): the copy fails with the
// system's reason and is tried again by itself, with no further change, once there is room.
void TestHostileFolders::recoveryCopyOnAFullDiskIsRetriedUntilWritten()
{
    if (!m_strNamespaceProblem.isEmpty())
        QSKIP(qPrintable(m_strNamespaceProblem));
    const QString strFolder = m_pDir->filePath(u"recovery"_s);
    QVERIFY(QDir().mkpath(strFolder));
    QVERIFY(::mount("tmpfs", QFile::encodeName(strFolder).constData(), "tmpfs", 0, "size=64k") == 0);
    const auto unmount = qScopeGuard([&] { ::umount2(QFile::encodeName(strFolder).constData(), MNT_DETACH); });
    {
        CRecoveryStore store(strFolder);
        QVERIFY(store.Open());
        const QString strFiller = QDir(strFolder).filePath(u"filler"_s);
        QFile filler(strFiller);
        QVERIFY(filler.open(QIODevice::WriteOnly));
        while (filler.write(QByteArray(4096, 'x')) == 4096 && filler.flush()) {
        }
        filler.close();

        RecordingMessageSink messages;
        CMekaro1Doc doc(messages);
        for (int i = 0; i < 90; ++i) // some 9 KB of statement
            PutItem(doc, ItemCategory::Standard, 100 + i, QByteArray(80, 'n'));
        CAutoSaver saver(doc, store, strFolder);
        saver.SetIntervals(10, 50, 100);
        QSignalSpy failed(&saver, &CAutoSaver::copyFailed);
        QSignalSpy written(&saver, &CAutoSaver::copyWritten);
        doc.FillOne(100);
        QTRY_VERIFY(failed.size() >= 1);
        QVERIFY2(failed.first().first().toString().contains(QString::fromLocal8Bit(std::strerror(ENOSPC))),
                 qPrintable(failed.first().first().toString()));
        QCOMPARE(written.size(), 0);
        QVERIFY(QDir(strFolder).entryList({u"*.mkr*"_s}, QDir::Files | QDir::Hidden).isEmpty());

        QVERIFY(QFile::remove(strFiller));
        QTRY_COMPARE(written.size(), 1); // no change since: the retry timer did it
        QVERIFY(saver.Failure().isEmpty());
        QCOMPARE(QDir(strFolder).entryList({u"*.mkr"_s}, QDir::Files).size(), 1);
    }
}

// A program ended by SIGTERM leaves its lock in the recovery folder; the next program
// removes the lock of a process that is gone.
void TestHostileFolders::lockOfAProgramEndedBySigtermGoesAtTheNextStart()
{
    const QString strFolder = m_pDir->filePath(u"recovery"_s);
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {u"--child"_s, u"hold"_s, strFolder});
    QVERIFY(child.waitForReadyRead(kChildTimeoutMs));
    const QStringList locks = QDir(strFolder).entryList({u"*.lock"_s}, QDir::Files);
    QCOMPARE(locks.size(), 1);
    child.terminate(); // SIGTERM
    QVERIFY(child.waitForFinished(kChildTimeoutMs));
    QCOMPARE(QDir(strFolder).entryList({u"*.lock"_s}, QDir::Files), locks);

    RecordingMessageSink messages;
    CRecoveryStore store(strFolder);
    QVERIFY(store.Open());
    QVERIFY(store.ClaimOrphans([](const QByteArray&) { return true; }).empty());
    QVERIFY(!QDir(strFolder).entryList({u"*.lock"_s}, QDir::Files).contains(locks.first()));
}

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    if (argc > 1 && qstrcmp(argv[1], "--child") == 0)
        return RunChild(app.arguments().mid(2));
    TestHostileFolders test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_hostilefolders.moc"
