// Statements added up into one: every code of the inputs with its figures summed, the names
// and prices of the newest input with the differences told, performed work at the price it
// was performed at (amounts and totals equal to the inputs' in every output and after saving),
// the period spanning the inputs, and the refusals (a table over its slots, a figure past its
// type, a damaged file, the same file twice by any name) that make nothing.

#include "doc/CategoryInfo.h"
#include "doc/CsvExport.h"
#include "doc/DetailedStatement.h"
#include "doc/InputLimits.h"
#include "doc/ItemAmount.h"
#include "doc/Mekaro1Doc.h"
#include "doc/NumberText.h"
#include "doc/StatementFile.h"
#include "doc/StatementPropertiesBlock.h"
#include "doc/StatementReport.h"
#include "doc/StatementSum.h"
#include "framework/document/Archive.h"
#include "framework/text/CodePage1250.h"
#include "support/FileHelpers.h"
#include "support/RecordingMessageSink.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDateTime>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <limits>
#include <vector>

using namespace Qt::StringLiterals;

using Inputs = std::vector<CStatementSum::Input>;
Q_DECLARE_METATYPE(Inputs)

namespace {

constexpr auto S = ItemCategory::Standard;
constexpr auto P = ItemCategory::Prosthetics;
constexpr auto O = ItemCategory::Others;

struct Row
{
    ItemCategory category;
    qint32 nCode;
    const char* pszName;
    float fPrice;
    quint32 nCount = 0;
    float fQuantity = 0.0f;
};

CStatementSum::Input Input(const QString& strName, qint64 nModifiedMs, std::initializer_list<Row> rows,
                           CStatementPeriod period = {})
{
    CStatementSum::Input input;
    input.strName = strName;
    input.nModifiedMs = nModifiedMs;
    input.properties.period = period;
    for (const Row& row : rows) {
        CCodeItem item;
        item.m_nCode = row.nCode;
        item.m_strName = CCodePage1250::FromUnicodeLossy(QString::fromUtf8(row.pszName));
        item.m_fPrice = row.fPrice;
        item.m_nCount = row.nCount;
        item.m_fQuantity = row.fQuantity;
        input.tables.Append(row.category, item);
    }
    return input;
}

// A statement with the codes first..last of one category, each performed once.
CStatementSum::Input Codes(const QString& strName, qint64 nModifiedMs, ItemCategory category, int nFirst, int nLast)
{
    CStatementSum::Input input = Input(strName, nModifiedMs, {});
    for (int nCode = nFirst; nCode <= nLast; ++nCode) {
        CCodeItem item;
        item.m_nCode = nCode;
        item.m_strName = "X";
        item.m_nCount = 1;
        input.tables.Append(category, item);
    }
    return input;
}

// "Standard 101 „A“ 100.00 ×2 1.50" per item, table by table in slot order.
QStringList Lines(const CCodeTables& tables)
{
    QStringList lines;
    for (ItemCategory category : kAllCategories) {
        for (int i = 0; i < tables.Count(category); ++i) {
            const CCodeItem& item = tables.Item(category, i);
            lines.append(u"%1 %2 „%3“ %4 ×%5 %6"_s.arg(CCategoryInfo::Of(category).WindowName())
                             .arg(item.m_nCode)
                             .arg(CCodePage1250::ToUnicode(item.m_strName), CNumberText::Fixed2Text(item.m_fPrice))
                             .arg(item.m_nCount)
                             .arg(CNumberText::Fixed2Text(item.m_fQuantity)));
        }
    }
    return lines;
}

QByteArray StatementBytes(const CStatementSum::Input& input)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    CArchive ar(&buffer, CArchive::store);
    StoreStatementTables(ar, input.tables);
    ar.WriteBytes(CStatementPropertiesBlock::Encode(input.properties));
    ar.Flush();
    return bytes;
}

const CStatementPeriod kJanuary = CStatementPeriod::Month(2026, 1);
const CStatementPeriod kFebruary = CStatementPeriod::Month(2026, 2);
const CStatementPeriod kMarch = CStatementPeriod::Month(2026, 3);
const CStatementPeriod kOctober = CStatementPeriod::Month(2026, 10);
const CStatementPeriod kNovember = CStatementPeriod::Month(2026, 11);
const CStatementPeriod kDecember = CStatementPeriod::Month(2026, 12);

// A sum made beforehand, as an input of another sum.
CStatementSum::Input Summed(const QString& strName, qint64 nModifiedMs, const Inputs& inputs)
{
    const CStatementSum sum = CStatementSum::Of(inputs);
    CStatementSum::Input input;
    input.strName = strName;
    input.nModifiedMs = nModifiedMs;
    input.tables = sum.Tables();
    input.properties = sum.Properties();
    return input;
}

QByteArray Saved(CMekaro1Doc& doc)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    CArchive ar(&buffer, CArchive::store);
    doc.Serialize(ar);
    ar.Flush();
    return bytes;
}

void Open(CMekaro1Doc& doc, QByteArray bytes)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    CArchive ar(&buffer, CArchive::load);
    doc.Serialize(ar);
    QVERIFY2(!ar.HasError(), qPrintable(ar.ErrorString()));
}

// Money of the detailed statement ("1 440,00") as the plain CSV writes it ("1440.00").
QString Plain(QString strCzech)
{
    return strCzech.remove(u' ').replace(u',', u'.');
}

// "code figure price amount" for each row of the detailed statement.
QStringList DetailedRows(const CMekaro1Doc& doc)
{
    QStringList rows;
    const CDetailedStatement detailed(doc, {}, QDate(2027, 1, 5));
    for (const CDetailedStatement::Section& section : detailed.Sections()) {
        for (const CDetailedStatement::Row& row : section.rows)
            rows.append(QStringList{row.strCode, Plain(row.strFigure), Plain(row.strUnitPrice), Plain(row.strAmount)}
                            .join(u' '));
    }
    return rows;
}

// The same for the plain CSV's lines with work (a count, or a quantity in the others
// table), and the sum of its amount column.
QStringList CsvRows(const CMekaro1Doc& doc, double* pdTotal)
{
    QStringList rows;
    *pdTotal = 0.0;
    const QStringList lines = QString::fromUtf8(CCsvExport(doc).Text()).split(u"\r\n"_s, Qt::SkipEmptyParts);
    for (const QString& strLine : lines.mid(1)) {
        const QStringList fields = strLine.split(u',');
        *pdTotal += fields[6].toDouble();
        const QString& strFigure = fields[0] == u"others"_s ? fields[4] : fields[3];
        if (strFigure != u"0"_s && strFigure != u"0.00"_s)
            rows.append(QStringList{fields[1], strFigure, fields[5], fields[6]}.join(u' '));
    }
    return rows;
}

