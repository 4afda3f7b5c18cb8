// "Aktualizovat" with its list of changes, the backups it keeps and the restore from a
// backup: what the user is shown, what is written, and that nothing is written when the
// user cancels, when nothing changed or when the backup cannot be made.

#include "doc/CodeListBackups.h"
#include "doc/CodeListDiff.h"
#include "doc/CodeListUpdate.h"
#include "doc/DefinitionsWriter.h"
#include "doc/Mekaro1Doc.h"
#include "framework/text/CodePage1250.h"
#include "support/FaultySaveFile.h"
#include "support/FileHelpers.h"
#include "support/RecordingMessageSink.h"
#include "support/StatementFixture.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

const QStringList kCodeListFiles{u"definice2.txt"_s, u"definice.xml"_s, u"titles.def"_s};

QByteArray Cp1250(const QString& text)
{
    return CCodePage1250::FromUnicode(text).value();
}

// Answers the update's question and the restore's choice, and keeps what it was shown.
class ScriptedDialogs : public CDocumentDialogs
{
public:
    std::optional<NewItemValues> RunNewItemDialog() override { return std::nullopt; }
    std::optional<quint32> RunDeleteItemDialog() override { return std::nullopt; }
    void RunFillDialog(CMekaro1Doc&) override {}
    bool ConfirmCodeListUpdate(const CCodeListDiff& diff, const QString&, const QString& strNote) override
    {
        ++m_nAsked;
        m_shownLines = diff.Lines();
        m_strNote = strNote;
        return m_bWrite;
    }
    std::optional<int> ChooseBackup(const QList<BackupRow>& backups, const QString&) override
    {
        m_backups = backups;
        return m_chosenBackup;
    }

    bool m_bWrite = true;
    int m_nAsked = 0;
    QStringList m_shownLines;
    QString m_strNote;
    std::optional<int> m_chosenBackup;
    QList<BackupRow> m_backups;
};

// A statement on a code list folder of its own, with scripted dialogs.
struct Fixture
{
    Fixture() : doc(messages, QDir(dir.path())) { doc.SetDialogs(&dialogs); }

    QMap<QString, QByteArray> Files() const
    {
        QMap<QString, QByteArray> files;
        for (const QString& strName : kCodeListFiles)
            files.insert(strName, ReadFile(QDir(dir.path()).filePath(strName)));
        return files;
    }
    QStringList Backups() const
    {
        return QDir(QDir(dir.path()).filePath(u"zalohy"_s)).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    }
    void Update() { QVERIFY(doc.OnCmdMsg(ID_DEFINITIONS_UPDATE, nullptr)); }

    QTemporaryDir dir;
    RecordingMessageSink messages;
    ScriptedDialogs dialogs;
    CMekaro1Doc doc;
};

void FillList(CMekaro1Doc& doc)
{
    PutItem(doc, ItemCategory::Standard, 101, Cp1250(u"Vyšetření"_s), 150.0f);
    PutItem(doc, ItemCategory::Standard, 102, "Rentgen", 80.0f);
    PutItem(doc, ItemCategory::Prosthetics, 201, "Korunka", 1200.0f);
    PutItem(doc, ItemCategory::Others, 301, "Anestetikum", 12.5f);
}

CCodeTables TablesOf(std::initializer_list<std::tuple<ItemCategory, int, const char*, float>> items)
{
    CCodeTables tables;
    for (const auto& [category, nCode, pszName, fPrice] : items) {
        CCodeItem item;
        item.m_nCode = nCode;
        item.m_strName = pszName;
        item.m_fPrice = fPrice;
        tables.Append(category, item);
    }
    return tables;
}

} // namespace

Q_DECLARE_METATYPE(CCodeTables)

class TestCodeListUpdate : public QObject
{
    Q_OBJECT

private slots:
    void differencesGiveTheDialogsLines_data();
    void differencesGiveTheDialogsLines();
    void writeIsAskedAndKeepsABackup();
    void cancelWritesNothing();
    void noChangesWritesNothing();
    void deletedDuplicateIsWritten();
    void changedFolderSinceTheQuestionWritesNothing();
    void backupFailureWritesNothing_data();
    void backupFailureWritesNothing();
    void restoreRoundTripIsByteForByte();
    void restoreRefusesAListThatWouldNotLoad();
    void onlyTheNewestBackupsAreKept();
    void stagedBackupsLeftBehindAreRemoved();
    void backupsDatedInTheFutureKeepTheNewOne_data();
    void backupsDatedInTheFutureKeepTheNewOne();
    void folderWithoutCodeListIsNotedAndWritten();
};

