// Recovery of unsaved work and the locks of statement files, through the real window.
// The crash is real: the test re-executes itself with "--child …" as the program that
// fills a statement, waits for its recovery copy and kills it (SIGKILL); then it starts
// the program again in its own process and answers the recovery dialog with Enter.

#include "ShellTestSupport.h"

#include "app/RecoveryDlg.h"
#include "framework/document/StandardIds.h"
#include "framework/storage/AutoSaver.h"
#include "framework/storage/LockFile.h"
#include "framework/storage/PlatformFile.h"
#include "framework/storage/RecoveryStore.h"
#include "framework/ui/MDIFrameWnd.h"
#include "framework/ui/RecentFileList.h"
#include "support/FileHelpers.h"
#include "support/StatementFixture.h"

#include <QApplication>
#include <QBuffer>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QSysInfo>
#include <QTest>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

#include <cstdio>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

QByteArray StatementBytes(CDocument& doc)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    doc.WriteTo(buffer, nullptr);
    return bytes;
}

QStringList RecoveryFiles()
{
    return QDir(CRecoveryStore::DefaultFolder())
        .entryList({u"*.mkr"_s, u"*.json"_s}, QDir::Files | QDir::Hidden, QDir::Name);
}

void ClearRecoveryFolder()
{
    QDir(CRecoveryStore::DefaultFolder()).removeRecursively();
}

// A copy left by a program that is gone (no lock of its own any more).
void PlantLeftover(const QString& strId, const QString& strTitle, const QString& strPath, const QByteArray& bytes)
{
    const QDir folder(CRecoveryStore::DefaultFolder());
    QVERIFY(QDir().mkpath(folder.path()));
    QFile copy(folder.filePath(strId + u".mkr"_s));
    QVERIFY(copy.open(QIODevice::WriteOnly));
    copy.write(bytes);
    QFile sidecar(folder.filePath(strId + u".json"_s));
    QVERIFY(sidecar.open(QIODevice::WriteOnly));
    sidecar.write(u"{\"title\":\"%1\",\"path\":\"%2\",\"lastChange\":\"2026-12-13T10:00:00Z\"}"_s.arg(strTitle, strPath)
                      .toUtf8());
}

// Starts the program and tells whether it offered recovery copies; the offer is answered
// with Escape (later: the copies stay). The watch ends with the start, so nothing of it is
// left to fire in a later test.
bool OfferedAtStart(ShellFixture& fixture)
{
    bool bAsked = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* pDlg = qobject_cast<CRecoveryDlg*>(QApplication::activeModalWidget());
        if (pDlg != nullptr && pDlg->isVisible() && !bAsked) {
            bAsked = true;
            QTest::keyClick(pDlg, Qt::Key_Escape);
        }
    });
    watch.start(5);
    const bool bStarted = fixture.Start();
    watch.stop();
    if (!bStarted)
        QTest::qFail("the program did not start", __FILE__, __LINE__);
    return bAsked;
}

// Answers the next modal dialog with action as soon as it is up (a dialog already
// answered, but not yet gone, does not count).
void WhenModalIsUp(std::function<void(QWidget*)> action, int nTriesLeft = 1000)
{
    QTimer::singleShot(nTriesLeft == 1000 ? 0 : 5, [action, nTriesLeft] {
        auto* pModal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (pModal == nullptr || !pModal->isVisible() || pModal->result() != 0) {
            QVERIFY2(nTriesLeft > 0, "no dialog came up");
            WhenModalIsUp(action, nTriesLeft - 1);
            return;
        }
        action(pModal);
    });
}

// The child: the program with a new statement, filled, left running until killed. It
// prints the statement's bytes once the recovery copy holds them.
int RunFillingChild(const QString& strOpen = {})
{
    ShellFixture fixture;
    if (!fixture.Start())
        return 2;
    if (!strOpen.isEmpty() && fixture.App().OpenDocumentFile(strOpen) == nullptr)
        return 3;
    CMekaro1Doc* pDoc = fixture.ActiveDoc();
    const int nStandard = pDoc->Items(ItemCategory::Standard)[0].m_nCode;
    const int nProsthetics = pDoc->Items(ItemCategory::Prosthetics)[1].m_nCode;
    const int nOthers = pDoc->Items(ItemCategory::Others)[0].m_nCode;
    pDoc->FillCount(quint32(nStandard), 3);
    pDoc->FillOne(quint32(nProsthetics));
    pDoc->FillQuantity(quint32(nOthers), 2.5f);
    pDoc->FillOne(quint32(nStandard));
    QObject::connect(pDoc->findChild<CAutoSaver*>(), &CAutoSaver::copyWritten, [pDoc] {
        std::fputs((StatementBytes(*pDoc).toHex() + '\n').constData(), stdout);
        std::fflush(stdout);
    });
    return QApplication::exec();
}

