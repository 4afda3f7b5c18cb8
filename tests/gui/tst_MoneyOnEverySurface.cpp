// One amount on every surface: a line's amount reads the same in the list, the summary, its
// PDF, the detailed statement and its PDF and both CSVs, and every printed total is the sum
// of the printed lines above it.
#include "app/StatementExport.h"
#include "doc/DetailedStatement.h"
#include "doc/Mekaro1Doc.h"
#include "doc/StatementReport.h"
#include "support/RecordingMessageSink.h"
#include "support/StatementFixture.h"
#include "views/CategoryTableModel.h"

#include <QBuffer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// A money text of any form ("1 320,00", "-6.18") in haléře; nullopt when it is none.
std::optional<qint64> Halere(QString strText)
{
    strText.remove(u' ');
    strText.replace(u',', u'.');
    static const QRegularExpression kMoney(u"^-?\\d+\\.\\d\\d$"_s);
    if (!kMoney.match(strText).hasMatch())
        return std::nullopt;
    strText.remove(u'.');
    return strText.toLongLong();
}

QByteArray Exported(const CMekaro1Doc& doc, CStatementExport::Format format)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    CStatementExport export_(doc, format);
    export_.SetPractice(CPracticeDetails{u"Ordinace"_s, u"Adresa"_s, u"1"_s, u"2"_s});
    QString strError;
    if (!export_.Write(buffer, &strError))
        qWarning("%s", qPrintable(strError));
    return buffer.data();
}

// The text of a PDF as pdftotext lays it out, line by line.
QStringList PdfLines(const QByteArray& pdf)
{
    QTemporaryDir dir;
    QFile file(dir.filePath(u"x.pdf"_s));
    if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size())
        return {};
    file.close();
    QProcess tool;
    tool.start(QStandardPaths::findExecutable(u"pdftotext"_s), {u"-layout"_s, u"-enc"_s, u"UTF-8"_s, file.fileName(), u"-"_s});
    if (!tool.waitForFinished(60000) || tool.exitCode() != 0)
        return {};
    return QString::fromUtf8(tool.readAllStandardOutput()).split(u'\n');
}

// One line of a CSV's fields (no quoted separators in these fixtures).
QList<QStringList> CsvRows(const QByteArray& csv, QChar separator)
{
    QList<QStringList> rows;
    const QStringList lines = QString::fromUtf8(csv).remove(u'\uFEFF').split(u"\r\n"_s, Qt::SkipEmptyParts);
    for (qsizetype i = 1; i < lines.size(); ++i)
        rows.append(lines[i].split(separator));
    return rows;
}

} // namespace

class TestMoneyOnEverySurface : public QObject
{
    Q_OBJECT

private slots:
    void sameFigureEverywhere_data();
    void sameFigureEverywhere();
    void printedTotalsAreTheirLinesAdded();
};

void TestMoneyOnEverySurface::sameFigureEverywhere_data()
{
    QTest::addColumn<QString>("item"); // letter, code, price, count or quantity
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("unitPrice"); // in the detailed statement

    QTest::newRow("18,50 x 1,25") << u"O 301 18.5 1.25"_s << u"23.13"_s << u"18,50"_s;
    QTest::newRow("0,5 x 0,05") << u"O 302 0.05 0.5"_s << u"0.03"_s << u"0,05"_s;
    QTest::newRow("0,5 x 12,35") << u"O 303 12.35 0.5"_s << u"6.18"_s << u"12,35"_s;
    QTest::newRow("negative quantity") << u"O 304 12.35 -0.5"_s << u"-6.18"_s << u"12,35"_s;
    // The unit price keeps its third decimal, so 3 x 12,345 checks with a calculator.
    QTest::newRow("price of three decimals") << u"S 101 12.345 3"_s << u"37.04"_s << u"12,345"_s;
    QTest::newRow("thousands") << u"P 201 1320 1"_s << u"1320.00"_s << u"1 320,00"_s;
}

