// A new statement from the code list: definitions file, titles file, refusals of bad input.

#include "support/StatementFixture.h"
#include "doc/CodeListLoader.h"
#include "doc/Mekaro1Doc.h"
#include "framework/text/CodePage1250.h"
#include "support/FileHelpers.h"
#include "support/RecordingMessageSink.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Writes a definitions file and a titles file into a temporary folder, lets a document build a new
// statement from them, and compares the result, the messages shown and the tables. Most tests go
// the same way: Item and Definitions put the XML together, NewStatement writes the files and loads
// them, and Describe turns the tables into one line to compare. An item's title is a line number
// in the titles file counted from 0, so title 0 is Alfa here and title 5 is Zeta. The messages
// gather in one shared sink, which has to be cleared before each load.
const QByteArray kSixTitles = "Alfa\r\nBeta\r\nGama\r\nDelta\r\nEpsilon\r\nZeta\r\n";

// The values go in unescaped, so rows can pass odd ones such as "2x" or " -7". An item takes four
// lines, which the line numbers in the expected messages count on.
QByteArray Item(const QByteArray& title, const QByteArray& code, const QByteArray& charge)
{
    return "<item title=\"" + title + "\">\n  <code>" + code + "</code>\n  <charge>" + charge
        + "</charge>\n </item>\n";
}

// A definitions file with the given content between the root's tags.
QByteArray Definitions(const QByteArray& body)
{
    return "<?xml version=\"1.0\"?>\n<Mekaro names=\"titles.def\">\n" + body + "</Mekaro>\n";
}

// The tables as one line: "S code name price, ... | P ... | O ...".
QByteArray Describe(const CMekaro1Doc& doc)
{
    // Names go in as their stored code page 1250 bytes, not converted.
    QByteArrayList parts;
    for (ItemCategory category : kAllCategories) {
        QByteArrayList items;
        for (int i = 0; i < doc.Count(category); ++i) {
            const CCodeItem& item = doc.Items(category)[i];
            items.append(QByteArray::number(item.GetCode()) + ' ' + item.m_strName + ' '
                         + QByteArray::number(item.m_fPrice, 'f', 2));
        }
        // An empty table gives its letter alone, so a document with no items reads "S | P | O".
        parts.append(TableLetter(category).toLatin1() + (items.isEmpty() ? "" : " ")
                     + items.join(", "));
    }
    return parts.join(" | ");
}

} // namespace

// The data functions feed the test of the same name row by row. The document is a member because
// the tests look into it after NewStatement has returned.
class TestCodeListLoading : public QObject
{
    Q_OBJECT

private slots:
    void newStatement_data();
    void newStatement();
    void refusedInput_data();
    void refusedInput();
    void tableLimit_data();
    void tableLimit();
    void longTitleLineIsOneName();
    void valueAcrossBlockBoundary();
    void titlesInSubfolder();
    void readErrorIsTold();
    void sampleCodeList();

private:
    // Builds a new statement in a fresh folder holding the two files.
    bool NewStatement(const QByteArray& definitions, const QByteArray* pTitles, CMekaro1Doc** ppDoc);

    // The document is built with this sink. Members go in reverse order of declaration, so the
    // document is destroyed before the folder and the sink.
    RecordingMessageSink m_messages;
    std::unique_ptr<QTemporaryDir> m_pDir;
    std::unique_ptr<CMekaro1Doc> m_pDoc;
};