// The child inside a mount namespace: opens a statement that lies on a read-only file
// system, where no lock can be made. Exit status 0 when it opened read-only, as it should.
int RunReadOnlyChild(const QString& strPath)
{
    ShellFixture fixture;
    if (!fixture.Start())
        return 2;
    CDocument* pDoc = fixture.App().OpenDocumentFile(strPath);
    const auto* pPane = fixture.Main()->findChild<QLabel*>(u"readOnlyPane"_s);
    const bool bOk = pDoc != nullptr && pDoc->IsReadOnly() && fixture.m_messages.m_shown.isEmpty()
                     && fixture.Main()->windowTitle() == u"leden.mkr (jen pro čtení)[*] - Mekaro"_s
                     && pPane != nullptr && !pPane->isHidden()
                     && pPane->text() == u"Jen pro čtení: složku výkazu nelze zamknout"_s;
    if (!bOk)
        std::fprintf(stderr, "opened %d, title %s, messages %s\n", pDoc != nullptr,
                     qPrintable(fixture.Main()->windowTitle()), qPrintable(fixture.m_messages.Texts().join(u'|')));
    return bOk ? 0 : 1;
}

} // namespace

class TestRecovery : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void killedProgramsWorkIsRestoredWithEnter();
    void laterKeepsTheCopiesAndStartsAsUsual();
    void discardAsksOnceMoreThenDeletes();
    void damagedCopyIsListedButNotRestored();
    void copiesOfALiveProgramAreNotOffered();
    void aNumberReusedByAnotherProcessHidesNoCopy_data();
    void aNumberReusedByAnotherProcessHidesNoCopy();
    void savingAndClosingRemoveTheCopy();
    void openingAHeldStatementAsks_data();
    void openingAHeldStatementAsks();
    void takingOverALockOfAnotherComputer_data();
    void takingOverALockOfAnotherComputer();
    void closingReleasesTheLock();
    void lockTakenOverIsLeftToItsNewHolder();
    void savingOverAHeldFileIsRefused();
    void statementOnReadOnlyMediaOpensReadOnly();
    void oldCopyNeverSavesOverNewerWork_data();
    void oldCopyNeverSavesOverNewerWork();
    void warningStaysWhileNoCopyCanBeWritten();
};

void TestRecovery::init()
{
    QStandardPaths::setTestModeEnabled(true);
    ClearRecoveryFolder();
}

void TestRecovery::killedProgramsWorkIsRestoredWithEnter()
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {u"--child"_s});
    QByteArray filled;
    // The first copy comes at most a few seconds after the last entry.
    QTRY_VERIFY_WITH_TIMEOUT((filled += child.readAllStandardOutput()).endsWith('\n'), 30000);
    QCOMPARE(RecoveryFiles().size(), 2);
    child.kill();
    QVERIFY(child.waitForFinished(10000));
    QCOMPARE(child.exitStatus(), QProcess::CrashExit);

    ShellFixture fixture;
    QStringList listed;
    WhenModalIsUp([&listed](QWidget* pModal) {
        auto* pDlg = qobject_cast<CRecoveryDlg*>(pModal);
        QVERIFY(pDlg != nullptr);
        QCOMPARE(pDlg->windowTitle(), u"Obnovení neuložené práce"_s);
        const QTreeWidgetItem* pItem = pDlg->findChild<QTreeWidget*>()->topLevelItem(0);
        listed = {pItem->text(0), pItem->text(1)};
        QTest::keyClick(pDlg, Qt::Key_Return);
    });
    QVERIFY(fixture.Start());

    QCOMPARE(listed, (QStringList{u"výkaz1"_s, u"neuložený výkaz"_s}));
    QCOMPARE(fixture.App().GetOpenDocuments().size(), size_t(1)); // the restored one, no new one
    CMekaro1Doc* pDoc = fixture.ActiveDoc();
    QCOMPARE(StatementBytes(*pDoc).toHex(), filled.trimmed());
    QVERIFY(pDoc->IsModified());
    QCOMPARE(pDoc->GetTitle(), u"výkaz1"_s);
    QVERIFY(pDoc->GetPathName().isEmpty());
    QVERIFY(fixture.Main()->windowTitle().startsWith(u"výkaz1"_s));
    // The restored statement has its own copy now; the killed program's is gone.
    const QStringList files = RecoveryFiles();
    QCOMPARE(files.size(), 2);
    QVERIFY(files.first().startsWith(u"mekaro-%1-"_s.arg(QCoreApplication::applicationPid())));
    QVERIFY(fixture.App().GetRecentFileList()->Files().isEmpty());

    // Save asks where, as for any new statement.
    fixture.m_fileDialogs.m_saveAnswers.append(fixture.Path(u"obnoveny.mkr"_s));
    QVERIFY(fixture.App().DoFileSave(pDoc));
    QVERIFY(!pDoc->IsModified());
    QCOMPARE(RecoveryFiles(), QStringList());
}