using Cat = ItemCategory;

void TestCodeListUpdate::differencesGiveTheDialogsLines_data()
{
    QTest::addColumn<CCodeTables>("before");
    QTest::addColumn<CCodeTables>("after");
    QTest::addColumn<QStringList>("lines");

    const CCodeTables base = TablesOf({{Cat::Standard, 101, "A", 10.0f}, {Cat::Others, 301, "C", 1.5f}});
    QTest::newRow("same list") << base << base << QStringList();
    QTest::newRow("added and removed")
        << base << TablesOf({{Cat::Standard, 101, "A", 10.0f}, {Cat::Prosthetics, 201, "B", 99.0f}})
        << QStringList{u"Protetika: kód 201 přibude: „B“, 99,00"_s, u"Ostatní kódy: kód 301 ubude: „C“, 1,50"_s};
    QTest::newRow("renamed and repriced, one code")
        << base << TablesOf({{Cat::Standard, 101, "A2", 12.0f}, {Cat::Others, 301, "C", 1.5f}})
        << QStringList{u"Standard: kód 101 nový název: „A“ → „A2“"_s, u"Standard: kód 101 nová cena: 10,00 → 12,00"_s};
    // Money as Czech readers write it: a decimal comma, thousands grouped by a blank.
    QTest::newRow("thousands grouped")
        << base << TablesOf({{Cat::Standard, 101, "A", 1320.0f}, {Cat::Others, 301, "C", 123456.5f}})
        << QStringList{u"Standard: kód 101 nová cena: 10,00 → 1 320,00"_s,
                       u"Ostatní kódy: kód 301 nová cena: 1,50 → 123 456,50"_s};
    // The files keep two decimals: a price that writes the same is no change.
    QTest::newRow("price equal as written")
        << base << TablesOf({{Cat::Standard, 101, "A", 10.001f}, {Cat::Others, 301, "C", 1.5f}}) << QStringList();
    // Matched by category and code: the same code in another table is another code.
    QTest::newRow("code moved to another table")
        << base << TablesOf({{Cat::Prosthetics, 101, "A", 10.0f}, {Cat::Others, 301, "C", 1.5f}})
        << QStringList{u"Standard: kód 101 ubude: „A“, 10,00"_s, u"Protetika: kód 101 přibude: „A“, 10,00"_s};
    QTest::newRow("order of codes in the table does not matter")
        << TablesOf({{Cat::Standard, 102, "B", 1.0f}, {Cat::Standard, 101, "A", 1.0f}})
        << TablesOf({{Cat::Standard, 101, "A", 1.0f}, {Cat::Standard, 102, "B", 1.0f}}) << QStringList();
    // Every item counts: one of two copies of a code going is a code removed.
    const CCodeTables twice = TablesOf({{Cat::Standard, 101, "A", 10.0f}, {Cat::Standard, 101, "A", 10.0f}});
    QTest::newRow("one of two copies removed")
        << twice << TablesOf({{Cat::Standard, 101, "A", 10.0f}}) << QStringList{u"Standard: kód 101 ubude: „A“, 10,00"_s};
    QTest::newRow("a copy added") << TablesOf({{Cat::Standard, 101, "A", 10.0f}}) << twice
                                  << QStringList{u"Standard: kód 101 přibude: „A“, 10,00"_s};
    QTest::newRow("second copy repriced")
        << twice << TablesOf({{Cat::Standard, 101, "A", 10.0f}, {Cat::Standard, 101, "A", 11.0f}})
        << QStringList{u"Standard: kód 101 nová cena: 10,00 → 11,00"_s};
    QTest::newRow("name in code page 1250")
        << TablesOf({{Cat::Standard, 5, "\x9a" "ev", 1.0f}}) << TablesOf({{Cat::Standard, 5, "\x8a" "ev", 1.0f}})
        << QStringList{u"Standard: kód 5 nový název: „šev“ → „Šev“"_s};
}

