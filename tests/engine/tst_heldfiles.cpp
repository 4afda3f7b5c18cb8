#include "framework/storage/PlatformFile.h"

#include <QtTest>

#include <chrono>
#include <future>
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

    // The holder opens the file as Qt opens it for reading (sharing reading and writing, not
    // deletion) in a thread of its own, and lets go after the given time.
    std::promise<bool> opened;
    std::thread holder([&] {
        QFile held(strTarget);
        opened.set_value(held.open(QIODevice::ReadOnly));
        std::this_thread::sleep_for(std::chrono::milliseconds(nHoldMs));
    });
    const bool bOpened = opened.get_future().get();
    QString strError;
    const bool bDone = CPlatformFile::RenameOver(strSource, strTarget, &strError);
    holder.join();
    QVERIFY(bOpened);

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

QTEST_GUILESS_MAIN(TestHeldFiles)
#include "tst_heldfiles.moc"
