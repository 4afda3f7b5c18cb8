// The detailed statement as a PDF, read back with pdftotext: the head on every page, the
// performed codes with their names and amounts, subtotals, a grand total equal to the
// summary's, page breaks between rows with the table heading repeated. With hostile data
// (huge amounts, practice lines as long as the settings keep, line breaks in names) the
// words' boxes from pdftotext and the pages drawn by pdftoppm show nothing cut or drawn
// over anything else.

#include "app/StatementExport.h"
#include "doc/DetailedStatement.h"
#include "doc/Mekaro1Doc.h"
#include "doc/StatementReport.h"
#include "support/RecordingMessageSink.h"
#include "support/StatementFixture.h"
#include "views/DetailedStatementText.h"
#include "views/DetailedStatementPrinter.h"
#include "views/ReportPdfWriter.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPageLayout>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cfloat>
#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

using Fill = std::function<void(CMekaro1Doc&)>;

// Every page's text as pdftotext lays it out, blank lines dropped and blanks simplified.
QList<QStringList> PdfPages(const QByteArray& pdf)
{
    // The directory and the PDF in it are deleted when this object leaves scope, so pdftotext has
    // to finish before the function returns.
    QTemporaryDir dir;
    QFile file(dir.filePath(u"d.pdf"_s));
    // A PDF that cannot be written in full gives an empty list, as does a pdftotext run that fails
    // to finish. Callers test for an empty list before they index into pages.
    if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size())
        return {};
    // Closing flushes what QFile still buffers; without it pdftotext could read a truncated PDF.
    file.close();
    QProcess extract;
    extract.start(QStandardPaths::findExecutable(u"pdftotext"_s),
                  {u"-layout"_s, u"-enc"_s, u"UTF-8"_s, file.fileName(), u"-"_s});
    // This also returns false when the program could not be started, so a missing tool ends up as
    // an empty list too.
    if (!extract.waitForFinished(30000))
        return {};
    QList<QStringList> pages;
    // pdftotext ends each page with a form feed, so the split leaves an empty piece after the last
    // page. The check for empty lines below drops it, and would drop a page without text as well.
    for (const QString& page : QString::fromUtf8(extract.readAllStandardOutput()).split(u'\f')) {
        QStringList lines;
        for (const QString& line : page.split(u'\n')) {
            // With -layout, pdftotext fills the gaps between columns with runs of blanks.
            // simplified() turns each run into one, which is why expected rows read like "101
            // Vyšetření 3 150,50 451,50".
            if (!line.trimmed().isEmpty())
                lines.append(line.simplified());
        }
        if (!lines.isEmpty())
            pages.append(lines);
    }
    return pages;
}

// The head lines checked in pdfText() repeat these values literally, so a change here has to be
// made there too.
CPracticeDetails Practice()
{
    return CPracticeDetails{u"Zubní ordinace MUDr. Nováková"_s, u"Husova 12, 261 01 Příbram"_s, u"12345678"_s,
                            u"87654321"_s};
}

// Runs the export through CStatementExport into memory, so the tests see the bytes a saved file
// would get.
QByteArray DetailedPdf(const CMekaro1Doc& doc, const CPracticeDetails& practice = Practice())
{
    CStatementExport statementExport(doc, CStatementExport::Format::DetailedPdf);
    statementExport.SetPractice(practice);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QString strError;
    // A failed export only leaves a warning in the log. The caller notices it when no pages can be
    // read from the returned bytes.
    if (!statementExport.Write(buffer, &strError))
        qWarning() << strError;
    return bytes;
}

// Asks the printer for its page count without printing. The tests compare it with the pages
// pdftotext finds, so the count used in "Strana 1 z 3" and the real output cannot drift apart.
int PagesOnA4(const CMekaro1Doc& doc, const CPracticeDetails& practice = Practice())
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&buffer);
    // The page set-up comes before the count, because paper and margins decide how many rows fit
    // on a page.
    CReportPdfWriter::SetUpPdfPage(pdf);
    const CDetailedStatement statement(doc, practice, QDate::currentDate());
    return CDetailedStatementPrinter(statement).PageCountOn(pdf);
}