void TestCodeListUpdate::differencesGiveTheDialogsLines()
{
    QFETCH(CCodeTables, before);
    QFETCH(CCodeTables, after);
    QFETCH(QStringList, lines);
    QCOMPARE(CCodeListDiff::Between(before, after).Lines(), lines);
}

void TestCodeListUpdate::writeIsAskedAndKeepsABackup()
{
    Fixture f;
    FillList(f.doc);
    f.Update();
    const QMap<QString, QByteArray> first = f.Files();
    QCOMPARE(f.Backups(), QStringList()); // nothing was there to keep

    ChangeTables(f.doc, [](CCodeTables& tables) { tables.Item(Cat::Standard, 1).m_fPrice = 95.0f; });
    f.doc.SetCodeListChanged(true);
    f.dialogs.m_nAsked = 0;
    f.Update();
    QCOMPARE(f.dialogs.m_nAsked, 1);
    QCOMPARE(f.dialogs.m_shownLines, QStringList{u"Standard: kód 102 nová cena: 80,00 → 95,00"_s});
    QCOMPARE(f.dialogs.m_strNote, QString());
    QVERIFY(!f.doc.IsCodeListChanged());
    QCOMPARE(f.Files().value(u"definice.xml"_s), CDefinitionsWriter(f.doc).XmlDefinitions());

    // The files replaced are kept byte for byte.
    QCOMPARE(f.Backups().size(), 1);
    const QDir backup(QDir(f.dir.path()).filePath(u"zalohy/"_s + f.Backups().first()));
    QVERIFY(QRegularExpression(u"^\\d{4}-\\d\\d-\\d\\d_\\d{6}$"_s).match(f.Backups().first()).hasMatch());
    for (const QString& strName : kCodeListFiles)
        QCOMPARE(ReadFile(backup.filePath(strName)), first.value(strName));
    QCOMPARE(f.messages.Texts(), QStringList());
}

void TestCodeListUpdate::cancelWritesNothing()
{
    Fixture f;
    FillList(f.doc);
    f.Update();
    const QMap<QString, QByteArray> before = f.Files();
    PutItem(f.doc, Cat::Others, 302, Cp1250(u"Nový"_s), 5.0f);
    f.doc.SetCodeListChanged(true);
    f.dialogs.m_bWrite = false;
    f.Update();
    QCOMPARE(f.dialogs.m_shownLines, QStringList{u"Ostatní kódy: kód 302 přibude: „Nový“, 5,00"_s});
    QCOMPARE(f.Files(), before);
    QCOMPARE(f.Backups(), QStringList());
    QVERIFY(f.doc.IsCodeListChanged());
}

void TestCodeListUpdate::noChangesWritesNothing()
{
    Fixture f;
    FillList(f.doc);
    f.Update();
    const QMap<QString, QByteArray> before = f.Files();
    f.doc.SetCodeListChanged(true);
    f.dialogs.m_nAsked = 0;
    f.Update();
    QCOMPARE(f.dialogs.m_nAsked, 0);
    QCOMPARE(f.messages.Texts(), QStringList{u"Číselník je beze změn"_s});
    QCOMPARE(f.messages.m_shown.first().icon, MessageIcon::Information);
    QCOMPARE(f.Files(), before);
    QCOMPARE(f.Backups(), QStringList());
}

