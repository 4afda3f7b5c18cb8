#include "doc/CodeListUpdate.h"
#include "doc/Mekaro1Doc.h"
#include "framework/document/WaitIndicator.h"
#include "framework/storage/FolderCommit.h"
#include "framework/storage/LockFile.h"
#include "framework/storage/PlatformFile.h"
#include "support/RecordingMessageSink.h"
#include "support/StatementFixture.h"

#include <QProcess>
#include <QtTest>

#include <thread>

using namespace Qt::StringLiterals;

// A file replaced while another program holds it open for reading, as virus scanners and
// indexers do for a moment with a file just written (and as a spreadsheet does for longer).
// POSIX systems replace an open file at once; Windows refuses while it is held, so the
// replacement is tried again for a while, and a longer hold fails with a clear reason and
// both files as they were.
class TestHeldFiles : public QObject
{
    Q_OBJECT

private slots:
    void replaceWhileHeld_data();
    void replaceWhileHeld();
    void folderInTheWayIsNotWaitedFor();
    void saveWhileHeld_data();
    void saveWhileHeld();
    void codeListUpdateWhileHeld_data();
    void codeListUpdateWhileHeld();
    void updateNeitherFinishedNorPutBackIsAnnounced();
    void lockReleasedWhileHeld_data();
    void lockReleasedWhileHeld();
    void waitIsShownOnlyWhileWaiting();
};