// A null definitions array or a null pTitles means that the file is not written at all, while an
// empty array writes an empty file. ppDoc is set even when loading fails, so that the tables can
// be checked then too; the pointer holds until the next call.
bool TestCodeListLoading::NewStatement(const QByteArray& definitions, const QByteArray* pTitles,
                                       CMekaro1Doc** ppDoc)
{
    m_messages.Clear();
    // A fresh folder for each call removes the former one with its files, so a row without a
    // titles file cannot find the one of an earlier row.
    m_pDir = std::make_unique<QTemporaryDir>();
    if (!definitions.isNull() && !WriteFile(m_pDir->filePath(u"definice.xml"_s), definitions))
        QTest::qFail("cannot write definice.xml", __FILE__, __LINE__);
    // qFail records the failure and runs on. The QFAIL macro would not compile here, as its plain
    // return gives no bool.
    if (pTitles != nullptr && !WriteFile(m_pDir->filePath(u"titles.def"_s), *pTitles))
        QTest::qFail("cannot write titles.def", __FILE__, __LINE__);
    m_pDoc = std::make_unique<CMekaro1Doc>(m_messages, QDir(m_pDir->path()));
    *ppDoc = m_pDoc.get();
    return m_pDoc->OnNewDocument();
}

void TestCodeListLoading::newStatement_data()
{
    QTest::addColumn<QByteArray>("definitions");
    // Kept apart from the titles themselves because a missing titles file and an empty one have
    // different outcomes.
    QTest::addColumn<bool>("hasTitles");
    QTest::addColumn<QByteArray>("titles");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QByteArray>("tables");

    const QString strTitlesMissing = u"Nemohu otevřít soubor s názvy kódů!"_s;
    const QByteArray oneOfEach = "<STANDARD>\n" + Item("0", "101", "100") + "</STANDARD>\n<PROTETIK>\n"
        + Item("1", "81132", "5900.5") + "</PROTETIK>\n<OTHERS>\n" + Item("2", "10", "28.50") + "</OTHERS>\n";

    QTest::newRow("one item in each table")
        << Definitions(oneOfEach) << true << kSixTitles << true << QStringList{}
        << QByteArray("S 101 Alfa 100.00 | P 81132 Beta 5900.50 | O 10 Gama 28.50");
    QTest::newRow("empty definitions file")
        << QByteArray("") << true << kSixTitles << false
        << QStringList{u"Parse error at line 1:\nno element found\n"_s} << QByteArray("S | P | O");
    QTest::newRow("definitions file missing")
        << QByteArray() << true << kSixTitles << false << QStringList{u"Nemohu otevřít soubor definice2.xml"_s}
        << QByteArray("S | P | O");
    QTest::newRow("malformed")
        << QByteArray("<Mekaro names=\"titles.def\">\n<STANDARD>\n" + Item("0", "1", "2") + "</OTHERS>\n")
        << true << kSixTitles << false
        << QStringList{u"Parse error at line 7:\nmismatched tag\n"_s} << QByteArray("S | P | O");
    // A missing titles file shows an error and leaves the tables empty, yet the new statement
    // counts as made: the result is true.
    QTest::newRow("titles file missing")
        << Definitions(oneOfEach) << false << QByteArray() << true << QStringList{strTitlesMissing}
        << QByteArray("S | P | O");
    // The parse goes on after the titles error, so both messages are told in this order, and the
    // parse error makes the result false.
    QTest::newRow("titles file missing, then malformed")
        << QByteArray("<Mekaro names=\"titles.def\">\n<STANDARD>\n</OTHERS>\n") << false << QByteArray()
        << false << QStringList{strTitlesMissing, u"Parse error at line 3:\nmismatched tag\n"_s}
        << QByteArray("S | P | O");
    // The items stand in the file as codes 2, 1 and come out as 1, 2: the tables are sorted by
    // code.
    QTest::newRow("title 0 and title 5")
        << Definitions("<STANDARD>\n" + Item("5", "2", "0") + Item("0", "1", "0") + "</STANDARD>\n") << true
        << kSixTitles << true << QStringList{} << QByteArray("S 1 Alfa 0.00, 2 Zeta 0.00 | P | O");
    QTest::newRow("title past the end gives the last line")
        << Definitions("<OTHERS>\n" + Item("7", "1", "0") + "</OTHERS>\n") << true
        << QByteArray("A\r\nB\r\nC\r\n") << true << QStringList{} << QByteArray("S | P | O 1 C 0.00");
    QTest::newRow("last line without a line break keeps its last character")
        << Definitions("<OTHERS>\n" + Item("2", "1", "0") + "</OTHERS>\n") << true
        << QByteArray("A\r\nB\r\nCde") << true << QStringList{} << QByteArray("S | P | O 1 Cde 0.00");
    QTest::newRow("bare LF line ends")
        << Definitions("<PROTETIK>\n" + Item("1", "1", "0") + "</PROTETIK>\n") << true
        << QByteArray("A\nB\n") << true << QStringList{} << QByteArray("S | P 1 B 0.00 | O");
    // Unlike a missing file this gives no message. The two blanks after the 1 enclose the empty
    // name.
    QTest::newRow("empty titles file gives empty names")
        << Definitions("<STANDARD>\n" + Item("3", "1", "0") + "</STANDARD>\n") << true << QByteArray("")
        << true << QStringList{} << QByteArray("S 1  0.00 | P | O");
    QTest::newRow("names stay code page 1250 bytes")
        << Definitions("<STANDARD>\n" + Item("0", "921", "620") + "</STANDARD>\n") << true
        << QByteArray("V\xFDpl\xF2 st\xE1l\xE9ho zubu\r\n") << true << QStringList{}
        << QByteArray("S 921 V\xFDpl\xF2 st\xE1l\xE9ho zubu 620.00 | P | O");
    QTest::newRow("item outside any category creates nothing")
        << Definitions(Item("0", "1", "1") + "<STANDARD>\n" + Item("1", "2", "2") + "</STANDARD>\n") << true
        << kSixTitles << true << QStringList{} << QByteArray("S 2 Beta 2.00 | P | O");
    // The inner OTHERS ends the category for the item around it and also for the next item, so
    // codes 4 and 2 are both left out. Only the second STANDARD block sets a category again, and
    // code 3 enters.
    QTest::newRow("item whose category ends inside it is not counted")
        << Definitions("<STANDARD>\n<item title=\"0\"><OTHERS></OTHERS><code>4</code></item>\n" + Item("1", "2", "2")
                       + "</STANDARD>\n<STANDARD>\n" + Item("2", "3", "3") + "</STANDARD>\n")
        << true << kSixTitles << true << QStringList{} << QByteArray("S 3 Gama 3.00 | P | O");
    QTest::newRow("digits then letters, charge without digits")
        << Definitions("<STANDARD>\n" + Item("0", "12abc", "abc") + "</STANDARD>\n") << true << kSixTitles
        << true << QStringList{} << QByteArray("S 12 Alfa 0.00 | P | O");
    // A number is read as far as it goes: "12,50" stops at the comma and gives 12, "2x" gives
    // title 2, " 1e2" gives 100 and "+.5" gives 0.50.
    QTest::newRow("number forms")
        << Definitions("<OTHERS>\n" + Item("0", " -7", " 1e2") + Item("1", "+3", "12,50")
                       + Item("2x", "4", "+.5") + "</OTHERS>\n")
        << true << kSixTitles << true << QStringList{}
        << QByteArray("O -7 Alfa 100.00, 3 Beta 12.00, 4 Gama 0.50").prepend("S | P | ");
    // Equal codes do not keep the file's order here: Alfa comes first in the file and Beta first
    // in the table.
    QTest::newRow("duplicate codes both enter, in the sort's order")
        << Definitions("<STANDARD>\n" + Item("0", "5", "1") + Item("1", "5", "2") + "</STANDARD>\n") << true
        << kSixTitles << true << QStringList{} << QByteArray("S 5 Beta 2.00, 5 Alfa 1.00 | P | O");
    QTest::newRow("two STANDARD blocks append, then sorted")
        << Definitions("<STANDARD>\n" + Item("0", "30", "0") + "</STANDARD>\n<STANDARD>\n" + Item("1", "10", "0")
                       + Item("2", "20", "0") + "</STANDARD>\n")
        << true << kSixTitles << true << QStringList{}
        << QByteArray("S 10 Beta 0.00, 20 Gama 0.00, 30 Alfa 0.00 | P | O");
    // The 8 nested in extra must not join the code or the charge, and the name element does not
    // replace the name found by title 1.
    QTest::newRow("other elements and attributes are ignored")
        << Definitions("<remark>text</remark>\n<STANDARD>\n<note/>"
                       "<item title=\"1\" kind=\"x\"><name>Jméno</name>\n  <code>7</code><charge>3</charge>"
                       "<extra><b>8</b></extra></item>\n</STANDARD>\n")
        << true << kSixTitles << true << QStringList{} << QByteArray("S 7 Beta 3.00 | P | O");
    QTest::newRow("attribute names are not looked at")
        << QByteArray("<Mekaro soubor=\"titles.def\"><OTHERS><item cislo=\"2\"><code>1</code>"
                      "<charge>1</charge></item></OTHERS></Mekaro>")
        << true << kSixTitles << true << QStringList{} << QByteArray("S | P | O 1 Gama 1.00");
    QTest::newRow("missing code and charge give 0")
        << Definitions("<STANDARD>\n<item title=\"0\"></item>\n<item title=\"1\"><code>5</code></item>\n"
                       "</STANDARD>\n")
        << true << kSixTitles << true << QStringList{} << QByteArray("S 0 Alfa 0.00, 5 Beta 0.00 | P | O");
    // &#48; is the digit 0, so the code reads 101. A parser may hand over text around such a
    // reference in several pieces, and reading only one would give 1. The line breaks around 12.5
    // do not count.
    QTest::newRow("value in pieces is joined")
        << Definitions("<STANDARD>\n<item title=\"0\"><code>1&#48;1</code><charge>\n  12.5\n</charge>"
                       "</item>\n</STANDARD>\n")
        << true << kSixTitles << true << QStringList{} << QByteArray("S 101 Alfa 12.50 | P | O");
}

