// Crash safety of the files the program writes, proved by killing real processes: the
// test re-executes itself with "--child MODE …" to run a code list update, a loop of
// updates or loads, a loop of statement saves or of recovery copies in a child process,
// and kills it (SIGKILL) at a chosen step or at a random moment. Afterwards the folder
// must hold one whole old or new state, never a mixed one.

#include "doc/CodeListLock.h"
#include "doc/CodeListUpdate.h"
#include "doc/Mekaro1Doc.h"
#include "framework/storage/AutoSaver.h"
#include "framework/storage/LockFile.h"
#include "framework/storage/RecoveryStore.h"
#include "framework/document/WaitIndicator.h"
#include "support/RecordingMessageSink.h"
#include "support/StatementFixture.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <QThread>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <vector>
#include <memory>
#include <atomic>
#include <thread>
#include <latch>

using namespace Qt::StringLiterals;

namespace {

const QStringList kCodeListFiles{u"definice2.txt"_s, u"definice.xml"_s, u"titles.def"_s};

// Two versions of a code list that cannot be confused: version A has codes 101 to 110
// named "A101"…, version B codes 201 to 212 named "B201"…. Definitions of one version
// with the titles of the other give names that do not match their codes.
void FillVersion(CMekaro1Doc& doc, char cVersion)
{
    const int nFirst = cVersion == 'A' ? 101 : 201;
    const int nCount = cVersion == 'A' ? 10 : 12;
    for (int i = 0; i < nCount; ++i) {
        const int nCode = nFirst + i;
        PutItem(doc, ItemCategory::Standard, nCode, QByteArray(1, cVersion) + QByteArray::number(nCode), 10.0f + i);
    }
    PutItem(doc, ItemCategory::Others, nFirst + 50, QByteArray(1, cVersion) + QByteArray::number(nFirst + 50), 1.5f);
}

// 'A' or 'B' when the loaded tables are one whole version, else '?'.
char VersionOfTables(const CMekaro1Doc& doc)
{
    const int nStandard = doc.Count(ItemCategory::Standard);
    if (nStandard == 0)
        return '?';
    const char cVersion = doc.Items(ItemCategory::Standard)[0].m_strName.front();
    if (nStandard != (cVersion == 'A' ? 10 : 12) || doc.Count(ItemCategory::Others) != 1)
        return '?';
    for (ItemCategory category : {ItemCategory::Standard, ItemCategory::Others}) {
        for (int i = 0; i < doc.Count(category); ++i) {
            const CCodeItem& item = doc.Items(category)[i];
            if (item.m_strName != QByteArray(1, cVersion) + QByteArray::number(item.m_nCode))
                return '?';
        }
    }
    return cVersion;
}

bool UpdateTo(const QString& strDir, char cVersion, CMessageSink& messages,
              CFolderCommit::StepHook hook = {})
{
    CMekaro1Doc doc(messages, QDir(strDir));
    FillVersion(doc, cVersion);
    CCodeListUpdate update(doc, nullptr);
    update.SetStepHook(std::move(hook));
    return update.Run();
}

// 'A' or 'B' from a new statement built from the folder's code list; '?' for a mixed
// list, '-' when the load was refused.
char LoadVersion(const QString& strDir, CMessageSink& messages)
{
    CMekaro1Doc doc(messages, QDir(strDir));
    if (!doc.OnNewDocument())
        return '-';
    return VersionOfTables(doc);
}

QMap<QString, QByteArray> ReadCodeList(const QString& strDir)
{
    QMap<QString, QByteArray> files;
    for (const QString& strName : kCodeListFiles) {
        QFile file(QDir(strDir).filePath(strName));
        files.insert(strName, file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>"));
    }
    return files;
}

QStringList Sorted(QStringList names)
{
    names.sort();
    return names;
}

QStringList FolderEntries(const QString& strDir)
{
    return QDir(strDir).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

QByteArray StatementBytes(const CMekaro1Doc& doc)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    const_cast<CMekaro1Doc&>(doc).WriteTo(buffer, nullptr);
    return bytes;
}

// --- The child's side --------------------------------------------------------------------

CFolderCommit::Step StepNamed(const QString& strName)
{
    static const QMap<QString, CFolderCommit::Step> steps{
        {u"writing"_s, CFolderCommit::Step::Writing},   {u"staged"_s, CFolderCommit::Step::Staged},
        {u"marker"_s, CFolderCommit::Step::MarkerWritten}, {u"replaced"_s, CFolderCommit::Step::Replaced},
        {u"done"_s, CFolderCommit::Step::Done},         {u"backup"_s, CFolderCommit::Step::BackupStaged}};
    return steps.value(strName);
}

void Say(const QByteArray& line)
{
    std::fputs((line + '\n').constData(), stdout);
    std::fflush(stdout);
}

int RunChild(const QStringList& args)
{
    CStderrMessageSink messages;
    const QString strMode = args.value(0);
    if (strMode == "update-kill"_L1) { // DIR VERSION STEP INDEX: killed there
        const CFolderCommit::Step stopAt = StepNamed(args.value(3));
        const int nIndex = args.value(4).toInt();
        UpdateTo(args.value(1), args.value(2).front().toLatin1(), messages,
                 [=](CFolderCommit::Step step, int n) {
                     if (step == stopAt && n == nIndex)
                         std::raise(SIGKILL);
                 });
        return 3; // the step was never reached
    }
    if (strMode == "updates"_L1) { // DIR VERSION N
        int nFailed = 0;
        for (int i = 0; i < args.value(3).toInt(); ++i) {
            nFailed += UpdateTo(args.value(1), args.value(2).front().toLatin1(), messages) ? 0 : 1;
            // A user does not update twice at once: a short pause lets the others in.
            QThread::msleep(QRandomGenerator::global()->bounded(10, 30));
        }
        Say("failed " + QByteArray::number(nFailed));
        return 0;
    }
    if (strMode == "loads"_L1) { // DIR N: prints how many loads saw A, B, a mixed list, a refusal
        QMap<char, int> seen;
        for (int i = 0; i < args.value(2).toInt(); ++i) {
            ++seen[LoadVersion(args.value(1), messages)];
            // As with the updates: loads back to back, with no pause between a release and
            // the next take, could starve a waiting updater past its wait on a busy machine.
            QThread::msleep(QRandomGenerator::global()->bounded(10, 30));
        }
        Say("A " + QByteArray::number(seen['A']) + " B " + QByteArray::number(seen['B']) + " mixed "
            + QByteArray::number(seen['?']) + " refused " + QByteArray::number(seen['-']));
        return 0;
    }
    if (strMode == "saves"_L1) { // PATH: saves versions A and B in turn until killed
        CMekaro1Doc docA(messages);
        CMekaro1Doc docB(messages);
        FillVersion(docA, 'A');
        FillVersion(docB, 'B');
        for (int i = 0;; ++i) {
            if (!(i % 2 == 0 ? docA : docB).OnSaveDocument(args.value(1)))
                return 4;
            if (i == 0)
                Say("saving");
        }
    }
    if (strMode == "autosaves"_L1) { // FOLDER: one statement filled and copied until killed
        CRecoveryStore store(args.value(1));
        if (!store.Open())
            return 5;
        CMekaro1Doc doc(messages);
        FillVersion(doc, 'A');
        doc.SetTitle(u"výkaz1"_s);
        CAutoSaver saver(doc, store, u"/codelist"_s);
        for (quint32 n = 1;; ++n) {
            if (doc.FillOne(101) != 1)
                return 7;
            if (!saver.WriteNow())
                return 6;
            Say("copied " + QByteArray::number(n)); // this count is now safe
        }
    }
    return 2;
}

// --- The test's side ---------------------------------------------------------------------

QProcess* StartChild(QObject* pParent, const QStringList& args)
{
    auto* pChild = new QProcess(pParent);
    pChild->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    pChild->start(QCoreApplication::applicationFilePath(), QStringList{u"--child"_s} + args);
    return pChild;
}

// Counts the waits shown while a lock is held elsewhere.
class CountingWait : public CWaitIndicator
{
public:
    void BeginWait() override { ++m_nBegun; }
    void EndWait() override { ++m_nEnded; }
    int m_nBegun = 0;
    int m_nEnded = 0;
};

} // namespace

class TestCrashSafety : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void updateKilledAtAStepLeavesOneWholeVersion_data();
    void updateKilledAtAStepLeavesOneWholeVersion();
    void concurrentUpdatesAndLoadsNeverMix();
    void markerNamingOtherFilesIsNotActedOn_data();
    void markerNamingOtherFilesIsNotActedOn();
    void onlyOurScratchFilesAreRemoved();
    void scratchIsFoundInAFolderOfManyEntries();
    void folderSwappedForALinkMidUpdateIsNotWrittenThrough();
    void liveHolderIsWaitedForThenNamed();
    void staleLockOfAKilledProgramIsTakenOver();
    void staleLockTakenOverByManyAtOnceHasOneHolder();
    void lockTakenAndLetGoAtOnceNeverHasTwoHolders();
    void saveKilledAtRandomMomentsLeavesAWholeStatement();
    void autosaveKilledAtRandomMomentsKeepsTheLastCopy();

private:
    std::unique_ptr<QTemporaryDir> m_pDir;
    QMap<QString, QByteArray> m_version[2]; // the files of versions A and B
};