void TestRecovery::laterKeepsTheCopiesAndStartsAsUsual()
{
    RecordingMessageSink sourceMessages;
    CMekaro1Doc source(sourceMessages);
    PutItem(source, ItemCategory::Standard, 900, "Vy\x9a" "et\xf8" "en\xed", 650.0f, 2);
    PlantLeftover(u"mekaro-1-0badf00d-1"_s, u"leden.mkr"_s, u"/nikde/leden.mkr"_s, StatementBytes(source));
    const QStringList before = RecoveryFiles();

    ShellFixture fixture;
    QString strFile;
    WhenModalIsUp([&](QWidget* pModal) {
        strFile = pModal->findChild<QTreeWidget*>()->topLevelItem(0)->text(1);
        QTest::keyClick(pModal, Qt::Key_Escape);
    });
    QVERIFY(fixture.Start());
    // The file is not there: the copy cannot go back to it.
    QCOMPARE(strFile, QDir::toNativeSeparators(u"/nikde/leden.mkr"_s) + u" (soubor byl mezitím změněn)"_s);
    QCOMPARE(fixture.ActiveDoc()->GetTitle(), u"výkaz1"_s); // the usual new statement
    QCOMPARE(RecoveryFiles(), before);
}

void TestRecovery::discardAsksOnceMoreThenDeletes()
{
    RecordingMessageSink sourceMessages;
    CMekaro1Doc source(sourceMessages);
    PlantLeftover(u"mekaro-1-0badf00d-1"_s, u"výkaz3"_s, {}, StatementBytes(source));

    ShellFixture fixture;
    fixture.m_messages.m_answers = {IDNO, IDYES};
    int nShown = 0;
    std::function<void(QWidget*)> discard = [&](QWidget* pModal) {
        ++nShown;
        auto* pDlg = qobject_cast<CRecoveryDlg*>(pModal);
        QVERIFY(pDlg != nullptr);
        if (nShown == 1)
            WhenModalIsUp(discard); // "No" to the question shows the list again
        pDlg->DiscardButton()->click();
    };
    WhenModalIsUp(discard);
    QVERIFY(fixture.Start());
    QCOMPARE(nShown, 2);
    QCOMPARE(fixture.m_messages.Texts(),
             QStringList(2, u"Opravdu zahodit neuložené změny všech nabízených výkazů? Potom je již nelze obnovit."_s));
    QCOMPARE(RecoveryFiles(), QStringList());
}

void TestRecovery::damagedCopyIsListedButNotRestored()
{
    RecordingMessageSink sourceMessages;
    CMekaro1Doc source(sourceMessages);
    PutItem(source, ItemCategory::Standard, 900, "Prohl\xed" "dka", 650.0f, 7);
    PlantLeftover(u"mekaro-1-0badf00d-1"_s, u"výkaz1"_s, {}, "not a statement");
    PlantLeftover(u"mekaro-1-0badf00d-2"_s, u"výkaz2"_s, {}, StatementBytes(source));

    ShellFixture fixture;
    QStringList files;
    WhenModalIsUp([&](QWidget* pModal) {
        const QTreeWidget* pList = pModal->findChild<QTreeWidget*>();
        for (int i = 0; i < pList->topLevelItemCount(); ++i)
            files.append(pList->topLevelItem(i)->text(1));
        QTest::keyClick(pModal, Qt::Key_Return);
    });
    QVERIFY(fixture.Start());
    QVERIFY(files.contains(u"poškozená kopie, nelze obnovit"_s));
    QVERIFY(files.contains(u"neuložený výkaz"_s));
    QCOMPARE(fixture.App().GetOpenDocuments().size(), size_t(1));
    QCOMPARE(fixture.ActiveDoc()->GetTitle(), u"výkaz2"_s);
    QCOMPARE(fixture.ActiveDoc()->Items(ItemCategory::Standard)[0].GetCount(), 7u);
    QVERIFY(RecoveryFiles().contains(u"mekaro-1-0badf00d-1.mkr"_s)); // offered for deletion only
    QCOMPARE(fixture.m_messages.Texts(), QStringList());
}