// A code held twice, one copy deleted: the files get the list with one copy, not "no change".
void TestCodeListUpdate::deletedDuplicateIsWritten()
{
    Fixture f;
    FillList(f.doc);
    PutItem(f.doc, Cat::Standard, 101, Cp1250(u"Vyšetření"_s), 150.0f);
    f.Update();
    const QByteArray twice = f.Files().value(u"definice.xml"_s);
    QCOMPARE(twice.count("<code>101</code>"), 2);

    ChangeTables(f.doc, [](CCodeTables& tables) { tables.RemoveAt(Cat::Standard, tables.FindLastItemWithCode(Cat::Standard, 101)); });
    f.doc.SetCodeListChanged(true);
    f.dialogs.m_nAsked = 0;
    f.Update();
    QCOMPARE(f.dialogs.m_nAsked, 1);
    QCOMPARE(f.dialogs.m_shownLines, QStringList{u"Standard: kód 101 ubude: „Vyšetření“, 150,00"_s});
    const QByteArray once = f.Files().value(u"definice.xml"_s);
    QCOMPARE(once, CDefinitionsWriter(f.doc).XmlDefinitions());
    QCOMPARE(once.count("<code>101</code>"), 1);
    QVERIFY(!f.doc.IsCodeListChanged());
    QCOMPARE(f.messages.Texts(), QStringList());
}

// Another program updates the folder while the question is open: the answer no longer fits.
void TestCodeListUpdate::changedFolderSinceTheQuestionWritesNothing()
{
    Fixture f;
    FillList(f.doc);
    f.Update();
    CMekaro1Doc other(f.messages, QDir(f.dir.path()));
    PutItem(other, Cat::Standard, 999, "Jiny", 1.0f);
    QVERIFY(CCodeListUpdate(other, nullptr).Run());
    const QMap<QString, QByteArray> others = f.Files();

    PutItem(f.doc, Cat::Others, 302, Cp1250(u"Nový"_s), 5.0f);
    CCodeListUpdate update(f.doc, nullptr);
    QString strNote;
    const std::optional<CCodeTables> seen = update.ReadFolder(&strNote);
    QVERIFY(seen);
    CCodeTables stale = *seen;
    stale.RemoveAt(Cat::Standard, 0);
    QVERIFY(!update.Run(&stale));
    QCOMPARE(f.Files(), others);
    QCOMPARE(f.messages.m_shown.size(), 1);
    QVERIFY(f.messages.Texts().first().contains(u"mezitím změnil jiný program"_s));
}

void TestCodeListUpdate::backupFailureWritesNothing_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("backup folder is a file") << u"file"_s;
    QTest::newRow("disk full while copying") << u"full"_s;
#if !defined(Q_OS_WIN)
    // On Windows QFile::link makes a shortcut, a plain file, which the first row covers.
    QTest::newRow("backup folder is a link") << u"link"_s;
#endif
}

