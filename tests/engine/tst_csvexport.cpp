/*
 * Checks the CSV text made from a statement, in the plain and the spreadsheet dialect. Plain
 * output is compared byte for byte with lines built from expected cells; spreadsheet output is
 * parsed back by the small reader below and checked column by column. Tests that need a document
 * build their own over a recording message sink and hand it to a temporary exporter, so no state
 * passes from one test to the next. The quoting and text cell tests need no document, as they call
 * static functions of the exporter with rows from their data slots.
 */
#include "doc/CsvExport.h"
#include "support/ItemFieldRows.h"
#include "doc/Mekaro1Doc.h"
#include "framework/text/CodePage1250.h"
#include "support/RecordingMessageSink.h"
#include "support/StatementFixture.h"

#include <QBuffer>
#include <QFile>
#include <QLocale>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Splits CSV text into rows of fields by the RFC 4180 rules with the given separator:
// quoted fields may hold the separator, doubled quotes and line breaks. Shares no code
// with the writer.
QList<QStringList> ParseCsv(const QString& strText, QChar separator)
{
    // The reader walks the text once: field collects the open field, row the finished fields of
    // the open row, rows the finished rows. With ";" as separator, a;"b;c" and a line break give
    // one row of two fields, a and b;c.
    QList<QStringList> rows;
    QStringList row;
    QString field;
    bool bQuoted = false;
    for (qsizetype i = 0; i < strText.size(); ++i) {
        const QChar c = strText[i];
        if (bQuoted) {
            // The doubled quote has to be tested before the closing one. Otherwise "a""b" would
            // close and reopen at the middle pair and give ab instead of a"b. The extra step of i
            // passes over the second quote of the pair.
            if (c == u'"' && i + 1 < strText.size() && strText[i + 1] == u'"') {
                field += u'"';
                ++i;
            } else if (c == u'"') {
                bQuoted = false;
            } else {
                field += c;
            }
        } else if (c == u'"') {
            bQuoted = true;
        } else if (c == separator) {
            // The exchange takes the finished field and leaves an empty one for the next, so two
            // separators in a row give an empty field.
            row.append(std::exchange(field, QString()));
        } else if (c == u'\r' && i + 1 < strText.size() && strText[i + 1] == u'\n') {
            // Only the pair CR LF outside quotes ends a row. A CR or LF on its own stays in the
            // field, so a wrong line ending in the output shows up as a wrong row count.
            row.append(std::exchange(field, QString()));
            rows.append(std::exchange(row, QStringList()));
            ++i;
        } else {
            field += c;
        }
    }
    // Text that ends in CR LF leaves both empty here and adds no extra row. Text without a final
    // line break still gives its last row: "a;b" ends with row holding a and field holding b.
    if (!field.isEmpty() || !row.isEmpty())
        rows.append(row << field);
    return rows;
}

} // namespace

// Qt Test runs the private slots in the order they are declared. A slot ending in _data is not a
// test itself; it fills the table of rows for the slot named before the ending, which then runs
// once for each row.
class TestCsvExport : public QObject
{
    Q_OBJECT

private slots:
    void emptyStatementIsTheHeader();
    void statementInTableOrder();
    void quoting_data();
    void quoting();
    void textCells_data();
    void textCells();
    void nameIsATextCellNumbersStayNumbers();
    void failureOfTheDeviceIsReported();
    void spreadsheetDialectReadsBackAsColumns();
};

void TestCsvExport::emptyStatementIsTheHeader()
{
    // The sink is declared before the document, so it is destroyed after it.
    RecordingMessageSink messages;
    CMekaro1Doc doc(messages);
    // The header's columns are the item fields' (tst_ItemFields pins their headings).
    QCOMPARE(CCsvExport(doc).Text(), CCsvExport::Header(CCsvExport::Dialect::Plain).toUtf8() + "\r\n");
}