void TestRecovery::copiesOfALiveProgramAreNotOffered()
{
    RecordingMessageSink sourceMessages;
    CMekaro1Doc source(sourceMessages);
    const QString strOwner = u"mekaro-%1-cafebabe"_s.arg(QCoreApplication::applicationPid());
    PlantLeftover(strOwner + u"-1"_s, u"výkaz1"_s, {}, StatementBytes(source));
    CLockFile live(QDir(CRecoveryStore::DefaultFolder()).filePath(strOwner + u".lock"_s));
    QCOMPARE(live.TryLock(), CLockFile::Result::Locked);

    ShellFixture fixture;
    QVERIFY(!OfferedAtStart(fixture));
    QVERIFY(RecoveryFiles().contains(strOwner + u"-1.mkr"_s));
}

void TestRecovery::aNumberReusedByAnotherProcessHidesNoCopy_data()
{
    // The lock of a program that crashed names a number that a live process has now: this
    // test itself. What the lock says of when its holder started tells them apart.
    QTest::addColumn<QByteArray>("start");
    QTest::addColumn<bool>("bOffered");
    const qint64 nOurStart = CPlatformFile::ProcessStartTime(QCoreApplication::applicationPid());
    QTest::newRow("its holder started before the process now of its number")
        << QByteArray::number(nOurStart - 4711) << true;
    QTest::newRow("its holder started after it") << QByteArray::number(nOurStart + 4711) << true;
    QTest::newRow("its holder is the process of its number") << QByteArray::number(nOurStart) << false;
    // Locks of earlier versions carry no start: the number alone tells.
    QTest::newRow("no start written") << QByteArray() << false;
}

void TestRecovery::aNumberReusedByAnotherProcessHidesNoCopy()
{
    QFETCH(QByteArray, start);
    QFETCH(bool, bOffered);
    QVERIFY(CPlatformFile::ProcessStartTime(QCoreApplication::applicationPid()) != 0);
    RecordingMessageSink sourceMessages;
    CMekaro1Doc source(sourceMessages);
    const QString strOwner = u"mekaro-%1-0badf00d"_s.arg(QCoreApplication::applicationPid());
    PlantLeftover(strOwner + u"-1"_s, u"výkaz1"_s, {}, StatementBytes(source));
    // The lock as its program wrote it on this computer, in this boot.
    QFile lock(QDir(CRecoveryStore::DefaultFolder()).filePath(strOwner + u".lock"_s));
    QVERIFY(lock.open(QIODevice::WriteOnly));
    QByteArray bytes = QByteArray::number(QCoreApplication::applicationPid()) + '\n'
                       + QCoreApplication::applicationName().toUtf8() + '\n' + QSysInfo::machineHostName().toUtf8()
                       + '\n' + QSysInfo::bootUniqueId() + "\n1234abcd\n";
    if (!start.isEmpty())
        bytes += start + '\n';
    lock.write(bytes);
    lock.close();

    ShellFixture fixture;
    QCOMPARE(OfferedAtStart(fixture), bOffered);
    QVERIFY(RecoveryFiles().contains(strOwner + u"-1.mkr"_s));
}

void TestRecovery::savingAndClosingRemoveTheCopy()
{
    ShellFixture fixture;
    QVERIFY(fixture.Start());
    CMekaro1Doc* pDoc = fixture.ActiveDoc();
    auto* pSaver = pDoc->findChild<CAutoSaver*>();
    QVERIFY(pSaver != nullptr);
    QSignalSpy written(pSaver, &CAutoSaver::copyWritten);
    pDoc->FillOne(quint32(pDoc->Items(ItemCategory::Standard)[0].m_nCode));
    QTRY_COMPARE_WITH_TIMEOUT(written.size(), 1, 15000);
    QCOMPARE(RecoveryFiles().size(), 2);
    fixture.m_fileDialogs.m_saveAnswers.append(fixture.Path(u"unor.mkr"_s));
    QVERIFY(fixture.App().DoFileSave(pDoc));
    QCOMPARE(RecoveryFiles(), QStringList());

    // Changed again, then closed with the save question answered No.
    pDoc->FillOne(quint32(pDoc->Items(ItemCategory::Standard)[0].m_nCode));
    QTRY_COMPARE_WITH_TIMEOUT(written.size(), 2, 15000);
    QCOMPARE(RecoveryFiles().size(), 2);
    fixture.m_messages.m_answers = {IDNO};
    QVERIFY(fixture.App().SaveModified(pDoc));
    fixture.App().OnCloseDocument(pDoc);
    QCOMPARE(RecoveryFiles(), QStringList());
}