void TestCodeListLoading::newStatement()
{
    QFETCH(QByteArray, definitions);
    QFETCH(bool, hasTitles);
    QFETCH(QByteArray, titles);
    QFETCH(bool, ok);
    QFETCH(QStringList, messages);
    QFETCH(QByteArray, tables);

    CMekaro1Doc* pDoc = nullptr;
    // A null pointer stands for the missing titles file; an empty titles array would write an
    // empty one.
    QCOMPARE(NewStatement(definitions, hasTitles ? &titles : nullptr, &pDoc), ok);
    QCOMPARE(m_messages.Texts(), messages);
    // Even the messages shown beside a successful result must carry the error icon.
    for (const RecordingMessageSink::Shown& shown : m_messages.m_shown)
        QCOMPARE(shown.icon, MessageIcon::Error);
    QCOMPARE(Describe(*pDoc), tables);
    // A new statement starts empty of figures.
    for (ItemCategory category : kAllCategories) {
        for (int i = 0; i < pDoc->Count(category); ++i) {
            QCOMPARE(pDoc->Items(category)[i].GetCount(), 0u);
            QCOMPARE(pDoc->Items(category)[i].GetQuantity(), 0.0f);
        }
    }
}

// Each row breaks one rule and expects its own message. The titles file is there in all of them,
// so no message about it can mix in.
void TestCodeListLoading::refusedInput_data()
{
    QTest::addColumn<QByteArray>("definitions");
    QTest::addColumn<QString>("message");

    QTest::newRow("root without attributes")
        << QByteArray("<Mekaro>\n<STANDARD>\n" + Item("0", "1", "1") + "</STANDARD>\n</Mekaro>\n")
        << u"Soubor definice.xml neuvádí v elementu Mekaro soubor s názvy kódů!"_s;
    QTest::newRow("item without attributes")
        << Definitions("<STANDARD>\n" + Item("0", "1", "1") + "<item>\n</item>\n</STANDARD>\n")
        << u"Položka na řádku 8 souboru definice.xml nemá číslo názvu!"_s;
    QTest::newRow("negative title number")
        << Definitions("<PROTETIK>\n" + Item("-1", "1", "1") + "</PROTETIK>\n")
        << u"Položka na řádku 4 souboru definice.xml má záporné číslo názvu (-1)!"_s;
    QTest::newRow("code outside an item")
        << Definitions("<STANDARD>\n<code>1</code>\n</STANDARD>\n")
        << u"Soubor definice.xml má na řádku 4 element code mimo položku (item)!"_s;
    QTest::newRow("charge directly under the root")
        << Definitions("<charge>1</charge>\n") << u"Soubor definice.xml má na řádku 3 element charge mimo položku (item)!"_s;
    QTest::newRow("item inside an item")
        << Definitions("<STANDARD>\n<item title=\"0\">\n<item title=\"1\"></item></item>\n</STANDARD>\n")
        << u"Soubor definice.xml má na řádku 5 položku (item) uvnitř jiné položky!"_s;
    QTest::newRow("root other than Mekaro")
        << QByteArray("<Kodovnik names=\"titles.def\">\n<STANDARD>\n" + Item("0", "1", "1") + "</STANDARD>\n"
                      "</Kodovnik>\n")
        << u"Položka na řádku 3 souboru definice.xml neleží v elementu Mekaro, který určuje soubor s názvy kódů!"_s;
    // Outside input must not choose arbitrary files.
    for (const char* pszName : {"../titles.def", "/etc/passwd", "sub/../../titles.def", "..\\titles.def",
                                "C:/titles.def"}) {
        // The paths climb out directly or through a subfolder, are absolute, or use a backslash or
        // a drive letter; the last two are refused on every platform.
        QTest::newRow(pszName) << QByteArray(QByteArray("<Mekaro names=\"") + pszName + "\">\n</Mekaro>\n")
                               << u"Soubor s názvy kódů „%1“ musí ležet ve složce souboru definice.xml!"_s.arg(
                                      QString::fromUtf8(pszName));
    }
}

