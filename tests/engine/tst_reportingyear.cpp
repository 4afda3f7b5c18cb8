// The practice's reporting year: statements billed to an insurer with the practice's
// identifiers (checked, stored in a section of the statement's block, old statements read
// as without an insurer), the year's overview of many statements, and the comparison of two.

#include "doc/CsvExport.h"
#include "doc/DetailedStatement.h"
#include "doc/Insurers.h"
#include "doc/Mekaro1Doc.h"
#include "doc/ReportTable.h"
#include "doc/ReportTableCsv.h"
#include "doc/StatementComparison.h"
#include "doc/StatementIdentity.h"
#include "doc/StatementOverview.h"
#include "doc/StatementReport.h"
#include "doc/StatementSum.h"
#include "framework/text/CodePage1250.h"
#include "support/BlockBytes.h"
#include "support/FileHelpers.h"
#include "support/RecordingMessageSink.h"
#include "support/StatementFixture.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <map>

using namespace Qt::StringLiterals;

namespace {

// Short names for the two tables, so that the data rows below stay readable. In these tests a
// Standard item is billed by its whole count and an Others item by its quantity, which may be a
// fraction.
constexpr auto S = ItemCategory::Standard;
constexpr auto O = ItemCategory::Others;

// One code as the tests write it down. The last two members default to zero, so a Standard item
// leaves out the quantity, while an Others item writes a count of 0 to reach it.
struct Item
{
    ItemCategory category;
    qint32 nCode;
    float fPrice;
    quint32 nCount = 0;
    float fQuantity = 0.0f;
};

// Appends the items in the order given and merges nothing, so a code listed twice stays two
// records. The comparison of doubled codes depends on that.
CCodeTables TablesOf(std::initializer_list<Item> items)
{
    CCodeTables tables;
    for (const Item& item : items) {
        CCodeItem code;
        code.m_nCode = item.nCode;
        code.m_strName = "K" + QByteArray::number(item.nCode);
        code.m_fPrice = item.fPrice;
        code.m_nCount = item.nCount;
        code.m_fQuantity = item.fQuantity;
        tables.Append(item.category, code);
    }
    return tables;
}

// A statement of a month and insurer whose figures vary with both, with amounts that need
// rounding (12.35 × 0.5 = 6.175).
CCodeTables MonthTables(int nMonth, int nInsurer)
{
    // For example January of insurer 207 gives code 101 a count of 1 + 207 % 7 = 5, code 921 a
    // count of 1 and code 1 a quantity of 0.5. In every third month code 921 is listed with a
    // count of 0.
    return TablesOf({{S, 101, 150.5f, quint32(nMonth + nInsurer % 7)},
                     {S, 921, 890.0f, quint32(nMonth % 3)},
                     {O, 1, 12.35f, 0, 0.5f * float(nMonth)}});
}

// Writes a statement through the document class itself, so the tests read back what the program
// would save. Returns the path of the file, or a null string when saving fails.
QString Save(const QString& strFolder, const QString& strName, const CCodeTables& tables,
             const CStatementProperties& properties, CMessageSink& messages)
{
    CMekaro1Doc doc(messages);
    doc.ResetStatement(tables, properties);
    const QString strPath = strFolder + u'/' + strName;
    if (!doc.OnSaveDocument(strPath))
        return {};
    return strPath;
}

// Turns a comparison into plain texts that a data row can spell out, side A before the bar and
// side B after it: "S 101: 3 451.50 | 2 301.00" is a figure and an amount for each side. With bAll
// false only the codes that differ are listed.
QStringList LinesOf(const CStatementComparison& comparison, bool bAll)
{
    QStringList lines;
    for (const CStatementComparison::Line& line : comparison.Lines()) {
        if (!bAll && !line.Differs())
            continue;
        lines.append(u"%1 %2: %3 %4 | %5 %6"_s.arg(TableLetter(line.category))
                         .arg(line.nCode)
                         .arg(line.dFigureA)
                         .arg(QString::fromLatin1(line.amountA.PointText()))
                         .arg(line.dFigureB)
                         .arg(QString::fromLatin1(line.amountB.PointText())));
    }
    return lines;
}

} // namespace

// Lets the tables travel through QVariant, which is how addColumn and QFETCH hand the columns a
// and b to the comparison test.
Q_DECLARE_METATYPE(CCodeTables)