void TestRecovery::openingAHeldStatementAsks_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("Otevřít jen pro čtení") << int(IDOK);
    QTest::newRow("Zrušit") << int(IDCANCEL);
}

void TestRecovery::openingAHeldStatementAsks()
{
    QFETCH(int, answer);
    ShellFixture fixture;
    QVERIFY(fixture.Start());
    const QString strPath = fixture.WriteStatementFile(u"leden.mkr"_s);
    // Another program (here: another lock of a live process) has it open.
    CLockFile other(QDir(fixture.m_dir.path()).filePath(u".~lock.leden.mkr#"_s));
    QCOMPARE(other.TryLock(), CLockFile::Result::Locked);

    fixture.m_messages.m_answers = {answer};
    CDocument* pDoc = fixture.App().OpenDocumentFile(strPath);
    QCOMPARE(fixture.m_messages.m_shown.size(), 1);
    const RecordingMessageSink::Shown& shown = fixture.m_messages.m_shown.first();
    QCOMPARE(shown.buttons, MessageButtons::OpenReadOnlyCancel);
    QVERIFY2(shown.strText.startsWith(u"Soubor %1 má otevřený jiný program (uživatel "_s.arg(
                 QDir::toNativeSeparators(strPath))),
             qPrintable(shown.strText));
    QVERIFY2(shown.strText.contains(other.GetHolder().strHost), qPrintable(shown.strText));
    // The holder's account by its name, also where the file system keeps no owner (Windows).
    QVERIFY(!CPlatformFile::UserName().isEmpty());
    QVERIFY2(shown.strText.contains(u"(uživatel %1, "_s.arg(CPlatformFile::UserName())), qPrintable(shown.strText));
    if (answer == IDCANCEL) {
        QCOMPARE(pDoc, nullptr);
        return;
    }
    QVERIFY(pDoc != nullptr);
    QVERIFY(pDoc->IsReadOnly());
    QCOMPARE(fixture.Main()->windowTitle(), u"leden.mkr (jen pro čtení)[*] - Mekaro"_s);
    // Save goes to Save As (cancelled here): the held file is not written.
    const QByteArray before = [&] { QFile f(strPath); f.open(QIODevice::ReadOnly); return f.readAll(); }();
    static_cast<CMekaro1Doc*>(pDoc)->FillOne(900);
    QVERIFY(!fixture.App().DoFileSave(pDoc));
    QCOMPARE(fixture.m_fileDialogs.m_suggested.size(), 1);
    QFile file(strPath);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), before);
    // Saved under a new name, the statement is its own again.
    fixture.m_fileDialogs.m_saveAnswers.append(fixture.Path(u"leden-kopie.mkr"_s));
    QVERIFY(fixture.App().DoFileSave(pDoc));
    QVERIFY(!pDoc->IsReadOnly());
    QVERIFY(QFile::exists(fixture.Path(u".~lock.leden-kopie.mkr#"_s)));
}

void TestRecovery::takingOverALockOfAnotherComputer_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("lockedAgainMeanwhile");
    QTest::addColumn<bool>("writable");
    QTest::newRow("Převzít zámek") << int(IDYES) << false << true;
    QTest::newRow("Převzít zámek, its holder back meanwhile") << int(IDYES) << true << false;
    QTest::newRow("Otevřít jen pro čtení") << int(IDOK) << false << false;
}

