// Statements added up into one: every code of the inputs with its figures summed, the names
// and prices of the newest input with the differences told, the period spanning the inputs,
// and the refusals (a table over its slots, a figure past its type, a damaged file) that
// make nothing.

#include "doc/CategoryInfo.h"
#include "doc/NumberText.h"
#include "doc/StatementFile.h"
#include "doc/StatementPropertiesBlock.h"
#include "doc/StatementSum.h"
#include "framework/document/Archive.h"
#include "framework/text/CodePage1250.h"
#include "support/FileHelpers.h"

#include <QBuffer>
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

} // namespace

class TestStatementSum : public QObject
{
    Q_OBJECT

private slots:
    void sums_data();
    void sums();
    void filesAreReadWithTheirPeriods();
    void refusedFiles_data();
    void refusedFiles();
    void differencesMessageIsBounded();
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
                       u"Standard: kód 101 cena 100.00 (a.mkr) → 120.00 (b.mkr)"_s}
        << QString() << QString();

    // The period decides before the file's time, when every input has one.
    QTest::newRow("latest period wins, period spans the quarter")
        << Inputs{Input(u"brezen.mkr"_s, 1, {{S, 101, "Březen", 130, 1}}, kMarch),
                  Input(u"leden.mkr"_s, 9, {{S, 101, "Leden", 100, 2}}, kJanuary),
                  Input(u"unor.mkr"_s, 5, {{S, 101, "Únor", 100, 3}}, kFebruary)}
        << QStringList{u"Standard 101 „Březen“ 130.00 ×6 0.00"_s}
        << QStringList{u"Standard: kód 101 název „Leden“ (leden.mkr) → „Únor“ (unor.mkr) → „Březen“ (brezen.mkr)"_s,
                       u"Standard: kód 101 cena 100.00 (leden.mkr, unor.mkr) → 130.00 (brezen.mkr)"_s}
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

QTEST_GUILESS_MAIN(TestStatementSum)
#include "tst_statementsum.moc"