// The category totals and the grand total of the summary, as it shows them.
QStringList ReportTotals(const CMekaro1Doc& doc)
{
    const CStatementReport report(doc);
    QStringList totals;
    for (ItemCategory category : kAllCategories)
        totals.append(QString::fromLatin1(report.Total(category).PointText()));
    totals.append(QString::fromLatin1(report.GrandTotal().PointText()));
    return totals;
}

} // namespace

class TestStatementSum : public QObject
{
    Q_OBJECT

private slots:
    void sums_data();
    void sums();
    void amountsEqualTheInputs_data();
    void amountsEqualTheInputs();
    void periodsAreNamed_data();
    void periodsAreNamed();
    void editsOfSummedWork_data();
    void editsOfSummedWork();
    void unreadBlockLeavesThePeriodOut_data();
    void unreadBlockLeavesThePeriodOut();
    void filesAreReadWithTheirPeriods();
    void refusedFiles_data();
    void refusedFiles();
    void differencesMessageIsBounded();
    void manyFilesSumAsBefore_data();
    void manyFilesSumAsBefore();
    void workJoinsTheFirstLineThatTakesIt_data();
    void workJoinsTheFirstLineThatTakesIt();
};

void TestStatementSum::sums_data()
{
    QTest::addColumn<Inputs>("inputs");
    QTest::addColumn<QStringList>("tables");      // empty when refused
    QTest::addColumn<QStringList>("differences");
    QTest::addColumn<QString>("period");
    QTest::addColumn<QString>("refusal");         // a part of the refusal, empty when summed

    QTest::newRow("disjoint codes")
        << Inputs{Input(u"a.mkr"_s, 1, {{S, 102, "Rentgen", 80, 1}}),
                  Input(u"b.mkr"_s, 2, {{S, 101, "Vyšetření", 150, 2}, {O, 301, "Anestetikum", 12.5f, 0, 1.5f}})}
        << QStringList{u"Standard 101 „Vyšetření“ 150.00 ×2 0.00"_s, u"Standard 102 „Rentgen“ 80.00 ×1 0.00"_s,
                       u"Ostatní kódy 301 „Anestetikum“ 12.50 ×0 1.50"_s}
        << QStringList{} << QString() << QString();

    QTest::newRow("same codes added, both figures of every table")
        << Inputs{Input(u"a.mkr"_s, 1, {{S, 101, "A", 100, 2, 0.25f}, {P, 201, "K", 300, 1}, {O, 301, "X", 5, 1, 1.5f}}),
                  Input(u"b.mkr"_s, 2, {{S, 101, "A", 100, 3}, {P, 201, "K", 300, 4}, {O, 301, "X", 5, 0, 2.25f}}),
                  Input(u"c.mkr"_s, 3, {{P, 201, "K", 300, 10}})}
        << QStringList{u"Standard 101 „A“ 100.00 ×5 0.25"_s, u"Protetika 201 „K“ 300.00 ×15 0.00"_s,
                       u"Ostatní kódy 301 „X“ 5.00 ×1 3.75"_s}
        << QStringList{} << QString() << QString();

    // b.mkr was saved later, although it is named first: its name and price win.
    QTest::newRow("newest file wins, differences listed")
        << Inputs{Input(u"b.mkr"_s, 2000, {{S, 101, "Nový", 120, 1}, {S, 102, "Jen starý?", 10, 1}}),
                  Input(u"a.mkr"_s, 1000, {{S, 101, "Starý", 100, 1}, {S, 102, "Jen starý?", 10.001f, 1}}),
                  Input(u"c.mkr"_s, 500, {{S, 103, "Jen tady", 7, 1}})}
        << QStringList{u"Standard 101 „Nový“ 120.00 ×2 0.00"_s, u"Standard 102 „Jen starý?“ 10.00 ×2 0.00"_s,
                       u"Standard 103 „Jen tady“ 7.00 ×1 0.00"_s}
        << QStringList{u"Standard: kód 101 název „Starý“ (a.mkr) → „Nový“ (b.mkr)"_s,
                       u"Standard: kód 101 cena 100,00 (a.mkr) → 120,00 (b.mkr)"_s,
                       u"Standard: kód 102 cena 10,001 (a.mkr) → 10,00 (b.mkr)"_s}
        << QString() << QString();

    // The period decides before the file's time, when every input has one.
    QTest::newRow("latest period wins, period spans the quarter")
        << Inputs{Input(u"brezen.mkr"_s, 1, {{S, 101, "Březen", 130, 1}}, kMarch),
                  Input(u"leden.mkr"_s, 9, {{S, 101, "Leden", 100, 2}}, kJanuary),
                  Input(u"unor.mkr"_s, 5, {{S, 101, "Únor", 100, 3}}, kFebruary)}
        << QStringList{u"Standard 101 „Březen“ 130.00 ×6 0.00"_s}
        << QStringList{u"Standard: kód 101 název „Leden“ (leden.mkr) → „Únor“ (unor.mkr) → „Březen“ (brezen.mkr)"_s,
                       u"Standard: kód 101 cena 100,00 (leden.mkr, unor.mkr) → 130,00 (brezen.mkr)"_s}
        << u"1. 1. 2026 – 31. 3. 2026"_s << QString();

    // Without a period on every input the file's time decides; the period spans those given.
    QTest::newRow("one input without period: file time decides")
        << Inputs{Input(u"leden.mkr"_s, 9, {{S, 101, "Leden", 100, 1}}, kJanuary),
                  Input(u"bez.mkr"_s, 5, {{S, 101, "Bez", 100, 1}})}
        << QStringList{u"Standard 101 „Leden“ 100.00 ×2 0.00"_s}
        << QStringList{u"Standard: kód 101 název „Bez“ (bez.mkr) → „Leden“ (leden.mkr)"_s}
        << u"leden 2026"_s << QString();

    QTest::newRow("union of exactly 100 codes")
        << Inputs{Codes(u"a.mkr"_s, 1, P, 1, 60), Codes(u"b.mkr"_s, 2, P, 41, 100)}
        << QStringList() << QStringList{} << QString() << QString();
    QTest::newRow("union over 100 codes")
        << Inputs{Codes(u"a.mkr"_s, 1, P, 1, 60), Codes(u"b.mkr"_s, 2, P, 42, 101)}
        << QStringList() << QStringList{} << QString()
        << u"Výkazy nelze sečíst: v tabulce protetických výkonů by bylo 101 kódů, vejde se do ní nejvýše 100."_s;

    constexpr quint32 kMaxCount = std::numeric_limits<quint32>::max();
    QTest::newRow("count reaching its largest value")
        << Inputs{Input(u"a.mkr"_s, 1, {{S, 101, "A", 1, kMaxCount - 1}}), Input(u"b.mkr"_s, 2, {{S, 101, "A", 1, 1}})}
        << QStringList{u"Standard 101 „A“ 1.00 ×4294967295 0.00"_s} << QStringList{} << QString() << QString();
    QTest::newRow("count passing its largest value")
        << Inputs{Input(u"a.mkr"_s, 1, {{P, 201, "A", 1, kMaxCount}}), Input(u"b.mkr"_s, 2, {{P, 201, "A", 1, 1}})}
        << QStringList() << QStringList{} << QString()
        << u"Výkazy nelze sečíst: počet u kódu 201 (Protetika) by přesáhl 4294967295."_s;
    QTest::newRow("quantity passing the largest float")
        << Inputs{Input(u"a.mkr"_s, 1, {{O, 301, "A", 1, 0, 3e38f}}), Input(u"b.mkr"_s, 2, {{O, 301, "A", 1, 0, 3e38f}})}
        << QStringList() << QStringList{} << QString()
        << u"Výkazy nelze sečíst: množství u kódu 301 (Ostatní kódy) by přesáhlo největší možné množství."_s;
    // Every price kept apart is written with the statement; more than it holds opens nothing.
    Inputs manyPrices;
    for (int i = 0; i <= InputLimits::kPriceSegments; ++i)
        manyPrices.push_back(Input(u"m%1.mkr"_s.arg(i), i, {{S, 901, "Kontrola", float(100 + i), 1}}));
    QTest::newRow("more prices of a code than a statement keeps")
        << manyPrices << QStringList() << QStringList() << QString()
        << u"Výkazy nelze sečíst: u kódu 901 (Standard) by bylo 101 různých cen, výkaz jich u jednoho kódu udrží "
           u"nejvýše 100."_s;
    QTest::newRow("one statement alone")
        << Inputs{Input(u"a.mkr"_s, 1, {{S, 101, "A", 1, 1}})}
        << QStringList() << QStringList{} << QString() << u"alespoň dva výkazy"_s;
}

