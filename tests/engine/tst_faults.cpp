// Fault injection: saves and code list updates that fail half-way, and files that are
// refused. Whatever fails, the files on disk stay as they were, the statement stays open
// and modified, and the user is told what went wrong.
//
// The tests run as root in CI, where permission bits stop nothing. The faults that must
// hold for root too are made by means root cannot get past: a folder path that runs through
// a regular file (ENOTDIR), a save file that fails its writes as a full disk does, and a
// target that turns into a non-empty folder before the final rename. The permission-bit
// case runs only for ordinary users.

#include "doc/Mekaro1Doc.h"
#include "framework/storage/FolderCommit.h"
#include "support/FaultySaveFile.h"
#include "support/FileHelpers.h"
#include "support/RecordingMessageSink.h"
#include "support/StatementFixture.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

const QByteArray kOldStatement = "the old statement file, kept byte for byte";
const QString kCodeListFiles[] = {u"definice2.txt"_s, u"definice.xml"_s, u"titles.def"_s};

// Every file under a folder with its content, to compare before and after.
QMap<QString, QByteArray> Snapshot(const QString& strDir)
{
    QMap<QString, QByteArray> files;
    const QDir dir(strDir);
    const QStringList names = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& name : names) {
        const QString strPath = dir.filePath(name);
        if (QFileInfo(strPath).isDir()) {
            const QMap<QString, QByteArray> inner = Snapshot(strPath);
            for (auto it = inner.cbegin(); it != inner.cend(); ++it)
                files.insert(name + u'/' + it.key(), it.value());
            files.insert(name + u'/', {});
        } else {
            files.insert(name, ReadFile(strPath));
        }
    }
    return files;
}

void FillStatement(CMekaro1Doc& doc)
{
    PutItem(doc, ItemCategory::Standard, 101, "Vy\x9a" "et\xf8" "en\xed", 150.5f, 3);
    PutItem(doc, ItemCategory::Standard, 102, "Rentgen", 12.35f, 1);
    PutItem(doc, ItemCategory::Prosthetics, 201, "Korunka", 1200.0f, 1);
    PutItem(doc, ItemCategory::Others, 301, "Anestetikum", 28.5f, 0, 2.5f);
}

QByteArray Serialized(CMekaro1Doc& doc)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QString strError;
    return doc.WriteTo(buffer, &strError) ? bytes : QByteArray("<unwritable>");
}

// How a save is made to fail.
enum class SaveFault { FolderNotWritable, FolderIsAFile, DiskFullAfter, TargetBecomesFolder };

} // namespace

Q_DECLARE_METATYPE(SaveFault)

class TestFaults : public QObject
{
    Q_OBJECT

private slots:
    void failedSaveKeepsTheOldFile_data();
    void failedSaveKeepsTheOldFile();
    void writeToAFullDeviceIsAFailure();
    void failedDefinitionsUpdateKeepsTheOldFiles_data();
    void failedDefinitionsUpdateKeepsTheOldFiles();
    void refusedStatementFileLeavesNoHalfBuiltStatement_data();
    void refusedStatementFileLeavesNoHalfBuiltStatement();
};

void TestFaults::failedSaveKeepsTheOldFile_data()
{
    QTest::addColumn<SaveFault>("fault");
    QTest::addColumn<qint64>("nBytes"); // for DiskFullAfter: the bytes that still fit

    QTest::newRow("folder without write permission") << SaveFault::FolderNotWritable << qint64(0);
    QTest::newRow("folder path runs through a file") << SaveFault::FolderIsAFile << qint64(0);
    QTest::newRow("disk full at the first byte") << SaveFault::DiskFullAfter << qint64(0);
    QTest::newRow("disk full inside the counts") << SaveFault::DiskFullAfter << qint64(7);
    QTest::newRow("disk full inside a name") << SaveFault::DiskFullAfter << qint64(27);
    QTest::newRow("disk full at the last byte") << SaveFault::DiskFullAfter << qint64(-1);
    QTest::newRow("final rename fails") << SaveFault::TargetBecomesFolder << qint64(0);
}