void TestCsvExport::statementInTableOrder()
{
    RecordingMessageSink messages;
    CMekaro1Doc doc(messages);
    // The comma in the name calls for quotes in the plain dialect. The amount comes from the
    // count: 3 × 150.50 = 451.50.
    PutItem(doc, ItemCategory::Standard, 900, CCodePage1250::FromUnicode(u"Komplexní vyšetření, ústní"_s).value(), 150.5f, 3);
    // \xe1 is á in code page 1250 and has to come out as UTF-8. No count is given, so the row
    // shows 0 and the amount is 0.00 whatever the price.
    PutItem(doc, ItemCategory::Standard, 921, "Plomba \"velk\xe1\"", 12.345f);
    // Count and quantity differ on purpose of the check: by count the amount is 1 × 4200 =
    // 4200.00, by quantity it would be 2100.00.
    PutItem(doc, ItemCategory::Prosthetics, 81132, CCodePage1250::FromUnicode(u"Korunka kovokeramická"_s).value(), 4200.0f, 1, 0.5f);
    // Here the quantity decides: -2.5 × 10 = -25.00, where the count of 7 would give 70.00.
    PutItem(doc, ItemCategory::Others, -3, CCodePage1250::FromUnicode(u"Anestetikum – ampule"_s).value(), 10.0f, 7, -2.5f);

    QBuffer buffer;
    QVERIFY(buffer.open(QIODevice::WriteOnly));
    QString error;
    QVERIFY(CCsvExport(doc).Write(buffer, &error));

    // Names in UTF-8; others items are priced by quantity, the rest by count; a price with
    // more decimals than haléře keeps them, so that the file read back charges the same.
    using ItemFieldRows::Field;
    // nSlot is the position within one category's table, so it starts again at 0 for each
    // category. CsvLine gives the line without its ending, which is added here.
    const auto line = [&doc](ItemCategory category, int nSlot, const ItemFieldRows::Cells<QByteArray>& cells) {
        return ItemFieldRows::CsvLine(CCsvExport::Dialect::Plain, cells, doc.Items(category)[nSlot], category) + "\r\n";
    };
    const QByteArray expected =
        CCsvExport::Header(CCsvExport::Dialect::Plain).toUtf8() + "\r\n"
        + line(ItemCategory::Standard, 0,
               {{Field::Category, "standard"}, {Field::Code, "900"}, {Field::Name, "\"Komplexní vyšetření, ústní\""},
                {Field::Count, "3"}, {Field::Quantity, "0.00"}, {Field::Price, "150.50"}, {Field::Amount, "451.50"}})
        + line(ItemCategory::Standard, 1,
               {{Field::Category, "standard"}, {Field::Code, "921"}, {Field::Name, "\"Plomba \"\"velká\"\"\""},
                {Field::Count, "0"}, {Field::Quantity, "0.00"}, {Field::Price, "12.345"}, {Field::Amount, "0.00"}})
        + line(ItemCategory::Prosthetics, 0,
               {{Field::Category, "prosthetics"}, {Field::Code, "81132"}, {Field::Name, "Korunka kovokeramická"},
                {Field::Count, "1"}, {Field::Quantity, "0.50"}, {Field::Price, "4200.00"}, {Field::Amount, "4200.00"}})
        + line(ItemCategory::Others, 0,
               {{Field::Category, "others"}, {Field::Code, "-3"}, {Field::Name, "Anestetikum – ampule"},
                {Field::Count, "7"}, {Field::Quantity, "-2.50"}, {Field::Price, "10.00"}, {Field::Amount, "-25.00"}});
    QCOMPARE(QString::fromUtf8(buffer.data()), QString::fromUtf8(expected));
}

void TestCsvExport::quoting_data()
{
    QTest::addColumn<QByteArray>("field");
    QTest::addColumn<QByteArray>("written");

    QTest::newRow("plain") << "abc"_ba << "abc"_ba;
    QTest::newRow("empty") << QByteArray() << QByteArray();
    // In the plain dialect the comma is the separator, so it needs quotes; the semicolon in the
    // last row does not.
    QTest::newRow("comma") << "a,b"_ba << "\"a,b\""_ba;
    QTest::newRow("quote") << "a\"b"_ba << "\"a\"\"b\""_ba;
    QTest::newRow("line break") << "a\r\nb"_ba << "\"a\r\nb\""_ba;
    QTest::newRow("blank and semicolon") << "a b;c"_ba << "a b;c"_ba;
}

void TestCsvExport::quoting()
{
    QFETCH(QByteArray, field);
    QFETCH(QByteArray, written);
    QCOMPARE(CCsvExport::QuoteField(field), written);
}