void TestStatementSum::sums()
{
    QFETCH(Inputs, inputs);
    QFETCH(QStringList, tables);
    QFETCH(QStringList, differences);
    QFETCH(QString, period);
    QFETCH(QString, refusal);

    const CStatementSum sum = CStatementSum::Of(inputs);
    if (!refusal.isEmpty()) {
        QVERIFY2(sum.Refusal().contains(refusal), qPrintable(sum.Refusal()));
        QCOMPARE(sum.Tables().TotalCount(), 0);
        return;
    }
    QVERIFY2(!sum.IsRefused(), qPrintable(sum.Refusal()));
    if (!tables.isEmpty())
        QCOMPARE(Lines(sum.Tables()), tables);
    QCOMPARE(sum.Differences(), differences);
    QCOMPARE(sum.DifferencesText().isEmpty(), differences.isEmpty());
    QCOMPARE(sum.Properties().period.Text(), period);
    // Every table comes sorted by code, whatever order the inputs held.
    for (ItemCategory category : kAllCategories) {
        for (int i = 1; i < sum.Tables().Count(category); ++i)
            QVERIFY(sum.Tables().Item(category, i - 1).m_nCode < sum.Tables().Item(category, i).m_nCode);
    }
    QVERIFY(sum.Properties().strNote.startsWith(u"Součet výkazů: "_s + inputs.front().strName));
}

// The sum's amounts are the inputs' amounts added up, to the haléř, wherever they are shown:
// the summary's totals, the detailed statement's rows (a row per price), the CSV's rows and
// total, after saving and opening again; a reader that stops after the tables still reads
// every code with its newest name and price and its whole figure.
void TestStatementSum::periodsAreNamed_data()
{
    QTest::addColumn<Inputs>("inputs");
    QTest::addColumn<QStringList>("overlaps");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("period");
    QTest::addColumn<QString>("note");

    const auto month = [](const QString& strName, CStatementPeriod period) {
        return Input(strName, 1, {{S, 901, "Kontrola", 480, 1}}, period);
    };
    const CStatementPeriod quarter = CStatementPeriod::Range(QDate(2026, 10, 1), QDate(2026, 12, 31));
    QTest::newRow("a quarter") << Inputs{month(u"listopad.mkr"_s, kNovember), month(u"rijen.mkr"_s, kOctober),
                                         month(u"prosinec.mkr"_s, kDecember)}
                               << QStringList{}
                               << QStringList{u"Sečtená období: říjen 2026 (rijen.mkr), listopad 2026 (listopad.mkr), "
                                              u"prosinec 2026 (prosinec.mkr)."_s}
                               << u"1. 10. 2026 – 31. 12. 2026"_s << u"Součet výkazů: listopad.mkr, rijen.mkr, prosinec.mkr"_s;
    QTest::newRow("the same month twice, by another name")
        << Inputs{month(u"rijen.mkr"_s, kOctober), month(u"rijen-kopie.mkr"_s, kOctober), month(u"listopad.mkr"_s, kNovember)}
        << QStringList{u"Výkazy rijen.mkr a rijen-kopie.mkr mají stejné období říjen 2026."_s}
        << QStringList{u"Sečtená období: říjen 2026 (rijen.mkr), říjen 2026 (rijen-kopie.mkr), listopad 2026 "
                       u"(listopad.mkr)."_s}
        << u"1. 10. 2026 – 30. 11. 2026"_s << u"Součet výkazů: rijen.mkr, rijen-kopie.mkr, listopad.mkr"_s;
    QTest::newRow("a quarter and one of its months")
        << Inputs{Summed(u"ctvrtleti.mkr"_s, 1, {month(u"rijen.mkr"_s, kOctober), month(u"listopad.mkr"_s, kNovember),
                                                  month(u"prosinec.mkr"_s, kDecember)}),
                  month(u"rijen.mkr"_s, kOctober)}
        << QStringList{u"Období výkazů ctvrtleti.mkr (1. 10. 2026 – 31. 12. 2026) a rijen.mkr (říjen 2026) se překrývají."_s}
        << QStringList{u"Sečtená období: 1. 10. 2026 – 31. 12. 2026 (ctvrtleti.mkr), říjen 2026 (rijen.mkr)."_s}
        << quarter.Text() << u"Součet výkazů: ctvrtleti.mkr, rijen.mkr"_s;
    // No range covers October and December without November: the note names what it holds.
    QTest::newRow("a month missing between")
        << Inputs{month(u"rijen.mkr"_s, kOctober), month(u"prosinec.mkr"_s, kDecember)} << QStringList{}
        << QStringList{u"Sečtená období: říjen 2026 (rijen.mkr), prosinec 2026 (prosinec.mkr)."_s,
                       u"Mezi sečtenými obdobími chybí: listopad 2026. Období součtu proto není vyplněno a poznámka "
                       u"uvádí, co součet obsahuje: říjen 2026, prosinec 2026."_s}
        << QString() << u"Období: říjen 2026, prosinec 2026. Součet výkazů: rijen.mkr, prosinec.mkr"_s;
    QTest::newRow("an input without a period")
        << Inputs{month(u"rijen.mkr"_s, kOctober), month(u"neco.mkr"_s, {})} << QStringList{}
        << QStringList{u"Sečtená období: říjen 2026 (rijen.mkr)."_s, u"Výkaz neco.mkr nemá vyplněné období."_s}
        << u"říjen 2026"_s << u"Součet výkazů: rijen.mkr, neco.mkr"_s;
}

