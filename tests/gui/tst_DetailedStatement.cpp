// The detailed statement as a PDF, read back with pdftotext: the head on every page, the
// performed codes with their names and amounts, subtotals, a grand total equal to the
// summary's, page breaks between rows with the table heading repeated.

#include "app/StatementExport.h"
#include "doc/DetailedStatement.h"
#include "doc/Mekaro1Doc.h"
#include "doc/StatementReport.h"
#include "support/RecordingMessageSink.h"
#include "support/StatementFixture.h"
#include "views/DetailedStatementPrinter.h"
#include "views/ReportPdfWriter.h"

#include <QBuffer>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

using Fill = std::function<void(CMekaro1Doc&)>;

// Every page's text as pdftotext lays it out, blank lines dropped and blanks simplified.
QList<QStringList> PdfPages(const QByteArray& pdf)
{
    QTemporaryDir dir;
    QFile file(dir.filePath(u"d.pdf"_s));
    if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size())
        return {};
    file.close();
    QProcess extract;
    extract.start(QStandardPaths::findExecutable(u"pdftotext"_s),
                  {u"-layout"_s, u"-enc"_s, u"UTF-8"_s, file.fileName(), u"-"_s});
    if (!extract.waitForFinished(30000))
        return {};
    QList<QStringList> pages;
    for (const QString& page : QString::fromUtf8(extract.readAllStandardOutput()).split(u'\f')) {
        QStringList lines;
        for (const QString& line : page.split(u'\n')) {
            if (!line.trimmed().isEmpty())
                lines.append(line.simplified());
        }
        if (!lines.isEmpty())
            pages.append(lines);
    }
    return pages;
}

CPracticeDetails Practice()
{
    return CPracticeDetails{u"Zubní ordinace MUDr. Nováková"_s, u"Husova 12, 261 01 Příbram"_s, u"12345678"_s,
                            u"87654321"_s};
}

QByteArray DetailedPdf(const CMekaro1Doc& doc)
{
    CStatementExport statementExport(doc, CStatementExport::Format::DetailedPdf);
    statementExport.SetPractice(Practice());
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QString strError;
    if (!statementExport.Write(buffer, &strError))
        qWarning() << strError;
    return bytes;
}

int PagesOnA4(const CMekaro1Doc& doc)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&buffer);
    CReportPdfWriter::SetUpPdfPage(pdf);
    const CDetailedStatement statement(doc, Practice(), QDate::currentDate());
    return CDetailedStatementPrinter(statement).PageCountOn(pdf);
}

} // namespace

Q_DECLARE_METATYPE(Fill)

class TestDetailedStatement : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void pdfText_data();
    void pdfText();
    void moneyIsWrittenTheCzechWay();

private:
    RecordingMessageSink m_messages;
};