// Input the tables cannot take is refused with one message and no new statement.
void TestCodeListLoading::refusedInput()
{
    QFETCH(QByteArray, definitions);
    QFETCH(QString, message);

    CMekaro1Doc* pDoc = nullptr;
    QVERIFY(!NewStatement(definitions, &kSixTitles, &pDoc));
    QCOMPARE(m_messages.Texts(), QStringList{message});
    QCOMPARE(m_messages.m_shown.first().icon, MessageIcon::Error);
    QCOMPARE(Describe(*pDoc), QByteArray("S | P | O"));
    // Describe stops at Count, so this goes through all that Items yields and demands blank items,
    // with nothing left of a load broken off.
    for (ItemCategory category : kAllCategories) {
        for (const auto& pItem : pDoc->Items(category))
            QVERIFY(pItem == CCodeItem());
    }
}

void TestCodeListLoading::tableLimit_data()
{
    QTest::addColumn<QList<int>>("blockSizes");
    QTest::addColumn<bool>("ok");
    QTest::newRow("100 items") << QList<int>{100} << true;
    QTest::newRow("101 items") << QList<int>{101} << false;
    // Each block alone would fit, but together they make 120: the limit holds for the category,
    // not for one block.
    QTest::newRow("two blocks of 60") << QList<int>{60, 60} << false;
}