// The sum says which periods it adds up; the same days twice are named before anything is
// made of them; a gap leaves no range to lie about.
void TestStatementSum::periodsAreNamed()
{
    QFETCH(Inputs, inputs);
    QFETCH(QStringList, overlaps);
    QFETCH(QStringList, lines);
    QFETCH(QString, period);
    QFETCH(QString, note);

    const CStatementSum sum = CStatementSum::Of(inputs);
    QVERIFY2(!sum.IsRefused(), qPrintable(sum.Refusal()));
    QCOMPARE(sum.Overlaps(), overlaps);
    QCOMPARE(sum.PeriodLines(), lines);
    QCOMPARE(sum.Properties().period.Text(), period);
    QCOMPARE(sum.Properties().strNote, note);
}

void TestStatementSum::amountsEqualTheInputs_data()
{
    QTest::addColumn<Inputs>("inputs");
    QTest::addColumn<QStringList>("rows"); // "code figure price amount", as in the plain CSV
    QTest::addColumn<bool>("segmented");   // whether any work keeps a price apart

    QTest::newRow("same prices")
        << Inputs{Input(u"rijen.mkr"_s, 1, {{S, 901, "Kontrola", 480, 10}}, kOctober),
                  Input(u"listopad.mkr"_s, 2, {{S, 901, "Kontrola", 480, 10}}, kNovember)}
        << QStringList{u"901 20 480.00 9600.00"_s} << false;
    QTest::newRow("price changed between months")
        << Inputs{Input(u"rijen.mkr"_s, 1, {{S, 901, "Kontrola", 480, 10}}, kOctober),
                  Input(u"listopad.mkr"_s, 2, {{S, 901, "Kontrola", 500, 10}}, kNovember)}
        << QStringList{u"901 10 480.00 4800.00"_s, u"901 10 500.00 5000.00"_s} << true;
    QTest::newRow("a code only in one month")
        << Inputs{Input(u"rijen.mkr"_s, 1, {{S, 901, "Kontrola", 480, 2}, {S, 902, "Rentgen", 100, 3}}, kOctober),
                  Input(u"listopad.mkr"_s, 2, {{S, 901, "Kontrola", 480, 1}}, kNovember)}
        << QStringList{u"901 3 480.00 1440.00"_s, u"902 3 100.00 300.00"_s} << false;
    QTest::newRow("others' quantities at two prices")
        << Inputs{Input(u"rijen.mkr"_s, 1, {{O, 301, "Materiál", 12.5f, 0, 1.5f}}, kOctober),
                  Input(u"listopad.mkr"_s, 2, {{O, 301, "Materiál", 13, 0, 2.25f}}, kNovember)}
        << QStringList{u"301 1.50 12.50 18.75"_s, u"301 2.25 13.00 29.25"_s} << true;
    // 100000.01 + 0.02 as floats is no float: the nearest one would cost 3.44 Kč more, and
    // their sum in double charges 100000027.81 where the months charged 100000010.00 and 20.00.
    QTest::newRow("a quantity no float holds")
        << Inputs{Input(u"rijen.mkr"_s, 1, {{O, 301, "Materiál", 1000, 0, 100000.01f}}, kOctober),
                  Input(u"listopad.mkr"_s, 2, {{O, 301, "Materiál", 1000, 0, 0.02f}}, kNovember)}
        << QStringList{u"301 100000.03 1000.00 100000030.00"_s} << true;
    QTest::newRow("a quarter at 480, 480 and 500")
        << Inputs{Input(u"rijen.mkr"_s, 1, {{S, 901, "Kontrola", 480, 37}, {P, 201, "Korunka", 3000, 1}}, kOctober),
                  Input(u"listopad.mkr"_s, 2, {{S, 901, "Kontrola", 480, 40}}, kNovember),
                  Input(u"prosinec.mkr"_s, 3, {{S, 901, "Kontrola", 500, 36}, {P, 201, "Korunka", 3200, 2}}, kDecember)}
        << QStringList{u"901 77 480.00 36960.00"_s, u"901 36 500.00 18000.00"_s, u"201 1 3000.00 3000.00"_s,
                       u"201 2 3200.00 6400.00"_s}
        << true;
    // The newest price stands last, even when an older month had it too.
    QTest::newRow("the newest price also in an older month")
        << Inputs{Input(u"rijen.mkr"_s, 1, {{S, 901, "Kontrola", 500, 1}}, kOctober),
                  Input(u"listopad.mkr"_s, 2, {{S, 901, "Kontrola", 480, 2}}, kNovember),
                  Input(u"prosinec.mkr"_s, 3, {{S, 901, "Kontrola", 500, 3}}, kDecember)}
        << QStringList{u"901 2 480.00 960.00"_s, u"901 4 500.00 2000.00"_s} << true;
    QTest::newRow("work only at an older price")
        << Inputs{Input(u"rijen.mkr"_s, 1, {{S, 901, "Kontrola", 480, 10}}, kOctober),
                  Input(u"listopad.mkr"_s, 2, {{S, 901, "Kontrola", 500, 0}}, kNovember)}
        << QStringList{u"901 10 480.00 4800.00"_s} << true;
    QTest::newRow("a sum of a sum keeps its prices")
        << Inputs{Summed(u"rijen-listopad.mkr"_s, 2,
                         {Input(u"rijen.mkr"_s, 1, {{P, 201, "Korunka", 1000, 1}}, kOctober),
                          Input(u"listopad.mkr"_s, 2, {{P, 201, "Korunka", 1100, 2}}, kNovember)}),
                  Input(u"prosinec.mkr"_s, 3, {{P, 201, "Korunka", 1200, 1}}, kDecember)}
        << QStringList{u"201 1 1000.00 1000.00"_s, u"201 2 1100.00 2200.00"_s, u"201 1 1200.00 1200.00"_s} << true;
    // Ties at the haléř: each month's line is rounded once, and the quarter's line is the
    // months' lines added (18.54, not 1.5 x 12.35 = 18.525 rounded to 18.53): the work of
    // each month keeps a segment of its own at the same price.
    QTest::newRow("three months of 0,5 x 12,35")
        << Inputs{Input(u"rijen.mkr"_s, 1, {{O, 303, "Materiál", 12.35f, 0, 0.5f}}, kOctober),
                  Input(u"listopad.mkr"_s, 2, {{O, 303, "Materiál", 12.35f, 0, 0.5f}}, kNovember),
                  Input(u"prosinec.mkr"_s, 3, {{O, 303, "Materiál", 12.35f, 0, 0.5f}}, kDecember)}
        << QStringList{u"303 1.50 12.35 18.54"_s} << true;
    QTest::newRow("months of 18,50 x 1,25, negative in one")
        << Inputs{Input(u"rijen.mkr"_s, 1, {{O, 301, "B", 18.5f, 0, 1.25f}, {O, 302, "C", 0.05f, 0, 0.5f}}, kOctober),
                  Input(u"listopad.mkr"_s, 2, {{O, 301, "B", 18.5f, 0, 1.25f}, {O, 302, "C", 0.05f, 0, 0.5f}}, kNovember),
                  Input(u"prosinec.mkr"_s, 3, {{O, 301, "B", 18.5f, 0, -1.25f}, {O, 302, "C", 0.05f, 0, 0.5f}}, kDecember)}
        << QStringList{u"301 1.25 18.50 23.13"_s, u"302 1.50 0.05 0.09"_s} << true;
    QTest::newRow("a quarter of such months and one more month")
        << Inputs{Summed(u"ctvrtleti.mkr"_s, 3,
                         {Input(u"rijen.mkr"_s, 1, {{O, 303, "Materiál", 12.35f, 0, 0.5f}}, kOctober),
                          Input(u"listopad.mkr"_s, 2, {{O, 303, "Materiál", 12.35f, 0, 0.5f}}, kNovember),
                          Input(u"prosinec.mkr"_s, 3, {{O, 303, "Materiál", 12.35f, 0, 0.5f}}, kDecember)}),
                  Input(u"leden.mkr"_s, 4, {{O, 303, "Materiál", 12.35f, 0, 0.5f}}, CStatementPeriod::Month(2027, 1))}
        << QStringList{u"303 2.00 12.35 24.72"_s} << true;
    // A correction month takes back work at one price: the work that cancels out leaves no
    // segment (a segment without work is damage to the reader).
    QTest::newRow("quantities that cancel at one price")
        << Inputs{Input(u"rijen.mkr"_s, 1, {{O, 301, "Materiál", 10, 0, 0.5f}}, kOctober),
                  Input(u"listopad.mkr"_s, 2, {{O, 301, "Materiál", 10, 0, -0.5f}}, kNovember),
                  Input(u"prosinec.mkr"_s, 3, {{O, 301, "Materiál", 12, 0, 1.0f}}, kDecember)}
        << QStringList{u"301 1.00 12.00 12.00"_s} << false;
}