void TestMoneyOnEverySurface::sameFigureEverywhere()
{
    QFETCH(QString, item);
    QFETCH(QString, amount);
    QFETCH(QString, unitPrice);

    const QStringList fields = item.split(u' ');
    const ItemCategory category = fields[0] == u"S"_s ? ItemCategory::Standard
                                  : fields[0] == u"P"_s ? ItemCategory::Prosthetics
                                                        : ItemCategory::Others;
    RecordingMessageSink messages;
    CMekaro1Doc doc(messages);
    const bool bQuantity = category == ItemCategory::Others;
    PutItem(doc, category, fields[1].toInt(), "V\xfdkon", fields[2].toFloat(), bQuantity ? 0 : fields[3].toUInt(),
            bQuantity ? fields[3].toFloat() : 0.0f);
    const QString strCzech = CMoney::FromHalere(*Halere(amount)).CzechText();

    // The list, as its model gives the cell.
    CCategoryTableModel model(category);
    model.SetDocument(&doc);
    QCOMPARE(model.data(model.index(0, 2)).toString().trimmed(), amount);

    // The summary's line.
    const CStatementReport report(doc);
    const auto line = std::find_if(report.Lines().begin(), report.Lines().end(),
                                   [](const CStatementReport::Line& l) { return l.kind == CStatementReport::LineKind::Item; });
    QVERIFY(line != report.Lines().end());
    QCOMPARE(line->strAmount, amount);

    // The detailed statement's row.
    const CDetailedStatement detailed(doc, CPracticeDetails{}, QDate(2026, 10, 31));
    QCOMPARE(detailed.Sections().size(), size_t(1));
    QCOMPARE(detailed.Sections().front().rows.front().strAmount, strCzech);
    QCOMPARE(detailed.Sections().front().rows.front().strUnitPrice, unitPrice);

    // Both CSVs.
    const QList<QStringList> plain = CsvRows(Exported(doc, CStatementExport::Format::Csv), u',');
    QCOMPARE(plain.size(), 1);
    QCOMPARE(plain[0][6], amount);
    const QList<QStringList> spreadsheet = CsvRows(Exported(doc, CStatementExport::Format::SpreadsheetCsv), u';');
    QCOMPARE(spreadsheet.size(), 1);
    QCOMPARE(spreadsheet[0][6], QString(amount).replace(u'.', u','));

    // On paper: the summary's PDF and the detailed statement's.
    if (QStandardPaths::findExecutable(u"pdftotext"_s).isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed");
    const QStringList summary = PdfLines(Exported(doc, CStatementExport::Format::Pdf));
    QVERIFY2(summary.filter(QRegularExpression(u"^\\s*%1\\s+\\S+\\s+%2\\s*$"_s.arg(fields[1], QRegularExpression::escape(amount))))
                 .size() == 1,
             qPrintable(summary.join(u'\n')));
    const QStringList paper = PdfLines(Exported(doc, CStatementExport::Format::DetailedPdf));
    QVERIFY2(paper.filter(QRegularExpression(u"^\\s*%1\\s.*\\s%2\\s*$"_s.arg(fields[1], QRegularExpression::escape(strCzech))))
                 .size() == 1,
             qPrintable(paper.join(u'\n')));
}

void TestMoneyOnEverySurface::printedTotalsAreTheirLinesAdded()
{
    // Lines whose unrounded products add up to other totals than their rounded lines.
    RecordingMessageSink messages;
    CMekaro1Doc doc(messages);
    PutItem(doc, ItemCategory::Standard, 101, "A", 12.345f, 1);
    PutItem(doc, ItemCategory::Standard, 102, "B", 12.345f, 1);
    PutItem(doc, ItemCategory::Standard, 103, "C", 0.125f, 1);
    PutItem(doc, ItemCategory::Prosthetics, 201, "D", 0.005f, 1);
    PutItem(doc, ItemCategory::Prosthetics, 202, "E", 0.005f, 1);
    PutItem(doc, ItemCategory::Others, 301, "F", 18.5f, 0, 1.25f);
    PutItem(doc, ItemCategory::Others, 302, "G", 12.35f, 0, 0.5f);
    PutItem(doc, ItemCategory::Others, 303, "H", 12.35f, 0, 0.5f);
    PutItem(doc, ItemCategory::Others, 304, "I", 0.05f, 0, -0.5f);

    // The summary: each category's lines add up to its total, the totals to the grand total.
    const CStatementReport report(doc);
    std::map<ItemCategory, qint64> lines;
    QList<qint64> totals;
    for (const CStatementReport::Line& line : report.Lines()) {
        if (line.kind == CStatementReport::LineKind::Item)
            lines[line.category] += *Halere(line.strAmount);
        if (line.kind == CStatementReport::LineKind::TotalSummary)
            totals.append(*Halere(line.strValue));
    }
    QCOMPARE(totals, QList<qint64>({1235 + 1235 + 13, 1 + 1, 2313 + 618 + 618 - 3, 2483 + 2 + 3546}));
    for (ItemCategory category : kAllCategories)
        QCOMPARE(totals[int(category)], lines[category]);

    // The detailed statement: its rows add up to the subtotal, the subtotals to the total,
    // which is the summary's.
    const CDetailedStatement detailed(doc, CPracticeDetails{}, QDate(2026, 10, 31));
    qint64 nSubtotals = 0;
    for (const CDetailedStatement::Section& section : detailed.Sections()) {
        qint64 nRows = 0;
        for (const CDetailedStatement::Row& row : section.rows)
            nRows += *Halere(row.strAmount);
        QCOMPARE(*Halere(section.strSubtotal), nRows);
        nSubtotals += nRows;
    }
    QCOMPARE(*Halere(detailed.GrandTotalText()), nSubtotals);
    QCOMPARE(nSubtotals, totals.last());

    // Both CSVs add up to the same total.
    for (const auto& [format, separator] : {std::pair(CStatementExport::Format::Csv, u','),
                                            std::pair(CStatementExport::Format::SpreadsheetCsv, u';')}) {
        qint64 nCsv = 0;
        for (const QStringList& row : CsvRows(Exported(doc, format), separator))
            nCsv += *Halere(row[6]);
        QCOMPARE(nCsv, totals.last());
    }
}

QTEST_MAIN(TestMoneyOnEverySurface)
#include "tst_MoneyOnEverySurface.moc"
