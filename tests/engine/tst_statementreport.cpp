/*
 * Checks the lines and totals that CStatementReport forms from a document. Each test fills a fresh
 * CMekaro1Doc through PutItem, builds the report from it and compares the outcome as text:
 * Describe turns lines into strings, and Summary supplies the eight closing lines expected after
 * the three category sections. The last test forms single item lines and the summary through the
 * static functions and holds them against the whole report, so both ways of forming a line have to
 * agree.
 */
#include "doc/Mekaro1Doc.h"
#include "doc/StatementReport.h"
#include "support/RecordingMessageSink.h"
#include "support/StatementFixture.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// One report line as text: "kind: columns", so a whole report compares as a list.
QString Describe(const CStatementReport::Line& line)
{
    // The switch has no default label, so a compiler that warns about unhandled enumerators can
    // point out a line kind added later. A value outside the enumeration falls through to the
    // empty string.
    switch (line.kind) {
    case CStatementReport::LineKind::Heading:
        return u"heading: "_s + line.strLabel;
    case CStatementReport::LineKind::Item:
        // The three texts go into one arg() call, which replaces the markers in a single pass; a
        // percent sign inside a code or figure is not taken for another marker.
        return u"item: %1 | %2 | %3"_s.arg(line.strCode, line.strFigure, line.strAmount);
    case CStatementReport::LineKind::Empty:
        return u"empty"_s;
    case CStatementReport::LineKind::CountSummary:
        return u"count: %1 %2"_s.arg(line.strLabel, line.strValue);
    case CStatementReport::LineKind::TotalSummary:
        return u"total: %1 %2"_s.arg(line.strLabel, line.strValue);
    }
    return {};
}

// Keeps the report's order, so an index into this list is also an index into Lines(). The category
// of a line is not part of the text and needs a check of its own.
QStringList Describe(const CStatementReport& report)
{
    QStringList lines;
    for (const CStatementReport::Line& line : report.Lines())
        lines.append(Describe(line));
    return lines;
}

// The l values count listed items, not times performed: one item performed 3 times gives "1". The
// t values are the category amounts in the same order, and total is their sum.
QStringList Summary(const QString& l1, const QString& l2, const QString& l3, const QString& t1, const QString& t2,
                    const QString& t3, const QString& total)
{
    // Describe puts one blank between label and value, so the last label's own blank makes two in
    // the expected text.
    return {
        u"count: Standartních výkonů: "_s + l1,
        u"count: Protetických výkonů: "_s + l2,
        u"count: Ostatních výkonů: "_s + l3,
        u"empty"_s,
        u"total: Cena standartních výkonů: "_s + t1,
        u"total: Cena protetických výkonů: "_s + t2,
        u"total: Cena ostatních výkonů: "_s + t3,
        u"total: Cena všech výkonů celkem:  "_s + total, // the label ends with a blank
    };
}

} // namespace

class TestStatementReport : public QObject
{
    Q_OBJECT

private slots:
    void oneItemPerCategory();
    void nothingPerformed();
    void unperformedLeftOutNegativeListed();
    void largeTotalsKeepEveryHaler();
    void linesFormedAloneMatchTheReport();
};