void TestStatementSum::amountsEqualTheInputs()
{
    QFETCH(Inputs, inputs);
    QFETCH(QStringList, rows);
    QFETCH(bool, segmented);

    RecordingMessageSink messages;
    std::array<CMoney, kCategoryCount + 1> inputTotals{};
    for (const CStatementSum::Input& input : inputs) {
        CMekaro1Doc month(messages);
        month.ResetStatement(input.tables, input.properties);
        const CStatementReport report(month);
        for (ItemCategory category : kAllCategories)
            inputTotals[size_t(category)] += report.Total(category);
        inputTotals.back() += report.GrandTotal();
    }
    QStringList expectedTotals;
    for (const CMoney& total : inputTotals)
        expectedTotals.append(QString::fromLatin1(total.PointText()));

    const CStatementSum sum = CStatementSum::Of(inputs);
    QVERIFY2(!sum.IsRefused(), qPrintable(sum.Refusal()));
    bool bSegmented = false;
    for (ItemCategory category : kAllCategories) {
        for (int i = 0; i < sum.Tables().Count(category); ++i)
            bSegmented = bSegmented || !sum.Tables().Item(category, i).m_segments.empty();
    }
    QCOMPARE(bSegmented, segmented);

    CMekaro1Doc summed(messages);
    summed.ResetStatement(sum.Tables(), sum.Properties());
    CMekaro1Doc reopened(messages);
    Open(reopened, Saved(summed));
    QCOMPARE(reopened.Tables(), summed.Tables());
    for (const CMekaro1Doc* pDoc : {&summed, &reopened}) {
        QCOMPARE(ReportTotals(*pDoc), expectedTotals);
        QCOMPARE(DetailedRows(*pDoc), rows);
        QCOMPARE(Plain(CDetailedStatement(*pDoc, {}, QDate(2027, 1, 5)).GrandTotalText()), expectedTotals.back());
        double dCsvTotal = 0.0;
        QCOMPARE(CsvRows(*pDoc, &dCsvTotal), rows);
        QCOMPARE(CNumberText::Fixed2Text(dCsvTotal), expectedTotals.back());
    }

    // Only the tables, as a reader that stops after the last record sees them.
    QByteArray bytes = Saved(summed);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    CArchive ar(&buffer, CArchive::load);
    CCodeTables tablesOnly;
    LoadStatementTables(ar, tablesOnly);
    QVERIFY(!ar.HasError());
    CCodeTables withoutSegments = sum.Tables();
    for (ItemCategory category : kAllCategories) {
        for (int i = 0; i < withoutSegments.Count(category); ++i)
            withoutSegments.Item(category, i).m_segments.clear();
    }
    QCOMPARE(tablesOnly, withoutSegments);
    // The records are the tables' own; the block follows them.
    QByteArray records;
    QBuffer recordsBuffer(&records);
    recordsBuffer.open(QIODevice::WriteOnly);
    CArchive store(&recordsBuffer, CArchive::store);
    StoreStatementTables(store, withoutSegments);
    store.Flush();
    QVERIFY(bytes.startsWith(records));
    QCOMPARE(bytes.mid(records.size(), 4), "MKRV"_ba);
    QCOMPARE(bytes.at(records.size() + 4), char(CStatementPropertiesBlock::kSectionsVersion));
    // The prices kept apart are a section of the block when there are any.
    QCOMPARE(bytes.indexOf("SEGS", records.size()) > 0, segmented);
}

// After the sum, work filled in is priced at the code's price and the summed work keeps its
// own; a change that takes summed work away takes it from the newest price first (a stack),
// in the same undo step, so the amount falls by the work removed at its price; only a
// quantity taken past zero drops the prices kept apart. Undo brings everything back.
void TestStatementSum::editsOfSummedWork_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<double>("amount");     // of the edited code afterwards
    QTest::addColumn<QString>("segments");  // the work kept per price afterwards, "price×figure"

    // Standard 901: 10 at 480 and 10 at 500 (9 800). Others 301: 1.5 at 12.50 and 2.25 at 13
    // (18.75 + 29.25 = 48.00).
    const QString strSummed = u"480×10 500×10"_s;
    QTest::newRow("filled more") << u"fill 5"_s << 9800.0 + 5 * 500 << strSummed;
    QTest::newRow("count raised in the dialog") << u"count 25"_s << 9800.0 + 5 * 500 << strSummed;
    QTest::newRow("count lowered by one") << u"count 19"_s << 9800.0 - 500 << u"480×10 500×9"_s;
    QTest::newRow("count lowered to the older work") << u"count 10"_s << 10 * 480.0 << u"480×10"_s;
    QTest::newRow("count lowered into the older work") << u"count 7"_s << 7 * 480.0 << u"480×7"_s;
    QTest::newRow("filled, then lowered: the new work goes first") << u"fill 3 count 21"_s << 9800.0 + 500
                                                                    << strSummed;
    QTest::newRow("count set to 0") << u"count 0"_s << 0.0 << QString();
    QTest::newRow("price changed in the dialog") << u"price 520"_s << 9800.0 << strSummed;
    QTest::newRow("price changed, then filled") << u"price 520 fill 1"_s << 9800.0 + 520 << strSummed;
    QTest::newRow("price changed, filled, lowered by two")
        << u"price 520 fill 1 count 19"_s << 9800.0 - 500 << u"480×10 500×9"_s;
    QTest::newRow("a price list applied") << u"price list 600"_s << 9800.0 << strSummed;
    QTest::newRow("quantity lowered") << u"quantity 2"_s << 18.75 + 6.5 << u"12.5×1.5 13×0.5"_s;
    QTest::newRow("quantity lowered into the older work") << u"quantity 1"_s << 12.5 << u"12.5×1"_s;
    QTest::newRow("quantity past zero") << u"quantity -1"_s << -13.0 << QString();
}