namespace {

bool WriteFile(const QString& strPath, const QByteArray& bytes)
{
    QFile file(strPath);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray ReadFile(const QString& strPath)
{
    QFile file(strPath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// How the holder opens the file: as Qt opens a file for reading (sharing reading and
// writing, not deletion), or sharing nothing at all, as some scanners do (Windows only).
enum class Sharing { Reads, Nothing };

// Runs action while another program (file_holder) holds strPath open for nHoldMs; false
// when the holder could not open it.
// Starts holder holding strPath for nHoldMs; returns once the file is held (true) or the
// holder could not open it.
bool StartHolder(QProcess& holder, const QString& strPath, int nHoldMs, Sharing sharing)
{
    holder.start(QStringLiteral(MEKARO_FILE_HOLDER),
                 {QDir::toNativeSeparators(strPath), QString::number(nHoldMs),
                  sharing == Sharing::Nothing ? u"nothing"_s : u"reads"_s});
    // It says "held" once the file is open.
    QByteArray said;
    while (!said.contains('\n') && holder.waitForReadyRead(60000))
        said += holder.readAllStandardOutput();
    return said.startsWith("held");
}

template <typename Action>
bool WhileHeld(const QString& strPath, int nHoldMs, Sharing sharing, Action action)
{
    QProcess holder;
    const bool bHeld = StartHolder(holder, strPath, nHoldMs, sharing);
    action();
    holder.waitForFinished(60000);
    return bHeld;
}

// The holds of the tables below: a moment is waited through everywhere; a long hold makes
// the replacement fail only where held files cannot be replaced.
void AddHolds(bool bWithSharingNothing)
{
    QTest::addColumn<int>("nHoldMs");
    QTest::addColumn<int>("sharing");
    QTest::addColumn<bool>("bDone");
    const bool bHoldBlocks = !CPlatformFile::OpenFilesCanBeReplaced();
    QTest::newRow("reads shared for 300 ms") << 300 << int(Sharing::Reads) << true;
    QTest::newRow("reads shared for 3 s") << 3000 << int(Sharing::Reads) << !bHoldBlocks;
    if (bWithSharingNothing && bHoldBlocks) {
        QTest::newRow("nothing shared for 300 ms") << 300 << int(Sharing::Nothing) << true;
        QTest::newRow("nothing shared for 3 s") << 3000 << int(Sharing::Nothing) << false;
    }
}

const QString kHeldWords = u"jiný program (například antivirus), nic se neztratilo; "_s;

} // namespace

void TestHeldFiles::replaceWhileHeld_data()
{
    QTest::addColumn<int>("nHoldMs");
    QTest::addColumn<bool>("bReplaced");
    const bool bHoldBlocks = !CPlatformFile::OpenFilesCanBeReplaced();
    QTest::newRow("held for 300 ms") << 300 << true;
    QTest::newRow("held for 3 s") << 3000 << !bHoldBlocks;
}

void TestHeldFiles::replaceWhileHeld()
{
    QFETCH(int, nHoldMs);
    QFETCH(bool, bReplaced);
    QTemporaryDir dir;
    const QString strTarget = dir.filePath(u"vykaz.mkr"_s);
    const QString strSource = dir.filePath(u"vykaz.mkr.new"_s);
    QVERIFY(WriteFile(strTarget, "old"));
    QVERIFY(WriteFile(strSource, "new"));

    QString strError;
    bool bDone = false;
    QVERIFY(WhileHeld(strTarget, nHoldMs, Sharing::Reads,
                      [&] { bDone = CPlatformFile::RenameOver(strSource, strTarget, &strError); }));

    QCOMPARE(bDone, bReplaced);
    if (bDone) {
        QCOMPARE(ReadFile(strTarget), QByteArray("new"));
        QVERIFY(!QFile::exists(strSource));
        return;
    }
    QCOMPARE(ReadFile(strTarget), QByteArray("old"));
    QCOMPARE(ReadFile(strSource), QByteArray("new"));
    QVERIFY2(strError.startsWith(u"soubor drží otevřený jiný program (například antivirus), nic se neztratilo; "_s),
             qPrintable(strError));
    // The system's reason follows in words, never as a bare number.
    const QString strReason = strError.section(u"; "_s, 1);
    QVERIFY2(strReason.contains(QRegularExpression(u"\\p{L}{3}"_s)), qPrintable(strError));
}

// A failure that no waiting mends (a folder in the way) fails at once, with the system's
// reason in words and no word of another program.
void TestHeldFiles::folderInTheWayIsNotWaitedFor()
{
    QTemporaryDir dir;
    const QString strTarget = dir.filePath(u"definice.xml"_s);
    const QString strSource = dir.filePath(u"definice2.xml"_s);
    QVERIFY(QDir(dir.path()).mkpath(u"definice.xml/obsah"_s));
    QVERIFY(WriteFile(strSource, "new"));
    QString strError;
    QVERIFY(!CPlatformFile::RenameOver(strSource, strTarget, &strError));
    QVERIFY2(!strError.contains(u"jiný program"_s) && strError.contains(QRegularExpression(u"\\p{L}{3}"_s)),
             qPrintable(strError));
    QCOMPARE(ReadFile(strSource), QByteArray("new"));
    QVERIFY(QFileInfo(strTarget).isDir());
}

void TestHeldFiles::saveWhileHeld_data()
{
    AddHolds(true);
}

// Ctrl+S while a scanner looks at the statement just written: a moment is waited through;
// a longer hold fails with the reason, the old file as it was and the statement still
// modified, so the next save writes it.
void TestHeldFiles::saveWhileHeld()
{
    QFETCH(int, nHoldMs);
    QFETCH(int, sharing);
    QFETCH(bool, bDone);
    QTemporaryDir dir;
    const QString strPath = dir.filePath(u"vykaz.mkr"_s);
    RecordingMessageSink messages;
    CMekaro1Doc doc(messages);
    QVERIFY(doc.OnSaveDocument(strPath));
    const QByteArray old = ReadFile(strPath);
    PutItem(doc, ItemCategory::Standard, 101, "A", 100.0f, 2);
    doc.SetModifiedFlag(true);

    bool bSaved = false;
    QVERIFY(WhileHeld(strPath, nHoldMs, Sharing(sharing), [&] { bSaved = doc.OnSaveDocument(strPath); }));
    QCOMPARE(bSaved, bDone);
    QCOMPARE(doc.IsModified(), !bDone);
    QCOMPARE(ReadFile(strPath) == old, !bDone);
    if (bDone) {
        QCOMPARE(messages.m_shown.size(), 0);
        return;
    }
    QCOMPARE(messages.m_shown.size(), 1);
    const QString strText = messages.Texts().first();
    QVERIFY2(strText.startsWith(u"Nemohu uložit soubor %1:\n"_s.arg(QDir::toNativeSeparators(strPath)))
                 && strText.contains(kHeldWords)
                 && strText.section(kHeldWords, 1).contains(QRegularExpression(u"\\p{L}{3}"_s)),
             qPrintable(strText));
    // No temporary file is left beside it.
    QCOMPARE(QDir(dir.path()).entryList({u"vykaz.mkr.*"_s}, QDir::Files | QDir::Hidden), QStringList());
    QVERIFY(doc.OnSaveDocument(strPath));
    QVERIFY(ReadFile(strPath) != old);
}

void TestHeldFiles::codeListUpdateWhileHeld_data()
{
    AddHolds(true);
}

// "Aktualizovat" while definice.xml is held: a moment is waited through (the read before the
// writing and the replacement); a longer hold fails saying so, never that another program
// changed the code list; the whole old list stays (what was replaced before the held file is
// put back), and once it is let go the folder reads whole.
void TestHeldFiles::codeListUpdateWhileHeld()
{
    QFETCH(int, nHoldMs);
    QFETCH(int, sharing);
    QFETCH(bool, bDone);
    QTemporaryDir dir;
    RecordingMessageSink messages;
    CMekaro1Doc doc(messages, QDir(dir.path()));
    PutItem(doc, ItemCategory::Standard, 101, "Rentgen", 80.0f);
    QVERIFY(CCodeListUpdate(doc, nullptr).Run());
    const QString strDefinitions = dir.filePath(u"definice.xml"_s);
    const QByteArray old = ReadFile(strDefinitions);
    const QStringList codeList{u"definice2.txt"_s, u"definice.xml"_s, u"titles.def"_s};
    QByteArrayList oldList;
    for (const QString& strName : codeList)
        oldList.append(ReadFile(dir.filePath(strName)));
    CCodeListUpdate update(doc, nullptr);
    QString strNote;
    const std::optional<CCodeTables> seen = update.ReadFolder(&strNote);
    QVERIFY(seen);
    PutItem(doc, ItemCategory::Standard, 102, "Korunka", 1200.0f);

    bool bUpdated = false;
    QVERIFY(WhileHeld(strDefinitions, nHoldMs, Sharing(sharing), [&] { bUpdated = update.Run(&*seen); }));
    QCOMPARE(bUpdated, bDone);
    if (bDone) {
        QCOMPARE(messages.m_shown.size(), 0);
        QVERIFY(ReadFile(strDefinitions) != old);
        return;
    }
    QCOMPARE(messages.m_shown.size(), 1);
    const QString strText = messages.Texts().first();
    QVERIFY2(strText.contains(kHeldWords) && !strText.contains(u"změnil"_s), qPrintable(strText));
    // Nothing was lost, as the message says: the files replaced before the held one are put
    // back, so the folder holds the old list whole (no mix for another reader), and nothing
    // is left to finish.
    for (qsizetype i = 0; i < codeList.size(); ++i)
        QVERIFY2(ReadFile(dir.filePath(codeList[i])) == oldList[i], qPrintable(codeList[i]));
    QVERIFY2(!strText.contains(u"příštím načtení"_s), qPrintable(strText));
    const QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    QVERIFY2(left.filter(u"mekaro"_s).isEmpty(), qPrintable(left.join(u", "_s)));
    QString strAfter;
    QVERIFY(CCodeListUpdate(doc, nullptr).ReadFolder(&strAfter));
    QVERIFY2(strAfter.isEmpty(), qPrintable(strAfter));
}

// An update that can be neither finished nor put back: definice.xml held (sharing reads)
// beyond the wait, and definice2.txt, replaced before it, held sharing nothing from the moment
// it was replaced, longer than the wait for putting it back. The message says the update is
// finished at the next load; that load finishes it, says so, and the new list is whole.
void TestHeldFiles::updateNeitherFinishedNorPutBackIsAnnounced()
{
    if (CPlatformFile::OpenFilesCanBeReplaced())
        QSKIP("a held file is replaced at once on this system: every update finishes");
    QTemporaryDir dir;
    RecordingMessageSink messages;
    CMekaro1Doc doc(messages, QDir(dir.path()));
    PutItem(doc, ItemCategory::Standard, 101, "Rentgen", 80.0f);
    QVERIFY(CCodeListUpdate(doc, nullptr).Run());
    PutItem(doc, ItemCategory::Standard, 102, "Korunka", 1200.0f);

    CCodeListUpdate update(doc, nullptr);
    QProcess lateHolder;
    bool bLateHeld = false;
    update.SetStepHook([&](CFolderCommit::Step step, int nIndex) {
        if (step == CFolderCommit::Step::Replaced && nIndex == 0 && !bLateHeld)
            bLateHeld = StartHolder(lateHolder, dir.filePath(u"definice2.txt"_s), 6000, Sharing::Nothing);
    });
    bool bUpdated = true;
    QVERIFY(WhileHeld(dir.filePath(u"definice.xml"_s), 3000, Sharing::Reads, [&] { bUpdated = update.Run(); }));
    QVERIFY(bLateHeld);
    QVERIFY(!bUpdated);
    QCOMPARE(messages.m_shown.size(), 1);
    QVERIFY2(messages.Texts().first().contains(u"bude dokončena při příštím načtení číselníku"_s),
             qPrintable(messages.Texts().first()));
    lateHolder.waitForFinished(60000);

    QString strNote;
    const std::optional<CCodeTables> tables = CCodeListUpdate(doc, nullptr).ReadFolder(&strNote);
    QVERIFY(tables);
    QCOMPARE(messages.m_shown.size(), 2);
    QVERIFY2(messages.Texts().last().contains(u"byla nyní dokončena"_s), qPrintable(messages.Texts().last()));
    QVERIFY(ReadFile(dir.filePath(u"definice2.txt"_s)).contains("Korunka"));
    QVERIFY(ReadFile(dir.filePath(u"titles.def"_s)).contains("Korunka"));
    QVERIFY(ReadFile(dir.filePath(u"definice.xml"_s)).contains("<code>102</code>"));
    const QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    QVERIFY2(left.filter(u"mekaro"_s).isEmpty(), qPrintable(left.join(u", "_s)));
}

void TestHeldFiles::lockReleasedWhileHeld_data()
{
    QTest::addColumn<int>("sharing");
    QTest::newRow("reads shared for 300 ms") << int(Sharing::Reads);
    if (!CPlatformFile::OpenFilesCanBeReplaced())
        QTest::newRow("nothing shared for 300 ms") << int(Sharing::Nothing);
}

// A statement closed while a scanner looks at its lock file for a moment: the lock is still
// removed, so the statement opens at once afterwards, here and in any other program.
void TestHeldFiles::lockReleasedWhileHeld()
{
    QFETCH(int, sharing);
    QTemporaryDir dir;
    const QString strStatement = dir.filePath(u"vykaz.mkr"_s);
    QVERIFY(WriteFile(strStatement, "statement"));
    const QString strLockPath = CLockFile::LockPathForFile(strStatement);
    CLockFile lock(strLockPath);
    lock.GuardFile(strStatement);
    QCOMPARE(lock.TryLock(), CLockFile::Result::Locked);
    QVERIFY(QFile::exists(strLockPath));

    QVERIFY(WhileHeld(strLockPath, 300, Sharing(sharing), [&] { lock.Unlock(); }));
    QVERIFY(!lock.IsLocked());
    QVERIFY(!QFile::exists(strLockPath));
    CLockFile next(strLockPath);
    next.GuardFile(strStatement);
    QCOMPARE(next.TryLock(), CLockFile::Result::Locked);
}

namespace {

struct CountingWait : CWaitIndicator
{
    void BeginWait() override { ++nBegun; }
    void EndWait() override { ++nEnded; }
    int nBegun = 0;
    int nEnded = 0;
};

} // namespace

// The busy cursor while a held file is waited for: shown once from the first pause to the
// end (done or given up), not at all when the first try succeeds, and never from another
// thread than the application's.
void TestHeldFiles::waitIsShownOnlyWhileWaiting()
{
    CountingWait wait;
    CPlatformFile::SetHeldWaitIndicator(&wait);
    const auto failingTimes = [](int nFailures) {
        return [nFailures]() mutable { return nFailures-- <= 0; };
    };
    const auto held = [] { return true; };

    QVERIFY(CPlatformFile::RetryWhileHeld(failingTimes(0), held));
    QCOMPARE(wait.nBegun, 0);
    QVERIFY(CPlatformFile::RetryWhileHeld(failingTimes(3), held));
    QCOMPARE(wait.nBegun, 1);
    QCOMPARE(wait.nEnded, 1);
    QVERIFY(!CPlatformFile::RetryWhileHeld(failingTimes(1000), held));
    QCOMPARE(wait.nBegun, 2);
    QCOMPARE(wait.nEnded, 2);
    QVERIFY(!CPlatformFile::RetryWhileHeld(failingTimes(1), [] { return false; }));
    QCOMPARE(wait.nBegun, 2);

    std::thread other([&] { CPlatformFile::RetryWhileHeld(failingTimes(2), held); });
    other.join();
    QCOMPARE(wait.nBegun, 2);
    CPlatformFile::SetHeldWaitIndicator(nullptr);
}

QTEST_GUILESS_MAIN(TestHeldFiles)
#include "tst_heldfiles.moc"