void TestCsvExport::textCells_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("written");

    QTest::newRow("plain") << "Plomba"_ba << "Plomba"_ba;
    // The apostrophe is put in front first and the quoting follows: the quotes within the formula
    // make the whole field quoted, with the apostrophe inside.
    QTest::newRow("formula") << "=HYPERLINK(\"x\")"_ba << "\"'=HYPERLINK(\"\"x\"\")\""_ba;
    QTest::newRow("plus") << "+1"_ba << "'+1"_ba;
    QTest::newRow("minus") << "-1+2"_ba << "'-1+2"_ba;
    QTest::newRow("at") << "@SUM(A1)"_ba << "'@SUM(A1)"_ba;
    QTest::newRow("tab first") << "\t=1"_ba << "'\t=1"_ba;
    // A carriage return becomes a blank before the first character is judged, so no apostrophe is
    // added. The blank now in front is what gets the field quoted, as in the row with a blank
    // first.
    QTest::newRow("carriage return first") << "\r=1"_ba << "\" =1\""_ba;
    QTest::newRow("sign inside") << "A-1=2"_ba << "A-1=2"_ba;
    // The literals are split because a hex escape takes in every hex digit after it: "\x01b" would
    // be one character. CR and LF each become a blank, so the pair leaves two.
    QTest::newRow("control characters kept, line breaks blanks") << "a\x01" "b\x1f" "c\r\nd"_ba << "a\x01" "b\x1f" "c  d"_ba;
    QTest::newRow("blank first, then formula") << " =1"_ba << "\" =1\""_ba;
    // A name's own leading apostrophe gets another in front, which keeps '=x apart from =x,
    // written as '=x.
    QTest::newRow("apostrophe first") << "'=x"_ba << "''=x"_ba;
    QTest::newRow("blank last") << "Plomba "_ba << "\"Plomba \""_ba;
}

void TestCsvExport::textCells()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, written);
    QCOMPARE(CCsvExport::TextField(text), written);
}

// The name goes through the text rule; the numbers we format stay numbers, negative ones too.
void TestCsvExport::nameIsATextCellNumbersStayNumbers()
{
    RecordingMessageSink messages;
    CMekaro1Doc doc(messages);
    // Code and quantity start with a minus, which would earn a text cell an apostrophe, as "-1+2"
    // shows above. They must come out bare, while the name gets one.
    PutItem(doc, ItemCategory::Others, -3, "=1+1\x07", 10.0f, 0, -2.5f);
    using ItemFieldRows::Field;
    QCOMPARE(CCsvExport(doc).Text(),
             CCsvExport::Header(CCsvExport::Dialect::Plain).toUtf8() + "\r\n"
                 + ItemFieldRows::CsvLine(CCsvExport::Dialect::Plain,
                                          {{Field::Category, "others"}, {Field::Code, "-3"}, {Field::Name, "'=1+1\x07"},
                                           {Field::Count, "0"}, {Field::Quantity, "-2.50"}, {Field::Price, "10.00"},
                                           {Field::Amount, "-25.00"}},
                                          doc.Items(ItemCategory::Others)[0], ItemCategory::Others)
                 + "\r\n");
}