class TestReportingYear : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs these slots in the order declared and calls a slot ending in _data first to
    // fill the rows for the test of the same name. The names of such a pair must therefore change
    // together.
    void identifierChecks_data();
    void identifierChecks();
    void identityIsStoredAsASection();
    void oldStatementsHaveNoInsurer();
    void damagedIdentitySectionIsSkippedAlone();
    void overviewOfAYearEqualsTheStatements();
    void overviewRefusesDamagedAndDoubledInputs();
    void comparison_data();
    void comparison();
    void countsCsv_data();
    void countsCsv();
    void detailedStatementTakesThePracticesIdentifiersWhereTheStatementHasNone();
    void sumsKeepToOneInsurer_data();
    void sumsKeepToOneInsurer();
    void sameDaysTwiceOnlyWithinOneInsurer();

private:
    // Shared by the documents of all the tests. Qt Test uses one object for the whole run, so what
    // is recorded here carries over from one test to the next.
    RecordingMessageSink m_messages;
};

// Each identity lists insurer, IČZ, IČP and odbornost in that order. An empty problem means the
// identity is accepted, and the other rows fix the exact message.
void TestReportingYear::identifierChecks_data()
{
    QTest::addColumn<CStatementIdentity>("identity");
    QTest::addColumn<QString>("problem");
    QTest::newRow("none") << CStatementIdentity{} << QString();
    QTest::newRow("all given") << CStatementIdentity{111, u"12345678"_s, u"01234567"_s, u"014"_s} << QString();
    // Insurer 0 stands for the self-payers and is accepted, also together with identifiers, of
    // which any may be left empty.
    QTest::newRow("self-payers with identifiers") << CStatementIdentity{0, u"12345678"_s, {}, u"014"_s} << QString();
    QTest::newRow("unknown insurer") << CStatementIdentity{112, {}, {}, {}}
                                     << u"Pojišťovna s kódem 112 není mezi známými pojišťovnami."_s;
    QTest::newRow("IČZ short") << CStatementIdentity{207, u"1234567"_s, {}, {}}
                               << u"IČZ musí mít přesně 8 číslic (nebo zůstat prázdné)."_s;
    // The last character is the letter O, not a zero. The text is eight characters long, so a
    // check of the length alone would let it pass.
    QTest::newRow("IČP with a letter") << CStatementIdentity{207, {}, u"1234567O"_s, {}}
                                       << u"IČP musí mít přesně 8 číslic (nebo zůstat prázdné)."_s;
    // Eight digits, but nine characters with the blank: blanks are not dropped before checking.
    QTest::newRow("IČP with blanks") << CStatementIdentity{207, {}, u"1234 5678"_s, {}}
                                     << u"IČP musí mít přesně 8 číslic (nebo zůstat prázdné)."_s;
    QTest::newRow("odbornost of two") << CStatementIdentity{213, {}, {}, u"14"_s}
                                      << u"Odbornost musí mít přesně 3 číslice, třeba 014 (nebo zůstat prázdná)."_s;
    // Three characters that Unicode counts as digits, so QChar::isDigit would accept them. Only 0
    // to 9 may pass.
    QTest::newRow("Arabic-Indic digits") << CStatementIdentity{213, {}, {}, u"٠١٤"_s}
                                         << u"Odbornost musí mít přesně 3 číslice, třeba 014 (nebo zůstat prázdná)."_s;
}

void TestReportingYear::identifierChecks()
{
    QFETCH(CStatementIdentity, identity);
    QFETCH(QString, problem);
    QCOMPARE(identity.Problem(), problem);
}

// The insurer and identifiers come back whole from the file, as their own section (the
// bytes laid out as documented), and the statement's title words name the insurer.
void TestReportingYear::identityIsStoredAsASection()
{
    QTemporaryDir dir;
    CStatementProperties properties;
    properties.identity = CStatementIdentity{205, u"12345678"_s, u"87654321"_s, u"014"_s};
    const QString strPath = Save(dir.path(), u"a.mkr"_s, MonthTables(1, 205), properties, m_messages);
    QVERIFY(!strPath.isEmpty());

    CMekaro1Doc reread(m_messages);
    QVERIFY(reread.OnOpenDocument(strPath));
    QCOMPARE(reread.Properties().identity, properties.identity);
    // An empty notice means that loading had nothing to report, so no part of the block was passed
    // over.
    QCOMPARE(reread.TakeLoadNotice(), QString());

    QFile file(strPath);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The insurer comes first as two bytes, the low one first (205 is 0xCD), then each identifier
    // behind a byte with its length: 8, 8 and 3. The lengths are separate character literals
    // because a hex escape inside the string would take in the digits that follow it.
    const QByteArray payload = QByteArray::fromHex("cd00") + '\x08' + "12345678" + '\x08' + "87654321" + '\x03' + "014";
    // On failure the whole file is printed as hex, since a bare "not found" would not show which
    // byte moved.
    QVERIFY2(bytes.contains(BlockBytes::Section("IDNT", payload)), bytes.toHex(' ').constData());
    // The tables come first, byte for byte as without the section: a reader of the tables
    // alone, stopping after the last record, reads them as before.
    const QString strPlain = Save(dir.path(), u"b.mkr"_s, MonthTables(1, 205), {}, m_messages);
    QFile plain(strPlain);
    QVERIFY(plain.open(QIODevice::ReadOnly));
    const QByteArray tables = plain.readAll();
    // Shows that the identity added bytes, and must come before the next check: first() may not be
    // asked for more bytes than there are.
    QVERIFY(bytes.size() > tables.size());
    QCOMPARE(bytes.first(tables.size()).toHex(' '), tables.toHex(' '));
    QCOMPARE(CInsurers::Text(205), u"205 ČPZP"_s);
    QCOMPARE(CInsurers::Text(0), u"bez pojišťovny / samoplátci"_s);
}