void TestCrashSafety::init()
{
    m_pDir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_pDir->isValid());
    if (m_version[0].isEmpty()) {
        RecordingMessageSink messages;
        for (int i = 0; i < 2; ++i) {
            QTemporaryDir dir;
            QVERIFY(UpdateTo(dir.path(), "AB"[i], messages));
            m_version[i] = ReadCodeList(dir.path());
        }
    }
}

void TestCrashSafety::updateKilledAtAStepLeavesOneWholeVersion_data()
{
    QTest::addColumn<QString>("step");
    QTest::addColumn<int>("index"); // 0 definice2.txt, 1 titles.def, 2 definice.xml, -1 the backup
    QTest::addColumn<QChar>("expected");

    QTest::newRow("backup staged") << u"backup"_s << 0 << QChar(u'A');

    for (int i : {0, 2, 1}) { // the order the files are written in
        QTest::addRow("writing %d", i) << u"writing"_s << i << QChar(u'A');
        QTest::addRow("staged %d", i) << u"staged"_s << i << QChar(u'A');
    }
    QTest::newRow("marker written") << u"marker"_s << 0 << QChar(u'B');
    QTest::newRow("backup in place") << u"replaced"_s << -1 << QChar(u'B');
    for (int i = 0; i < 3; ++i)
        QTest::addRow("replaced %d", i) << u"replaced"_s << i << QChar(u'B');
    QTest::newRow("marker removed") << u"done"_s << 0 << QChar(u'B');
}