// A word of a PDF page and its box in points, as pdftotext finds them.
struct Word
{
    // The text is the raw content of the HTML element, with entities not decoded. It is used only
    // in failure messages.
    QString strText;
    // Measured from the top left corner of the paper with y growing downwards, so it can be
    // compared with Qt rectangles directly.
    QRectF box;
};
struct WordPage
{
    QRectF paper;
    QList<Word> words;
};

// Returns what the tool prints, or an empty string if it does not start, takes over a minute or
// exits with an error. PageImages() ignores the result, since pdftoppm delivers files instead of
// text.
QString RunTool(const QString& strTool, const QStringList& arguments)
{
    QProcess tool;
    tool.start(QStandardPaths::findExecutable(strTool), arguments);
    if (!tool.waitForFinished(60000) || tool.exitCode() != 0)
        return {};
    return QString::fromUtf8(tool.readAllStandardOutput());
}

QList<WordPage> PdfWords(const QString& strPdf)
{
    // Both patterns depend on the order in which pdftotext -bbox writes its attributes: width
    // before height, and xMin, yMin, xMax, yMax for a word.
    static const QRegularExpression kPage(u"<page width=\"([\\d.]+)\" height=\"([\\d.]+)\""_s);
    static const QRegularExpression kWord(
        u"<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"_s);
    QList<WordPage> pages;
    const QString strHtml = RunTool(u"pdftotext"_s, {u"-bbox"_s, u"-enc"_s, u"UTF-8"_s, strPdf, u"-"_s});
    // Splitting at the closing tag keeps each word with its own page. The piece after the last
    // page holds only the closing HTML, has no page element and is skipped.
    for (const QString& strPage : strHtml.split(u"</page>"_s)) {
        const QRegularExpressionMatch page = kPage.match(strPage);
        if (!page.hasMatch())
            continue;
        WordPage wordPage{QRectF(0, 0, page.captured(1).toDouble(), page.captured(2).toDouble()), {}};
        for (const QRegularExpressionMatch& word : kWord.globalMatch(strPage)) {
            const QPointF topLeft(word.captured(1).toDouble(), word.captured(2).toDouble());
            const QPointF bottomRight(word.captured(3).toDouble(), word.captured(4).toDouble());
            wordPage.words.append(Word{word.captured(5), QRectF(topLeft, bottomRight)});
        }
        pages.append(wordPage);
    }
    return pages;
}

// Every page as pdftoppm draws it, at nDpi, in grey.
QList<QImage> PageImages(const QString& strPdf, int nDpi)
{
    // The images are written beside the PDF and collected by name pattern, so the PDF needs a
    // directory of its own; images left there by another run would be counted as pages.
    const QFileInfo pdf(strPdf);
    QDir dir(pdf.absolutePath());
    // The last argument is only the root of the file names: a document of 12 pages gives
    // page-01.pgm to page-12.pgm.
    RunTool(u"pdftoppm"_s, {u"-gray"_s, u"-r"_s, QString::number(nDpi), strPdf, dir.filePath(u"page"_s)});
    QList<QImage> images;
    // Numbered with as many digits as the last page has, so in order by name.
    for (const QString& strName : dir.entryList({u"page-*.pgm"_s}, QDir::Files, QDir::Name))
        images.append(QImage(dir.filePath(strName)).convertToFormat(QImage::Format_Grayscale8));
    return images;
}