// A statement of the tables alone, or with a block of an earlier build (period and note
// only), is a statement without an insurer.
void TestReportingYear::oldStatementsHaveNoInsurer()
{
    QTemporaryDir dir;
    const QString strPath = Save(dir.path(), u"stary.mkr"_s, MonthTables(1, 0), {}, m_messages);
    QFile file(strPath);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray tables = file.readAll();
    // Closed before the loop, which writes new contents to the same path.
    file.close();
    // A block with a period and a note but no identity section. The bytes read above come from a
    // statement saved with default properties and serve as the tables alone, to which this block
    // is appended.
    const QByteArray januaryBlock =
        BlockBytes::Block(1, BlockBytes::PeriodAndNote(1, QDate(2026, 1, 1), QDate(2026, 1, 31), "x"));
    for (const QByteArray& block : {QByteArray(), januaryBlock}) {
        QVERIFY(WriteFile(strPath, tables + block));
        CMekaro1Doc doc(m_messages);
        QVERIFY(doc.OnOpenDocument(strPath));
        // Two is the number of Standard records (codes 101 and 921), not of procedures billed. It
        // shows that the tables are read the same with and without a block.
        QCOMPARE(doc.Count(S), 2);
        QCOMPARE(doc.Properties().identity.nInsurer, CInsurers::kNone);
        QVERIFY(doc.Properties().identity.IsEmpty());
        // The period is set exactly when the block was appended, which proves that the second pass
        // really read the block and did not just ignore it.
        QCOMPARE(doc.Properties().period.IsSet(), !block.isEmpty());
        // A missing identity section is an ordinary state and not damage, so the user is told
        // nothing.
        QCOMPARE(doc.TakeLoadNotice(), QString());
    }
}

// Identifiers that are not of their digits, or an insurer nobody knows, make the section
// damaged: it is skipped alone, the period is read.
void TestReportingYear::damagedIdentitySectionIsSkippedAlone()
{
    QTemporaryDir dir;
    CStatementProperties properties;
    properties.period = CStatementPeriod::Month(2026, 3);
    properties.identity = CStatementIdentity{111, u"12345678"_s, {}, {}};
    const QString strPath = Save(dir.path(), u"a.mkr"_s, MonthTables(3, 111), properties, m_messages);
    QFile file(strPath);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    file.close();
    // The section as saved: insurer 111 is 0x6F, the IČZ has its length of 8, and the empty IČP
    // and odbornost are each a single length byte of 0.
    const QByteArray good = BlockBytes::Section("IDNT", QByteArray::fromHex("6f00") + '\x08' + "12345678" + '\0' + '\0');
    const qsizetype nAt = bytes.indexOf(good);
    // Without this check a section that was not found (-1) would be used as a position below, and
    // the damage would land in the wrong place.
    QVERIFY(nAt > 0);
    // One fault at a time: first a letter at the end of the IČZ with a known insurer, then insurer
    // 0x70 = 112, which is not a known one, with a correct IČZ.
    for (const QByteArray& bad : {QByteArray::fromHex("6f00") + '\x08' + "1234567X" + '\0' + '\0',
                                  QByteArray::fromHex("7000") + '\x08' + "12345678" + '\0' + '\0'}) {
        // Each pass starts from the undamaged bytes, so the two faults never add up.
        QByteArray damaged = bytes;
        // Section builds the frame around the bad payload, so what is wrong is the contents of the
        // section and not its layout.
        const QByteArray section = BlockBytes::Section("IDNT", bad);
        damaged.replace(nAt, good.size(), section);
        // The block's own checksum covers the sections: make it right again.
        const QByteArray block = damaged.mid(bytes.indexOf("MKRV"));
        // Drops the ten bytes ahead of the block's payload and the two after it, 12 in all,
        // because Block writes them anew. This takes the block to run to the end of the file. With
        // a stale checksum the test could not tell a rejected section from a rejected block.
        const QByteArray payload = block.mid(10, block.size() - 12);
        damaged = damaged.left(bytes.indexOf("MKRV")) + BlockBytes::Block(3, payload);
        QVERIFY(WriteFile(strPath, damaged));
        CMekaro1Doc doc(m_messages);
        QVERIFY(doc.OnOpenDocument(strPath));
        QCOMPARE(doc.Properties().period, properties.period);
        // The identity is dropped as a whole: in the second pass the IČZ is correct by itself and
        // still is not kept.
        QVERIFY(doc.Properties().identity.IsEmpty());
        // Unlike a missing section, a damaged one must be reported to the user.
        QVERIFY(!doc.TakeLoadNotice().isEmpty());
    }
}