void TestStatementSum::editsOfSummedWork()
{
    QFETCH(QString, edit);
    QFETCH(double, amount);
    QFETCH(QString, segments);

    const CStatementSum sum = CStatementSum::Of(
        {Input(u"rijen.mkr"_s, 1, {{S, 901, "Kontrola", 480, 10}, {O, 301, "Materiál", 12.5f, 0, 1.5f}}, kOctober),
         Input(u"listopad.mkr"_s, 2, {{S, 901, "Kontrola", 500, 10}, {O, 301, "Materiál", 13, 0, 2.25f}}, kNovember)});
    RecordingMessageSink messages;
    CMekaro1Doc doc(messages);
    doc.ResetStatement(sum.Tables(), sum.Properties());
    const CCodeTables before = doc.Tables();
    QCOMPARE(CItemAmount::Of(before.Item(S, 0), S).Approximate(), 9800.0);
    QCOMPARE(CItemAmount::Of(before.Item(O, 0), O).Approximate(), 48.0);

    const QStringList words = edit.split(u' ');
    const ItemCategory category = words.first() == u"quantity"_s ? O : S;
    const int nUndoBefore = doc.GetUndoStack().count();
    int nSteps = 0;
    for (qsizetype i = 0; i < words.size(); i += 2, ++nSteps) {
        CCodeItem values = doc.Tables().Item(category, 0);
        if (words[i] == u"fill"_s) {
            QCOMPARE(doc.FillCount(901, words[i + 1].toUInt()), 1);
        } else if (words[i] == u"count"_s) {
            values.m_nCount = words[i + 1].toUInt();
            QVERIFY(doc.EditItemAt(S, 0, values));
        } else if (words[i] == u"quantity"_s) {
            values.m_fQuantity = words[i + 1].toFloat();
            QVERIFY(doc.EditItemAt(O, 0, values));
        } else if (words[i] == u"price"_s && words[i + 1] == u"list"_s) {
            CCodeTables after = doc.Tables();
            after.Item(S, 0).m_fPrice = words[i + 2].toFloat();
            QVERIFY(doc.ReplaceCodeList(u"načtení ceníku"_s, after));
            ++i;
        } else {
            values.m_fPrice = words[i + 1].toFloat();
            QVERIFY(doc.EditItemAt(S, 0, values));
        }
    }
    // Each change one undo step, the work taken away included.
    QCOMPARE(doc.GetUndoStack().count() - nUndoBefore, nSteps);
    const CCodeItem& edited = doc.Tables().Item(category, 0);
    QCOMPARE(CItemAmount::Of(edited, category).Approximate(), amount);
    QStringList kept;
    for (const CPriceSegment& segment : edited.m_segments) {
        kept.append(u"%1×%2"_s.arg(segment.fPrice).arg(category == S ? QString::number(segment.nCount)
                                                                      : QString::number(segment.dQuantity)));
    }
    QCOMPARE(kept.join(u' '), segments);

    // Every step undone: the sum as it was, its prices kept apart again.
    while (doc.GetUndoStack().canUndo())
        doc.GetUndoStack().undo();
    QCOMPARE(doc.Tables(), before);
}

// An input whose block behind the tables cannot be read (damaged, or from a newer version)
// may have had a period: the sum names it and leaves its period out, never labelling the
// sum with the others' period alone.
void TestStatementSum::unreadBlockLeavesThePeriodOut_data()
{
    QTest::addColumn<QByteArray>("block"); // behind the second input's tables
    QTest::addColumn<QString>("notice");   // empty: the block is read

    QByteArray damaged = CStatementPropertiesBlock::Encode(Input({}, 0, {}, kFebruary).properties);
    // The checksum of its one section.
    damaged[damaged.size() - 3] = char(damaged[damaged.size() - 3] ^ 0x55);
    QByteArray newer = CStatementPropertiesBlock::Encode(Input({}, 0, {}, kFebruary).properties);
    newer[4] = char(99);
    QTest::newRow("read") << CStatementPropertiesBlock::Encode(Input({}, 0, {}, kFebruary).properties) << QString();
    QTest::newRow("damaged") << damaged << CStatementPropertiesBlock::DamagedNotice();
    QTest::newRow("newer version") << newer << CStatementPropertiesBlock::NewerVersionNotice();
}

void TestStatementSum::unreadBlockLeavesThePeriodOut()
{
    QFETCH(QByteArray, block);
    QFETCH(QString, notice);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString strJanuary = dir.filePath(u"leden.mkr"_s);
    const QString strFebruary = dir.filePath(u"unor.mkr"_s);
    QVERIFY(WriteFile(strJanuary, StatementBytes(Input({}, 0, {{S, 101, "A", 100, 2}}, kJanuary))));
    QVERIFY(WriteFile(strFebruary, StatementBytes(Input({}, 0, {{S, 101, "A", 100, 1}})) + block));

    const CStatementSum sum = CStatementSum::OfFiles({strJanuary, strFebruary});
    QVERIFY2(!sum.IsRefused(), qPrintable(sum.Refusal()));
    if (notice.isEmpty()) {
        QCOMPARE(sum.Properties().period.Text(), u"1. 1. 2026 – 28. 2. 2026"_s);
        QVERIFY(sum.Notices().isEmpty());
        return;
    }
    QVERIFY(!sum.Properties().period.IsSet());
    QCOMPARE(sum.Notices().value(0), u"Výkaz unor.mkr: "_s + notice);
    QVERIFY(sum.Notices().value(1).contains(u"Období součtu proto není vyplněno"_s));
}