// Empty when the ink drawn inside a word's box spans the box from its left to its right,
// as a word whose every character is on paper does (up to a glyph's side bearing);
// otherwise what is missing. A word cut at a column's or the page's edge fails.
QString InkProblem(const QImage& image, double dScale, const Word& word)
{
    const QRectF& box = word.box;
    // The slack grows with the type size: a word in a box 10 points high may lack 3 points of ink
    // at either end.
    const double dTolerance = box.height() * 0.3;
    // The top and bottom tenth are left out, so a line that merely touches the box does not count
    // as the word's ink. At 2 pixels per point a box from 100 to 110 points is scanned from row
    // 202 to row 218.
    const int yTop = qRound((box.top() + box.height() * 0.1) * dScale);
    const int yBottom = qRound((box.bottom() - box.height() * 0.1) * dScale);
    // Clamping keeps the scan inside the pixel row when a box reaches past the paper. The part
    // beyond the edge then has no ink, and the word is reported as cut.
    const int xLeft = std::max(0, qRound(box.left() * dScale));
    const int xRight = std::min(image.width() - 1, qRound(box.right() * dScale));
    // -1 stands for no ink yet. Both values are set at the same dark pixel, so testing the first
    // one is enough.
    int xFirstInk = -1;
    int xLastInk = -1;
    for (int y = std::max(0, yTop); y <= std::min(image.height() - 1, yBottom); ++y) {
        const uchar* pLine = image.constScanLine(y);
        for (int x = xLeft; x <= xRight; ++x) {
            // Reading one byte per pixel relies on PageImages() having converted to Grayscale8,
            // where 0 is black and 255 white. Pale edge pixels of 128 and above do not count as
            // ink.
            if (pLine[x] < 128) {
                xFirstInk = xFirstInk < 0 ? x : std::min(xFirstInk, x);
                xLastInk = std::max(xLastInk, x);
            }
        }
    }
    const auto where = [&] {
        return u"\"%1\" at %2,%3 – %4,%5"_s.arg(word.strText)
            .arg(box.left(), 0, 'f', 1)
            .arg(box.top(), 0, 'f', 1)
            .arg(box.right(), 0, 'f', 1)
            .arg(box.bottom(), 0, 'f', 1);
    };
    if (xFirstInk < 0)
        return u"no ink for "_s + where();
    // Pixels are turned back into points; the 1 is added because the last pixel's right edge
    // counts. For a box from 50 to 80 points, 10 high, at 2 pixels per point, ink must start by
    // pixel 106 (53 points) and reach at least pixel 153 (77 points).
    if (xFirstInk / dScale > box.left() + dTolerance || (xLastInk + 1) / dScale < box.right() - dTolerance) {
        return u"ink only from %1 to %2 for "_s.arg(xFirstInk / dScale, 0, 'f', 1).arg((xLastInk + 1) / dScale, 0, 'f', 1)
            + where();
    }
    return {};
}

// Removes all white space, so a figure that was wrapped over two lines still matches the same
// figure written in one piece.
QString Flattened(const QString& strText)
{
    QString strFlat = strText;
    strFlat.remove(QRegularExpression(u"\\s+"_s));
    return strFlat;
}

} // namespace

// Lets the type be a column of test data. The macro specialises a Qt template and therefore has to
// stand outside the anonymous namespace.
Q_DECLARE_METATYPE(Fill)
Q_DECLARE_METATYPE(CPracticeDetails)

class TestDetailedStatement : public QObject
{
    Q_OBJECT

private slots:
    // Runs before the test functions; a skip here skips the whole class, including the tests that
    // work without a PDF.
    void initTestCase();
    void pdfText_data();
    void pdfText();
    void moneyIsWrittenTheCzechWay();
    void nothingCutOrOverlapped_data();
    void nothingCutOrOverlapped();
    void readsAsTextWithColumnTitles();

private:
    // Each test's document is given this sink. As a member it outlives those documents, which are
    // locals of the test functions.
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
    // 0 leaves the number open; pdfText() then relies on the comparison with PagesOnA4() alone.
    QTest::addColumn<int>("pages");

