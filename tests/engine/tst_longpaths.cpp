// A practice's folder deep in a synced documents tree: more than 260 characters. Windows
// refuses such paths in their plain form (where the registry allows long paths, only for a
// program that says so in its manifest); the file seam hands them over in their extended
// form. Wine does not enforce the limit, so under Wine the test shows that every path the
// seam builds still names the right file: the code list's update, a statement's save, lock
// and reading, the recovery copies and the program's exports, in a folder of 300 characters.
// (A program cannot be started with such a folder as its working folder; the program works
// in its own and reads and writes there by whole paths.)

#include "doc/CodeListUpdate.h"
#include "doc/Mekaro1Doc.h"
#include "framework/storage/DirectorySync.h"
#include "framework/storage/LockFile.h"
#include "framework/storage/PlatformFile.h"
#include "framework/storage/RecoveryStore.h"
#include "support/RecordingMessageSink.h"
#include "support/StatementFixture.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

class TestLongPaths : public QObject
{
    Q_OBJECT

private slots:
#if defined(Q_OS_WIN)
    void systemPath_data();
    void systemPath();
#endif
    void workInAFolderOf300Characters();
    void folderOfAFileIsItsAbsolutePath_data();
    void folderOfAFileIsItsAbsolutePath();
};

#if defined(Q_OS_WIN)
void TestLongPaths::systemPath_data()
{
    QTest::addColumn<QString>("strPath");
    QTest::addColumn<QString>("strExpected");
    const QString strLong = QString(u'a').repeated(120) + u'/' + QString(u'b').repeated(120) + u"/leden.mkr"_s;
    const QString strLongNative = QDir::toNativeSeparators(strLong);
    QTest::newRow("short, as it was") << u"C:/Users/Jiří Novák/leden.mkr"_s << u"C:\\Users\\Jiří Novák\\leden.mkr"_s;
    QTest::newRow("long on a drive") << u"C:/"_s + strLong << u"\\\\?\\C:\\"_s + strLongNative;
    QTest::newRow("long on a share") << u"//recepce/vykazy/"_s + strLong
                                     << u"\\\\?\\UNC\\recepce\\vykazy\\"_s + strLongNative;
    QTest::newRow("long with dots, cleaned") << u"C:/x/../"_s + strLong << u"\\\\?\\C:\\"_s + strLongNative;
    QTest::newRow("already extended") << u"\\\\?\\C:\\"_s + strLongNative << u"\\\\?\\C:\\"_s + strLongNative;
}

void TestLongPaths::systemPath()
{
    QFETCH(QString, strPath);
    QFETCH(QString, strExpected);
    QCOMPARE(CPlatformFile::SystemPath(strPath), strExpected);
}
#endif