// Read from files: the period block behind the tables counts, the file's time too.
void TestStatementSum::filesAreReadWithTheirPeriods()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString strJanuary = dir.filePath(u"leden.mkr"_s);
    const QString strFebruary = dir.filePath(u"unor.mkr"_s);
    QVERIFY(WriteFile(strJanuary, StatementBytes(Input({}, 0, {{S, 101, "A", 100, 2}}, kJanuary))));
    QVERIFY(WriteFile(strFebruary, StatementBytes(Input({}, 0, {{S, 101, "B", 110, 1}, {O, 301, "Q", 2, 0, 0.5f}},
                                                        kFebruary))));
    const CStatementSum sum = CStatementSum::OfFiles({strFebruary, strJanuary});
    QVERIFY2(!sum.IsRefused(), qPrintable(sum.Refusal()));
    QCOMPARE(Lines(sum.Tables()),
             (QStringList{u"Standard 101 „B“ 110.00 ×3 0.00"_s, u"Ostatní kódy 301 „Q“ 2.00 ×0 0.50"_s}));
    QCOMPARE(sum.Properties().period.Text(), u"1. 1. 2026 – 28. 2. 2026"_s);
    QCOMPARE(sum.Properties().strNote, u"Součet výkazů: unor.mkr, leden.mkr"_s);
    QCOMPARE(sum.NewestName(), u"unor.mkr"_s);
}

void TestStatementSum::refusedFiles_data()
{
    QTest::addColumn<QByteArray>("damaged"); // the second file's bytes
    QTest::addColumn<QString>("reason");

    QByteArray tooMany(12, '\0');
    tooMany[0] = char(101);
    QTest::newRow("cut short") << QByteArray(11, '\0') << u"soubor končí dříve, než je výkaz úplný"_s;
    QTest::newRow("table count out of range") << tooMany << u"je mimo rozsah 0 až 100"_s;
    CStatementSum::Input nan = Input({}, 0, {{S, 101, "A", std::numeric_limits<float>::quiet_NaN(), 1}});
    QTest::newRow("price not a number") << StatementBytes(nan) << u"položka s kódem 101 nemá platnou cenu"_s;
    QTest::newRow("missing file") << QByteArray() << QString();
    QTest::newRow("same file twice") << QByteArray("same") << u"je zadán dvakrát"_s;
#ifndef Q_OS_WIN // Windows makes a shortcut file, no link
    QTest::newRow("a symbolic link to the same file") << QByteArray("symbolic link") << u"je zadán dvakrát"_s;
#endif
    QTest::newRow("a hard link of the same file") << QByteArray("hard link") << u"je zadán dvakrát"_s;
}

void TestStatementSum::refusedFiles()
{
    QFETCH(QByteArray, damaged);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString strGood = dir.filePath(u"leden.mkr"_s);
    QVERIFY(WriteFile(strGood, StatementBytes(Input({}, 0, {{S, 101, "A", 100, 2}}))));
    QString strDamaged = dir.filePath(u"poskozeny.mkr"_s);
    if (damaged == "same")
        strDamaged = dir.filePath(u"./leden.mkr"_s);
    else if (damaged == "symbolic link")
        QVERIFY(QFile::link(strGood, strDamaged));
    else if (damaged == "hard link")
        QVERIFY(MakeHardLink(strGood, strDamaged));
    else if (!damaged.isEmpty())
        QVERIFY(WriteFile(strDamaged, damaged));

    const CStatementSum sum = CStatementSum::OfFiles({strGood, strDamaged});
    QVERIFY(sum.IsRefused());
    QVERIFY2(sum.Refusal().contains(QFileInfo(strDamaged).fileName()), qPrintable(sum.Refusal()));
    QVERIFY2(sum.Refusal().contains(reason), qPrintable(sum.Refusal()));
    QCOMPARE(sum.Tables().TotalCount(), 0);
}

// Every code renamed in a year of statements still makes a message that fits on a screen.
void TestStatementSum::differencesMessageIsBounded()
{
    CStatementSum::Input older = Codes(u"a.mkr"_s, 1, S, 1, 50);
    CStatementSum::Input newer = Codes(u"b.mkr"_s, 2, S, 1, 50);
    for (int i = 0; i < 50; ++i)
        older.tables.Item(S, i).m_strName = "Y";
    const CStatementSum sum = CStatementSum::Of({older, newer});
    QCOMPARE(sum.Differences().size(), 50);
    const QString strText = sum.DifferencesText();
    QCOMPARE(strText.count(u'\n'), 2 + CStatementSum::kShownDifferences);
    QVERIFY(strText.endsWith(u"… a 20 dalších rozdílů"_s));
    QVERIFY(strText.contains(u"nejnovější je b.mkr"_s));
}

// Inputs as a year and more of months would give them: codes that come and go, renamed and
// repriced now and then, work at several prices, periods or only file times. The sum's
// saved bytes, its differences, notices and newest name are pinned by their SHA-256, as
// the sum made them before it was made linear in its inputs.
void TestStatementSum::manyFilesSumAsBefore_data()
{
    QTest::addColumn<int>("inputs");
    QTest::addColumn<bool>("periods");
    QTest::addColumn<QByteArray>("digest");
    QTest::newRow("2 with periods") << 2 << true << QByteArray("14b17001e4f7826473f662e59e86f0d84da90064f6adc1e458aa122c877f78cb");
    QTest::newRow("12 with periods") << 12 << true << QByteArray("2427647ef38dc9a3a1d7f097cc50c2ca278c403d04e0e04d98c2f64bff45c721");
    QTest::newRow("12 by file times") << 12 << false << QByteArray("ff3c0ac7212c762f322e83175784c982fe33008f034efda6a6c41e25e4b1fe04");
    QTest::newRow("100 by file times") << 100 << false << QByteArray("2ed45f087772f276eff056f41dbd4537b3d0f53e57299916d3fe41c795fad9d6");
}

void TestStatementSum::manyFilesSumAsBefore()
{
    QFETCH(int, inputs);
    QFETCH(bool, periods);
    QFETCH(QByteArray, digest);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QStringList paths;
    for (int n = 0; n < inputs; ++n) {
        CStatementSum::Input input;
        if (periods)
            input.properties.period = CStatementPeriod::Month(2020 + (n * 7) % inputs / 12, 1 + (n * 7) % inputs % 12);
        for (ItemCategory category : kAllCategories) {
            for (int i = 0; i < 60; ++i) {
                if ((i + n) % 9 == 0)
                    continue; // not in this month's list
                CCodeItem item;
                item.m_nCode = 100 * (int(category) + 1) + i;
                item.m_strName = CCodePage1250::FromUnicodeLossy(
                    u"Výkon %1%2"_s.arg(i).arg((i % 5 == 0 && n % 4 == 1) ? u" (nově)"_s : QString()));
                item.m_fPrice = 100.0f + float(i) + ((i % 7 == 0) ? float(n % 3) * 10.5f : 0.0f);
                item.m_nCount = quint32((i * n) % 4);
                item.m_fQuantity = float((i + n) % 5) * 0.25f;
                input.tables.Append(category, item);
            }
        }
        const QString strPath = dir.filePath(u"vykaz%1.mkr"_s.arg(n, 3, 10, QChar(u'0')));
        QVERIFY(WriteFile(strPath, StatementBytes(input)));
        QFile file(strPath);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(QDateTime::fromMSecsSinceEpoch(1700000000000 + qint64((n * 37) % inputs) * 60000),
                                 QFileDevice::FileModificationTime));
        paths.append(strPath);
    }
    const CStatementSum sum = CStatementSum::OfFiles(paths);
    QVERIFY2(!sum.IsRefused(), qPrintable(sum.Refusal()));
    RecordingMessageSink messages;
    CMekaro1Doc doc(messages, QDir(dir.path()));
    doc.ResetStatement(sum.Tables(), sum.Properties());
    const QByteArray result = Saved(doc) + sum.Differences().join(u'\n').toUtf8() + '\0'
        + sum.Notices().join(u'\n').toUtf8() + '\0' + sum.NewestName().toUtf8() + '\0' + sum.DifferencesText().toUtf8();
    QCOMPARE(QCryptographicHash::hash(result, QCryptographicHash::Sha256).toHex(), digest);
}