void TestCrashSafety::updateKilledAtAStepLeavesOneWholeVersion()
{
    QFETCH(QString, step);
    QFETCH(int, index);
    QFETCH(QChar, expected);

    const QString strDir = m_pDir->path();
    RecordingMessageSink messages;
    QVERIFY(UpdateTo(strDir, 'A', messages));

    QProcess* pChild = StartChild(this, {u"update-kill"_s, strDir, u"B"_s, step, QString::number(index)});
    QVERIFY(pChild->waitForFinished(30000));
    QCOMPARE(pChild->exitStatus(), QProcess::CrashExit); // killed at the step

    // The next load finishes what the killed update began, or keeps the old list.
    QCOMPARE(LoadVersion(strDir, messages), expected.toLatin1());
    QCOMPARE(ReadCodeList(strDir), m_version[expected == u'A' ? 0 : 1]);
    QCOMPARE(FolderEntries(strDir), Sorted(kCodeListFiles)); // no marker, scratch or lock left
    QCOMPARE(messages.Texts(), QStringList());

    // The old list without its backup, or the new list with the old one kept whole.
    const QDir backups(QDir(strDir).filePath(u"zalohy"_s));
    const QStringList kept = backups.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    if (expected == u'A') {
        QCOMPARE(kept, QStringList());
    } else {
        QCOMPARE(kept.size(), 1);
        QCOMPARE(ReadCodeList(backups.filePath(kept.first())), m_version[0]);
    }
}