void TestCodeListUpdate::backupFailureWritesNothing()
{
    QFETCH(QString, how);
    Fixture f;
    FillList(f.doc);
    f.Update();
    const QMap<QString, QByteArray> before = f.Files();
    const QString strBackups = QDir(f.dir.path()).filePath(u"zalohy"_s);
    QTemporaryDir elsewhere;
    if (how == "file"_L1)
        QVERIFY(WriteFile(strBackups, "not a folder"));
    if (how == "link"_L1)
        QVERIFY(QFile::link(elsewhere.path(), strBackups));
    if (how == "full"_L1) {
        QVERIFY(QDir().mkpath(strBackups));
        f.doc.SetSaveFileFactory([](const QString& strPath) -> std::unique_ptr<QSaveFile> {
            if (strPath.contains(u"/zalohy/"_s))
                return std::make_unique<FaultySaveFile>(strPath, FaultySaveFile::DiskFullAfter, 10);
            return std::make_unique<QSaveFile>(strPath);
        });
    }
    PutItem(f.doc, Cat::Others, 302, Cp1250(u"Nový"_s), 5.0f);
    f.doc.SetCodeListChanged(true);
    f.Update();

    QCOMPARE(f.Files(), before);
    QCOMPARE(f.messages.m_shown.size(), 1);
    QVERIFY2(f.messages.Texts().first().startsWith(u"Stávající číselník nelze zazálohovat"_s),
             qPrintable(f.messages.Texts().first()));
    QVERIFY(f.doc.IsCodeListChanged());
    // Nothing staged stays behind, neither beside the files nor among the backups.
    QStringList expected{u"definice.xml"_s, u"definice2.txt"_s, u"titles.def"_s};
    if (how == "file"_L1)
        expected.append(u"zalohy"_s);
    QCOMPARE(QDir(f.dir.path()).entryList(QDir::Files | QDir::Hidden), expected);
    QCOMPARE(QDir(elsewhere.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
    if (how == "full"_L1)
        QCOMPARE(f.Backups(), QStringList());
}

void TestCodeListUpdate::restoreRoundTripIsByteForByte()
{
    Fixture f;
    FillList(f.doc);
    f.Update();
    const QMap<QString, QByteArray> first = f.Files();
    ChangeTables(f.doc, [](CCodeTables& tables) {
        tables.RemoveAt(Cat::Standard, 0);
        tables.Item(Cat::Others, 0).m_strName = Cp1250(u"Jiné"_s);
    });
    f.doc.SetCodeListChanged(true);
    f.Update();
    const QMap<QString, QByteArray> second = f.Files();
    QVERIFY(second != first);

    // The list offers the one backup, with its codes and what restoring it changes.
    f.dialogs.m_chosenBackup = 0;
    f.messages.Clear();
    QVERIFY(f.doc.OnCmdMsg(ID_CODELIST_RESTORE, nullptr));
    QCOMPARE(f.dialogs.m_backups.size(), 1);
    QCOMPARE(f.dialogs.m_backups[0].nCodes, 4);
    QCOMPARE(f.dialogs.m_backups[0].changes,
             (QStringList{u"Standard: kód 101 přibude: „Vyšetření“, 150,00"_s,
                          u"Ostatní kódy: kód 301 nový název: „Jiné“ → „Anestetikum“"_s}));
    QCOMPARE(f.Files(), first);
    QVERIFY(f.doc.IsCodeListChanged());
    QCOMPARE(f.messages.m_shown.size(), 1);
    QCOMPARE(f.messages.m_shown[0].icon, MessageIcon::Information);

    // What the restore replaced is itself a backup: restoring that one goes back again.
    const QList<CCodeListBackups::Backup> backups = CCodeListBackups(QDir(f.dir.path())).List();
    QCOMPARE(backups.size(), 2);
    for (const QString& strName : kCodeListFiles)
        QCOMPARE(ReadFile(backups[0].dir.filePath(strName)), second.value(strName));
    f.dialogs.m_chosenBackup = 0;
    QVERIFY(f.doc.OnCmdMsg(ID_CODELIST_RESTORE, nullptr));
    QCOMPARE(f.Files(), second);
    QCOMPARE(f.Backups().size(), 3);

    // Cancelled: nothing changes.
    f.dialogs.m_chosenBackup.reset();
    QVERIFY(f.doc.OnCmdMsg(ID_CODELIST_RESTORE, nullptr));
    QCOMPARE(f.Files(), second);
    QCOMPARE(f.Backups().size(), 3);
}

// A backup whose names together pass the bound of a statement (each file within its own)
// would be copied back byte for byte and then refused by every new statement: it is
// refused before anything is written, saying why.
void TestCodeListUpdate::restoreRefusesAListThatWouldNotLoad()
{
    Fixture f;
    FillList(f.doc);
    f.Update();
    const QMap<QString, QByteArray> files = f.Files();
    const QDir backup(QDir(f.dir.path()).filePath(u"zalohy/2026-01-05_080000"_s));
    QVERIFY(QDir().mkpath(backup.path()));
    // 130 names of 64,100 bytes: each within its bound, all together over theirs.
    QByteArray xml = "<?xml version=\"1.0\"?>\r\n<Mekaro names=\"titles.def\">\r\n";
    QByteArray titles;
    for (const auto& [pszTable, nItems] : {std::pair{"STANDARD", 100}, std::pair{"OTHERS", 30}}) {
        xml += QByteArray("<") + pszTable + ">\r\n";
        for (int i = 0; i < nItems; ++i) {
            xml += "<item title=\"" + QByteArray::number(titles.count('\n')) + "\"><code>"
                   + QByteArray::number(1000 + i) + "</code><charge>10.00</charge></item>\r\n";
            titles += QByteArray(64100, 'a') + "\r\n";
        }
        xml += QByteArray("</") + pszTable + ">\r\n";
    }
    xml += "</Mekaro>\r\n";
    QVERIFY(titles.size() < 8 * 1024 * 1024 && titles.size() > 8128 * 1024);
    QVERIFY(WriteFile(backup.filePath(u"definice.xml"_s), xml));
    QVERIFY(WriteFile(backup.filePath(u"titles.def"_s), titles));

    f.dialogs.m_chosenBackup = 0;
    f.messages.Clear();
    QVERIFY(f.doc.OnCmdMsg(ID_CODELIST_RESTORE, nullptr));
    QCOMPARE(f.dialogs.m_backups.size(), 1);
    QCOMPARE(f.messages.Texts(),
             QStringList{u"Zálohu z 5. 1. 2026 8:00:00 nelze obnovit, nový výkaz by z ní nešel založit: Soubor "
                         u"definice.xml nelze načíst jako číselník:\nnázvy položek mají dohromady více než povolených "
                         u"8128 KiB\nČíselník nebyl změněn."_s});
    QCOMPARE(f.Files(), files);
    QCOMPARE(f.Backups(), QStringList{u"2026-01-05_080000"_s});
}

void TestCodeListUpdate::onlyTheNewestBackupsAreKept()
{
    Fixture f;
    const QDir backups(QDir(f.dir.path()).filePath(u"zalohy"_s));
    QVERIFY(QDir().mkpath(backups.path()));
    // 31 old backups, one of them a second within its second, and two folders not ours.
    QStringList old;
    for (int i = 0; i < 30; ++i)
        old.append(u"2025-01-%1_120000"_s.arg(i + 1, 2, 10, QChar(u'0')));
    old.append(u"2025-01-30_120000-2"_s);
    for (const QString& strName : old + QStringList{u"moje"_s, u"2020-01-01"_s}) {
        QVERIFY(backups.mkpath(strName));
        QVERIFY(WriteFile(backups.filePath(strName + u"/definice.xml"_s), "<Mekaro/>"));
    }
    FillList(f.doc);
    f.Update();
    PutItem(f.doc, Cat::Others, 302, Cp1250(u"Nový"_s), 5.0f);
    CCodeListUpdate update(f.doc, nullptr);
    update.SetNow(QDateTime(QDate(2026, 12, 13), QTime(21, 15, 0)));
    QVERIFY(update.Run());

    const QList<CCodeListBackups::Backup> kept = CCodeListBackups(QDir(f.dir.path())).List();
    QCOMPARE(kept.size(), CCodeListBackups::kKept);
    QCOMPARE(kept.first().strName, u"2026-12-13_211500"_s);
    QCOMPARE(kept[1].strName, u"2025-01-30_120000-2"_s);
    QCOMPARE(kept.last().strName, u"2025-01-03_120000"_s);
    QVERIFY(backups.exists(u"moje"_s));
    QVERIFY(backups.exists(u"2020-01-01"_s));
}

// A backup staged by an update that was stopped (a crash, a power cut) is removed with all it
// holds, nested folders and hidden files too, when the folder is next read; folders of other
// names under zalohy stay.
void TestCodeListUpdate::stagedBackupsLeftBehindAreRemoved()
{
    Fixture f;
    FillList(f.doc);
    f.Update();
    const QDir backups(QDir(f.dir.path()).filePath(u"zalohy"_s));
    const QString strStaged = u".2026-12-13_211500.mekaro-new"_s;
    for (const QString& strFile : {u"definice.xml"_s, u"slozka/.skryty"_s, u"slozka/dalsi/titles.def"_s}) {
        QVERIFY(backups.mkpath(QFileInfo(backups.filePath(strStaged + u'/' + strFile)).path()));
        QVERIFY(WriteFile(backups.filePath(strStaged + u'/' + strFile), "<Mekaro/>"));
    }
    QVERIFY(backups.mkpath(u"moje/.2026-12-13_211500.mekaro-new"_s));
    const QStringList before = f.Backups();
    QVERIFY(before.contains(strStaged));

    QString strNote;
    QVERIFY(CCodeListUpdate(f.doc, nullptr).ReadFolder(&strNote));
    QStringList expected = before;
    expected.removeOne(strStaged);
    QCOMPARE(f.Backups(), expected);
    QVERIFY(backups.exists(u"moje/.2026-12-13_211500.mekaro-new"_s));
}

void TestCodeListUpdate::backupsDatedInTheFutureKeepTheNewOne_data()
{
    QTest::addColumn<int>("past"); // backups dated before the update, besides 30 dated after it
    QTest::newRow("30 in the future") << 0;
    QTest::newRow("30 in the future, 30 before") << CCodeListBackups::kKept;
}

// Backups made while the clock was years ahead: the update's own backup stays, every backup
// dated later than now stays too and is marked so in the restore list, and of the ones
// before it the newest stay, up to 30 with the new one.
void TestCodeListUpdate::backupsDatedInTheFutureKeepTheNewOne()
{
    QFETCH(int, past);

    Fixture f;
    const QDir backups(QDir(f.dir.path()).filePath(u"zalohy"_s));
    QStringList future;
    QStringList before;
    for (int i = 0; i < CCodeListBackups::kKept; ++i)
        future.append(u"2099-01-%1_120000"_s.arg(i + 1, 2, 10, QChar(u'0')));
    for (int i = 0; i < past; ++i)
        before.append(u"2025-01-%1_120000"_s.arg(i + 1, 2, 10, QChar(u'0')));
    for (const QString& strName : future + before) {
        QVERIFY(backups.mkpath(strName));
        QVERIFY(WriteFile(backups.filePath(strName + u"/definice.xml"_s), "<Mekaro/>"));
    }
    FillList(f.doc);
    f.Update();
    PutItem(f.doc, Cat::Others, 302, Cp1250(u"Nový"_s), 5.0f);
    CCodeListUpdate update(f.doc, nullptr);
    const QDateTime now(QDate(2026, 12, 13), QTime(21, 15, 0));
    update.SetNow(now);
    QVERIFY(update.Run());

    const QString strOwn = u"2026-12-13_211500"_s;
    std::sort(future.rbegin(), future.rend());
    std::sort(before.rbegin(), before.rend());
    const QStringList expected = future + QStringList{strOwn} + before.mid(0, CCodeListBackups::kKept - 1);
    QStringList kept;
    for (const CCodeListBackups::Backup& backup : CCodeListBackups(QDir(f.dir.path())).List(now))
        kept.append(backup.strName);
    QCOMPARE(kept, expected);
    for (const QString& strName : kCodeListFiles)
        QVERIFY(QFile::exists(backups.filePath(strOwn + u'/' + strName)));

    // The restore list names the ones dated in the future (by today's clock, as the user sees it).
    f.dialogs.m_chosenBackup.reset();
    QVERIFY(f.doc.OnCmdMsg(ID_CODELIST_RESTORE, nullptr));
    QCOMPARE(f.dialogs.m_backups.size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i) {
        const QString& strWhen = f.dialogs.m_backups[i].strWhen;
        QCOMPARE(strWhen.endsWith(u" (datum v budoucnosti)"_s), i < future.size());
    }
    QCOMPARE(f.dialogs.m_backups[future.size()].strWhen, u"13. 12. 2026 21:15:00"_s);
}

void TestCodeListUpdate::folderWithoutCodeListIsNotedAndWritten()
{
    Fixture f;
    FillList(f.doc);
    f.Update();
    QCOMPARE(f.dialogs.m_nAsked, 1);
    QVERIFY(f.dialogs.m_strNote.contains(u"zatím žádný číselník není"_s));
    QCOMPARE(f.dialogs.m_shownLines.size(), 4);
    QCOMPARE(f.Files().value(u"titles.def"_s), CDefinitionsWriter(f.doc).Titles());

    // A damaged list in the folder is named in the note; every code counts as new.
    QVERIFY(WriteFile(QDir(f.dir.path()).filePath(u"definice.xml"_s), "<Mekaro names=\"titles.def\">"));
    f.doc.SetCodeListChanged(true);
    f.Update();
    QVERIFY(f.dialogs.m_strNote.contains(u"nelze přečíst"_s));
    QCOMPARE(f.dialogs.m_shownLines.size(), 4);
    QCOMPARE(f.Files().value(u"definice.xml"_s), CDefinitionsWriter(f.doc).XmlDefinitions());
}

QTEST_GUILESS_MAIN(TestCodeListUpdate)
#include "tst_codelistupdate.moc"