// Three insurers (one of them the self-payers) over twelve months, one month missing for
// one insurer, one month given twice for another: each cell and every total equals what
// the statements' own summaries say, the gap and the double are marked.
void TestReportingYear::overviewOfAYearEqualsTheStatements()
{
    QTemporaryDir dir;
    // In the order in which the overview lists its columns, the self-payers last although their
    // number is the lowest. The loops below use one index for this list and for the cells, so the
    // two orders must agree.
    const std::vector<int> insurers{111, 207, 0};
    // The sums are built with +=, so the double month adds up by itself. The missing month is
    // never entered, and looking it up below yields zero, which is what the empty cell must show.
    std::map<std::pair<int, int>, CMoney> expected; // (month, insurer) -> amount
    std::map<std::pair<int, int>, qint64> procedures;
    for (int nInsurer : insurers) {
        for (int nMonth = 1; nMonth <= 12; ++nMonth) {
            if (nInsurer == 207 && nMonth == 5)
                continue; // missing
            const int nCopies = nInsurer == 111 && nMonth == 3 ? 2 : 1;
            for (int nCopy = 0; nCopy < nCopies; ++nCopy) {
                CStatementProperties properties;
                properties.period = CStatementPeriod::Month(2026, nMonth);
                properties.identity.nInsurer = nInsurer;
                // The second copy of March takes April's figures, so a cell that counted one file
                // twice would not match. For insurer 111 the procedures are 9 + 0 from the first
                // copy and 10 + 1 from the second, 20 in all.
                const CCodeTables tables = MonthTables(nMonth + nCopy, nInsurer);
                CMekaro1Doc doc(m_messages);
                doc.ResetStatement(tables, properties);
                const CStatementReport report(doc);
                expected[{nMonth, nInsurer}] += report.GrandTotal();
                // Only Standard counts are procedures; the quantity of the Others item is left
                // out. Items 0 and 1 are codes 101 and 921, in the order MonthTables appends them.
                procedures[{nMonth, nInsurer}] += report.Listed(S) == 0 ? 0 : qint64(tables.Item(S, 0).m_nCount + tables.Item(S, 1).m_nCount);
                // The name carries month, insurer and copy, such as 3-111-1.mkr, so the files do
                // not overwrite each other and the warning checked below can be spelled out.
                QVERIFY(!Save(dir.path(), u"%1-%2-%3.mkr"_s.arg(nMonth).arg(nInsurer).arg(nCopy), tables, properties,
                              m_messages).isEmpty());
            }
        }
    }
    // The folder itself is the input, so finding the statements in it is tested as well.
    const CStatementOverview overview = CStatementOverview::OfFiles({dir.path()});
    QVERIFY2(!overview.IsRefused(), qPrintable(overview.Refusal()));
    // Three insurers times twelve months are 36, less the missing month and plus the doubled one.
    QCOMPARE(overview.StatementCount(), 36);
    QCOMPARE(overview.Insurers(), (std::vector<int>{111, 207, 0}));
    QCOMPARE(overview.Rows().size(), size_t(12));
    std::vector<CMoney> columns(3);
    CMoney grand;
    for (int nMonth = 1; nMonth <= 12; ++nMonth) {
        const CStatementOverview::Row& row = overview.Rows()[size_t(nMonth - 1)];
        QCOMPARE(row.period, CStatementPeriod::Month(2026, nMonth));
        CMoney rowTotal;
        for (size_t c = 0; c < 3; ++c) {
            const CStatementOverview::Cell& cell = row.cells[c];
            const std::pair key{nMonth, insurers[c]};
            QCOMPARE(cell.totals.amount, expected[key]);
            QCOMPARE(cell.totals.nProcedures, procedures[key]);
            // Only the gap of May is marked missing, and likewise only March is marked doubled, so
            // a mark in any other cell fails the test.
            QCOMPARE(cell.bMissing, insurers[c] == 207 && nMonth == 5);
            QCOMPARE(cell.IsDoubled(), insurers[c] == 111 && nMonth == 3);
            rowTotal += expected[key];
            columns[c] += expected[key];
        }
        // The totals are added here from the statements' own amounts and not from the overview's
        // cells, so an error in a cell cannot hide in its total.
        QCOMPARE(row.total.amount, rowTotal);
        grand += rowTotal;
    }
    for (size_t c = 0; c < 3; ++c)
        QCOMPARE(overview.ColumnTotals()[c].amount, columns[c]);
    QCOMPARE(overview.GrandTotal().amount, grand);

    // The table and its CSV say the same: the last line totals, the marks named.
    const CReportTable table = overview.Table();
    QCOMPARE(table.columns.first(), u"Období"_s);
    QCOMPARE(table.columns.last(), u"Upozornění"_s);
    // Rows count from 0, so row 2 is March. The warning names both files, so that the user can
    // find the one too many.
    QCOMPARE(table.rows[2].cells.back().strText, u"111 VZP ČR: 2× (3-111-0.mkr, 3-111-1.mkr)"_s);
    // Row 4 is May, and cell 3 belongs to insurer 207: the gap is written out as a word instead of
    // an amount of zero.
    QCOMPARE(table.rows[4].cells[3].strText, u"chybí"_s);
    QCOMPARE(table.rows[4].cells.back().strText, u"207 OZP: chybí"_s);
    const QList<QByteArray> csv = CReportTableCsv::Text(table).split('\n');
    QVERIFY(csv.size() > 16);
    bool bFound = false;
    for (const QByteArray& line : csv) {
        if (line.startsWith("Celkem;")) {
            // Field 7, counted from 0, is the year's amount in the line of totals. It is compared
            // as text with a decimal comma, which cannot be mistaken for a separator because the
            // fields are split at semicolons.
            QCOMPARE(line.split(';').at(7).trimmed(), grand.CommaText());
            bFound = true;
        }
    }
    // The comparison sits inside a condition. If the line of totals were absent or labelled
    // otherwise, it would never run, and this check makes that a failure.
    QVERIFY(bFound);
}