void TestFaults::failedSaveKeepsTheOldFile()
{
    QFETCH(SaveFault, fault);
    QFETCH(qint64, nBytes);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QString strFolder = dir.path();
    if (fault == SaveFault::FolderIsAFile) {
        QVERIFY(WriteFile(dir.filePath(u"not-a-folder"_s), "plain file"));
        strFolder = dir.filePath(u"not-a-folder"_s);
    }
    const QString strPath = QDir(strFolder).filePath(u"prosinec.mkr"_s);
    if (fault != SaveFault::FolderIsAFile)
        QVERIFY(WriteFile(strPath, kOldStatement));

    RecordingMessageSink messages;
    CMekaro1Doc doc(messages);
    FillStatement(doc);
    const QByteArray contents = Serialized(doc);
    doc.SetPathName(strPath);
    doc.SetModifiedFlag(true);
    if (nBytes < 0)
        nBytes = contents.size() - 1;

    switch (fault) {
    case SaveFault::FolderNotWritable:
        if (::geteuid() == 0)
            QSKIP("permission bits do not stop root; the other rows hold for root too");
        QVERIFY(QFile::setPermissions(strFolder, QFile::ReadOwner | QFile::ExeOwner));
        break;
    case SaveFault::FolderIsAFile:
        break;
    case SaveFault::DiskFullAfter:
        doc.SetSaveFileFactory([nBytes](const QString& strPathName) {
            return std::make_unique<FaultySaveFile>(strPathName, FaultySaveFile::DiskFullAfter, nBytes);
        });
        break;
    case SaveFault::TargetBecomesFolder:
        doc.SetSaveFileFactory([](const QString& strPathName) {
            return std::make_unique<FaultySaveFile>(strPathName, FaultySaveFile::TargetBecomesFolder);
        });
        break;
    }
    const QMap<QString, QByteArray> before = Snapshot(dir.path());

    const bool bSaved = doc.OnSaveDocument(strPath);
    QFile::setPermissions(strFolder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    QVERIFY(!bSaved);
    QCOMPARE(messages.m_shown.size(), 1);
    QCOMPARE(messages.m_shown.first().icon, MessageIcon::Error);
    QVERIFY2(messages.Texts().first().startsWith(u"Nemohu uložit soubor "_s + QDir::toNativeSeparators(strPath)),
             qPrintable(messages.Texts().first()));
    QVERIFY(doc.IsModified());
    QCOMPARE(doc.GetPathName(), strPath);
    QCOMPARE(Serialized(doc), contents);

    QMap<QString, QByteArray> after = Snapshot(dir.path());
    if (fault == SaveFault::TargetBecomesFolder) {
        // The old file now sits inside the folder that took its place; no temporary file
        // was left next to it.
        QCOMPARE(after.take(u"prosinec.mkr/prosinec.mkr"_s), kOldStatement);
        QVERIFY(after.remove(u"prosinec.mkr/"_s) == 1);
        after.insert(u"prosinec.mkr"_s, kOldStatement);
    }
    QCOMPARE(after, before);
}

// A buffered file device takes the bytes without complaint; the save must still notice
// that they never reached the disk.
void TestFaults::writeToAFullDeviceIsAFailure()
{
    QFile full(u"/dev/full"_s);
    if (!full.open(QIODevice::WriteOnly))
        QSKIP("/dev/full is not available here");
    RecordingMessageSink messages;
    CMekaro1Doc doc(messages);
    FillStatement(doc);
    QString strError;
    QVERIFY(!doc.WriteTo(full, &strError));
    QVERIFY2(strError.startsWith(u"zápis se nezdařil"_s), qPrintable(strError));
}

void TestFaults::failedDefinitionsUpdateKeepsTheOldFiles_data()
{
    QTest::addColumn<QString>("failingFile");
    QTest::addColumn<int>("fault");   // FaultySaveFile::Fault
    QTest::addColumn<qint64>("nBytes");
    QTest::addColumn<QString>("message");

    const QString messages[] = {u"Nemohu otevřít soubor definice2.txt pro aktualizaci!!"_s,
                                u"Nemohu otevřít soubor definice2.xml pro aktualizaci!!"_s,
                                u"Nemohu otevřít soubor titles.def!!"_s};
    for (int i = 0; i < 3; ++i) {
        const QString& name = kCodeListFiles[i];
        QTest::addRow("%s cannot be opened", qPrintable(name))
            << name << int(FaultySaveFile::OpenFails) << qint64(0) << messages[i];
        QTest::addRow("%s: disk full at once", qPrintable(name))
            << name << int(FaultySaveFile::DiskFullAfter) << qint64(0) << messages[i];
        QTest::addRow("%s: disk full part-way", qPrintable(name))
            << name << int(FaultySaveFile::DiskFullAfter) << qint64(20) << messages[i];
    }
}

void TestFaults::failedDefinitionsUpdateKeepsTheOldFiles()
{
    QFETCH(QString, failingFile);
    QFETCH(int, fault);
    QFETCH(qint64, nBytes);
    QFETCH(QString, message);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    for (const QString& name : kCodeListFiles)
        QVERIFY(WriteFile(dir.filePath(name), "old " + name.toLatin1() + "\r\n"));
    const QMap<QString, QByteArray> before = Snapshot(dir.path());

    RecordingMessageSink messages;
    CMekaro1Doc doc(messages, QDir(dir.path()));
    FillStatement(doc);
    doc.SetModifiedFlag(true);
    doc.SetSaveFileFactory([=](const QString& strPathName) -> std::unique_ptr<QSaveFile> {
        // Each file is written under its staged name first.
        if (QFileInfo(strPathName).fileName() == CFolderCommit::StagedName(failingFile))
            return std::make_unique<FaultySaveFile>(strPathName, FaultySaveFile::Fault(fault), nBytes);
        return std::make_unique<QSaveFile>(strPathName);
    });

    QVERIFY(!doc.WriteDefinitions());

    // The file's message, then the reason on its own line.
    QCOMPARE(messages.Texts().size(), 1);
    QVERIFY2(messages.Texts().first().startsWith(message + u'\n') && messages.Texts().first().size() > message.size() + 1,
             qPrintable(messages.Texts().first()));
    QCOMPARE(messages.m_shown.first().icon, MessageIcon::Error);
    QVERIFY(doc.IsCodeListChanged());
    QVERIFY(doc.IsModified());
    QCOMPARE(Snapshot(dir.path()), before);
}

// A damaged statement file is refused whole: the document that tried to read it holds no
// item afterwards, and a statement that was already open is not touched.
void TestFaults::refusedStatementFileLeavesNoHalfBuiltStatement_data()
{
    QTest::addColumn<int>("nCut"); // bytes of a valid file kept

    QTest::newRow("inside the counts") << 11;
    QTest::newRow("inside the first record") << 20;
    QTest::newRow("inside a later table") << 120;
    QTest::newRow("one byte short") << -1;
}

void TestFaults::refusedStatementFileLeavesNoHalfBuiltStatement()
{
    QFETCH(int, nCut);

    QTemporaryDir dir;
    RecordingMessageSink messages;
    CMekaro1Doc open(messages);
    FillStatement(open);
    open.SetModifiedFlag(true);
    const QByteArray openContents = Serialized(open);
    const QByteArray damaged = openContents.left(nCut < 0 ? openContents.size() - 1 : nCut);
    const QString strPath = dir.filePath(u"poskozeny.mkr"_s);
    QVERIFY(WriteFile(strPath, damaged));

    CMekaro1Doc refused(messages);
    QVERIFY(!refused.OnOpenDocument(strPath));

    QCOMPARE(messages.m_shown.size(), 1);
    QVERIFY2(messages.Texts().first().startsWith(u"Soubor %1 nelze otevřít jako výkaz:"_s.arg(
                 QDir::toNativeSeparators(strPath))),
             qPrintable(messages.Texts().first()));
    for (ItemCategory category : kAllCategories) {
        QCOMPARE(refused.Count(category), 0);
        for (const auto& pSlot : refused.Items(category))
            QVERIFY(pSlot == CCodeItem());
    }
    QCOMPARE(Serialized(open), openContents);
    QVERIFY(open.IsModified());
    QCOMPARE(ReadFile(strPath), damaged);
}

QTEST_GUILESS_MAIN(TestFaults)
#include "tst_faults.moc"