// A lock left by a program on another computer: the question offers to take it over, with
// the warning; only the lock the user was told of is taken over.
void TestRecovery::takingOverALockOfAnotherComputer()
{
    QFETCH(int, answer);
    QFETCH(bool, lockedAgainMeanwhile);
    QFETCH(bool, writable);
    ShellFixture fixture;
    QVERIFY(fixture.Start());
    const QString strPath = fixture.WriteStatementFile(u"leden.mkr"_s);
    const QString strLock = fixture.Path(u".~lock.leden.mkr#"_s);
    const auto writeLock = [&](const QByteArray& bytes) {
        QFile lock(strLock);
        QVERIFY(lock.open(QIODevice::WriteOnly | QIODevice::Truncate));
        lock.write(bytes);
    };
    writeLock("4242\nMekaro\nrecepce\n\n0123abcd\n");
    const QByteArray comeBack = "4343\nMekaro\nrecepce\n\n4567cdef\n";
    if (lockedAgainMeanwhile)
        fixture.m_messages.m_whileShown = [&] { writeLock(comeBack); };

    fixture.m_messages.m_answers = {answer};
    CDocument* pDoc = fixture.App().OpenDocumentFile(strPath);
    QCOMPARE(fixture.m_messages.m_shown.size(), 1);
    const RecordingMessageSink::Shown& shown = fixture.m_messages.m_shown.first();
    QCOMPARE(shown.buttons, MessageButtons::OpenReadOnlyTakeOverCancel);
    QVERIFY2(shown.strText.contains(u"počítač recepce"_s), qPrintable(shown.strText));
    QVERIFY2(shown.strText.contains(u"Pokud ten program již neběží, lze zámek převzít. Pokud v něm výkaz stále "
                                    u"někdo upravuje, jedna z obou prací se při uložení ztratí."_s),
             qPrintable(shown.strText));
    QVERIFY(pDoc != nullptr);
    QCOMPARE(!pDoc->IsReadOnly(), writable);
    QFile lock(strLock);
    QVERIFY(lock.open(QIODevice::ReadOnly));
    const QByteArray lockNow = lock.readAll();
    if (writable) {
        QVERIFY2(lockNow.startsWith(QByteArray::number(QCoreApplication::applicationPid()) + '\n'), lockNow.constData());
        static_cast<CMekaro1Doc*>(pDoc)->FillOne(900);
        QVERIFY2(fixture.App().DoFileSave(pDoc), qPrintable(fixture.m_messages.Texts().join(u" | "_s)));
        QVERIFY(fixture.m_fileDialogs.m_suggested.isEmpty()); // saved in place, no Save As
    } else {
        QCOMPARE(lockNow, lockedAgainMeanwhile ? comeBack : QByteArray("4242\nMekaro\nrecepce\n\n0123abcd\n"));
    }
    QVERIFY(!QFile::exists(strLock + u".takeover"_s));
}

void TestRecovery::closingReleasesTheLock()
{
    ShellFixture fixture;
    QVERIFY(fixture.Start());
    const QString strPath = fixture.WriteStatementFile(u"brezen.mkr"_s);
    CDocument* pDoc = fixture.App().OpenDocumentFile(strPath);
    QVERIFY(pDoc != nullptr);
    QVERIFY(!pDoc->IsReadOnly());
    const QString strLock = fixture.Path(u".~lock.brezen.mkr#"_s);
    QVERIFY(QFile::exists(strLock));
    fixture.App().OnCloseDocument(pDoc);
    QVERIFY(!QFile::exists(strLock));
}

// The user took the lock over while its first holder still ran: that holder's release
// leaves the new holder's lock where it is.
void TestRecovery::lockTakenOverIsLeftToItsNewHolder()
{
    QTemporaryDir dir;
    const QString strLock = dir.filePath(u".~lock.leden.mkr#"_s);
    CLockFile first(strLock);
    QCOMPARE(first.TryLock(), CLockFile::Result::Locked);
    CLockFile second(strLock);
    QCOMPARE(second.TryLock(), CLockFile::Result::HeldByOther);
    QCOMPARE(second.TakeOver(), CLockFile::Result::Locked);
    const QByteArray taken = [&] { QFile f(strLock); f.open(QIODevice::ReadOnly); return f.readAll(); }();

    first.Unlock();
    QFile lock(strLock);
    QVERIFY(lock.open(QIODevice::ReadOnly));
    QCOMPARE(lock.readAll(), taken);
    lock.close();
    second.Unlock();
    QVERIFY(!QFile::exists(strLock));
}