void TestCodeListLoading::tableLimit()
{
    QFETCH(QList<int>, blockSizes);
    QFETCH(bool, ok);

    // A sound STANDARD item comes before the long table, so that a refusal can be seen to drop the
    // other categories too.
    QByteArray body = "<STANDARD>\n" + Item("0", "1", "1") + "</STANDARD>\n";
    int nCode = 0;
    for (int nBlockSize : blockSizes) {
        body += "<PROTETIK>\n";
        // nCode runs on across the blocks, so no code repeats. The codes fall from 1000, and 100
        // items end at 901; after sorting, 901 must be first and 1000 last.
        for (int i = 0; i < nBlockSize; ++i, ++nCode)
            body += Item("1", QByteArray::number(1000 - nCode), "1");
        body += "</PROTETIK>\n";
    }
    CMekaro1Doc* pDoc = nullptr;
    QCOMPARE(NewStatement(Definitions(body), &kSixTitles, &pDoc), ok);
    if (ok) {
        QVERIFY(m_messages.m_shown.isEmpty());
        QCOMPARE(pDoc->Count(ItemCategory::Prosthetics), 100);
        QCOMPARE(pDoc->Items(ItemCategory::Prosthetics)[0].GetCode(), 901);
        QCOMPARE(pDoc->Items(ItemCategory::Prosthetics)[99].GetCode(), 1000);
    } else {
        // One message is told however far the table runs over, and the whole load is dropped, not
        // cut at 100.
        QCOMPARE(m_messages.Texts(), QStringList{u"Soubor definice.xml má v kategorii PROTETIK více než 100 kódů!"_s});
        QCOMPARE(pDoc->Count(ItemCategory::Standard), 0);
        QCOMPARE(pDoc->Count(ItemCategory::Prosthetics), 0);
    }
}