void TestDetailedStatement::initTestCase()
{
    if (QStandardPaths::findExecutable(u"pdftotext"_s).isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed");
}

void TestDetailedStatement::pdfText_data()
{
    QTest::addColumn<Fill>("fill");
    QTest::addColumn<QStringList>("expectedRows"); // in order, each on a line of its own
    QTest::addColumn<int>("pages");

    QTest::newRow("empty") << Fill([](CMekaro1Doc& doc) { PutItem(doc, ItemCategory::Standard, 101, "Nic", 100.0f); })
                           << QStringList{u"Výkaz neobsahuje žádné provedené výkony."_s, u"Celkem za výkaz 0,00"_s}
                           << 1;
    QTest::newRow("one of each, with a period")
        << Fill([](CMekaro1Doc& doc) {
               PutItem(doc, ItemCategory::Standard, 101, "Vy\x9a" "et\xf8" "en\xed", 150.5f, 3);
               PutItem(doc, ItemCategory::Standard, 102, "Neprovedeno", 300.0f, 0);
               PutItem(doc, ItemCategory::Prosthetics, 201, "Korunka", 12000.0f, 1);
               PutItem(doc, ItemCategory::Others, 301, "Anestetikum", 10.0f, 0, 2.5f);
               CStatementProperties properties;
               properties.period = CStatementPeriod::Month(2026, 1);
               properties.strNote = u"Pobočka Dobříš"_s;
               doc.SetProperties(properties);
           })
        << QStringList{u"Podrobný výkaz – leden 2026"_s,
                       u"Pobočka Dobříš"_s,
                       u"Standardní výkony"_s,
                       u"Kód Název Počet Cena za jednotku Částka"_s,
                       u"101 Vyšetření 3 150,50 451,50"_s,
                       u"Celkem – Standardní výkony 451,50"_s,
                       u"Protetické výkony"_s,
                       u"201 Korunka 1 12 000,00 12 000,00"_s,
                       u"Celkem – Protetické výkony 12 000,00"_s,
                       u"Ostatní výkony"_s,
                       u"Kód Název Množství Cena za jednotku Částka"_s,
                       u"301 Anestetikum 2,50 10,00 25,00"_s,
                       u"Celkem – Ostatní výkony 25,00"_s,
                       u"Celkem za výkaz 12 476,50"_s}
        << 1;
    QTest::newRow("3 x 100 items with long names")
        << Fill([](CMekaro1Doc& doc) {
               for (ItemCategory category : kAllCategories) {
                   for (int i = 0; i < CMekaro1Doc::kTableSize; ++i) {
                       const int nCode = 1000 * (int(category) + 1) + i;
                       PutItem(doc, category, nCode, "Velmi dlouh\xfd n\xe1zev v\xfdkonu " + QByteArray(120, 'x'), 99.99f,
                               category == ItemCategory::Others ? 0u : quint32(i + 1),
                               category == ItemCategory::Others ? 0.5f : 0.0f);
                   }
               }
           })
        << QStringList{u"1000 Velmi dlouhý název výkonu"_s, u"3099 Velmi dlouhý název výkonu"_s} << 0;
}

void TestDetailedStatement::pdfText()
{
    QFETCH(Fill, fill);
    QFETCH(QStringList, expectedRows);
    QFETCH(int, pages);
    CMekaro1Doc doc(m_messages);
    fill(doc);
    const QList<QStringList> pdfPages = PdfPages(DetailedPdf(doc));
    QVERIFY(!pdfPages.isEmpty());
    const int nPages = int(pdfPages.size());
    if (pages > 0)
        QCOMPARE(nPages, pages);
    QCOMPARE(nPages, PagesOnA4(doc));

    QStringList all;
    for (int nPage = 0; nPage < nPages; ++nPage) {
        const QStringList& lines = pdfPages[nPage];
        // The head of every page: practice, page of pages, date printed, numbers.
        QCOMPARE(lines[0], u"Zubní ordinace MUDr. Nováková Strana %1 z %2"_s.arg(nPage + 1).arg(nPages));
        QCOMPARE(lines[1], u"Husova 12, 261 01 Příbram Vytištěno %1"_s.arg(CStatementPeriod::DateText(QDate::currentDate())));
        QCOMPARE(lines[2], u"IČP: 12345678 IČO: 87654321"_s);
        QVERIFY(lines[3].startsWith(u"Podrobný výkaz"_s));
        // A page that goes on with a category's rows starts with its title and table heading.
        if (nPage > 0 && lines.size() > 5 && lines[4].endsWith(u"(pokračování)"_s))
            QVERIFY(lines[5].startsWith(u"Kód Název"_s));
        all += lines;
    }
    // Every performed code on one line of its own, in order.
    qsizetype nFrom = 0;
    for (const QString& expected : expectedRows) {
        const qsizetype nAt = all.indexOf(expected, nFrom);
        if (nAt < 0) {
            bool bFound = false;
            for (qsizetype i = nFrom; i < all.size() && !bFound; ++i) {
                if (all[i].startsWith(expected)) {
                    nFrom = i + 1;
                    bFound = true;
                }
            }
            QVERIFY2(bFound, qPrintable(expected + u"\n"_s + all.join(u"\n"_s)));
        } else {
            nFrom = nAt + 1;
        }
    }
    // The grand total is the summary's, to the haléř, on the last page.
    const QString strTotal = CDetailedStatement::MoneyText(CStatementReport(doc).GrandTotal());
    QCOMPARE(pdfPages.last().last(), u"Celkem za výkaz "_s + strTotal);
    // No row is split: each listed code stands with its name and amount on one line.
    static const QRegularExpression kWholeRow(u"^\\d{4} Velmi dlouhý název výkonu x+… [\\d,]+ 99,99 [\\d ]+,\\d\\d$"_s);
    int nRowLines = 0;
    for (const QString& line : all) {
        if (line.contains(u"Velmi dlouhý"_s)) {
            ++nRowLines;
            QVERIFY2(kWholeRow.match(line).hasMatch(), qPrintable(line));
        }
    }
    if (qstrcmp(QTest::currentDataTag(), "3 x 100 items with long names") == 0) {
        QCOMPARE(nRowLines, 300);
        QVERIFY(nPages > 3);
    }
}

void TestDetailedStatement::moneyIsWrittenTheCzechWay()
{
    QCOMPARE(CDetailedStatement::MoneyText(0.0), u"0,00"_s);
    QCOMPARE(CDetailedStatement::MoneyText(1234567.5), u"1 234 567,50"_s);
    QCOMPARE(CDetailedStatement::MoneyText(-25.0), u"-25,00"_s);
    QCOMPARE(CDetailedStatement::PageText(2, 5), u"Strana 2 z 5"_s);
}

QTEST_MAIN(TestDetailedStatement)
#include "tst_DetailedStatement.moc"
