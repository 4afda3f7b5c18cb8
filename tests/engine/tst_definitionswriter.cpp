/*
 * Checks the code list's definition files, one in XML, one in plain text and one with the item
 * names, from the bytes up to the whole update. The first tests pin the exact bytes built in
 * memory and then that writing to a device gives the same ones. The later tests give a document a
 * temporary folder, run the update and look at the files on disk, the messages shown and the
 * document's changed flag. The XML file refers to names by their line number in the titles file,
 * so the two must always be written from the same list.
 */
#include "doc/DefinitionsWriter.h"
#include "doc/Mekaro1Doc.h"
#include "framework/text/CodePage1250.h"
#include "support/FileHelpers.h"
#include "support/ChangeRecorder.h"
#include "support/RecordingMessageSink.h"
#include "support/StatementFixture.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Item names are held as code page 1250 bytes, so Czech text written here as Unicode is converted
// before it goes into an item.
QByteArray Cp1250(const QString& text)
{
    return CCodePage1250::FromUnicode(text).value();
}

// 2 standard, 1 prosthetics and 3 others items, with a name special to XML and prices that
// show the rounding to two decimals.
void FillSmallCodeList(CMekaro1Doc& doc)
{
    PutItem(doc, ItemCategory::Standard, 101, Cp1250(u"Vyšetření"_s), 150.5f, 3);
    // The float nearest to 12.345 lies slightly above it, so two decimals give 12.35. The
    // ampersand shows that the name reaches the text and titles files unescaped.
    PutItem(doc, ItemCategory::Standard, 102, Cp1250(u"Rentgen & snímek"_s), 12.345f);
    PutItem(doc, ItemCategory::Prosthetics, 201, Cp1250(u"Korunka"_s), 1200.0f, 1);
    // The quantity here and the counts above are figures of the statement and not of the code
    // list; the test that reads the files back expects them to be zero. The negative code sorts
    // before the others.
    PutItem(doc, ItemCategory::Others, -7, Cp1250(u"Záporný kód"_s), 100.0f, 0, 2.5f);
    PutItem(doc, ItemCategory::Others, 301, Cp1250(u"Anestetikum"_s), 0.1f);
    PutItem(doc, ItemCategory::Others, 302, "X", 0.0f);
}

// The files one update writes. The failure test gives each an old content or puts a folder in its
// place.
const QString kFileNames[] = {u"definice2.txt"_s, u"definice.xml"_s, u"titles.def"_s};

// Answers the update's question with "Zapsat".
class WritingDialogs : public CDocumentDialogs
{
public:
    // Only the update's question matters to these tests; the other dialogs answer with nothing.
    std::optional<NewItemValues> RunNewItemDialog() override { return std::nullopt; }
    std::optional<quint32> RunDeleteItemDialog() override { return std::nullopt; }
    void RunFillDialog(CMekaro1Doc&) override {}
    bool ConfirmCodeListUpdate(const CCodeListDiff&, const QString&, const QString&) override
    {
        // Counted so that the test can tell that the question was asked exactly once.
        ++m_nAsked;
        return true;
    }
    int m_nAsked = 0;
};

} // namespace

class TestDefinitionsWriter : public QObject
{
    Q_OBJECT

private slots:
    void emptyTables();
    void smallCodeList();
    void writesToDevices();
    void lineBreakInANameKeepsTitleNumbers();
    void refusedByAFullDevice();
    void updateWritesAllThreeAndClearsTheFlag();
    void updateReadBackGivesTheSameCodeList();
    void failedUpdateKeepsTheOldFiles_data();
    void failedUpdateKeepsTheOldFiles();
};

void TestDefinitionsWriter::emptyTables()
{
    RecordingMessageSink messages;
    CMekaro1Doc doc(messages);
    const CDefinitionsWriter writer(doc);

    // The section tags are written even when a section has no items.
    QCOMPARE(writer.XmlDefinitions(), QByteArray("<?xml version=\"1.0\"?>\r\n"
                                                 "<!-- SOUBOR definic pro program mekaro -->\r\n"
                                                 "<Mekaro names=\"titles.def\">\r\n"
                                                 "<STANDARD>\r\n</STANDARD>\r\n\r\n"
                                                 "<PROTETIK>\r\n</PROTETIK>\r\n\r\n"
                                                 "<OTHERS>\r\n</OTHERS>\r\n"
                                                 "</Mekaro>\r\n"));
    // The text file has its own section words, STANDART where the XML has STANDARD, and a
    // different closing word for each section.
    QCOMPARE(writer.TextDefinitions(), QByteArray("//SOUBOR definic pro program mekaro\r\n"
                                                  "//velikost radku je maximalne 256 znaku\r\n\r\n"
                                                  "STANDART\r\nKONECST\r\n\r\n"
                                                  "PROTETIKA\r\nKONECPR\r\n\r\n"
                                                  "OSTATNI\r\nKONECKV\r\n\r\n"
                                                  "END DEFFILE\r\n\r\n"));
    // Without items the titles file has no bytes at all, not even an empty line.
    QCOMPARE(writer.Titles(), QByteArray());
}