// Any input that cannot be read refuses the whole overview, naming it; so does a file given
// twice.
void TestReportingYear::overviewRefusesDamagedAndDoubledInputs()
{
    QTemporaryDir dir;
    CStatementProperties properties;
    properties.period = CStatementPeriod::Month(2026, 1);
    const QString strGood = Save(dir.path(), u"leden.mkr"_s, MonthTables(1, 0), properties, m_messages);
    const QString strBad = dir.filePath(u"unor.mkr"_s);
    // Four bytes that do not make a readable statement. The good file beside it must not lead to
    // an overview of only a part of the inputs.
    QVERIFY(WriteFile(strBad, QByteArray::fromHex("05000000")));
    CStatementOverview overview = CStatementOverview::OfFiles({strGood, strBad});
    QVERIFY(overview.IsRefused());
    QVERIFY2(overview.Refusal().contains(u"unor.mkr"_s), qPrintable(overview.Refusal()));
    // The same file under a path spelled differently. Comparing the paths as plain text would miss
    // it and count January twice.
    overview = CStatementOverview::OfFiles({strGood, dir.path() + u"/./leden.mkr"_s});
    QVERIFY(overview.Refusal().contains(u"dvakrát"_s));
    // No input at all is refused too, rather than giving an empty overview.
    QVERIFY(CStatementOverview::OfFiles({}).IsRefused());
}