// A titles line is one name whatever its length.
void TestCodeListLoading::longTitleLineIsOneName()
{
    const QByteArray strLong(300, 'x');
    // The short second line shows that the long one counts as a single line: were it split, title
    // 1 would give its remainder.
    const QByteArray titles = strLong + "\r\nKr\xE1tk\xFD\r\n";
    CMekaro1Doc* pDoc = nullptr;
    QVERIFY(NewStatement(Definitions("<STANDARD>\n" + Item("0", "1", "0") + Item("1", "2", "0") + "</STANDARD>\n"),
                         &titles, &pDoc));
    QCOMPARE(pDoc->Items(ItemCategory::Standard)[0].m_strName, strLong);
    QCOMPARE(pDoc->Items(ItemCategory::Standard)[1].m_strName, QByteArray("Kr\xE1tk\xFD"));
}

// A value straddling the first 8 KiB of the file, where a reader in blocks would cut it,
// still counts whole.
void TestCodeListLoading::valueAcrossBlockBoundary()
{
    constexpr qsizetype kBlockSize = 8192;
    const QByteArray head = "<?xml version=\"1.0\"?>\n<Mekaro names=\"titles.def\">\n<STANDARD>\n<item title=\"0\">";
    const QByteArray codeStart = "-->\n  <code>";
    // A comment pads the file so that the code's digits start 3 bytes before the boundary.
    const qsizetype nPadding = kBlockSize - 3 - head.size() - 4 - codeStart.size();
    QByteArray definitions = head + "<!--" + QByteArray(nPadding, '.') + codeStart;
    QCOMPARE(definitions.size(), kBlockSize - 3);
    // The digits start at offset 8189, so 123 are the last bytes of the first block and 456 the
    // first of the next. A reader that kept only one piece would give 123 or 456.
    definitions += "123456</code><charge>7.25</charge></item>\n</STANDARD>\n</Mekaro>\n";
    CMekaro1Doc* pDoc = nullptr;
    QVERIFY(NewStatement(definitions, &kSixTitles, &pDoc));
    QCOMPARE(Describe(*pDoc), QByteArray("S 123456 Alfa 7.25 | P | O"));
}

// The folder is built here because NewStatement puts the titles file only beside the definitions.
// A name leading down into a subfolder is accepted, unlike those in refusedInput_data that lead
// out.
void TestCodeListLoading::titlesInSubfolder()
{
    m_messages.Clear();
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(u"nazvy"_s));
    // The file name is UTF-8 inside the XML, while the titles in the file itself are code page
    // 1250, so each has to be decoded its own way.
    QVERIFY(WriteFile(dir.filePath(u"definice.xml"_s),
                      "<Mekaro names=\"nazvy/k\xC3\xB3" "dy.def\"><OTHERS>" + Item("1", "3", "2") + "</OTHERS></Mekaro>"));
    QVERIFY(WriteFile(dir.filePath(u"nazvy/kódy.def"_s), "Prvn\xED\r\nDruh\xFD\r\n"));
    CMekaro1Doc doc(m_messages, QDir(dir.path()));
    QVERIFY(doc.OnNewDocument());
    QVERIFY(m_messages.m_shown.isEmpty());
    QCOMPARE(CCodePage1250::ToUnicode(doc.Items(ItemCategory::Others)[0].m_strName), u"Druhý"_s);
}