void TestRecovery::savingOverAHeldFileIsRefused()
{
    ShellFixture fixture;
    QVERIFY(fixture.Start());
    const QString strPath = fixture.WriteStatementFile(u"duben.mkr"_s);
    CLockFile other(CLockFile::LockPathForFile(strPath));
    QCOMPARE(other.TryLock(), CLockFile::Result::Locked);
    const QByteArray before = [&] { QFile f(strPath); f.open(QIODevice::ReadOnly); return f.readAll(); }();

    CMekaro1Doc* pDoc = fixture.ActiveDoc();
    pDoc->FillOne(900);
    QVERIFY(!fixture.App().DoSave(pDoc, strPath));
    QCOMPARE(fixture.m_messages.m_shown.size(), 1);
    QVERIFY(fixture.m_messages.Texts().first().contains(u"Výkaz nebyl uložen"_s));
    QFile file(strPath);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), before);
    QVERIFY(pDoc->IsModified());
}

// A real read-only file system: a small tmpfs mounted read-only in a mount namespace of
// its own (needs the rights to make one; skipped where they are missing).
void TestRecovery::statementOnReadOnlyMediaOpensReadOnly()
{
    QTemporaryDir dir;
    const QString strMount = dir.filePath(u"media"_s);
    QVERIFY(QDir().mkpath(strMount));
    RecordingMessageSink messages;
    CMekaro1Doc source(messages);
    PutItem(source, ItemCategory::Standard, 900, "Prohl\xed" "dka", 650.0f, 1);
    const QString strSource = dir.filePath(u"leden.mkr"_s);
    QVERIFY(source.OnSaveDocument(strSource));

    QProcess probe;
    probe.start(u"unshare"_s, {u"-m"_s, u"true"_s});
    if (!probe.waitForFinished(10000) || probe.exitStatus() != QProcess::NormalExit || probe.exitCode() != 0)
        QSKIP("no mount namespace can be made here");

    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(u"unshare"_s, {u"-m"_s, u"sh"_s, u"-c"_s,
                               u"mount -t tmpfs -o size=1m tmpfs \"$1\" && cp \"$2\" \"$1\"/ "
                               u"&& mount -o remount,ro \"$1\" && exec \"$3\" --readonly-child \"$1\"/leden.mkr"_s,
                               u"sh"_s, strMount, strSource, QCoreApplication::applicationFilePath()});
    QVERIFY(child.waitForFinished(30000));
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 0);
}

void TestRecovery::oldCopyNeverSavesOverNewerWork_data()
{
    QTest::addColumn<bool>("savedSince");
    QTest::addColumn<bool>("newerBlock"); // the file carries a block of a newer version
    QTest::newRow("the file was saved again since the crash") << true << false;
    QTest::newRow("the file is as the crashed program left it") << false << false;
    QTest::newRow("the file carries a block of a newer version") << false << true;
}