// The difference is B less A, so it is negative when B bills less.
void TestReportingYear::comparison_data()
{
    QTest::addColumn<CCodeTables>("a");
    QTest::addColumn<CCodeTables>("b");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("difference");

    QTest::newRow("the same") << TablesOf({{S, 101, 150.5f, 3}}) << TablesOf({{S, 101, 150.5f, 3}}) << QStringList()
                              << u"0.00"_s;
    QTest::newRow("a count differs") << TablesOf({{S, 101, 150.5f, 3}, {S, 102, 10.0f, 1}})
                                     << TablesOf({{S, 101, 150.5f, 2}, {S, 102, 10.0f, 1}})
                                     << QStringList{u"S 101: 3 451.50 | 2 301.00"_s} << u"-150.50"_s;
    // A code that one side lacks is listed there with zeros. Both sides total 100.00, so the
    // difference is 0.00 although two lines differ: equal totals do not mean equal statements.
    QTest::newRow("codes on one side only") << TablesOf({{S, 101, 100.0f, 1}}) << TablesOf({{S, 102, 50.0f, 2}})
                                            << QStringList{u"S 101: 1 100.00 | 0 0.00"_s,
                                                           u"S 102: 0 0.00 | 2 100.00"_s}
                                            << u"0.00"_s;
    // The amounts decide as well as the counts: 2 × 100 against 2 × 110 is a differing line.
    QTest::newRow("a price differs, the counts do not") << TablesOf({{S, 101, 100.0f, 2}})
                                                        << TablesOf({{S, 101, 110.0f, 2}})
                                                        << QStringList{u"S 101: 2 200.00 | 2 220.00"_s}
                                                        << u"20.00"_s;
    // 0.5 × 12.35 = 6.175 becomes 6.18 and 1.5 × 12.35 = 18.525 becomes 18.53. The difference is
    // taken between the rounded amounts, 18.53 - 6.18 = 12.35.
    QTest::newRow("quantities, rounded once per side") << TablesOf({{O, 1, 12.35f, 0, 0.5f}})
                                                       << TablesOf({{O, 1, 12.35f, 0, 1.5f}})
                                                       << QStringList{u"O 1: 0.5 6.18 | 1.5 18.53"_s}
                                                       << u"12.35"_s;
    // Lines are matched by table and code together. Code 5 is equal in the Standard table and not
    // listed, while the same number in Others has no partner in B.
    QTest::newRow("the same code in two tables stays apart") << TablesOf({{S, 5, 10.0f, 1}, {O, 5, 10.0f, 0, 1.0f}})
                                                             << TablesOf({{S, 5, 10.0f, 1}})
                                                             << QStringList{u"O 5: 1 10.00 | 0 0.00"_s}
                                                             << u"-10.00"_s;
    // The counts 1 and 2 are added before comparing, so they equal the single record with 3 and no
    // line differs.
    QTest::newRow("a code twice in a table counts once, added") << TablesOf({{S, 7, 10.0f, 1}, {S, 7, 10.0f, 2}})
                                                                << TablesOf({{S, 7, 10.0f, 3}}) << QStringList()
                                                                << u"0.00"_s;
}

void TestReportingYear::comparison()
{
    QFETCH(CCodeTables, a);
    QFETCH(CCodeTables, b);
    QFETCH(QStringList, lines);
    QFETCH(QString, difference);
    const CStatementComparison comparison({u"a.mkr"_s, {}, a}, {u"b.mkr"_s, {}, b});
    QCOMPARE(LinesOf(comparison, false), lines);
    QCOMPARE(QString::fromLatin1((comparison.TotalB() - comparison.TotalA()).PointText()), difference);
    // The table lists the differing lines and a line of totals; with every line, all codes.
    const CReportTable differing = comparison.Table(false);
    // One row more than the differing codes, for the totals. That row is there even when nothing
    // differs.
    QCOMPARE(differing.rows.size(), size_t(lines.size() + 1));
    QCOMPARE(comparison.Table(true).rows.size(), comparison.Lines().size() + 1);
    const CReportTable::Row& totals = differing.rows.back();
    QVERIFY(totals.bTotal);
    QCOMPARE(QString::fromLatin1(totals.cells.back().money.PointText()), difference);
}

void TestReportingYear::countsCsv_data()
{
    QTest::addColumn<QByteArray>("csv");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("error");

    // Starts with a UTF-8 byte order mark and a heading. The letters d and e are written as \x64
    // and \x65 because a hex escape would otherwise swallow them. The counts 2 + 1 make 3, and the
    // quoted 2,5 is a decimal comma: 2.5 × 12.35 = 30.875, rounded to 30.88.
    QTest::newRow("heading, semicolons, a code on two lines")
        << QByteArray("\xEF\xBB\xBFk\xC3\xB3\x64;po\xC4\x8D\x65t\r\n101;2\r\n101;1\r\n1;\"2,5\"\r\n")
        << QStringList{u"S 101: 3 451.50 | 3 451.50"_s, u"O 1: 2.5 30.88 | 2.5 30.88"_s} << QString();
    // Here the comma separates the fields and there is no heading. Code 555 is unknown to the
    // statement, so it is listed as Standard with an amount of 0.00, and code 1, which the file
    // lacks, counts as 0 on side B.
    QTest::newRow("commas, a code the statement lacks")
        << QByteArray("101,3\n555,4\n") << QStringList{u"S 101: 3 451.50 | 3 451.50"_s,
                                                       u"S 555: 0 0.00 | 4 0.00"_s,
                                                       u"O 1: 2.5 30.88 | 0 0.00"_s}
        << QString();
    // The message counts lines from 1 and quotes the line, so the user can find it. One bad line
    // rejects the file, although the line before it is good.
    QTest::newRow("a count that is no number") << QByteArray("101;2\n102;dva\n") << QStringList()
                                               << u"na řádku 2 není kód a počet („102;dva“)."_s;
    // With a semicolon as separator, 2,5 is the number 2.5. It is refused because code 101 is in
    // the Standard table, whereas the first row accepts the same number for a code of Others.
    QTest::newRow("a fraction of a count") << QByteArray("101;2,5\n") << QStringList()
                                           << u"kód 101 má počet 2.5, ale počet musí být celé nezáporné číslo."_s;
    // The heading is passed over but does not count as data, so a file with nothing else is an
    // error and not a comparison with zeros.
    QTest::newRow("nothing") << QByteArray("kód;počet\n") << QStringList()
                             << u"soubor neobsahuje žádný řádek s kódem a počtem."_s;
}