void TestStatementSum::workJoinsTheFirstLineThatTakesIt_data()
{
    // Months of work at prices whose products round (three decimals, odd tenths), so that
    // some work cannot join a line at its price and lines of one price pile up; the sum's
    // segments are compared with the lines of the plain rule: each part tries every line
    // at its price in order and joins the first whose joined amount is its parts' amounts.
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<int>("category");
    QTest::addColumn<int>("priceDecimals");
    QTest::addColumn<double>("quantityStep");
    QTest::addColumn<int>("largestSteps");
    QTest::addColumn<bool>("corrections"); // some months take work back

    QTest::newRow("prices of two decimals, tenths") << 1u << int(O) << 2 << 0.1 << 40 << false;
    QTest::newRow("prices of three decimals, hundredths") << 2u << int(O) << 3 << 0.01 << 400 << false;
    QTest::newRow("quarters, large quantities") << 3u << int(O) << 2 << 0.25 << 400000 << false;
    QTest::newRow("corrections below zero") << 4u << int(O) << 2 << 0.1 << 40 << true;
    QTest::newRow("corrections, three decimals") << 5u << int(O) << 3 << 0.05 << 100 << true;
    QTest::newRow("counts at prices of three decimals") << 6u << int(S) << 3 << 1.0 << 20 << false;
}

void TestStatementSum::workJoinsTheFirstLineThatTakesIt()
{
    QFETCH(quint32, seed);
    QFETCH(int, category);
    QFETCH(int, priceDecimals);
    QFETCH(double, quantityStep);
    QFETCH(int, largestSteps);
    QFETCH(bool, corrections);
    const ItemCategory table = ItemCategory(category);
    const bool bCounts = CCategoryInfo::Of(table).CountsTimes();
    constexpr int kInputs = 30;
    constexpr int kCodes = 12;

    QRandomGenerator random(seed);
    double dScale = 1.0;
    for (int i = 0; i < priceDecimals; ++i)
        dScale *= 10.0;
    std::vector<std::array<float, 2>> pricesOf(kCodes);
    for (auto& prices : pricesOf) {
        for (float& fPrice : prices)
            fPrice = float(double(random.bounded(1, 500000)) / dScale);
    }

    struct Line
    {
        float fPrice;
        quint64 nCount = 0;
        double dQuantity = 0.0;
        CMoney amount;
    };
    std::vector<std::vector<Line>> expected(kCodes);
    std::vector<float> newest(kCodes);
    Inputs inputs;
    for (int n = 0; n < kInputs; ++n) {
        CStatementSum::Input input;
        input.strName = u"m%1.mkr"_s.arg(n);
        input.nModifiedMs = n;
        for (int nCode = 0; nCode < kCodes; ++nCode) {
            CCodeItem item;
            item.m_nCode = 100 + nCode;
            item.m_strName = "Výkon";
            item.m_fPrice = pricesOf[size_t(nCode)][random.bounded(2)];
            const int nSteps = int(random.bounded(largestSteps + 1));
            const bool bBack = corrections && random.bounded(5) == 0;
            if (bCounts)
                item.m_nCount = quint32(nSteps);
            else
                item.m_fQuantity = float(nSteps * quantityStep) * (bBack ? -1.0f : 1.0f);
            input.tables.Append(table, item);
            newest[size_t(nCode)] = item.m_fPrice;

            // The plain rule.
            const CMoney amount = bCounts ? CMoney::Times(item.m_fPrice, quint64(item.m_nCount))
                                          : CMoney::Times(item.m_fPrice, item.m_fQuantity);
            if (item.m_nCount == 0 && item.m_fQuantity == 0.0f && amount.IsZero())
                continue;
            std::vector<Line>& lines = expected[size_t(nCode)];
            auto it = std::find_if(lines.begin(), lines.end(), [&](const Line& line) {
                const CMoney joined = bCounts ? CMoney::Times(line.fPrice, line.nCount + item.m_nCount)
                                              : CMoney::Times(line.fPrice, line.dQuantity + double(item.m_fQuantity));
                return line.fPrice == item.m_fPrice && joined == line.amount + amount;
            });
            if (it == lines.end())
                it = lines.insert(lines.end(), Line{item.m_fPrice});
            it->nCount += item.m_nCount;
            it->dQuantity += double(item.m_fQuantity);
            it->amount += amount;
        }
        inputs.push_back(std::move(input));
    }

    const CStatementSum sum = CStatementSum::Of(inputs);
    QVERIFY2(!sum.IsRefused(), qPrintable(sum.Refusal()));
    int nSeparateLines = 0;
    for (int nCode = 0; nCode < kCodes; ++nCode) {
        std::vector<Line> lines;
        for (const Line& line : expected[size_t(nCode)]) {
            if (bCounts ? line.nCount != 0 : line.dQuantity != 0.0)
                lines.push_back(line);
        }
        const CCodeItem& item = sum.Tables().Item(table, nCode);
        QCOMPARE(item.m_nCode, 100 + nCode);
        if (item.m_segments.empty()) {
            QVERIFY(lines.size() <= 1);
            QVERIFY(lines.empty() || lines.front().fPrice == newest[size_t(nCode)]);
            continue;
        }
        QCOMPARE(item.m_segments.size(), lines.size());
        for (size_t i = 0; i < lines.size(); ++i) {
            QCOMPARE(item.m_segments[i].fPrice, lines[i].fPrice);
            if (bCounts)
                QCOMPARE(quint64(item.m_segments[i].nCount), lines[i].nCount);
            else
                QCOMPARE(item.m_segments[i].dQuantity, lines[i].dQuantity);
        }
        nSeparateLines += int(lines.size());
    }
    // The fixture does what it is for: lines of one price that did not join.
    QVERIFY(nSeparateLines > 2 * kCodes);
}

QTEST_GUILESS_MAIN(TestStatementSum)
#include "tst_statementsum.moc"