void TestStatementReport::oneItemPerCategory()
{
    // Declared before the document that is constructed with it, so it is destroyed after it.
    RecordingMessageSink messages;
    CMekaro1Doc doc(messages);
    PutItem(doc, ItemCategory::Standard, 101, "a", 150.5f, 3);
    PutItem(doc, ItemCategory::Prosthetics, 201, "b", 1200.0f, 1);
    PutItem(doc, ItemCategory::Others, 301, "c", 10.0f, 0, 2.5f);

    const CStatementReport report(doc);

    QCOMPARE(Describe(report), QStringList({
                                   u"heading: Standatní výkony"_s,
                                   u"item: 101 | 3 | 451.50"_s,
                                   u"empty"_s,
                                   u"heading: Protetické výkony"_s,
                                   u"item: 201 | 1 | 1200.00"_s,
                                   u"empty"_s,
                                   u"heading: Ostatní výkony"_s,
                                   u"item: 301 | 2.50 | 25.00"_s,
                                   u"empty"_s,
                               }) + Summary(u"1"_s, u"1"_s, u"1"_s, u"451.50"_s, u"1200.00"_s, u"25.00"_s, u"1676.50"_s));
    // 3 item lines, plus 14 that do not depend on the items: a heading and an empty line for each
    // of the 3 categories, and 8 summary lines.
    QCOMPARE(report.Lines().size(), size_t(3 + 14));
    // Index 7 is the item line of the third section: each section here takes three lines, so the
    // third starts at 6 with its heading.
    QCOMPARE(report.Lines()[7].category, ItemCategory::Others);
    QCOMPARE(report.Total(ItemCategory::Standard), CMoney::FromHalere(45150));
    QCOMPARE(report.GrandTotal(), CMoney::FromHalere(167650));
    QCOMPARE(report.ListedTotal(), 3);
}

void TestStatementReport::nothingPerformed()
{
    RecordingMessageSink messages;
    CMekaro1Doc doc(messages);
    PutItem(doc, ItemCategory::Standard, 101, "a", 150.5f);
    PutItem(doc, ItemCategory::Others, 301, "c", 10.0f, 7); // a count on an others item is not its figure

    const CStatementReport report(doc);

    QCOMPARE(Describe(report), QStringList({
                                   u"heading: Standatní výkony"_s,
                                   u"empty"_s,
                                   u"heading: Protetické výkony"_s,
                                   u"empty"_s,
                                   u"heading: Ostatní výkony"_s,
                                   u"empty"_s,
                               }) + Summary(u"0"_s, u"0"_s, u"0"_s, u"0.00"_s, u"0.00"_s, u"0.00"_s, u"0.00"_s));
}

void TestStatementReport::unperformedLeftOutNegativeListed()
{
    RecordingMessageSink messages;
    CMekaro1Doc doc(messages);
    PutItem(doc, ItemCategory::Standard, 100, "", 99.0f, 0, 4.0f); // a quantity on a standard item is not its figure
    PutItem(doc, ItemCategory::Standard, 101, "", 10.0f, 2);
    PutItem(doc, ItemCategory::Others, 301, "", 10.0f, 0, 1.0f);
    // 3.3 x -1.5 = -4.95 is listed and lowers the category total: 10.00 - 4.95 = 5.05.
    PutItem(doc, ItemCategory::Others, 302, "", 3.3f, 0, -1.5f);
    PutItem(doc, ItemCategory::Others, 303, "", 3.3f, 5, 0.0f);

    const CStatementReport report(doc);

    QCOMPARE(Describe(report), QStringList({
                                   u"heading: Standatní výkony"_s,
                                   u"item: 101 | 2 | 20.00"_s,
                                   u"empty"_s,
                                   u"heading: Protetické výkony"_s,
                                   u"empty"_s,
                                   u"heading: Ostatní výkony"_s,
                                   u"item: 301 | 1.00 | 10.00"_s,
                                   u"item: 302 | -1.50 | -4.95"_s,
                                   u"empty"_s,
                               }) + Summary(u"1"_s, u"0"_s, u"2"_s, u"20.00"_s, u"0.00"_s, u"5.05"_s, u"25.05"_s));
}