// B read from a CSV of codes and counts, priced as the open statement prices its codes.
void TestReportingYear::countsCsv()
{
    QFETCH(QByteArray, csv);
    QFETCH(QStringList, lines);
    QFETCH(QString, error);
    const CCodeTables a = TablesOf({{S, 101, 150.5f, 3}, {O, 1, 12.35f, 0, 2.5f}});
    QString strError;
    std::optional<CStatementComparison::Side> b = CStatementComparison::ParseCountsCsv(csv, a, &strError);
    QCOMPARE(strError, error);
    // A side comes back exactly when there is no error text, so a caller may go by either.
    QCOMPARE(b.has_value(), error.isEmpty());
    if (!b)
        return;
    const CStatementComparison comparison({u"a.mkr"_s, {}, a}, std::move(*b));
    // All lines are asked for, since the first row makes both sides equal and a list of
    // differences would be empty whatever was read.
    QCOMPARE(LinesOf(comparison, true), lines);
}

void TestReportingYear::detailedStatementTakesThePracticesIdentifiersWhereTheStatementHasNone()
{
    CMekaro1Doc doc(m_messages);
    CStatementProperties properties;
    // The statement has an insurer and an IČP of its own but no IČZ and no odbornost, while the
    // practice below has all three identifiers.
    properties.identity = CStatementIdentity{209, {}, u"22222222"_s, {}};
    doc.ResetStatement(MonthTables(1, 209), properties);
    CPracticeDetails practice;
    practice.strIcz = u"11111111"_s;
    practice.strIcp = u"33333333"_s;
    practice.strSpecialty = u"014"_s;
    const CDetailedStatement statement(doc, practice, QDate(2027, 1, 2));
    // The statement's own IČP 22222222 wins over the practice's 33333333, and only the two empty
    // ones are filled in. The extra parentheses keep the commas in the braces from being read as
    // further arguments of the macro.
    QCOMPARE(statement.Identity(), (CStatementIdentity{209, u"11111111"_s, u"22222222"_s, u"014"_s}));
}

using Identities = QList<CStatementIdentity>;

void TestReportingYear::sumsKeepToOneInsurer_data()
{
    QTest::addColumn<Identities>("identities");
    QTest::addColumn<QStringList>("mixture"); // empty: summed without asking
    QTest::addColumn<CStatementIdentity>("summed");
    QTest::addColumn<QString>("note");

    const CStatementIdentity vzp{111, u"12345678"_s, u"11111111"_s, u"014"_s};
    // Differs from vzp in the IČP alone, so the row that uses it shows that one identifier is
    // enough for a refusal.
    CStatementIdentity otherIcp = vzp;
    otherIcp.strIcp = u"22222222"_s;
    const CStatementIdentity ozp{207, u"12345678"_s, u"11111111"_s, u"014"_s};
    QTest::newRow("one insurer") << Identities{vzp, vzp, vzp} << QStringList() << vzp
                                 << u"Součet výkazů: 0.mkr, 1.mkr, 2.mkr"_s;
    QTest::newRow("old statements, none") << Identities{{}, {}} << QStringList() << CStatementIdentity{}
                                          << u"Součet výkazů: 0.mkr, 1.mkr"_s;
    // Each insurer is named once with all its files, in the order of first appearance. The sum
    // falls back to insurer 0 but keeps the identifiers that all three statements share.
    QTest::newRow("two insurers") << Identities{vzp, ozp, vzp}
                                  << QStringList{u"pojišťovny: 111 VZP ČR (0.mkr, 2.mkr), 207 OZP (1.mkr)"_s}
                                  << CStatementIdentity{0, u"12345678"_s, u"11111111"_s, u"014"_s}
                                  << u"Součet výkazů, více pojišťoven (111 VZP ČR, 207 OZP): 0.mkr, 1.mkr, 2.mkr"_s;
    // A missing identifier counts as a value of its own and is not filled in from the other
    // statement. All four fields therefore differ, each gets its own line of the mixture, and the
    // sum keeps none of them.
    QTest::newRow("an insurer and none") << Identities{vzp, {}}
                                         << QStringList{u"pojišťovny: 111 VZP ČR (0.mkr), bez pojišťovny / samoplátci (1.mkr)"_s,
                                                        u"IČZ: 12345678 (0.mkr), nezadáno (1.mkr)"_s,
                                                        u"IČP: 11111111 (0.mkr), nezadáno (1.mkr)"_s,
                                                        u"odbornosti: 014 (0.mkr), nezadáno (1.mkr)"_s}
                                         << CStatementIdentity{}
                                         << u"Součet výkazů, více pojišťoven (111 VZP ČR, bez pojišťovny / samoplátci); "
                                            u"více IČZ (12345678, nezadáno); více IČP (11111111, nezadáno); "
                                            u"více odborností (014, nezadáno): 0.mkr, 1.mkr"_s;
    // Only the field that differs is emptied in the sum; the insurer, IČZ and odbornost stay.
    QTest::newRow("another IČP") << Identities{vzp, otherIcp}
                                 << QStringList{u"IČP: 11111111 (0.mkr), 22222222 (1.mkr)"_s}
                                 << CStatementIdentity{111, u"12345678"_s, {}, u"014"_s}
                                 << u"Součet výkazů, více IČP (11111111, 22222222): 0.mkr, 1.mkr"_s;
}