void TestDefinitionsWriter::smallCodeList()
{
    RecordingMessageSink messages;
    CMekaro1Doc doc(messages);
    FillSmallCodeList(doc);
    const CDefinitionsWriter writer(doc);

    // Title numbers run on across the categories; names go to the titles file only.
    QCOMPARE(writer.XmlDefinitions(), QByteArray("<?xml version=\"1.0\"?>\r\n"
                                                 "<!-- SOUBOR definic pro program mekaro -->\r\n"
                                                 "<Mekaro names=\"titles.def\">\r\n"
                                                 "<STANDARD>\r\n"
                                                 "<item title=\"0\">\r\n  <code>101</code>\r\n  <charge>150.50</charge>\r\n </item>\r\n"
                                                 "<item title=\"1\">\r\n  <code>102</code>\r\n  <charge>12.35</charge>\r\n </item>\r\n"
                                                 "</STANDARD>\r\n\r\n"
                                                 "<PROTETIK>\r\n"
                                                 "<item title=\"2\">\r\n  <code>201</code>\r\n  <charge>1200.00</charge>\r\n </item>\r\n"
                                                 "</PROTETIK>\r\n\r\n"
                                                 "<OTHERS>\r\n"
                                                 "<item title=\"3\">\r\n  <code>-7</code>\r\n  <charge>100.00</charge>\r\n </item>\r\n"
                                                 "<item title=\"4\">\r\n  <code>301</code>\r\n  <charge>0.10</charge>\r\n </item>\r\n"
                                                 "<item title=\"5\">\r\n  <code>302</code>\r\n  <charge>0.00</charge>\r\n </item>\r\n"
                                                 "</OTHERS>\r\n"
                                                 "</Mekaro>\r\n"));
    QCOMPARE(writer.Titles(), "Vy\x9a" "et\xf8" "en\xed\r\n"
                              "Rentgen & sn\xedmek\r\n"
                              "Korunka\r\n"
                              "Z\xe1" "porn\xfd k\xf3" "d\r\n"
                              "Anestetikum\r\n"
                              "X\r\n"_ba);
    // Each item takes three lines here: code, name and price. The name stands in place, so this
    // file needs no title numbers and can be read without the titles file.
    QCOMPARE(writer.TextDefinitions(), "//SOUBOR definic pro program mekaro\r\n"
                                       "//velikost radku je maximalne 256 znaku\r\n\r\n"
                                       "STANDART\r\n101\r\nVy\x9a" "et\xf8" "en\xed\r\n150.50\r\n"
                                       "102\r\nRentgen & sn\xedmek\r\n12.35\r\nKONECST\r\n\r\n"
                                       "PROTETIKA\r\n201\r\nKorunka\r\n1200.00\r\nKONECPR\r\n\r\n"
                                       "OSTATNI\r\n-7\r\nZ\xe1" "porn\xfd k\xf3" "d\r\n100.00\r\n"
                                       "301\r\nAnestetikum\r\n0.10\r\n302\r\nX\r\n0.00\r\nKONECKV\r\n\r\n"
                                       "END DEFFILE\r\n\r\n"_ba);
}

void TestDefinitionsWriter::writesToDevices()
{
    RecordingMessageSink messages;
    CMekaro1Doc doc(messages);
    FillSmallCodeList(doc);
    const CDefinitionsWriter writer(doc);

    // The buffers are opened here, before the writer gets them. Their contents are compared with
    // the in-memory forms, whose exact bytes the tests above pin.
    QBuffer xml, titles, text;
    for (QBuffer* pBuffer : {&xml, &titles, &text})
        QVERIFY(pBuffer->open(QIODevice::WriteOnly));
    QVERIFY(writer.WriteXmlDefinitions(xml));
    QVERIFY(writer.WriteTitles(titles));
    QVERIFY(writer.WriteTextDefinitions(text));
    QCOMPARE(xml.data(), writer.XmlDefinitions());
    QCOMPARE(titles.data(), writer.Titles());
    QCOMPARE(text.data(), writer.TextDefinitions());
}

