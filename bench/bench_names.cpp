// Long names in the lists and the detailed statement, beside their floors:
//   RowsRepaint/B        49 rows of a category list painted by the row painter into an
//                        image of the list's size, names of B bytes (0: 1 to 255 bytes,
//                        a different length on every row) in a 420-pixel name column;
//   ElidedRowsFloor/B    the same rows, the same bands and texts, each cut by the
//                        toolkit's own elision (QFontMetrics::elidedText) and drawn.
// Each measured step is a function of its own, named apart from its benchmark, so that
// bench/callgrind_per_call.sh can count inside it alone.
#include "views/RowPainter.h"

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {

constexpr int kRows = 49;
constexpr int kRowHeight = 16;
constexpr int kNameColumn = 420;
const QList<int> kColumnWidths{kNameColumn, 70, 90, 90, 110};

QString NameOf(int nRow, qint64 nBytes)
{
    const QString strWord = u"Výplň stálého zubu, ošetření kořene "_s;
    const qsizetype nLength = nBytes > 0 ? qsizetype(nBytes) : 1 + (nRow * 37) % 255;
    return strWord.repeated(nLength / strWord.size() + 1).left(nLength);
}

QList<CRowPainter::Row> Rows(qint64 nBytes)
{
    QList<CRowPainter::Row> rows;
    for (int i = 0; i < kRows; ++i) {
        CRowPainter::Row row;
        row.rcBounds = QRect(0, i * kRowHeight, 780, kRowHeight);
        row.rcLabel = QRect(0, i * kRowHeight, kNameColumn, kRowHeight);
        row.texts = {NameOf(i, nBytes), QString::number(900 + i), u"12"_s, u"  376,50"_s, u"    4 518,00"_s};
        row.columnWidths = kColumnWidths;
        row.columnFormats = {0, 0, 1, 1, 1};
        row.bSelected = i == 3;
        row.bFocused = i == 3;
        rows.append(row);
    }
    return rows;
}

CRowPainter::Surface TheSurface()
{
    CRowPainter::Surface surface;
    surface.bViewHasFocus = true;
    surface.clrRowBack = Qt::white;
    surface.clrHighlight = QColor(10, 60, 160);
    surface.clrHighlightText = Qt::white;
    return surface;
}

QFont ListFont()
{
    QFont font(u"DejaVu Sans"_s);
    font.setPixelSize(12);
    return font;
}

[[gnu::noinline]] void PaintNamedRows(QImage& image, const QList<CRowPainter::Row>& rows)
{
    QPainter painter(&image);
    painter.setFont(ListFont());
    const CRowPainter::Surface surface = TheSurface();
    for (const CRowPainter::Row& row : rows)
        CRowPainter::DrawItem(painter, row, surface);
}

// The same bands and cells, each text cut by the toolkit's elision where too wide.
[[gnu::noinline]] void PaintElidedRowsFloor(QImage& image, const QList<CRowPainter::Row>& rows)
{
    QPainter painter(&image);
    painter.setFont(ListFont());
    const QFontMetrics metrics = painter.fontMetrics();
    const CRowPainter::Surface surface = TheSurface();
    for (const CRowPainter::Row& row : rows) {
        painter.fillRect(row.rcBounds, row.bSelected ? surface.clrHighlight : surface.clrRowBack);
        painter.setPen(row.bSelected ? surface.clrHighlightText : Qt::black);
        int x = row.rcBounds.left();
        for (qsizetype n = 0; n < row.texts.size(); ++n) {
            const int nWidth = row.columnWidths[n];
            const QRect rcText(x + 6, row.rcBounds.top(), nWidth - 12, kRowHeight);
            painter.drawText(rcText, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip,
                             metrics.elidedText(row.texts[n], Qt::ElideRight, rcText.width()));
            x += nWidth;
        }
    }
}

template <void (*TPaint)(QImage&, const QList<CRowPainter::Row>&)>
void RunRows(benchmark::State& state)
{
    const QList<CRowPainter::Row> rows = Rows(state.range(0));
    QImage image(800, kRows * kRowHeight, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        TPaint(image, rows);
        benchmark::DoNotOptimize(image.constBits());
    }
}

void BM_RowsRepaint(benchmark::State& state) { RunRows<PaintNamedRows>(state); }
void BM_ElidedRowsFloor(benchmark::State& state) { RunRows<PaintElidedRowsFloor>(state); }

} // namespace

BENCHMARK(BM_RowsRepaint)->Arg(1)->Arg(0)->Arg(255)->Arg(1024)->Arg(4096)->Arg(27000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ElidedRowsFloor)->Arg(1)->Arg(0)->Arg(255)->Arg(1024)->Arg(4096)->Arg(27000)->Unit(benchmark::kMillisecond);

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
