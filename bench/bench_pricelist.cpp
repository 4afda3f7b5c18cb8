// A price list of many rows, each step beside its floor:
//   PriceListRead/<rows>     vs  PriceListFloor/<rows>: the same file read with QFile and
//                                split into its fields (views on the bytes, no copies);
//   PriceListPreview/<rows>  the file read, planned against a full statement (3 x 100
//                                codes) and its report made: what the preview and the
//                                command line show before the list is refused or applied.
// The generated list has distinct codes in all three tables, names with Czech letters and
// prices with a decimal comma; 300,000 rows are about 8.8 MiB, 500,000 about 14.6 MiB, under
// the 16 MiB bound.
#include "doc/CodeTables.h"
#include "doc/InputLimits.h"
#include "doc/PriceListCsv.h"
#include "doc/PriceListImport.h"
#include "doc/PriceListPreview.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>

namespace {

struct PriceListFixture
{
    explicit PriceListFixture(int nRows)
    {
        const char* const tables[] = {"S", "PR", "OST"};
        bytes = "K\xC3\xB3" "d;N\xC3\xA1zev;Cena;Kategorie\r\n";
        bytes.reserve(nRows * 24);
        for (int i = 0; i < nRows; ++i) {
            bytes += QByteArray::number(100000 + i) + ";V\xC3\xBDpl\xC5\x88 " + QByteArray::number(i % 977) + ';'
                     + QByteArray::number(i % 5000) + ',' + QByteArray::number(10 + i % 90) + ';' + tables[i % 3]
                     + "\r\n";
        }
        if (bytes.size() > InputLimits::kPriceListBytes) {
            std::fprintf(stderr, "the generated price list is over the bound\n");
            std::exit(1);
        }
        path = dir.filePath(QStringLiteral("cenik.csv"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            std::exit(1);
        }
        for (ItemCategory category : kAllCategories) {
            for (int i = 0; i < CCodeTables::kTableSize; ++i) {
                CCodeItem item;
                item.m_nCode = 1000 * (int(category) + 1) + i;
                item.m_strName = "Vykon";
                item.m_fPrice = 100.0f;
                statement.Append(category, item);
            }
        }
    }

    QTemporaryDir dir;
    QString path;
    QByteArray bytes;
    CCodeTables statement;
};

PriceListFixture& FixtureFor(int nRows)
{
    static std::map<int, std::unique_ptr<PriceListFixture>> fixtures;
    auto& fixture = fixtures[nRows];
    if (!fixture)
        fixture = std::make_unique<PriceListFixture>(nRows);
    return *fixture;
}

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The floor: the file's bytes and every field of every line, as views on them.
[[gnu::noinline]] qsizetype SplitIntoFields(const QString& path)
{
    const QByteArray bytes = ReadAll(path);
    const QByteArrayView all(bytes);
    qsizetype nFields = 0;
    qsizetype nStart = 0;
    while (nStart < all.size()) {
        qsizetype nEnd = all.indexOf('\n', nStart);
        if (nEnd < 0)
            nEnd = all.size();
        QByteArrayView line = all.sliced(nStart, nEnd - nStart);
        if (line.endsWith('\r'))
            line.chop(1);
        for (qsizetype nField = 0;;) {
            const qsizetype nSeparator = line.indexOf(';', nField);
            const QByteArrayView field = line.sliced(nField, (nSeparator < 0 ? line.size() : nSeparator) - nField);
            benchmark::DoNotOptimize(field.data());
            ++nFields;
            if (nSeparator < 0)
                break;
            nField = nSeparator + 1;
        }
        nStart = nEnd + 1;
    }
    return nFields;
}

[[gnu::noinline]] qsizetype ReadPriceList(const QString& path)
{
    QString strError;
    const std::optional<CPriceListCsv> csv = CPriceListCsv::Read(ReadAll(path), nullptr, &strError);
    return csv ? csv->RowCount() : -1;
}

[[gnu::noinline]] qsizetype PreviewPriceList(const QString& path, const CCodeTables& statement)
{
    QString strError;
    const std::optional<CPriceListPreview> preview = CPriceListPreview::Start(ReadAll(path), statement, &strError);
    if (!preview || !preview->Plan() || preview->CanApply())
        return -1;
    return preview->Plan()->ReportLines().size() + preview->Plan()->ProblemCount();
}

void BM_PriceListFloor(benchmark::State& state)
{
    const PriceListFixture& fixture = FixtureFor(int(state.range(0)));
    for (auto _ : state) {
        if (SplitIntoFields(fixture.path) != 4 * (state.range(0) + 1))
            state.SkipWithError("splitting failed");
    }
    state.SetBytesProcessed(state.iterations() * fixture.bytes.size());
}

void BM_PriceListRead(benchmark::State& state)
{
    const PriceListFixture& fixture = FixtureFor(int(state.range(0)));
    for (auto _ : state) {
        if (ReadPriceList(fixture.path) != state.range(0))
            state.SkipWithError("reading failed");
    }
    state.SetBytesProcessed(state.iterations() * fixture.bytes.size());
}

void BM_PriceListPreview(benchmark::State& state)
{
    const PriceListFixture& fixture = FixtureFor(int(state.range(0)));
    for (auto _ : state) {
        if (PreviewPriceList(fixture.path, fixture.statement) < state.range(0))
            state.SkipWithError("the preview failed");
    }
    state.SetBytesProcessed(state.iterations() * fixture.bytes.size());
}

} // namespace

BENCHMARK(BM_PriceListFloor)->Arg(20000)->Arg(300000)->Arg(500000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PriceListRead)->Arg(20000)->Arg(300000)->Arg(500000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PriceListPreview)->Arg(20000)->Arg(300000)->Arg(500000)->Unit(benchmark::kMillisecond);
