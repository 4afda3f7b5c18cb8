// The row painter of the category lists: text shortening, alignment, the band, the
// highlight and the focus rectangle, drawn into an image.

#include "views/RowPainter.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Paints rows through CRowPainter::DrawItem into a small image and reads single pixels back, and
// checks ShortenText against widths measured with QFontMetrics. TestSurface and TestRow build the
// input, Paint turns it into an image, and InkSpan finds where something was drawn on a known
// background. The five colours differ from one another, so a pixel's colour tells whether it was
// left alone, filled as row or highlight, or covered by text. Each test builds its own row,
// surface and image, so the tests share nothing but these constants and helpers.
const QColor kOutside(255, 0, 255);
const QColor kRowBack(250, 250, 240);
const QColor kHighlight(10, 60, 160);
const QColor kHighlightText(255, 255, 255);
const QColor kText(0, 0, 0);

// The fixed-pitch font of the font configuration the test runs under, at 12 pixels.
QFont FixedFont()
{
    // The expected heads in shortenText_data, such as "12345...", rest on each character and each
    // dot having the same advance. With a proportional font those rows would no longer hold.
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPixelSize(12);
    return font;
}

CRowPainter::Surface TestSurface(bool bViewHasFocus = true)
{
    // The selection stays visible without view focus by default here, so a test about focus has to
    // set bShowSelAlways itself, as highlight() does.
    CRowPainter::Surface surface;
    surface.bViewHasFocus = bViewHasFocus;
    surface.bShowSelAlways = true;
    surface.clrRowBack = kRowBack;
    surface.clrHighlight = kHighlight;
    surface.clrHighlightText = kHighlightText;
    return surface;
}

// A row starting at x = 10 whose first column label starts at 40 (as after an icon gap):
// label 40..99, then columns of 80 and 70 pixels, so the band runs from 40 to 249.
CRowPainter::Row TestRow(const QStringList& texts, QList<int> formats = {0, 0, 0})
{
    CRowPainter::Row row;
    // The bounds begin 30 pixels before the label, which lets a test tell a band that starts at
    // the label from one that fills the whole row.
    row.rcBounds = QRect(10, 0, 240, 20);
    row.rcLabel = QRect(40, 0, 60, 20);
    row.texts = texts;
    // The widths count from the label's left edge: 40 + 60 = 100 starts column 1, 100 + 80 = 180
    // starts column 2, and 180 + 70 = 250 is the first pixel past the band. The tests below use
    // these positions as plain numbers.
    row.columnWidths = {60, 80, 70};
    row.columnFormats = formats;
    return row;
}

QImage Paint(const CRowPainter::Row& row, const CRowPainter::Surface& surface, const QFont& font = FixedFont())
{
    // The image is 50 pixels wider than the end of the band, so painting too far to the right
    // shows up instead of being clipped away. RGB32 holds no transparency, so opaque colours read
    // back exactly as they were set.
    QImage image(300, 20, QImage::Format_RGB32);
    image.fill(kOutside);
    QPainter painter(&image);
    painter.setFont(font);
    // This is the colour expected of text on a row that is not highlighted. DrawItem gets it
    // through the painter, not through the surface.
    painter.setPen(kText);
    CRowPainter::DrawItem(painter, row, surface);
    return image;
}

// The first and last column between x0 and x1 (exclusive) holding a pixel other than
// the background; {-1, -1} when there is none.
std::pair<int, int> InkSpan(const QImage& image, int x0, int x1, const QColor& background)
{
    int nFirst = -1;
    int nLast = -1;
    for (int x = x0; x < x1; ++x) {
        for (int y = 2; y < image.height() - 2; ++y) {
            if (image.pixelColor(x, y) != background) {
                if (nFirst < 0)
                    nFirst = x;
                // The last column moves on with each column that holds ink, while the first is set
                // once. One differing pixel settles a column, hence the break.
                nLast = x;
                break;
            }
        }
    }
    return {nFirst, nLast};
}

} // namespace

class TestRowPainter : public QObject
{
    Q_OBJECT

private slots:
    void shortenText_data();
    void shortenText();
    void shortenedTextIsTheLongestHeadThatFits();
    void longTextIsCutAsCharacterByCharacter_data();
    void longTextIsCutAsCharacterByCharacter();

    void bandRunsFromLabelToLastColumn();
    void highlight_data();
    void highlight();
    void highlightColoursAreTakenAtEveryPaint();
    void focusRectangleOnlyWithViewFocus();
    void alignment_data();
    void alignment();
    void emptyCellDrawsNothingAndKeepsTheNextInPlace();
    void leavesThePenAsFound();
};