// A definitions file that opens but cannot be read (an input/output error, here of
// /proc/self/mem at its start) is told as a failed read, not as a file that is missing.
void TestCodeListLoading::readErrorIsTold()
{
#ifndef Q_OS_LINUX
    QSKIP("the read error is made with /proc/self/mem");
#else
    m_messages.Clear();
    QTemporaryDir dir;
    // The link opens like a normal file, but its first read fails because nothing is mapped at
    // address 0 of the process.
    QVERIFY(QFile::link(u"/proc/self/mem"_s, dir.filePath(u"definice.xml"_s)));
    // With the titles in place, the failed read is the only error there can be.
    QVERIFY(WriteFile(dir.filePath(u"titles.def"_s), kSixTitles));
    CMekaro1Doc doc(m_messages, QDir(dir.path()));
    QVERIFY(!doc.OnNewDocument());
    QCOMPARE(m_messages.Texts(), QStringList{u"Chyba při čtení ze souboru definice2.xml!"_s});
    QCOMPARE(m_messages.m_shown.first().icon, MessageIcon::Error);
    QCOMPARE(Describe(doc), QByteArray("S | P | O"));
#endif
}

// The bundled sample code list builds a complete new statement.
void TestCodeListLoading::sampleCodeList()
{
    m_messages.Clear();
    CMekaro1Doc doc(m_messages, QDir(QStringLiteral(MEKARO_SAMPLE_DATA)));
    QVERIFY(doc.OnNewDocument());
    QVERIFY(m_messages.m_shown.isEmpty());
    QCOMPARE(doc.Count(ItemCategory::Standard), 20);
    QCOMPARE(doc.Count(ItemCategory::Prosthetics), 10);
    QCOMPARE(doc.Count(ItemCategory::Others), 10);
    for (ItemCategory category : kAllCategories) {
        // Strictly rising codes show the sorting and also that no category of the sample holds a
        // code twice.
        for (int i = 1; i < doc.Count(category); ++i)
            QVERIFY(doc.Items(category)[i - 1].GetCode() < doc.Items(category)[i].GetCode());
    }
    QCOMPARE(doc.Items(ItemCategory::Standard)[0].GetCode(), 900);
    QCOMPARE(CCodePage1250::ToUnicode(doc.Items(ItemCategory::Standard)[0].m_strName),
             u"Komplexní vyšetření a stanovení léčebného plánu"_s);
    QCOMPARE(doc.Items(ItemCategory::Standard)[0].m_fPrice, 650.0f);
    QCOMPARE(doc.Items(ItemCategory::Prosthetics)[3].GetCode(), 81132);
    QCOMPARE(CCodePage1250::ToUnicode(doc.Items(ItemCategory::Prosthetics)[3].m_strName), u"Metalokeramická korunka"_s);
    QCOMPARE(doc.Items(ItemCategory::Others)[0].GetCode(), 10);
    QCOMPARE(CCodePage1250::ToUnicode(doc.Items(ItemCategory::Others)[0].m_strName), u"Karpula anestetika"_s);
    QCOMPARE(doc.Items(ItemCategory::Others)[0].m_fPrice, 28.5f);
    // A new statement reports a changed code list and still counts as unmodified; the two states
    // are kept apart.
    QVERIFY(doc.IsCodeListChanged());
    QVERIFY(!doc.IsModified());
}

// Gives the tests a core application without a window system, as nothing here paints.
QTEST_GUILESS_MAIN(TestCodeListLoading)
#include "tst_codelistloading.moc"