// A crash while a saved statement is being filled; at the next start "Později"; later the
// copy is offered again. If the file was saved since, the dialog says so and "Obnovit"
// gives an untitled statement, so Ctrl+S asks where and the newer file stays byte for
// byte; if not, the statement comes back as that file. A file whose block behind the tables
// is of a newer version is asked about before Ctrl+S writes over it, as after an open.
void TestRecovery::oldCopyNeverSavesOverNewerWork()
{
    QFETCH(bool, savedSince);
    QFETCH(bool, newerBlock);

    QTemporaryDir files;
    const QString strPath = files.filePath(u"leden.mkr"_s);
    {
        ShellFixture writer;
        QVERIFY(QFile::copy(writer.WriteStatementFile(u"leden.mkr"_s), strPath));
    }
    if (newerBlock) {
        QFile file(strPath);
        QVERIFY(file.open(QIODevice::Append));
        // A block of version 9: signature, version, payload length, payload, checksum.
        const QByteArray payload("x");
        QByteArray block = QByteArray("MKRV") + QByteArray::fromHex("0900") + QByteArray::fromHex("01000000") + payload;
        const quint16 nChecksum = qChecksum(payload);
        block.append(char(nChecksum & 0xFF)).append(char(nChecksum >> 8));
        QVERIFY(file.write(block) == block.size());
    }
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {u"--child"_s, strPath});
    QByteArray filled;
    QTRY_VERIFY_WITH_TIMEOUT((filled += child.readAllStandardOutput()).endsWith('\n'), 30000);
    child.kill();
    QVERIFY(child.waitForFinished(10000));

    {
        ShellFixture later;
        WhenModalIsUp([](QWidget* pModal) { QTest::keyClick(pModal, Qt::Key_Escape); }); // "Později"
        QVERIFY(later.Start());
        if (savedSince) {
            auto* pDoc = static_cast<CMekaro1Doc*>(later.App().OpenDocumentFile(strPath));
            QVERIFY(pDoc != nullptr);
            pDoc->FillCount(quint32(pDoc->Items(ItemCategory::Standard)[0].m_nCode), 7);
            QVERIFY2(later.App().DoFileSave(pDoc), qPrintable(later.m_messages.Texts().join(u" | "_s)));
        }
    }
    const QByteArray fileBefore = ReadFile(strPath);

    ShellFixture fixture;
    QString strListed;
    WhenModalIsUp([&strListed](QWidget* pModal) {
        strListed = pModal->findChild<QTreeWidget*>()->topLevelItem(0)->text(1);
        QTest::keyClick(pModal, Qt::Key_Return); // "Obnovit"
    });
    QVERIFY(fixture.Start());
    CMekaro1Doc* pDoc = fixture.ActiveDoc();
    QCOMPARE(StatementBytes(*pDoc).toHex(), filled.trimmed());
    QVERIFY(pDoc->IsModified());
    if (newerBlock)
        fixture.m_messages.m_answers.append(IDCANCEL);
    fixture.Main()->GetCommandAction(ID_FILE_SAVE)->trigger(); // Ctrl+S; a save dialog is cancelled
    if (newerBlock) {
        QCOMPARE(fixture.m_messages.Texts().filter(u"novější verze"_s).size(), 1);
        QCOMPARE(pDoc->GetPathName(), strPath);
        QCOMPARE(ReadFile(strPath), fileBefore);
        QVERIFY(pDoc->IsModified());
    } else if (savedSince) {
        QCOMPARE(strListed, QDir::toNativeSeparators(strPath) + u" (soubor byl mezitím změněn)"_s);
        QCOMPARE(pDoc->GetTitle(), u"leden (obnoveno)"_s);
        QVERIFY(pDoc->GetPathName().isEmpty());
        QCOMPARE(fixture.m_fileDialogs.m_suggested.size(), 1); // Save asked where
        QCOMPARE(ReadFile(strPath), fileBefore);
        QVERIFY(pDoc->IsModified());
    } else {
        QCOMPARE(strListed, QDir::toNativeSeparators(strPath));
        QCOMPARE(pDoc->GetPathName(), strPath);
        QCOMPARE(fixture.m_fileDialogs.m_suggested.size(), 0);
        QCOMPARE(ReadFile(strPath).toHex(), filled.trimmed());
        QVERIFY(!pDoc->IsModified());
    }
}

// The recovery folder cannot be made (a file stands in its place): a lasting warning in
// the status bar with the reason, and copies tried again by themselves; once the folder can
// be made, the copy is written and the warning goes.
void TestRecovery::warningStaysWhileNoCopyCanBeWritten()
{
    const QString strFolder = CRecoveryStore::DefaultFolder();
    QVERIFY(QDir().mkpath(QFileInfo(strFolder).path()));
    QVERIFY(WriteFile(strFolder, "in the way"));
    const auto cleanUp = qScopeGuard([&] { QFile::remove(strFolder); });

    ShellFixture fixture;
    QVERIFY(fixture.Start());
    CMekaro1Doc* pDoc = fixture.ActiveDoc();
    auto* pSaver = pDoc->findChild<CAutoSaver*>();
    QVERIFY(pSaver != nullptr);
    pSaver->SetIntervals(10, 50, 100);
    const auto* pPane = fixture.Main()->findChild<QLabel*>(u"recoveryPane"_s);
    QVERIFY(pPane != nullptr && pPane->isHidden());

    pDoc->FillOne(quint32(pDoc->Items(ItemCategory::Standard)[0].m_nCode));
    QTRY_VERIFY(!pPane->isHidden());
    QVERIFY2(pPane->text().startsWith(u"Obnova po pádu nefunguje: složku "_s), qPrintable(pPane->text()));
    QVERIFY2(pPane->text().contains(u"na jejím místě je soubor"_s), qPrintable(pPane->text()));

    QVERIFY(QFile::remove(strFolder));
    QTRY_VERIFY(pPane->isHidden()); // no change since: the retry wrote it
    QCOMPARE(RecoveryFiles().size(), 2);
}

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    if (argc > 1 && qstrcmp(argv[1], "--child") == 0)
        return RunFillingChild(argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString());
    if (argc > 2 && qstrcmp(argv[1], "--readonly-child") == 0)
        return RunReadOnlyChild(QString::fromLocal8Bit(argv[2]));
    TestRecovery test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_Recovery.moc"