// Two programs update the same code list 50 times each while a third loads it 100 times:
// every load sees one whole version and the list ends as one whole version.
void TestCrashSafety::concurrentUpdatesAndLoadsNeverMix()
{
    const QString strDir = m_pDir->path();
    RecordingMessageSink messages;
    QVERIFY(UpdateTo(strDir, 'A', messages));

    QProcess* pA = StartChild(this, {u"updates"_s, strDir, u"A"_s, u"50"_s});
    QProcess* pB = StartChild(this, {u"updates"_s, strDir, u"B"_s, u"50"_s});
    QProcess* pLoads = StartChild(this, {u"loads"_s, strDir, u"100"_s});
    for (QProcess* pChild : {pA, pB, pLoads}) {
        QVERIFY(pChild->waitForFinished(60000));
        QCOMPARE(pChild->exitStatus(), QProcess::NormalExit);
        QCOMPARE(pChild->exitCode(), 0);
    }
    for (QProcess* pUpdater : {pA, pB}) {
        // A failed update says why on its standard error.
        QVERIFY2(pUpdater->readAllStandardOutput().trimmed() == "failed 0",
                 pUpdater->readAllStandardError().constData());
    }
    const QByteArray loads = pLoads->readAllStandardOutput().trimmed();
    qInfo("100 loads during 2 x 50 updates: %s", loads.constData());
    QVERIFY2(loads.endsWith("mixed 0 refused 0"), loads.constData());

    const char cFinal = LoadVersion(strDir, messages);
    QVERIFY(cFinal == 'A' || cFinal == 'B');
    QCOMPARE(ReadCodeList(strDir), m_version[cFinal == 'A' ? 0 : 1]);
    QCOMPARE(FolderEntries(strDir), Sorted(kCodeListFiles));
}

void TestCrashSafety::markerNamingOtherFilesIsNotActedOn_data()
{
    QTest::addColumn<QByteArray>("marker");

    QTest::newRow("a path out of the folder") << QByteArray("mekaro-commit 1\n../outside\tdefinice.xml\n");
    QTest::newRow("an absolute target") << QByteArray("mekaro-commit 1\n.definice.xml.mekaro-new\t/tmp/x\n");
    QTest::newRow("a target not ours") << QByteArray("mekaro-commit 1\n.poznamky.txt.mekaro-new\tpoznamky.txt\n");
    QTest::newRow("a staged name not ours") << QByteArray("mekaro-commit 1\npoznamky.txt\tdefinice.xml\n");
    QTest::newRow("a backup out of its folder")
        << QByteArray("mekaro-commit 1\nzalohy/.x.mekaro-new\tzalohy/../../outside\n");
    QTest::newRow("no header") << QByteArray(".definice.xml.mekaro-new\tdefinice.xml\n");
}

void TestCrashSafety::markerNamingOtherFilesIsNotActedOn()
{
    QFETCH(QByteArray, marker);

    QTemporaryDir root;
    const QString strDir = root.filePath(u"ciselnik"_s);
    QVERIFY(QDir().mkpath(strDir));
    RecordingMessageSink messages;
    QVERIFY(UpdateTo(strDir, 'A', messages));
    const auto write = [](const QString& strPath, const QByteArray& bytes) {
        QFile file(strPath);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    };
    QVERIFY(write(root.filePath(u"outside"_s), "not a code list"));
    QVERIFY(write(QDir(strDir).filePath(u"poznamky.txt"_s), "notes"));
    QVERIFY(write(QDir(strDir).filePath(u".poznamky.txt.mekaro-new"_s), "other notes"));
    QVERIFY(write(QDir(strDir).filePath(u".mekaro-codelist.commit"_s), marker));

    QCOMPARE(LoadVersion(strDir, messages), 'A');
    QCOMPARE(ReadCodeList(strDir), m_version[0]);
    QVERIFY(QFile::exists(root.filePath(u"outside"_s)));
    QCOMPARE(FolderEntries(strDir),
             Sorted(kCodeListFiles + QStringList{u".poznamky.txt.mekaro-new"_s, u"poznamky.txt"_s}));
}