// Widths are given as a text to measure plus an offset, not as pixels, so the rows stay valid
// whatever the advance of the font is. An offset of -1 probes the pixel just below a limit.
void TestRowPainter::shortenText_data()
{
    // The column is width(fit) [+ width("...")] + margin + delta pixels wide.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("fit");
    QTest::addColumn<bool>("withDots");
    QTest::addColumn<int>("delta");
    QTest::addColumn<int>("margin");
    QTest::addColumn<QString>("expected");

    QTest::newRow("exact fit, first column") << u"12345"_s << u"12345"_s << false << 0 << 4 << u"12345"_s;
    QTest::newRow("exact fit, other column") << u"  376.50"_s << u"  376.50"_s << false << 0 << 12 << u"  376.50"_s;
    // With an advance of w the column is 9w + 3 wide. The whole text needs 9w + 4 and is cut; five
    // characters and three dots need 8w + 4 and fit, while six would need 9w + 4 again.
    QTest::newRow("one pixel short is cut") << u"123456789"_s << u"123456789"_s << false << -1 << 4 << u"12345..."_s;
    QTest::newRow("cut to a head that fits exactly") << u"123456789"_s << u"1234"_s << true << 0 << 12 << u"1234..."_s;
    // The column is 7w + 11 wide here. Four characters with dots need 7w + 12, one pixel too many,
    // so the head drops to three, which need 6w + 12.
    QTest::newRow("one pixel less, one character less") << u"123456789"_s << u"1234"_s << true << -1 << 12 << u"123..."_s;
    // The margin uses up the whole column of 12 pixels, yet the result is never dots alone: the
    // first character is kept even though it does not fit.
    QTest::newRow("nothing fits: first character stays") << u"Cena Práce"_s << u""_s << false << 0 << 12 << u"C..."_s;
    // A single character that is too wide still gets its dots, although the result is then wider
    // than the text it replaces.
    QTest::newRow("one character too wide") << u"7"_s << u"7"_s << false << -1 << 4 << u"7..."_s;
    QTest::newRow("empty text") << u""_s << u""_s << false << 0 << 4 << u""_s;
    // The ampersand has to be measured and returned like any other character, not taken as a
    // shortcut mark that would vanish from the width.
    QTest::newRow("ampersand is a character") << u"A&B"_s << u"A&B"_s << false << 0 << 4 << u"A&B"_s;
}

void TestRowPainter::shortenText()
{
    QFETCH(QString, text);
    QFETCH(QString, fit);
    QFETCH(bool, withDots);
    QFETCH(int, delta);
    QFETCH(int, margin);
    QFETCH(QString, expected);
    const QFontMetrics metrics(FixedFont());
    const int nColumn = metrics.horizontalAdvance(fit) + (withDots ? metrics.horizontalAdvance(u"..."_s) : 0)
                        + margin + delta;
    QCOMPARE(CRowPainter::ShortenText(metrics, text, nColumn, margin), expected);
}

void TestRowPainter::shortenedTextIsTheLongestHeadThatFits()
{
    // In a proportional font, for every column width: the result is the text itself, or
    // a head with "..." that fits while one more character would not (or a single character).
    QFont font(u"DejaVu Sans"_s);
    font.setPixelSize(13);
    const QFontMetrics metrics(font);
    const QString strText = u"Počet výkonů Wij"_s;
    const int nDots = metrics.horizontalAdvance(u"..."_s);
    // The text fits from its own width plus the margin of 12 onwards, so the last 8 widths of the
    // loop reach the uncut case and all those before it the cut one.
    for (int nColumn = 0; nColumn < metrics.horizontalAdvance(strText) + 20; ++nColumn) {
        const QString strShown = CRowPainter::ShortenText(metrics, strText, nColumn, 12);
        if (strShown == strText) {
            QVERIFY(metrics.horizontalAdvance(strText) + 12 <= nColumn);
            continue;
        }
        QVERIFY2(strShown.endsWith(u"..."_s), qPrintable(strShown));
        const QString strHead = strShown.chopped(3);
        QVERIFY(strText.startsWith(strHead));
        // A cut always costs at least one character: dots after the complete text would claim
        // something is missing when nothing is.
        QVERIFY(!strHead.isEmpty() && strHead.size() < strText.size());
        // A head of one character is kept without regard to the width, so the fit can be demanded
        // only of longer heads.
        if (strHead.size() > 1)
            QVERIFY(metrics.horizontalAdvance(strHead) + nDots + 12 <= nColumn);
        const QString strLonger = strText.left(strHead.size() + 1);
        // When a single character is missing, the longer head is the whole text. It would be shown
        // without dots, so measuring it with them would say nothing.
        QVERIFY(strLonger == strText || metrics.horizontalAdvance(strLonger) + nDots + 12 > nColumn);
    }
}