void TestCsvExport::failureOfTheDeviceIsReported()
{
    RecordingMessageSink messages;
    CMekaro1Doc doc(messages);
    // On Linux this device opens normally but refuses each write for lack of space. Unbuffered
    // mode passes the refusal to the write itself instead of leaving it to a later flush.
    QFile full(u"/dev/full"_s);
    if (!full.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        QSKIP("/dev/full is not available here");
    QString error;
    QVERIFY(!CCsvExport(doc).Write(full, &error));
    QVERIFY(!error.isEmpty());
}

// What a spreadsheet set to Czech reads: the byte order mark, ";" between fields, numbers
// with a decimal comma that parse as numbers, names whole however they are punctuated, and
// a name that looks like a formula kept as text.
void TestCsvExport::spreadsheetDialectReadsBackAsColumns()
{
    RecordingMessageSink messages;
    CMekaro1Doc doc(messages);
    PutItem(doc, ItemCategory::Standard, 900, CCodePage1250::FromUnicode(u"Vyšetření; kontrola, \"malá\""_s).value(), 150.5f, 3);
    PutItem(doc, ItemCategory::Prosthetics, 81132, "Korunka", 4200.0f, 1);
    PutItem(doc, ItemCategory::Others, -3, "=SUM(A1:A9)", 1234.5f, 0, -2.5f);
    CStatementProperties properties;
    properties.identity = CStatementIdentity{207, u"01234567"_s, u"01234568"_s, u"014"_s};
    // Handing the document its own tables back keeps the three items just put in and gives the
    // statement its identity.
    doc.ResetStatement(doc.Tables(), properties);

    const QByteArray bytes = CCsvExport(doc, CCsvExport::Dialect::Spreadsheet).Text();
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
    QVERIFY(bytes.endsWith("\r\n"));
    // The three bytes of the byte order mark are cut off, so the reader gets nothing but fields,
    // separators and line ends.
    const QList<QStringList> rows = ParseCsv(QString::fromUtf8(bytes.mid(3)), u';');
    // One row of headings and three items. A line break or separator that escaped its quotes would
    // change this count or the row sizes below.
    QCOMPARE(rows.size(), 4);
    // The headings are the item fields' (tst_ItemFields pins them), then whom the statement
    // is billed to; every row has them all.
    const QStringList fieldHeadings = CCsvExport::Header(CCsvExport::Dialect::Spreadsheet).split(u';');
    QCOMPARE(rows[0], (fieldHeadings + QStringList{u"Pojišťovna"_s, u"IČZ"_s, u"IČP"_s, u"Odbornost"_s}));
    for (const QStringList& row : rows)
        QCOMPARE(row.size(), rows[0].size());
    // Starts at 1 to pass over the headings. The identity is repeated in each item's row, with the
    // insurer as code and name.
    for (qsizetype i = 1; i < rows.size(); ++i)
        QCOMPARE(rows[i].mid(fieldHeadings.size()),
                 (QStringList{u"207 OZP"_s, u"01234567"_s, u"01234568"_s, u"014"_s}));
    using Field = CItemField::Field;
    // Finds a column by its heading, so the checks below do not depend on the order of the fields.
    const auto column = [&rows](Field field) {
        return int(rows[0].indexOf(QString::fromUtf16(ItemFields::Of(field).pszSpreadsheetHeading)));
    };
    QCOMPARE(rows[1][column(Field::Category)], u"Standardní výkony"_s);
    QCOMPARE(rows[1][column(Field::Name)], u"Vyšetření; kontrola, \"malá\""_s);
    QCOMPARE(rows[2][column(Field::Category)], u"Protetické výkony"_s);
    QCOMPARE(rows[3][column(Field::Category)], u"Ostatní výkony"_s);
    // The apostrophe is part of the cell's text and not CSV quoting, so it is still there after
    // parsing.
    QCOMPARE(rows[3][column(Field::Name)], u"'=SUM(A1:A9)"_s);

    const QLocale czech(QLocale::Czech, QLocale::CzechRepublic);
    struct Expected { int nRow; Field field; double dValue; };
    // Rows count from 1, after the headings. The amounts are 3 × 150.5 = 451.5, 1 × 4200 and -2.5
    // × 1234.5 = -3086.25.
    for (const Expected& expected :
         {Expected{1, Field::Amount, 451.5}, Expected{1, Field::Price, 150.5}, Expected{2, Field::Amount, 4200.0},
          Expected{3, Field::Quantity, -2.5}, Expected{3, Field::Price, 1234.5}, Expected{3, Field::Amount, -3086.25},
          Expected{3, Field::Code, -3.0}}) {
        bool bOk = false;
        const QString strCell = rows[expected.nRow][column(expected.field)];
        // The Czech locale takes the comma as the decimal mark. bOk turns false for a cell that is
        // not a number, such as one with an apostrophe in front.
        const double dValue = czech.toDouble(strCell, &bOk);
        QVERIFY2(bOk, qPrintable(strCell));
        QCOMPARE(dValue, expected.dValue);
    }
    // The numbers have no grouping a spreadsheet could take for something else.
    QCOMPARE(rows[3][column(Field::Price)], u"1234,50"_s);
    // The plain dialect is what it was.
    QVERIFY(CCsvExport(doc).Text().startsWith(CCsvExport::Header(CCsvExport::Dialect::Plain).toUtf8() + "\r\n"));
}

QTEST_GUILESS_MAIN(TestCsvExport)
#include "tst_csvexport.moc"