void TestDefinitionsWriter::lineBreakInANameKeepsTitleNumbers()
{
    RecordingMessageSink messages;
    CMekaro1Doc doc(messages);
    // CR and LF each turn into a blank, hence two blanks in "dva  radky" and one after "konec".
    // Left in, the break would spread the name over two lines, and title 1 would then point to
    // "radky" instead of the second item.
    PutItem(doc, ItemCategory::Standard, 1, "dva\r\nradky");
    PutItem(doc, ItemCategory::Standard, 2, "konec\n");
    PutItem(doc, ItemCategory::Others, 3, "dalsi");
    const CDefinitionsWriter writer(doc);

    QCOMPARE(writer.Titles(), "dva  radky\r\nkonec \r\ndalsi\r\n"_ba);
    // The text file needs the same replacement, since an item's code, name and price are told
    // apart by their lines alone. No price was given, so 0.00 is written.
    QVERIFY(writer.TextDefinitions().contains("\r\n1\r\ndva  radky\r\n0.00\r\n2\r\nkonec \r\n0.00\r\n"));
}

void TestDefinitionsWriter::refusedByAFullDevice()
{
    RecordingMessageSink messages;
    CMekaro1Doc doc(messages);
    FillSmallCodeList(doc);

    // The device opens but refuses the data, so the failure comes from writing. Unbuffered mode
    // lets the write call see it at once.
    QFile full(u"/dev/full"_s);
    if (!full.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        QSKIP("/dev/full is not available here");
    QString error;
    QVERIFY(!CDefinitionsWriter(doc).WriteXmlDefinitions(full, &error));
    QVERIFY(!error.isEmpty());
}

void TestDefinitionsWriter::updateWritesAllThreeAndClearsTheFlag()
{
    QTemporaryDir dir;
    RecordingMessageSink messages;
    CMekaro1Doc doc(messages, QDir(dir.path()));
    FillSmallCodeList(doc);
    // Attached after the items are put in, so it records only what the update itself announces.
    CChangeRecorder changes(doc);
    // An older titles file is already there, so the update has to replace a file as well as create
    // two.
    QVERIFY(WriteFile(dir.filePath(u"titles.def"_s), "old\r\n"));

    WritingDialogs dialogs;
    doc.SetDialogs(&dialogs);
    // The flag must be set beforehand, or finding it clear after the update would prove nothing.
    QVERIFY(doc.IsCodeListChanged());
    // Sent as a command, so the update goes through the question to the user. The other tests call
    // WriteDefinitions directly, with no dialogs set.
    QVERIFY(doc.OnCmdMsg(ID_DEFINITIONS_UPDATE, nullptr));

    QCOMPARE(dialogs.m_nAsked, 1);
    QVERIFY(messages.m_shown.isEmpty());
    const CDefinitionsWriter writer(doc);
    QCOMPARE(ReadFile(dir.filePath(u"definice2.txt"_s)), writer.TextDefinitions());
    QCOMPARE(ReadFile(dir.filePath(u"definice.xml"_s)), writer.XmlDefinitions());
    QCOMPARE(ReadFile(dir.filePath(u"titles.def"_s)), writer.Titles());
    QVERIFY(!doc.IsCodeListChanged());
    QVERIFY(!doc.IsModified());
    // Writing the code list changes nothing in the statement, so neither the modified flag nor a
    // change notice may come of it.
    QVERIFY(changes.Changes().isEmpty());
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 3); // no temporary files left
}