namespace {

// The base cut, one character at a time from the end, each head measured whole. For a text
// longer than kScanFrom the scan starts there once that head is seen to be too wide already
// (a longer head is never narrower), so that 27 000-character rows stay quick.
QString CutCharacterByCharacter(const QFontMetrics& metrics, const QString& strText, int nColumn, int nMargin)
{
    constexpr qsizetype kScanFrom = 4200;
    const qsizetype n = strText.size();
    // Up to kScanFrom characters the text is measured whole and returned when it fits. A longer
    // one is not measured whole; the check of its first 4201 characters below stands in for that.
    if (n == 0 || (n <= kScanFrom && metrics.horizontalAdvance(strText) + nMargin <= nColumn))
        return strText;
    // The scan starts one below the length because a cut text loses at least one character. For a
    // text of one character this gives 0, the loop is skipped, and the qMax at the end brings the
    // head back to 1.
    qsizetype k = n - 1;
    if (n > kScanFrom) {
        if (metrics.horizontalAdvance(strText.left(kScanFrom + 1)) + nMargin <= nColumn)
            return {}; // the row is out of this reference's reach
        k = kScanFrom;
    }
    const int nDots = metrics.horizontalAdvance(u"..."_s);
    // The loop ends at a head of 1 without measuring it, which is the rule that the first
    // character stays however narrow the column is.
    for (; k > 1; --k) {
        if (metrics.horizontalAdvance(strText.left(k)) + nDots + nMargin <= nColumn)
            break;
    }
    return strText.left(qMax<qsizetype>(k, 1)) + u"..."_s;
}

QString Repeated(const QString& strPiece, qsizetype nLength)
{
    // The extra repetition covers the remainder of the division: a piece of 4 for a length of 4096
    // is repeated 1025 times to 4100 and then trimmed. The piece must not be empty, as its size is
    // the divisor.
    return strPiece.repeated(nLength / strPiece.size() + 1).left(nLength);
}

} // namespace

void TestRowPainter::longTextIsCutAsCharacterByCharacter_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("column");
    const QString strCzech = u"Výplň stálého zubu, ošetření kořene "_s;
    // The lengths lie on both sides of the reference's kScanFrom: the first three are scanned from
    // their end, 27000 from position 4200. Column 0 has no room even for the margin and must give
    // one character with dots.
    for (const qsizetype nLength : {qsizetype(255), qsizetype(1024), qsizetype(4096), qsizetype(27000)}) {
        for (const int nColumn : {0, 16, 180, 420, 1500}) {
            // The name is formatted in the manner of printf, so the length is cast to the type
            // that %lld expects.
            QTest::addRow("%lld Czech characters, column %d", qlonglong(nLength), nColumn)
                << Repeated(strCzech, nLength) << nColumn;
        }
    }
    // Narrower and wider than the font's average character: the head searched for is
    // longer, or shorter, than the first guess.
    QTest::newRow("4096 narrow characters") << Repeated(u"il.,"_s, 4096) << 700;
    QTest::newRow("4096 wide characters") << Repeated(u"WMŠŽ"_s, 4096) << 700;
    // The one long row that comes back uncut. With 4096 characters it is below kScanFrom, so the
    // reference can still measure it whole.
    QTest::newRow("4096 characters, no blanks, fits") << Repeated(u"ab"_s, 4096) << 100000;
    // The piece is three UTF-16 units, one for the letter and two for the pair. The reference
    // shortens by single units and so may stop between the halves of a pair; the painter's result
    // has to match it there too.
    QTest::newRow("surrogate pairs") << Repeated(u"a\U0001F9B7"_s, 3000) << 300;
}

void TestRowPainter::longTextIsCutAsCharacterByCharacter()
{
    QFETCH(QString, text);
    QFETCH(int, column);
    QFont font(u"DejaVu Sans"_s);
    font.setPixelSize(13);
    const QFontMetrics metrics(font);
    // Both margins are tried on the same text and column, since a few pixels can move the cut by a
    // character.
    for (const int nMargin : {CRowPainter::kFirstColumnMargin, CRowPainter::kColumnMargin}) {
        const QString strExpected = CutCharacterByCharacter(metrics, text, column, nMargin);
        // An empty reference means that a very long text might fit beyond the part it looks at.
        // The row's column is then too wide for this test, and it fails here instead of comparing
        // with a result that means nothing.
        QVERIFY(!strExpected.isEmpty());
        QCOMPARE(CRowPainter::ShortenText(metrics, text, column, nMargin), strExpected);
    }
}