// The folder renamed away and a link to another folder put in its place while an update
// runs (after its first file is staged): the update finishes inside the folder it began
// in, and nothing at all is written through the link.
void TestCrashSafety::folderSwappedForALinkMidUpdateIsNotWrittenThrough()
{
    QTemporaryDir root;
    const QString strDir = root.filePath(u"ciselnik"_s);
    const QString strMoved = root.filePath(u"presunuto"_s);
    const QString strElsewhere = root.filePath(u"jinam"_s);
    QVERIFY(QDir().mkpath(strDir) && QDir().mkpath(strElsewhere));
    RecordingMessageSink messages;
    QVERIFY(UpdateTo(strDir, 'A', messages));

    bool bSwapped = false;
    const bool bUpdated = UpdateTo(strDir, 'B', messages, [&](CFolderCommit::Step step, int) {
        if (step != CFolderCommit::Step::Staged || bSwapped)
            return;
        bSwapped = QDir().rename(strDir, strMoved) && QFile::link(strElsewhere, strDir);
    });
    QVERIFY(bSwapped);
    QVERIFY2(bUpdated, qPrintable(messages.Texts().join(u" | "_s)));
    QCOMPARE(QDir(strElsewhere).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
             QStringList());
    QCOMPARE(ReadCodeList(strMoved), m_version[1]);
    QVERIFY(!QFile::exists(QDir(strMoved).filePath(u".mekaro-codelist.commit"_s)));
}

void TestCrashSafety::onlyOurScratchFilesAreRemoved()
{
    const QString strDir = m_pDir->path();
    RecordingMessageSink messages;
    QVERIFY(UpdateTo(strDir, 'A', messages));
    const QStringList ours{u".definice.xml.mekaro-new"_s, u".titles.def.mekaro-new.aB3xY9"_s,
                           u".mekaro-codelist.commit.Qw12er"_s};
    const QStringList others{u"definice.xml.backup"_s, u".titles.def.mekaro-new.toolong1"_s,
                             u"titles.def.aB3xY9"_s, u"poznamky.txt"_s};
    for (const QString& strName : ours + others) {
        QFile file(QDir(strDir).filePath(strName));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }

    QCOMPARE(LoadVersion(strDir, messages), 'A');
    QCOMPARE(FolderEntries(strDir), Sorted(kCodeListFiles + others));
}

// A folder of many files is read in several pieces: the scratch files are found in all of
// them, and nothing else is removed.
void TestCrashSafety::scratchIsFoundInAFolderOfManyEntries()
{
    const QString strDir = m_pDir->path();
    RecordingMessageSink messages;
    QVERIFY(UpdateTo(strDir, 'A', messages));
    QStringList statements;
    for (int i = 0; i < 400; ++i)
        statements.append(u"vykaz-%1-s-dlouhym-nazvem-souboru.mkr"_s.arg(i, 4, 10, QChar(u'0')));
    QStringList scratch;
    for (int i = 0; i < 40; ++i)
        scratch.append(u".definice.xml.mekaro-new.Sc%1xy"_s.arg(i, 2, 10, QChar(u'0')));
    for (const QString& strName : statements + scratch) {
        QFile file(QDir(strDir).filePath(strName));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }

    QCOMPARE(LoadVersion(strDir, messages), 'A');
    QCOMPARE(FolderEntries(strDir), Sorted(kCodeListFiles + statements));
    QCOMPARE(messages.Texts(), QStringList());
}

// A live program's lock is waited for (with the wait indicator), then named; the load is
// refused and the folder left as it was.
void TestCrashSafety::liveHolderIsWaitedForThenNamed()
{
    const QString strDir = m_pDir->path();
    RecordingMessageSink messages;
    QVERIFY(UpdateTo(strDir, 'B', messages));
    CLockFile held(QDir(strDir).filePath(CCodeListLock::LockFileName()));
    QCOMPARE(held.TryLock(), CLockFile::Result::Locked);

    CountingWait wait;
    CMekaro1Doc doc(messages, QDir(strDir));
    doc.SetWaitIndicator(&wait);
    QVERIFY(!doc.OnNewDocument());
    QCOMPARE(wait.m_nBegun, 1);
    QCOMPARE(wait.m_nEnded, 1);
    QCOMPARE(messages.m_shown.size(), 1);
    const QString strText = messages.Texts().first();
    QVERIFY2(strText.startsWith(u"Číselník ve složce %1 právě používá jiný program (uživatel "_s.arg(
                 QDir::toNativeSeparators(strDir))),
             qPrintable(strText));
    QVERIFY2(strText.contains(held.GetHolder().strHost), qPrintable(strText));
    QCOMPARE(doc.Count(ItemCategory::Standard), 0);
    QCOMPARE(ReadCodeList(strDir), m_version[1]);

    // The update is refused the same way and writes nothing.
    messages.Clear();
    QVERIFY(!UpdateTo(strDir, 'A', messages));
    QCOMPARE(messages.m_shown.size(), 1);
    QCOMPARE(ReadCodeList(strDir), m_version[1]);
}