void TestDefinitionsWriter::updateReadBackGivesTheSameCodeList()
{
    QTemporaryDir dir;
    RecordingMessageSink messages;
    CMekaro1Doc written(messages, QDir(dir.path()));
    FillSmallCodeList(written);
    QVERIFY(written.WriteDefinitions());

    // A second document over the same folder has only the files to learn the list from, so
    // whatever it holds has been through them.
    CMekaro1Doc read(messages, QDir(dir.path()));
    QVERIFY(read.OnNewDocument());
    QVERIFY(messages.m_shown.isEmpty());

    // The same codes, names and prices (rounded to two decimals), sorted by code, no figures.
    struct Expected { int nCode; QString strName; float fPrice; };
    // The lists stand in the order of the categories' numeric values, because the loop below uses
    // that value as the index.
    const QList<QList<Expected>> expected = {
        {{101, u"Vyšetření"_s, 150.5f}, {102, u"Rentgen & snímek"_s, 12.35f}},
        {{201, u"Korunka"_s, 1200.0f}},
        {{-7, u"Záporný kód"_s, 100.0f}, {301, u"Anestetikum"_s, 0.1f}, {302, u"X"_s, 0.0f}},
    };
    // One list per table: a table added later fails here, not by reading past the end.
    QCOMPARE(expected.size(), qsizetype(kCategoryCount));
    for (ItemCategory category : kAllCategories) {
        const QList<Expected>& items = expected[static_cast<int>(category)];
        QCOMPARE(read.Count(category), items.size());
        for (int i = 0; i < items.size(); ++i) {
            const CCodeItem& item = read.Items(category)[static_cast<size_t>(i)];
            QCOMPARE(item.GetCode(), items[i].nCode);
            QCOMPARE(CCodePage1250::ToUnicode(item.m_strName), items[i].strName);
            // QCOMPARE lets floats differ by about one part in 100,000. 12.345 and 12.35 differ by
            // about 40 such parts, so a price that kept its third decimal would still fail.
            QCOMPARE(item.m_fPrice, items[i].fPrice);
            QCOMPARE(item.GetCount(), 0u);
            QCOMPARE(item.GetQuantity(), 0.0f);
        }
    }
}

void TestDefinitionsWriter::failedUpdateKeepsTheOldFiles_data()
{
    QTest::addColumn<QString>("blocked");
    QTest::addColumn<QString>("message");

    // A folder that bears the file's name keeps the file from being written, without any need to
    // change access rights.
    QTest::newRow("definice2.txt is a folder") << u"definice2.txt"_s << u"Nemohu otevřít soubor definice2.txt pro aktualizaci!!"_s;
    QTest::newRow("definice.xml is a folder") << u"definice.xml"_s << u"Nemohu otevřít soubor definice2.xml pro aktualizaci!!"_s;
    // Here the other two files could be written, yet they must still hold their old text
    // afterwards: the update takes effect for all three or for none.
    QTest::newRow("titles.def is a folder") << u"titles.def"_s << u"Nemohu otevřít soubor titles.def!!"_s;
    // The "." stands for the whole folder and is not a file name. With nothing writable, the
    // message is the one for definice2.txt.
    QTest::newRow("code list folder missing") << u"."_s << u"Nemohu otevřít soubor definice2.txt pro aktualizaci!!"_s;
}

void TestDefinitionsWriter::failedUpdateKeepsTheOldFiles()
{
    QFETCH(QString, blocked);
    QFETCH(QString, message);

    QTemporaryDir dir;
    QString codeListPath = dir.path();
    QMap<QString, QByteArray> old;
    if (blocked == u"."_s) {
        // This folder is never created. The map of old files stays empty, so the checks at the end
        // expect no files at all.
        codeListPath = dir.filePath(u"missing"_s);
    } else {
        for (const QString& name : kFileNames) {
            if (name == blocked) {
                QVERIFY(QDir(dir.path()).mkdir(name));
            } else {
                // Each old content carries its file's name, so files swapped by mistake would be
                // noticed too.
                old[name] = "old " + name.toLatin1() + "\r\n";
                QVERIFY(WriteFile(dir.filePath(name), old[name]));
            }
        }
    }
    RecordingMessageSink messages;
    CMekaro1Doc doc(messages, QDir(codeListPath));
    FillSmallCodeList(doc);

    QVERIFY(!doc.WriteDefinitions());

    // The file's message, then the reason on its own line.
    QCOMPARE(messages.Texts().size(), 1);
    // The length check asks for at least one character after the line break, so an empty reason
    // fails.
    QVERIFY2(messages.Texts().first().startsWith(message + u'\n') && messages.Texts().first().size() > message.size() + 1,
             qPrintable(messages.Texts().first()));
    QCOMPARE(messages.m_shown.first().icon, MessageIcon::Error);
    // The list is still unsaved after a failure, so the flag has to stay set.
    QVERIFY(doc.IsCodeListChanged());
    for (auto it = old.cbegin(); it != old.cend(); ++it)
        QCOMPARE(ReadFile(dir.filePath(it.key())), it.value());
    // The filter takes files only, so the blocking folder is not counted: two files are expected
    // when one name is blocked and none when the folder is missing.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), old.size()); // no temporary files left
}

// Starts the tests with a core application only, so they run without a display. The moc output is
// included after it because the class with Q_OBJECT is defined in this source file and not in a
// header.
QTEST_GUILESS_MAIN(TestDefinitionsWriter)
#include "tst_definitionswriter.moc"