void TestRowPainter::bandRunsFromLabelToLastColumn()
{
    // Empty texts leave the band free of ink, so the probed pixels can show nothing but the fill.
    CRowPainter::Row row = TestRow({u""_s, u""_s, u""_s});
    row.bSelected = true;
    const QImage image = Paint(row, TestSurface());
    // This pixel lies within the row's bounds but before its label, where an icon would stand, and
    // the band must leave it alone.
    QCOMPARE(image.pixelColor(39, 1), kOutside);
    QCOMPARE(image.pixelColor(40, 10), kHighlight);
    QCOMPARE(image.pixelColor(249, 10), kHighlight);
    QCOMPARE(image.pixelColor(250, 10), kOutside);
    QCOMPARE(image.pixelColor(299, 10), kOutside);
}

// A row is highlighted when it is selected and either the view has focus or the selection is
// always shown. The second row turns show-always off to prove that focus alone is enough, and the
// first sets both to prove that they do not replace the selection.
void TestRowPainter::highlight_data()
{
    QTest::addColumn<bool>("selected");
    QTest::addColumn<bool>("viewFocus");
    QTest::addColumn<bool>("showSelAlways");
    QTest::addColumn<bool>("highlighted");
    QTest::newRow("plain row") << false << true << true << false;
    QTest::newRow("selected, focused view") << true << true << false << true;
    QTest::newRow("selected, view without focus keeps it") << true << false << true << true;
    QTest::newRow("selected, no focus, no show-always") << true << false << false << false;
}

void TestRowPainter::highlight()
{
    QFETCH(bool, selected);
    QFETCH(bool, viewFocus);
    QFETCH(bool, showSelAlways);
    QFETCH(bool, highlighted);
    CRowPainter::Row row = TestRow({u"101"_s, u"3"_s, u"  376.50"_s});
    row.bSelected = selected;
    CRowPainter::Surface surface = TestSurface(viewFocus);
    surface.bShowSelAlways = showSelAlways;
    // Without antialiasing the text's colour shows in pixels of its own, however thin the
    // strokes of the font.
    QFont font = FixedFont();
    font.setStyleStrategy(QFont::NoAntialias);
    const QImage image = Paint(row, surface, font);

    const QColor background = highlighted ? kHighlight : kRowBack;
    // The probe sits near the top edge, above where the digits are expected, so that it reads the
    // fill and not a stroke.
    QCOMPARE(image.pixelColor(45, 1), background);
    // The text takes the highlight text colour on a highlighted row, else the pen's.
    const QColor textColour = highlighted ? kHighlightText : kText;
    bool bTextColourSeen = false;
    // The label column is enough, as its text "101" is present in all the rows.
    for (int x = 40; x < 100 && !bTextColourSeen; ++x) {
        for (int y = 0; y < 20; ++y)
            bTextColourSeen = bTextColourSeen || image.pixelColor(x, y) == textColour;
    }
    QVERIFY(bTextColourSeen);
}

// The row stays the same and the surface alone changes between two paints, so a colour remembered
// from the first paint would show in the second.
void TestRowPainter::highlightColoursAreTakenAtEveryPaint()
{
    CRowPainter::Row row = TestRow({u""_s, u""_s, u""_s});
    row.bSelected = true;
    CRowPainter::Surface surface = TestSurface();
    QCOMPARE(Paint(row, surface).pixelColor(100, 10), kHighlight);
    surface.clrHighlight = QColor(200, 30, 30);
    QCOMPARE(Paint(row, surface).pixelColor(100, 10), QColor(200, 30, 30));
}

void TestRowPainter::focusRectangleOnlyWithViewFocus()
{
    CRowPainter::Row row = TestRow({u""_s, u""_s, u""_s});
    row.bFocused = true;
    // Counts along the top pixel line of the band, 40 to 249, where a row without text shows its
    // background unless a frame is drawn.
    const auto framePixels = [](const QImage& image) {
        int nFrame = 0;
        for (int x = 40; x < 250; ++x)
            nFrame += image.pixelColor(x, 0) != kRowBack ? 1 : 0;
        return nFrame;
    };
    const QImage focused = Paint(row, TestSurface(true));
    // The limit is well below the 210 pixels of the line because the frame may be dotted: one that
    // colours every other pixel gives about 105.
    QVERIFY(framePixels(focused) > 20);
    // The frame stays inside the band.
    QCOMPARE(focused.pixelColor(39, 0), kOutside);
    QCOMPARE(focused.pixelColor(250, 0), kOutside);
    // Two neighbouring pixels of the right edge are tried, since a dotted line may leave either
    // one of them blank.
    QVERIFY(focused.pixelColor(249, 10) != kRowBack || focused.pixelColor(249, 11) != kRowBack);

    QCOMPARE(framePixels(Paint(row, TestSurface(false))), 0);
    row.bFocused = false;
    QCOMPARE(framePixels(Paint(row, TestSurface(true))), 0);
}