// Statements of one insurer add up as before and keep it; several insurers or practices are
// refused, naming them, unless mixing is asked for, and then the note says so.
void TestReportingYear::sumsKeepToOneInsurer()
{
    QFETCH(Identities, identities);
    QFETCH(QStringList, mixture);
    QFETCH(CStatementIdentity, summed);
    QFETCH(QString, note);
    std::vector<CStatementSum::Input> inputs;
    for (qsizetype i = 0; i < identities.size(); ++i) {
        CStatementSum::Input input;
        // Names run from 0.mkr in the order of the inputs, which is what the expected texts refer
        // to.
        input.strName = u"%1.mkr"_s.arg(i);
        input.tables = MonthTables(int(i) + 1, identities[i].nInsurer);
        input.properties.identity = identities[i];
        inputs.push_back(std::move(input));
    }
    // Without the second argument a mixture is refused. The inputs are passed as they are and not
    // moved, because they are needed again for the sum that allows mixing.
    const CStatementSum refusing = CStatementSum::Of(inputs);
    QCOMPARE(refusing.IsMixedRefusal(), !mixture.isEmpty());
    QCOMPARE(refusing.Mixture(), mixture);
    // Where nothing is mixed, the first result is already the sum, which shows that such
    // statements need no permission. Otherwise the same inputs are added again with mixing
    // allowed.
    const CStatementSum sum = mixture.isEmpty() ? refusing : CStatementSum::Of(inputs, CStatementSum::Mixing::Allow);
    QVERIFY2(!sum.IsRefused(), qPrintable(sum.Refusal()));
    QCOMPARE(sum.Properties().identity, summed);
    QCOMPARE(sum.Properties().strNote, note);
    // The same month of two insurers is other work, not the same work twice.
    QCOMPARE(sum.Overlaps(), QStringList());
}

// Two statements of one insurer for the same days are work counted twice; of two insurers
// they are not.
void TestReportingYear::sameDaysTwiceOnlyWithinOneInsurer()
{
    // Both inputs of each pair below cover January 2026, so apart from the name and the figures
    // the insurer is all that varies.
    auto input = [](const QString& strName, int nInsurer) {
        CStatementSum::Input in;
        in.strName = strName;
        in.tables = MonthTables(1, nInsurer);
        in.properties.period = CStatementPeriod::Month(2026, 1);
        in.properties.identity.nInsurer = nInsurer;
        return in;
    };
    const CStatementSum twice = CStatementSum::Of({input(u"a.mkr"_s, 111), input(u"b.mkr"_s, 111)});
    // One entry for the pair, not one for each of the two statements.
    QCOMPARE(twice.Overlaps().size(), 1);
    // Mixing must be allowed here, or the sum would be refused for its two insurers and the check
    // for overlaps would prove nothing.
    const CStatementSum apart =
        CStatementSum::Of({input(u"a.mkr"_s, 111), input(u"b.mkr"_s, 207)}, CStatementSum::Mixing::Allow);
    QVERIFY2(!apart.IsRefused(), qPrintable(apart.Refusal()));
    QCOMPARE(apart.Overlaps(), QStringList());
}

// Runs the tests with a QCoreApplication, so no display is needed. The moc file is included after
// it because the class with Q_OBJECT is defined in this source and not in a header.
QTEST_GUILESS_MAIN(TestReportingYear)
#include "tst_reportingyear.moc"
