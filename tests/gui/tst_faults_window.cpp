// Faults seen from the window: a damaged statement file (or a FIFO in its place, which must
// not block the window), a damaged code list and a save
// onto a full disk leave the open statement as it was, make no half-built statement
// window, and tell the user once.

#include "ShellTestSupport.h"

#include "framework/storage/PlatformFile.h"
#include "framework/ui/RecentFileList.h"
#include "res/ResourceIds.h"
#include "support/FaultySaveFile.h"
#include "support/FileHelpers.h"
#include "support/StatementFixture.h"

#include <QBuffer>
#include <QTest>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

QByteArray Serialized(CMekaro1Doc& doc)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QString strError;
    return doc.WriteTo(buffer, &strError) ? bytes : QByteArray("<unwritable>");
}

} // namespace

class TestFaultsWindow : public QObject
{
    Q_OBJECT

private slots:
    void damagedStatementLeavesTheOpenOneAlone_data();
    void damagedStatementLeavesTheOpenOneAlone();
    void damagedCodeListMakesNoStatement();
    void saveOntoAFullDiskKeepsTheOldFile();
};

void TestFaultsWindow::damagedStatementLeavesTheOpenOneAlone_data()
{
    QTest::addColumn<int>("nCut"); // bytes of a valid statement file kept; -1 = a count of 101, -2 = a FIFO

    QTest::newRow("cut inside the counts") << 7;
    QTest::newRow("cut inside a record") << 40;
    QTest::newRow("count beyond the table") << -1;
    QTest::newRow("a FIFO instead of a file") << -2;
}

void TestFaultsWindow::damagedStatementLeavesTheOpenOneAlone()
{
    QFETCH(int, nCut);
    ShellFixture fixture;
    const QString strValid = fixture.WriteStatementFile(u"platny.mkr"_s);
    QByteArray damaged = ReadFile(strValid);
    if (nCut < 0)
        damaged[0] = char(101);
    else
        damaged.truncate(nCut);
    const QString strDamaged = fixture.Path(u"poskozeny.mkr"_s);
    if (nCut == -2)
        QVERIFY(::mkfifo(QFile::encodeName(strDamaged).constData(), 0644) == 0);
    else
        QVERIFY(WriteFile(strDamaged, damaged));

    QVERIFY(fixture.Start());
    CMekaro1Doc* pOpen = fixture.ActiveDoc();
    pOpen->SetModifiedFlag(true);
    const QByteArray contents = Serialized(*pOpen);
    const size_t nFrames = fixture.Main()->GetChildFrames().size();

    QCOMPARE(fixture.App().OpenDocumentFile(strDamaged), nullptr);

    QCOMPARE(fixture.m_messages.m_shown.size(), 1);
    QCOMPARE(fixture.m_messages.m_shown.first().icon, MessageIcon::Error);
    QVERIFY(fixture.m_messages.m_shown.first().strText.contains(u"poskozeny.mkr"_s));
    QCOMPARE(fixture.App().GetOpenDocuments().size(), size_t(1));
    QCOMPARE(fixture.Main()->GetChildFrames().size(), nFrames);
    QCOMPARE(fixture.ActiveDoc(), pOpen);
    QVERIFY(pOpen->IsModified());
    QCOMPARE(Serialized(*pOpen), contents);
    QVERIFY(!fixture.App().GetRecentFileList()->Files().contains(strDamaged));
    if (nCut == -2)
        QCOMPARE(CPlatformFile::StatusOf(strDamaged, CPlatformFile::Links::Follow).kind, CFileKind::Kind::Fifo);
    else
        QCOMPARE(ReadFile(strDamaged), damaged);
}

// A code list the loader refuses makes no statement at all: no window with part of the
// items, and the definitions files stay as they were.
void TestFaultsWindow::damagedCodeListMakesNoStatement()
{
    ShellFixture fixture;
    QByteArray definitions = ReadFile(fixture.Path(u"definice.xml"_s));
    definitions.truncate(definitions.size() / 2); // ends inside an element
    QVERIFY(WriteFile(fixture.Path(u"definice.xml"_s), definitions));

    QVERIFY(fixture.Start());

    QCOMPARE(fixture.m_messages.m_shown.size(), 1);
    QCOMPARE(fixture.m_messages.m_shown.first().icon, MessageIcon::Error);
    QVERIFY(fixture.App().GetOpenDocuments().empty());
    QVERIFY(fixture.Main()->GetChildFrames().empty());
    QCOMPARE(ReadFile(fixture.Path(u"definice.xml"_s)), definitions);

    fixture.m_messages.Clear();
    fixture.Main()->OnCommand(ID_FILE_NEW);
    QCOMPARE(fixture.m_messages.m_shown.size(), 1);
    QVERIFY(fixture.App().GetOpenDocuments().empty());
    QVERIFY(fixture.Main()->GetChildFrames().empty());
}

void TestFaultsWindow::saveOntoAFullDiskKeepsTheOldFile()
{
    ShellFixture fixture;
    const QString strPath = fixture.WriteStatementFile(u"prosinec.mkr"_s);
    const QByteArray old = ReadFile(strPath);
    QVERIFY(fixture.Start({strPath}));
    CMekaro1Doc* pDoc = fixture.ActiveDoc();
    ChangeTables(*pDoc, [](CCodeTables& tables) { tables.Item(ItemCategory::Standard, 0).m_nCount = 7; });
    pDoc->SetModifiedFlag(true);
    const QByteArray contents = Serialized(*pDoc);
    pDoc->SetSaveFileFactory([](const QString& strPathName) {
        return std::make_unique<FaultySaveFile>(strPathName, FaultySaveFile::DiskFullAfter, 30);
    });

    fixture.Main()->OnCommand(ID_FILE_SAVE);

    QCOMPARE(fixture.m_messages.m_shown.size(), 1);
    QCOMPARE(fixture.m_messages.m_shown.first().icon, MessageIcon::Error);
    QVERIFY(fixture.m_messages.m_shown.first().strText.contains(u"prosinec.mkr"_s));
    QCOMPARE(fixture.ActiveDoc(), pDoc);
    QVERIFY(pDoc->IsModified());
    QCOMPARE(Serialized(*pDoc), contents);
    QCOMPARE(ReadFile(strPath), old);
    // No temporary left; the open statement's lock is there while it is open.
    QCOMPARE(QDir(fixture.m_dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
             (QStringList{u".~lock.prosinec.mkr#"_s, u"definice.xml"_s, u"prosinec.mkr"_s, u"titles.def"_s}));
}

QTEST_MAIN(TestFaultsWindow)
#include "tst_faults_window.moc"