void TestStatementReport::largeTotalsKeepEveryHaler()
{
    // Above 131072 a 32-bit float cannot hold every hundredth; 150.01 is read as the price
    // typed, not as its nearest float (150.009994...), and the totals are exact.
    RecordingMessageSink messages;
    CMekaro1Doc doc(messages);
    PutItem(doc, ItemCategory::Standard, 1, "", 150.01f, 1000);
    PutItem(doc, ItemCategory::Standard, 2, "", 0.01f, 1);
    PutItem(doc, ItemCategory::Standard, 3, "", 0.07f, 3);
    PutItem(doc, ItemCategory::Prosthetics, 4, "", 4000.0f, 4294967295u); // the largest count, exactly

    const CStatementReport report(doc);

    QCOMPARE(report.Lines()[1].strAmount, u"150010.00"_s);
    QCOMPARE(report.Lines()[6].strFigure, u"4294967295"_s);
    QCOMPARE(report.Lines()[6].strAmount, u"17179869180000.00"_s);
    const QStringList lines = Describe(report);
    // The last four lines are the totals, and the first two of them are taken. Standard: 150010.00
    // + 0.01 + 3 x 0.07 = 150010.22.
    QCOMPARE(lines.mid(lines.size() - 4, 2),
             QStringList({u"total: Cena standartních výkonů: 150010.22"_s, u"total: Cena protetických výkonů: 17179869180000.00"_s}));
    QCOMPARE(lines.last(), u"total: Cena všech výkonů celkem:  17179869330010.22"_s);
}

// An item's line and the summaries, formed without the rest of the report, are the lines the
// whole report has: listed and unlisted items of every table, negative quantities, quantities
// that cancel out at two prices, the largest count.
void TestStatementReport::linesFormedAloneMatchTheReport()
{
    RecordingMessageSink messages;
    CMekaro1Doc doc(messages);
    PutItem(doc, ItemCategory::Standard, 100, "", 99.0f, 0, 4.0f);
    PutItem(doc, ItemCategory::Standard, 101, "", 150.01f, 1000);
    PutItem(doc, ItemCategory::Prosthetics, 201, "", 4000.0f, 4294967295u);
    PutItem(doc, ItemCategory::Prosthetics, 202, "", 1.0f, 0);
    PutItem(doc, ItemCategory::Others, 301, "", 3.3f, 0, -1.5f);
    PutItem(doc, ItemCategory::Others, 302, "", 10.0f, 0, 1.0f);
    ChangeTables(doc, [](CCodeTables& tables) {
        // Summed in at two prices: the quantity cancels out, the amount does not.
        CCodeItem& item = tables.Item(ItemCategory::Others, 1);
        // The item's own quantity is zero, yet it must still be listed, because its segments give
        // 10.00 - 12.00 = -2.00.
        item.m_fQuantity = 0.0f;
        item.m_segments = {CPriceSegment{10.0f, 0, 1.0f}, CPriceSegment{12.0f, 0, -1.0f}};
    });

    const CStatementReport report(doc);
    const QStringList whole = Describe(report);
    int nListed = 0;
    for (ItemCategory category : kAllCategories) {
        for (int i = 0; i < doc.Count(category); ++i) {
            const CCodeItem& item = doc.Items(category)[size_t(i)];
            // Unlisted items have no line in the report, so a position is asked for listed ones
            // only.
            if (!CStatementReport::IsListed(item, category))
                continue;
            ++nListed;
            QCOMPARE(Describe(CStatementReport::ItemLine(item, category)),
                     whole[CStatementReport::LineOfItem(doc, category, i)]);
        }
    }
    // Codes 101, 201, 301 and 302. Without this count the loop would also pass if IsListed turned
    // every item down.
    QCOMPARE(nListed, 4);
    QStringList summaries;
    for (const CStatementReport::Line& line : CStatementReport::SummaryLines(doc))
        summaries.append(Describe(line));
    // The summary closes the report, so its lines are the last kSummaryLines of the whole.
    QCOMPARE(summaries, whole.mid(whole.size() - CStatementReport::kSummaryLines));
}

// Runs the slots under a QCoreApplication, so no display is needed. The class with Q_OBJECT is
// declared in this source file, which is why the moc output is included after it.
QTEST_GUILESS_MAIN(TestStatementReport)
#include "tst_statementreport.moc"