void TestLongPaths::workInAFolderOf300Characters()
{
    QTemporaryDir root;
    QVERIFY(root.isValid());
    QString strFolder = root.path();
    for (int i = 0; strFolder.size() < 300; ++i)
        strFolder += u"/Dokumenty ordinace %1 - synchronizováno"_s.arg(i);
    QVERIFY(QDir().mkpath(strFolder));
    const QDir dir(strFolder);

    // The code list written by an update (staged files, marker, the folder's lock) and read.
    RecordingMessageSink messages;
    CMekaro1Doc doc(messages, dir);
    PutItem(doc, ItemCategory::Standard, 101, "Rentgen", 80.0f, 2);
    QVERIFY(CCodeListUpdate(doc, nullptr).Run());
    QString strNote;
    QVERIFY(CCodeListUpdate(doc, nullptr).ReadFolder(&strNote));
    QVERIFY2(strNote.isEmpty(), qPrintable(strNote));
    QVERIFY(QFileInfo::exists(dir.filePath(u"definice.xml"_s)));

    // A statement saved, locked and read again.
    const QString strStatement = dir.filePath(u"leden.mkr"_s);
    QVERIFY(doc.OnSaveDocument(strStatement));
    CLockFile lock(CLockFile::LockPathForFile(strStatement));
    lock.GuardFile(strStatement);
    QCOMPARE(lock.TryLock(), CLockFile::Result::Locked);
    CMekaro1Doc again(messages, dir);
    QVERIFY(again.OnOpenDocument(strStatement));
    QCOMPARE(again.Items(ItemCategory::Standard).size(), doc.Items(ItemCategory::Standard).size());
    lock.Unlock();
    QVERIFY(!QFileInfo::exists(CLockFile::LockPathForFile(strStatement)));

    // Recovery copies in a folder there.
    CRecoveryStore store(dir.filePath(u"obnova"_s));
    QString strError;
    QVERIFY2(store.Open(&strError), qPrintable(strError));
    CRecoveryCopy copy;
    copy.strId = store.NewCopyId();
    copy.strTitle = u"leden.mkr"_s;
    copy.lastChange = QDateTime::currentDateTime();
    QVERIFY2(store.Write(copy, "MKR", &strError), qPrintable(strError));
    QVERIFY(QFileInfo::exists(store.CopyPath(copy.strId)));
    QCOMPARE(messages.Texts(), QStringList());

    // The program, started in its own working folder as the Start menu starts it (Windows
    // starts no program in a folder beyond the classic limit), exports the statement there
    // into that folder.
    for (const QString& strName : {u"definice.xml"_s, u"titles.def"_s})
        QVERIFY(QFile::copy(dir.filePath(strName), QDir(root.path()).filePath(strName)));
    for (const QString& strOption : {u"--export-csv"_s, u"--export-pdf"_s}) {
        const QString strOut = dir.filePath(strOption == u"--export-csv"_s ? u"leden.csv"_s : u"leden.pdf"_s);
        QProcess program;
        program.setWorkingDirectory(root.path());
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        program.start(QStringLiteral(MEKARO_EXECUTABLE),
                      {strOption, QDir::toNativeSeparators(strOut), QDir::toNativeSeparators(strStatement)});
        QVERIFY2(program.waitForFinished(60000), qPrintable(program.errorString()));
        QCOMPARE(program.exitCode(), 0);
        QVERIFY2(QFileInfo(strOut).size() > 0, qPrintable(strOut));
    }
}

// The folder a save syncs is the one QFileInfo names, whether it is cut from the path or
// asked of the file system.
void TestLongPaths::folderOfAFileIsItsAbsolutePath_data()
{
    QTest::addColumn<QString>("strPath");
    const QString strRoot = QDir::rootPath();
    const QString strLong = strRoot + QString(300, u'a') + u"/\u010Dern\u00E1/v\u00FDkaz.mkr"_s;
    QTest::newRow("plain") << strRoot + u"ordinace/leden.mkr"_s;
    QTest::newRow("in the root") << strRoot + u"leden.mkr"_s;
    QTest::newRow("300 characters") << strLong;
    QTest::newRow("dot step") << strRoot + u"ordinace/./leden.mkr"_s;
    QTest::newRow("dot-dot step") << strRoot + u"ordinace/rok/../leden.mkr"_s;
    QTest::newRow("hidden folder") << strRoot + u"ordinace/.skryt\u00E1/leden.mkr"_s;
    QTest::newRow("doubled slash") << strRoot + u"ordinace//leden.mkr"_s;
    QTest::newRow("trailing slash") << strRoot + u"ordinace/"_s;
    QTest::newRow("relative") << u"ordinace/leden.mkr"_s;
    QTest::newRow("bare name") << u"leden.mkr"_s;
#if defined(Q_OS_WIN)
    QTest::newRow("backslashes") << u"C:\\ordinace\\leden.mkr"_s;
    QTest::newRow("drive root") << u"C:/leden.mkr"_s;
    QTest::newRow("share") << u"//server/ordinace/leden.mkr"_s;
#endif
}

void TestLongPaths::folderOfAFileIsItsAbsolutePath()
{
    QFETCH(QString, strPath);
    QCOMPARE(FolderOfFile(strPath), QFileInfo(strPath).absolutePath());
}

QTEST_GUILESS_MAIN(TestLongPaths)
#include "tst_longpaths.moc"