void TestCrashSafety::staleLockOfAKilledProgramIsTakenOver()
{
    const QString strDir = m_pDir->path();
    RecordingMessageSink messages;
    QVERIFY(UpdateTo(strDir, 'A', messages));
    // Killed while holding the lock, after its new files were staged.
    QProcess* pChild = StartChild(this, {u"update-kill"_s, strDir, u"B"_s, u"staged"_s, u"1"_s});
    QVERIFY(pChild->waitForFinished(30000));
    QCOMPARE(pChild->exitStatus(), QProcess::CrashExit);
    QVERIFY(QFile::exists(QDir(strDir).filePath(CCodeListLock::LockFileName())));

    QElapsedTimer took;
    took.start();
    QCOMPARE(LoadVersion(strDir, messages), 'A');
    QVERIFY2(took.elapsed() < CCodeListLock::kWaitMilliseconds, "a dead program's lock is not waited for");
    QCOMPARE(messages.Texts(), QStringList());
}

// Programs that find one stale lock at the same moment all try to take it over: one gets it,
// none removes the lock another has just made. The takers are threads, which meet at one
// instant far more closely than processes can; each holds a lock of its own.
void TestCrashSafety::staleLockTakenOverByManyAtOnceHasOneHolder()
{
    const QString strLock = m_pDir->filePath(u".~lock.leden.mkr#"_s);
    int nRoundsWithTwo = 0;
    for (int nRound = 0; nRound < 400; ++nRound) {
        QFile stale(strLock);
        QVERIFY(stale.open(QIODevice::WriteOnly | QIODevice::Truncate));
        stale.write("not a lock of ours\n");
        QVERIFY(stale.flush()); // its time is set after its last write
        QVERIFY(stale.setFileTime(QDateTime::currentDateTime().addSecs(-2 * CLockFile::kForeignLockSeconds),
                                  QFileDevice::FileModificationTime));
        stale.close();

        std::vector<std::unique_ptr<CLockFile>> takers;
        for (int i = 0; i < 8; ++i)
            takers.push_back(std::make_unique<CLockFile>(strLock));
        std::latch start(qsizetype(takers.size()));
        std::atomic<int> nLocked = 0;
        std::vector<std::thread> threads;
        for (auto& pTaker : takers) {
            threads.emplace_back([&, pLock = pTaker.get()] {
                start.arrive_and_wait();
                nLocked += pLock->TryLock() == CLockFile::Result::Locked ? 1 : 0;
            });
        }
        for (std::thread& thread : threads)
            thread.join();
        QVERIFY2(nLocked >= 1, "the stale lock was taken over");
        nRoundsWithTwo += nLocked > 1 ? 1 : 0;
        takers.clear();
        QVERIFY(!QFile::exists(strLock + u".takeover"_s));
    }
    QCOMPARE(nRoundsWithTwo, 0);
}