void TestRowPainter::alignment_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("side");
    QTest::newRow("left") << int(CRowPainter::LVCFMT_LEFT) << u"12"_s << u"left"_s;
    QTest::newRow("right") << int(CRowPainter::LVCFMT_RIGHT) << u"12"_s << u"right"_s;
    QTest::newRow("centre") << int(CRowPainter::LVCFMT_CENTER) << u"12"_s << u"centre"_s;
    // A text that had to be cut starts at the left whatever the format, so that its beginning
    // stays in place. Both rows need ten digits to be wider than the 68 pixels of the text area;
    // at an advance of 6 pixels they would take 60, fit, and follow the format.
    QTest::newRow("cut text in right column") << int(CRowPainter::LVCFMT_RIGHT) << u"1234567890"_s << u"left"_s;
    QTest::newRow("cut text in centre column") << int(CRowPainter::LVCFMT_CENTER) << u"1234567890"_s << u"left"_s;
}

void TestRowPainter::alignment()
{
    QFETCH(int, format);
    QFETCH(QString, text);
    QFETCH(QString, side);
    // Column 1 runs from 100 to 179; its text area is inset by 6 pixels: 106..173.
    const QImage image = Paint(TestRow({u""_s, text, u""_s}, {format, format, format}), TestSurface());
    const auto [nFirst, nLast] = InkSpan(image, 100, 180, kRowBack);
    QVERIFY(nFirst >= 0);
    // A gap of 0 means that ink touches the edge of the text area. Up to 2 pixels are allowed
    // because a glyph may leave some blank space at its own side: a last inked column of 172 gives
    // a right gap of 1.
    const int nLeftGap = nFirst - 106;
    const int nRightGap = 173 - nLast;
    if (side == u"left"_s) {
        QVERIFY2(nLeftGap >= 0 && nLeftGap <= 2, qPrintable(QString::number(nLeftGap)));
    } else if (side == u"right"_s) {
        QVERIFY2(nRightGap >= 0 && nRightGap <= 2, qPrintable(QString::number(nRightGap)));
    } else {
        // Centred text may be off by an odd pixel left over and by glyphs with unequal blank
        // sides, so the two gaps are compared with each other and not with a fixed value.
        QVERIFY2(qAbs(nLeftGap - nRightGap) <= 3, qPrintable(u"%1 %2"_s.arg(nLeftGap).arg(nRightGap)));
    }
    // The first column is left-aligned whatever its format.
    const QImage first = Paint(TestRow({u"7"_s, u""_s, u""_s}, {format, format, format}), TestSurface());
    const int nFirstInk = InkSpan(first, 40, 100, kRowBack).first;
    // The first column has a smaller inset than the others: its text may begin 2 to 4 pixels after
    // the label's edge at 40, where column 1 starts its text 6 pixels in.
    QVERIFY(nFirstInk >= 42 && nFirstInk <= 44);
}

void TestRowPainter::emptyCellDrawsNothingAndKeepsTheNextInPlace()
{
    const QImage image = Paint(TestRow({u"1"_s, u""_s, u"9"_s}), TestSurface());
    QCOMPARE(InkSpan(image, 100, 180, kRowBack).first, -1);
    // Column 2 starts at 180; its text at 180 + 6.
    const int nInk = InkSpan(image, 180, 250, kRowBack).first;
    QVERIFY2(nInk >= 186 && nInk <= 188, qPrintable(QString::number(nInk)));
}

void TestRowPainter::leavesThePenAsFound()
{
    // The image is not filled because no pixel of it is read; the state of the painter is what
    // counts.
    QImage image(300, 20, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setFont(FixedFont());
    painter.setPen(kText);
    CRowPainter::Row row = TestRow({u"1"_s, u"2"_s, u"3"_s});
    // Selected and focused together, the row goes through both the change of text colour and the
    // focus frame, the two steps that could leave another pen behind.
    row.bSelected = true;
    row.bFocused = true;
    CRowPainter::DrawItem(painter, row, TestSurface());
    QCOMPARE(painter.pen().color(), kText);
    QCOMPARE(painter.pen().style(), Qt::SolidLine);
}

// The macro supplies main() with the application object that fonts need. The moc file is included
// because a class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(TestRowPainter)
#include "tst_RowPainter.moc"