    // The table holds an item, but nothing of it was performed, so the statement shows its
    // sentence for an empty statement and a total of zero.
    QTest::newRow("empty") << Fill([](CMekaro1Doc& doc) { PutItem(doc, ItemCategory::Standard, 101, "Nic", 100.0f); })
                           << QStringList{u"Výkaz neobsahuje žádné provedené výkony."_s, u"Celkem za výkaz 0,00"_s}
                           << 1;
    // The amounts are 3 x 150,50 = 451,50, 1 x 12 000,00 and 2,5 x 10,00 = 25,00, together 12
    // 476,50. The expected lines also pin the section order and the different column title,
    // Množství, in the last section.
    QTest::newRow("one of each, with a period")
        << Fill([](CMekaro1Doc& doc) {
               // Names are bytes in code page 1250: 9a is š, f8 is ř, ed is í. The literal is
               // split because a hexadecimal escape would swallow the "e" that follows it.
               PutItem(doc, ItemCategory::Standard, 101, "Vy\x9a" "et\xf8" "en\xed", 150.5f, 3);
               // With a count of 0 this item adds nothing to the subtotal and has no line among
               // the expected rows.
               PutItem(doc, ItemCategory::Standard, 102, "Neprovedeno", 300.0f, 0);
               PutItem(doc, ItemCategory::Prosthetics, 201, "Korunka", 12000.0f, 1);
               // Items of this category are charged by quantity, not by count, hence the count of
               // 0 beside a quantity of 2.5.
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
    // The two expected rows are only the beginnings of lines and match through the prefix search
    // in pdfText(). They are the first and the last code, so the order is checked across all
    // pages.
    QTest::newRow("3 x 100 items with long names")
        << Fill([](CMekaro1Doc& doc) {
               for (ItemCategory category : kAllCategories) {
                   for (int i = 0; i < CMekaro1Doc::kTableSize; ++i) {
                       // Gives each category its own thousand: 1000 to 1099, 2000 to 2099 and 3000
                       // to 3099.
                       const int nCode = 1000 * (int(category) + 1) + i;
                       // The 120 letters make the name too long for its column, so it is printed
                       // shortened with an ellipsis, which the pattern for whole rows expects.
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
    // Catches a failed export and a failed pdftotext before the pages are indexed.
    QVERIFY(!pdfPages.isEmpty());
    const int nPages = int(pdfPages.size());
    if (pages > 0)
        QCOMPARE(nPages, pages);
    // The pages really written must equal the printer's own count for the same document and
    // practice.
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
        // Pages are joined so that the search below can follow the rows over page breaks.
        all += lines;
    }
    // Every performed code on one line of its own, in order.
    qsizetype nFrom = 0;
    // Each hit moves nFrom past the line found, so the rows must come in the given order and no
    // line can serve twice. A whole line is looked for first; only when there is none does the
    // beginning of a line count.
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
    // Being the last line of the last page also shows that nothing is printed after the grand
    // total.
    QCOMPARE(pdfPages.last().last(), u"Celkem za výkaz "_s + strTotal);
    // No row is split: each listed code stands with its name and amount on one line.
    static const QRegularExpression kWholeRow(u"^\\d{4} Velmi dlouhý název výkonu x+… [\\d,]+ 99,99 [\\d ]+,\\d\\d$"_s);
    int nRowLines = 0;
    for (const QString& line : all) {
        if (line.contains(u"Velmi dlouhý"_s)) {
            ++nRowLines;
            // The last row with a count, for example, ends in "100 99,99 9 999,00". A name or an
            // amount pushed to a second line would leave a line that does not match.
            QVERIFY2(kWholeRow.match(line).hasMatch(), qPrintable(line));
        }
    }
    // Only this data row has names with the searched words; in the others nRowLines stays 0.
    if (qstrcmp(QTest::currentDataTag(), "3 x 100 items with long names") == 0) {
        // 3 categories of 100 items: a smaller number means a lost row, a larger one a row printed
        // twice at a page break.
        QCOMPARE(nRowLines, 300);
        QVERIFY(nPages > 3);
    }
}

void TestDetailedStatement::moneyIsWrittenTheCzechWay()
{
    QCOMPARE(CDetailedStatement::MoneyText(CMoney()), u"0,00"_s);
    // The amount is in hundredths: 123456750 is 1234567 whole and 50 hundredths, with the whole
    // part grouped by threes.
    QCOMPARE(CDetailedStatement::MoneyText(CMoney::FromHalere(123456750)), u"1 234 567,50"_s);
    QCOMPARE(CDetailedStatement::MoneyText(CMoney::FromHalere(-2500)), u"-25,00"_s);
    QCOMPARE(CDetailedStatement::PageText(2, 5), u"Strana 2 z 5"_s);
}

void TestDetailedStatement::nothingCutOrOverlapped_data()
{
    // The checks of margins, ink, overlaps and figures run for each data row; an empty list of
    // expected lines just adds none to them.
    QTest::addColumn<Fill>("fill");
    QTest::addColumn<CPracticeDetails>("practice");
    QTest::addColumn<QStringList>("expectedOnOneLine"); // each on a line of the text as printed

    const CPracticeDetails usual = Practice();
    const QString strWords = u"Stomatologická ordinace MUDr. Jany Novákové a MUDr. Petra Dvořáka, s.r.o., "_s;
    // One copy of the words has 75 characters, so three give 225, enough to cut to the longest
    // text the settings keep.
    const QString strLong = strWords.repeated(3).left(CPracticeDetails::kMaxChars);
    const auto practice = [&](const QString& strName, const QString& strAddress) {
        return CPracticeDetails{strName, strAddress, usual.strIcp, usual.strIco};
    };
    const Fill huge = [](CMekaro1Doc& doc) {
        // The float nearest 10^12 (999999995904) is read as the price typed: 10^12.
        PutItem(doc, ItemCategory::Standard, 101, "Korunka", 999999995904.0f, 1);
        // The largest 32-bit count times this price is about 4.8 x 10^21, beyond what a 64-bit
        // integer can hold even before hundredths are counted.
        PutItem(doc, ItemCategory::Standard, 102, "Most", 1111999971328.0f, 4294967295u);
        PutItem(doc, ItemCategory::Prosthetics, 201, "Prot\xe9za", 123456790528.0f, 9);
        PutItem(doc, ItemCategory::Others, 301, "Anestetikum", 1e10f, 0, 1e9f);
    };

    QTest::newRow("amounts of 10^12 to 10^21") << huge << usual
                                               << QStringList{u"101 Korunka 1 1 000 000 000 000,00 1 000 000 000 000,00"_s};
    QTest::newRow("largest price, count and quantity")
        << Fill([](CMekaro1Doc& doc) {
               // FLT_MAX is about 3.4 x 10^38, so the unit price alone has 39 digits before the
               // comma, and times the count the amount reaches about 1.5 x 10^48. Such figures
               // have to be wrapped to stay in their columns.
               for (ItemCategory category : kAllCategories) {
                   for (int i = 0; i < 3; ++i) {
                       PutItem(doc, category, 2147483647 - i, "V\xfdkon", FLT_MAX, 4294967295u - quint32(i),
                               category == ItemCategory::Others ? FLT_MAX : 0.0f);
                   }
               }
           })
        << usual << QStringList{};
    // The address starts at character 40 of the same text, so the two fields differ and a word
    // found in the wrong place is easier to tell in a failure message.
    QTest::newRow("name of 83 characters, address of 99")
        << huge << practice(strLong.left(83), strLong.mid(40).left(99)) << QStringList{};
    QTest::newRow("every practice field of 200 characters")
        << huge << CPracticeDetails{strLong, strLong, strLong, strLong} << QStringList{};
    // Without a blank there is nowhere to wrap between words, so a line can only be broken inside
    // the run of letters.
    QTest::newRow("practice fields of 200 characters without a blank")
        << huge << CPracticeDetails{QString(200, u'W'), QString(200, u'm'), QString(200, u'8'), QString(200, u'8')}
        << QStringList{};
    QTest::newRow("line breaks in names")
        << Fill([](CMekaro1Doc& doc) {
               // The name mixes the three kinds of line break with a tab. Each must print as a
               // blank, keeping the row on one line, with 2 x 500,00 = 1 000,00 at its end.
               PutItem(doc, ItemCategory::Standard, 101, "Extrakce\nzubu\r\nmoudrosti\rdoln\xed\t8", 500.0f, 2);
               PutItem(doc, ItemCategory::Standard, 102, "Dal\x9a\xed\n\n\nv\xfdkon", 100.0f, 1);
               // A plain row after the two with breaks: if a name above ran on into further lines,
               // the overlap check would find it here.
               PutItem(doc, ItemCategory::Standard, 103, "Posledn\xed", 100.0f, 1);
           })
        << practice(u"Zubní\nordinace\r\nNováková"_s, u"Husova 12,\n261 01\u2028Příbram"_s)
        << QStringList{u"101 Extrakce zubu moudrosti dolní 8 2 500,00 1 000,00"_s, u"102 Další výkon 1 100,00 100,00"_s,
                       u"Zubní ordinace Nováková Strana 1 z 1"_s};
    QTest::newRow("300 rows of huge amounts beside a long name")
        << Fill([](CMekaro1Doc& doc) {
               for (ItemCategory category : kAllCategories) {
                   for (int i = 0; i < CMekaro1Doc::kTableSize; ++i) {
                       // Count and quantity are both set, so whichever the category uses gives an
                       // amount of 10^24 or more in each of the 300 rows.
                       PutItem(doc, category, 1000 * (int(category) + 1) + i, "V\xfdkon " + QByteArray(80, 'x'),
                               1.0e15f, 4294967295u, 1.0e9f);
                   }
               }
           })
        << practice(strLong, strLong) << QStringList{};
}

void TestDetailedStatement::nothingCutOrOverlapped()
{
    QFETCH(Fill, fill);
    QFETCH(CPracticeDetails, practice);
    QFETCH(QStringList, expectedOnOneLine);
    // pdftotext was checked in initTestCase(); pdftoppm is needed by this test alone, so only its
    // data rows are skipped.
    if (QStandardPaths::findExecutable(u"pdftoppm"_s).isEmpty())
        QSKIP("pdftoppm (poppler-utils) is not installed");
    CMekaro1Doc doc(m_messages);
    fill(doc);
    QTemporaryDir dir;
    const QString strPdf = dir.filePath(u"d.pdf"_s);
    {
        // The inner block closes the file before the tools open it by name.
        QFile file(strPdf);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.write(DetailedPdf(doc, practice)) > 0);
    }
    QBuffer layout;
    QPdfWriter writer(&layout);
    CReportPdfWriter::SetUpPdfPage(writer);
    // The writer serves only to learn the printable area, in points like the boxes of pdftotext.
    // paintRectPoints() gives whole points, so the margin check below allows one point more on
    // each side.
    const QRectF rcPrintable = writer.pageLayout().paintRectPoints().toRectF();
    const QList<WordPage> pages = PdfWords(strPdf);
    QVERIFY(!pages.isEmpty());
    // A second statement from the same document and practice supplies the texts that the PDF has
    // to contain.
    const CDetailedStatement statement(doc, practice, QDate::currentDate());

    const QList<QImage> images = PageImages(strPdf, 144);
    // Pages and images are paired by position below, so their numbers have to agree first.
    QCOMPARE(images.size(), pages.size());
    for (int nPage = 1; nPage <= int(pages.size()); ++nPage) {
        const WordPage& page = pages[nPage - 1];
        const QImage& image = images[nPage - 1];
        QVERIFY(!image.isNull());
        // Pixels per point, about 2 at 144 dpi. It is taken from the image itself because the page
        // size is rounded to whole pixels.
        const double dScale = image.width() / page.paper.width();
        QCOMPARE(qRound(image.height() / dScale), qRound(page.paper.height()));
        for (qsizetype i = 0; i < page.words.size(); ++i) {
            const Word& word = page.words[i];
            const QString strWhere = u"page %1: \"%2\""_s.arg(nPage).arg(word.strText);
            // Within the margins, and every character on paper.
            QVERIFY2(rcPrintable.adjusted(-1, -1, 1, 1).contains(word.box), qPrintable(strWhere + u" off the margins"_s));
            const QString strInk = InkProblem(image, dScale, word);
            QVERIFY2(strInk.isEmpty(), qPrintable(u"page %1: "_s.arg(nPage) + strInk));
            // Over no other word.
            for (qsizetype j = i + 1; j < page.words.size(); ++j) {
                const Word& other = page.words[j];
                // Both boxes are shrunk by 0.2 points on each side, so neighbours that touch or
                // share up to 0.4 points pass. A box ending at 80.1 and one starting at 80.0
                // become 79.9 and 80.2.
                QVERIFY2(!word.box.adjusted(0.2, 0.2, -0.2, -0.2).intersects(other.box.adjusted(0.2, 0.2, -0.2, -0.2)),
                         qPrintable(strWhere + u" overlaps \""_s + other.strText + u'"'));
            }
        }
    }

    // Every figure whole (a wrapped one in pieces that follow each other), the page number
    // and the date on every page.
    const QList<QStringList> textPages = PdfPages(DetailedPdf(doc, practice));
    QCOMPARE(textPages.size(), pages.size());
    // -raw keeps the order in which the text was drawn, so the pieces of a wrapped figure stay
    // together; -layout would put other columns of the same line between them.
    const QString strRaw = Flattened(RunTool(u"pdftotext"_s, {u"-raw"_s, u"-enc"_s, u"UTF-8"_s, strPdf, u"-"_s}));
    QStringList figures{statement.GrandTotalText()};
    for (const CDetailedStatement::Section& section : statement.Sections()) {
        figures.append(section.strSubtotal);
        // Code, count or quantity, unit price and amount are searched; names are left out because
        // they may be shortened.
        for (const CDetailedStatement::Row& row : section.rows)
            figures += QStringList{row.strCode, row.strFigure, row.strUnitPrice, row.strAmount};
    }
    for (const QString& strFigure : std::as_const(figures))
        QVERIFY2(strRaw.contains(Flattened(strFigure)), qPrintable(strFigure));
    for (int nPage = 0; nPage < int(textPages.size()); ++nPage) {
        const QString strPage = textPages[nPage].join(u'\n');
        QVERIFY(strPage.contains(CDetailedStatement::PageText(nPage + 1, int(textPages.size()))));
        QVERIFY(strPage.contains(statement.PrintedText()));
    }
    // The practice is passed on because a longer head leaves less room for rows and so changes the
    // page count.
    QCOMPARE(int(textPages.size()), PagesOnA4(doc, practice));
    QStringList all;
    for (const QStringList& lines : textPages)
        all += lines;
    for (const QString& strExpected : std::as_const(expectedOnOneLine))
        QVERIFY2(all.contains(strExpected), qPrintable(strExpected + u"\n"_s + all.join(u'\n')));
}

// What a screen reader finds on the preview's pages: each row with its columns' titles.
void TestDetailedStatement::readsAsTextWithColumnTitles()
{
    CMekaro1Doc doc(m_messages);
    PutItem(doc, ItemCategory::Standard, 101, "Vy\x9a" "et\xf8" "en\xed", 150.5f, 3);
    PutItem(doc, ItemCategory::Others, 301, "Anestetikum", 10.0f, 0, 2.5f);
    // Address and IČO stay empty, and the expected text has neither a line nor a label for them.
    CPracticeDetails practice;
    practice.strName = u"Zubní ordinace"_s;
    practice.strIcp = u"12345678"_s;
    // A fixed date keeps the expected line with the print date the same on any day.
    const CDetailedStatement statement(doc, practice, QDate(2026, 2, 3));
    // The list stands in parentheses because the macro would otherwise split it at its commas. The
    // prosthetics table is empty and has no heading here; the total is 451,50 + 25,00 = 476,50.
    QCOMPARE(CDetailedStatementText::Lines(statement),
             (QStringList{u"Zubní ordinace"_s, u"IČP: 12345678"_s, u"Podrobný výkaz"_s, u"Standardní výkony"_s,
                          u"Kód 101, Název Vyšetření, Počet 3, Cena za jednotku 150,50, Částka 451,50"_s,
                          u"Celkem – Standardní výkony: 451,50"_s, u"Ostatní výkony"_s,
                          u"Kód 301, Název Anestetikum, Množství 2,50, Cena za jednotku 10,00, Částka 25,00"_s,
                          u"Celkem – Ostatní výkony: 25,00"_s, u"Celkem za výkaz: 476,50"_s,
                          u"Vytištěno %1"_s.arg(CStatementPeriod::DateText(QDate(2026, 2, 3)))}));
}

QTEST_MAIN(TestDetailedStatement)
#include "tst_DetailedStatement.moc"