// Takers that keep taking and letting go of one lock: a lock let go between a taker's attempt
// and its look at the folder is no sign of a folder without locks; nobody goes on unlocked,
// and never do two hold it at once.
void TestCrashSafety::lockTakenAndLetGoAtOnceNeverHasTwoHolders()
{
    const QString strLock = m_pDir->filePath(u".~lock.mekaro-codelist#"_s);
    std::atomic<int> nHolders = 0;
    std::atomic<int> nMostHolders = 0;
    std::atomic<int> nUnlocked = 0;
    std::vector<std::thread> threads;
    for (int i = 0; i < 6; ++i) {
        threads.emplace_back([&] {
            for (int n = 0; n < 3000; ++n) {
                CLockFile lock(strLock);
                const CLockFile::Result result = lock.TryLock();
                if (result == CLockFile::Result::NotPossible)
                    ++nUnlocked;
                if (result != CLockFile::Result::Locked)
                    continue;
                const int nNow = ++nHolders;
                nMostHolders = std::max(nMostHolders.load(), nNow);
                --nHolders;
                lock.Unlock();
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    QCOMPARE(nUnlocked.load(), 0);
    QCOMPARE(nMostHolders.load(), 1);
}

// A statement saved over and over, killed at random moments: the file is always one whole
// statement, the old one or the new one.
void TestCrashSafety::saveKilledAtRandomMomentsLeavesAWholeStatement()
{
    RecordingMessageSink messages;
    QByteArray versions[2];
    for (int i = 0; i < 2; ++i) {
        CMekaro1Doc doc(messages);
        FillVersion(doc, "AB"[i]);
        versions[i] = StatementBytes(doc);
    }
    const QString strPath = m_pDir->filePath(u"leden.mkr"_s);
    QRandomGenerator random(20261213);
    int nSeen[2] = {0, 0};
    for (int nRun = 0; nRun < 20; ++nRun) {
        QProcess* pChild = StartChild(this, {u"saves"_s, strPath});
        QVERIFY(pChild->waitForReadyRead(30000));
        QThread::usleep(random.bounded(20000));
        pChild->kill();
        QVERIFY(pChild->waitForFinished(30000));
        QFile file(strPath);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY2(bytes == versions[0] || bytes == versions[1], qPrintable(u"run %1"_s.arg(nRun)));
        ++nSeen[bytes == versions[0] ? 0 : 1];
        delete pChild;
    }
    qInfo("20 saves killed at random: A %d times, B %d times, nothing else", nSeen[0], nSeen[1]);
}

// Recovery copies written over and over, killed at random moments: the copy left is whole
// and holds at least the last count the child had reported as copied.
void TestCrashSafety::autosaveKilledAtRandomMomentsKeepsTheLastCopy()
{
    const QString strFolder = m_pDir->filePath(u"recovery"_s);
    RecordingMessageSink messages;
    QRandomGenerator random(1213);
    for (int nRun = 0; nRun < 20; ++nRun) {
        QProcess* pChild = StartChild(this, {u"autosaves"_s, strFolder});
        QVERIFY(pChild->waitForReadyRead(30000));
        QThread::usleep(random.bounded(20000));
        pChild->kill();
        QVERIFY(pChild->waitForFinished(30000));
        const QList<QByteArray> lines = pChild->readAllStandardOutput().trimmed().split('\n');
        const quint32 nConfirmed = lines.last().split(' ').last().toUInt();
        QVERIFY(nConfirmed > 0);
        delete pChild;

        CRecoveryStore store(strFolder);
        QVERIFY(store.Open());
        const auto readable = [&](const QByteArray& bytes) {
            CMekaro1Doc probe(messages);
            QBuffer buffer;
            buffer.setData(bytes);
            buffer.open(QIODevice::ReadOnly);
            return probe.ReadFrom(buffer, nullptr);
        };
        const std::vector<CRecoveryCopy> copies = store.ClaimOrphans(readable);
        QCOMPARE(copies.size(), size_t(1));
        QVERIFY(!copies.front().bDamaged);
        QCOMPARE(copies.front().strCodeListDir, u"/codelist"_s);
        QCOMPARE(copies.front().strTitle, u"výkaz1"_s);
        CMekaro1Doc restored(messages);
        QFile copy(store.CopyPath(copies.front().strId));
        QVERIFY(copy.open(QIODevice::ReadOnly));
        QVERIFY(restored.ReadFrom(copy, nullptr));
        QVERIFY2(restored.Items(ItemCategory::Standard)[0].m_nCount >= nConfirmed,
                 qPrintable(u"run %1: copy holds %2, %3 confirmed"_s.arg(nRun).arg(
                     restored.Items(ItemCategory::Standard)[0].m_nCount).arg(nConfirmed)));
        store.Remove(copies.front().strId);
    }
    // Every leftover was claimed and removed: the folder is empty again.
    QCOMPARE(FolderEntries(strFolder), QStringList());
}

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    if (argc > 1 && qstrcmp(argv[1], "--child") == 0)
        return RunChild(app.arguments().mid(2));
    TestCrashSafety test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_crashsafety.moc"
