// Loading a new statement from the code list and saving and opening a statement, each
// beside its floor:
//   NewStatement/<titles lines>   vs  ExpatFloor/<titles lines>: Expat over the same
//                                     definitions with empty handlers, plus one read of
//                                     the titles file; and LockedExpatFloor: the same
//                                     inside a lock file created exclusively and removed,
//                                     as the statement's load holds the code list's lock;
//   SaveStatement                 vs  RawWrite: the same bytes written through QSaveFile;
//   OpenStatement                 vs  RawRead: the same bytes read back with QFile, and
//                                     FlatDecodeFloor: read back and decoded into one flat
//                                     array of records with one string per name;
//   OpenLocked                    vs  LockedDecodeFloor: opening as the window does (the
//                                     statement's lock taken, then the file read into a
//                                     document, the lock let go as the document closes)
//                                     against a lock file created exclusively, the file
//                                     decoded as by FlatDecodeFloor, the lock file removed.
#include "doc/Mekaro1Doc.h"
#include "doc/StatementSum.h"
#include "framework/text/Crc16.h"
#include "doc/CodeListLoader.h"
#include "framework/storage/LockFile.h"
#include "framework/document/MessageSink.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <benchmark/benchmark.h>
#include <expat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <sys/stat.h>
#include <memory>
#include <vector>

namespace {

constexpr int kItemsPerTable = 100;
constexpr int kItems = 3 * kItemsPerTable;

// Counts messages instead of showing them; a benchmark that sees one has failed.
class SilentMessageSink : public CMessageSink
{
public:
    int ShowMessage(const QString&, MessageIcon, MessageButtons) override
    {
        ++m_nShown;
        return IDOK;
    }
    int m_nShown = 0;
};

void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
}

// A name of 1 to 255 bytes in code page 1250 (Czech letters included).
QByteArray NameOf(int nLine)
{
    const QByteArray word = "V\xfdpl\xf2 st\xe1l\xe9ho zubu \x9a\xe8\xf8\x9e ";
    QByteArray name;
    const int nLength = 1 + (nLine * 37) % 255;
    while (name.size() < nLength)
        name += word;
    name.truncate(nLength);
    return name;
}

// A full code list (3 x 100 items) whose title numbers spread over a titles file of
// nTitleLines lines, so that the whole file is needed.
struct CodeListFixture
{
    explicit CodeListFixture(int nTitleLines)
    {
        QByteArray xml = "<?xml version=\"1.0\"?>\r\n<!-- SOUBOR definic pro program mekaro -->\r\n"
                         "<Mekaro names=\"titles.def\">\r\n";
        const char* categories[] = {"STANDARD", "PROTETIK", "OTHERS"};
        for (int c = 0; c < 3; ++c) {
            xml += QByteArray("<") + categories[c] + ">\r\n";
            for (int i = 0; i < kItemsPerTable; ++i) {
                const int nItem = c * kItemsPerTable + i;
                const int nTitle = nItem * (nTitleLines / kItems);
                xml += "<item title=\"" + QByteArray::number(nTitle) + "\">\r\n  <code>" +
                       QByteArray::number(90000 - nItem * 7) + "</code>\r\n  <charge>" +
                       QByteArray::number(100 + nItem) + ".50</charge>\r\n </item>\r\n";
            }
            xml += QByteArray("</") + categories[c] + ">\r\n\r\n";
        }
        xml += "</Mekaro>\r\n";
        QByteArray titles;
        for (int n = 0; n < nTitleLines; ++n)
            titles += NameOf(n) + "\r\n";
        WriteBytes(dir.filePath(QStringLiteral("definice.xml")), xml);
        WriteBytes(dir.filePath(QStringLiteral("titles.def")), titles);
    }

    QTemporaryDir dir;
};

CodeListFixture& FixtureFor(int nTitleLines)
{
    static std::map<int, std::unique_ptr<CodeListFixture>> fixtures;
    auto& fixture = fixtures[nTitleLines];
    if (!fixture)
        fixture = std::make_unique<CodeListFixture>(nTitleLines);
    return *fixture;
}

// A new statement from the code list, the code list's lock held while it is read.
[[gnu::noinline]] bool NewStatementOnce(CMessageSink& messages, const QDir& codeListDir)
{
    CMekaro1Doc doc(messages, codeListDir);
    const bool bLoaded = doc.OnNewDocument() && doc.Count(ItemCategory::Others) == kItemsPerTable;
    benchmark::DoNotOptimize(&doc.Items(ItemCategory::Others)[0]);
    return bLoaded;
}

void BM_NewStatement(benchmark::State& state)
{
    const CodeListFixture& fixture = FixtureFor(static_cast<int>(state.range(0)));
    SilentMessageSink messages;
    const QDir codeListDir(fixture.dir.path());
    for (auto _ : state) {
        if (!NewStatementOnce(messages, codeListDir))
            state.SkipWithError("loading failed");
    }
    if (messages.m_nShown != 0)
        state.SkipWithError("loading showed a message");
}

void XMLCALL EmptyStart(void*, const XML_Char*, const XML_Char**) {}
void XMLCALL EmptyEnd(void*, const XML_Char*) {}
void XMLCALL EmptyText(void*, const XML_Char*, int) {}

// Expat over the whole file read in one go, with empty handlers.
bool ParseWithEmptyHandlers(const QString& xmlPath)
{
    QFile xml(xmlPath);
    if (!xml.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = xml.readAll();
    XML_Parser parser = XML_ParserCreate(nullptr);
    XML_SetStartElementHandler(parser, EmptyStart);
    XML_SetEndElementHandler(parser, EmptyEnd);
    XML_SetCharacterDataHandler(parser, EmptyText);
    const bool bParsed = XML_Parse(parser, bytes.constData(), static_cast<int>(bytes.size()), XML_TRUE) != XML_STATUS_ERROR;
    XML_ParserFree(parser);
    return bParsed;
}

void BM_ExpatFloor(benchmark::State& state)
{
    const CodeListFixture& fixture = FixtureFor(static_cast<int>(state.range(0)));
    const QString xmlPath = fixture.dir.filePath(QStringLiteral("definice.xml"));
    const QString titlesPath = fixture.dir.filePath(QStringLiteral("titles.def"));
    for (auto _ : state) {
        if (!ParseWithEmptyHandlers(xmlPath))
            state.SkipWithError("parse error");
        QFile titles(titlesPath);
        if (!titles.open(QIODevice::ReadOnly))
            state.SkipWithError("cannot open titles");
        benchmark::DoNotOptimize(titles.readAll());
    }
}

// What a minimal program does to hold a lock while it works: a lock file created
// exclusively with the holder's process number in it, removed afterwards.
[[gnu::noinline]] bool CreateLockFile(const QString& strPath)
{
    QFile lock(strPath);
    return lock.open(QIODevice::WriteOnly | QIODevice::NewOnly)
        && lock.write(QByteArray::number(QCoreApplication::applicationPid()) + '\n') > 0;
}

[[gnu::noinline]] bool LockedExpatFloorOnce(const QString& strFolder, const QString& xmlPath, const QString& titlesPath)
{
    const QString strLock = strFolder + QStringLiteral("/floor.lock");
    if (!CreateLockFile(strLock))
        return false;
    const bool bParsed = ParseWithEmptyHandlers(xmlPath);
    QFile titles(titlesPath);
    const bool bRead = titles.open(QIODevice::ReadOnly) && !titles.readAll().isEmpty();
    return QFile::remove(strLock) && bParsed && bRead;
}

void BM_LockedExpatFloor(benchmark::State& state)
{
    const CodeListFixture& fixture = FixtureFor(static_cast<int>(state.range(0)));
    const QString xmlPath = fixture.dir.filePath(QStringLiteral("definice.xml"));
    const QString titlesPath = fixture.dir.filePath(QStringLiteral("titles.def"));
    for (auto _ : state) {
        if (!LockedExpatFloorOnce(fixture.dir.path(), xmlPath, titlesPath))
            state.SkipWithError("the floor failed");
    }
}

// A statement of 300 items with figures, as a file on disk; with nPrices, every item's
// work was performed at that many earlier prices (its price segments).
struct StatementFixture
{
    explicit StatementFixture(int nPrices = 0)
        : doc(messages, QDir(dir.path()))
    {
        CCodeTables tables;
        for (ItemCategory category : kAllCategories) {
            for (int i = 0; i < kItemsPerTable; ++i) {
                CCodeItem item;
                item.SetCode(1000 * static_cast<int>(category) + i);
                item.m_strName = NameOf(i * 3 + static_cast<int>(category));
                item.m_fPrice = 100.5f + static_cast<float>(i);
                item.m_nCount = static_cast<quint32>(i);
                item.m_fQuantity = 0.25f * static_cast<float>(i);
                const bool bCounts = category != ItemCategory::Others;
                for (int k = 0; k < nPrices; ++k) {
                    item.m_segments.push_back(CPriceSegment{80.0f + float(k), bCounts ? 1u : 0u, bCounts ? 0.0 : 0.25});
                    item.m_nCount += bCounts ? 1 : 0;
                    item.m_fQuantity += bCounts ? 0.0f : 0.25f;
                }
                tables.Append(category, item);
            }
        }
        doc.ResetTables(tables, false);
        path = dir.filePath(QStringLiteral("statement.mkr"));
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QString error;
        doc.WriteTo(buffer, &error);
        WriteBytes(path, bytes);
    }

    QTemporaryDir dir;
    SilentMessageSink messages;
    CMekaro1Doc doc;
    QString path;
    QByteArray bytes;
};

StatementFixture& Statement()
{
    static StatementFixture fixture;
    return fixture;
}

// The same statement with four earlier prices for every item.
StatementFixture& SegmentedStatement()
{
    static StatementFixture fixture(4);
    return fixture;
}

void BM_SaveStatement(benchmark::State& state)
{
    StatementFixture& fixture = Statement();
    for (auto _ : state) {
        if (!fixture.doc.OnSaveDocument(fixture.path))
            state.SkipWithError("saving failed");
    }
    state.SetBytesProcessed(state.iterations() * fixture.bytes.size());
    state.counters["file_bytes"] = double(fixture.bytes.size());
}

[[gnu::noinline]] bool RawWriteOnce(const StatementFixture& fixture)
{
    QSaveFile file(fixture.path);
    return file.open(QIODevice::WriteOnly) && file.write(fixture.bytes) == fixture.bytes.size() && file.commit();
}

void BM_RawWrite(benchmark::State& state)
{
    StatementFixture& fixture = Statement();
    for (auto _ : state) {
        if (!RawWriteOnce(fixture))
            state.SkipWithError("writing failed");
    }
    state.SetBytesProcessed(state.iterations() * fixture.bytes.size());
}

void BM_OpenStatement(benchmark::State& state)
{
    StatementFixture& fixture = Statement();
    for (auto _ : state) {
        CMekaro1Doc doc(fixture.messages, QDir(fixture.dir.path()));
        if (!doc.OnOpenDocument(fixture.path) || doc.Count(ItemCategory::Others) != kItemsPerTable)
            state.SkipWithError("opening failed");
    }
    state.SetBytesProcessed(state.iterations() * fixture.bytes.size());
}

// Opening as the window does: the statement's lock (with the guard on the file itself),
// then the file read into a new document; both go when the document closes.
[[gnu::noinline]] bool OpenAsTheWindowDoes(StatementFixture& fixture)
{
    CLockFile lock(CLockFile::LockPathForFile(fixture.path));
    lock.GuardFile(fixture.path);
    if (lock.TryLock() != CLockFile::Result::Locked)
        return false;
    CMekaro1Doc doc(fixture.messages, QDir(fixture.dir.path()));
    return doc.OnOpenDocument(fixture.path) && doc.Count(ItemCategory::Others) == kItemsPerTable;
}

void BM_OpenLocked(benchmark::State& state)
{
    StatementFixture& fixture = Statement();
    for (auto _ : state) {
        if (!OpenAsTheWindowDoes(fixture))
            state.SkipWithError("opening failed");
    }
    state.SetBytesProcessed(state.iterations() * fixture.bytes.size());
}

void BM_RawRead(benchmark::State& state)
{
    StatementFixture& fixture = Statement();
    for (auto _ : state) {
        QFile file(fixture.path);
        if (!file.open(QIODevice::ReadOnly))
            state.SkipWithError("reading failed");
        benchmark::DoNotOptimize(file.readAll());
    }
    state.SetBytesProcessed(state.iterations() * fixture.bytes.size());
}

// The least that opening can cost: the same file read in one go and its records decoded
// into one array (allocated once) with one string per name, no checks beyond the bounds.
struct FlatItem
{
    double dPrice = 0;
    qint32 nCode = 0;
    QByteArray strName;
    quint32 nCount = 0;
    double dQuantity = 0;
};

template <typename T>
bool TakeField(const char*& p, const char* pEnd, T& value)
{
    if (pEnd - p < qsizetype(sizeof(T)))
        return false;
    value = qFromLittleEndian<T>(p);
    p += sizeof(T);
    return true;
}

bool DecodeFlat(const QByteArray& bytes, std::vector<FlatItem>& items, qsizetype* pnRecords = nullptr)
{
    const char* p = bytes.constData();
    const char* const pEnd = p + bytes.size();
    qint32 anCounts[3] = {};
    for (qint32& nCount : anCounts) {
        if (!TakeField(p, pEnd, nCount))
            return false;
    }
    items.resize(size_t(anCounts[0] + anCounts[1] + anCounts[2]));
    for (FlatItem& item : items) {
        quint64 nPrice = 0, nQuantity = 0;
        quint8 nLength8 = 0;
        if (!TakeField(p, pEnd, nPrice) || !TakeField(p, pEnd, item.nCode) || !TakeField(p, pEnd, nLength8))
            return false;
        qsizetype nLength = nLength8;
        if (nLength8 == 0xFF) {
            quint16 nLength16 = 0;
            if (!TakeField(p, pEnd, nLength16))
                return false;
            nLength = nLength16;
        }
        if (pEnd - p < nLength)
            return false;
        item.strName = QByteArray(p, nLength);
        p += nLength;
        if (!TakeField(p, pEnd, item.nCount) || !TakeField(p, pEnd, nQuantity))
            return false;
        std::memcpy(&item.dPrice, &nPrice, sizeof nPrice);
        std::memcpy(&item.dQuantity, &nQuantity, sizeof nQuantity);
    }
    if (pnRecords != nullptr)
        *pnRecords = p - bytes.constData();
    return true;
}

// One whole floor run, a function of its own so that instruction counts can single it out
// (valgrind --tool=callgrind --toggle-collect='*FlatDecodeFile*').
[[gnu::noinline]] bool FlatDecodeFile(const QString& path, std::vector<FlatItem>& items)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && DecodeFlat(file.readAll(), items);
}

void BM_FlatDecodeFloor(benchmark::State& state)
{
    StatementFixture& fixture = Statement();
    for (auto _ : state) {
        std::vector<FlatItem> items;
        if (!FlatDecodeFile(fixture.path, items) || items.size() != size_t(kItems))
            state.SkipWithError("decoding failed");
        benchmark::DoNotOptimize(items.data());
    }
    state.SetBytesProcessed(state.iterations() * fixture.bytes.size());
}

[[gnu::noinline]] bool LockedDecodeFloorOnce(const StatementFixture& fixture)
{
    const QString strLock = fixture.path + QStringLiteral(".lock");
    if (!CreateLockFile(strLock))
        return false;
    std::vector<FlatItem> items;
    const bool bDecoded = FlatDecodeFile(fixture.path, items) && items.size() == size_t(kItems);
    return QFile::remove(strLock) && bDecoded;
}

void BM_LockedDecodeFloor(benchmark::State& state)
{
    StatementFixture& fixture = Statement();
    for (auto _ : state) {
        if (!LockedDecodeFloorOnce(fixture))
            state.SkipWithError("the floor failed");
    }
    state.SetBytesProcessed(state.iterations() * fixture.bytes.size());
}

// With four earlier prices for every item: saving and opening beside floors on the same
// bytes (the floor's decoding reads the records and the block behind them).
[[gnu::noinline]] bool SaveSegmentedOnce(StatementFixture& fixture)
{
    return fixture.doc.OnSaveDocument(fixture.path);
}

void BM_SaveSegments(benchmark::State& state)
{
    StatementFixture& fixture = SegmentedStatement();
    for (auto _ : state) {
        if (!SaveSegmentedOnce(fixture))
            state.SkipWithError("saving failed");
    }
    state.counters["file_bytes"] = double(fixture.bytes.size());
}

[[gnu::noinline]] bool RawWriteSegmentedOnce(const StatementFixture& fixture)
{
    return RawWriteOnce(fixture);
}

void BM_RawWriteSegments(benchmark::State& state)
{
    StatementFixture& fixture = SegmentedStatement();
    for (auto _ : state) {
        if (!RawWriteSegmentedOnce(fixture))
            state.SkipWithError("writing failed");
    }
}

[[gnu::noinline]] bool OpenSegmentedOnce(StatementFixture& fixture)
{
    CMekaro1Doc doc(fixture.messages, QDir(fixture.dir.path()));
    return doc.OnOpenDocument(fixture.path) && !doc.Tables().Item(ItemCategory::Others, 1).m_segments.empty();
}

void BM_OpenSegments(benchmark::State& state)
{
    StatementFixture& fixture = SegmentedStatement();
    for (auto _ : state) {
        if (!OpenSegmentedOnce(fixture))
            state.SkipWithError("opening failed");
    }
}

// The records decoded flat, then the block behind them: its checksum taken once and its
// segments decoded into one flat array (category, slot, price, count, quantity).
struct FlatSegment
{
    quint8 nCategory = 0;
    quint8 nSlot = 0;
    double dPrice = 0;
    quint32 nCount = 0;
    double dQuantity = 0;
};

bool DecodeFlatBlock(const char* p, const char* pEnd, std::vector<FlatSegment>& segments)
{
    // "MKRV", version, payload length; the payload of tagged sections (identifier, length,
    // section payload, CRC-16 of the three); the CRC-16 of the payload. Both checksums are
    // taken, as the format asks; only the price segments' section is decoded.
    quint16 nVersion = 0;
    quint32 nPayload = 0;
    if (pEnd - p < 10 || std::memcmp(p, "MKRV", 4) != 0)
        return false;
    p += 4;
    if (!TakeField(p, pEnd, nVersion) || !TakeField(p, pEnd, nPayload) || pEnd - p != qsizetype(nPayload) + 2)
        return false;
    if (qFromLittleEndian<quint16>(p + nPayload) != CCrc16::Iso3309(QByteArrayView(p, nPayload)))
        return false;
    const char* const pPayloadEnd = p + nPayload;
    while (p < pPayloadEnd) {
        const char* const pSection = p;
        if (pPayloadEnd - p < 8)
            return false;
        const bool bSegments = std::memcmp(p, "SEGS", 4) == 0;
        p += 4;
        quint32 nLength = 0;
        if (!TakeField(p, pPayloadEnd, nLength) || pPayloadEnd - p < qsizetype(nLength) + 2)
            return false;
        const char* const pSectionEnd = p + nLength;
        if (qFromLittleEndian<quint16>(pSectionEnd) != CCrc16::Iso3309(QByteArrayView(pSection, pSectionEnd - pSection)))
            return false;
        if (bSegments) {
            quint16 nItems = 0;
            if (!TakeField(p, pSectionEnd, nItems))
                return false;
            for (int i = 0; i < nItems; ++i) {
                quint8 nCategory = 0, nSlot = 0;
                quint16 nSegments = 0;
                if (!TakeField(p, pSectionEnd, nCategory) || !TakeField(p, pSectionEnd, nSlot)
                    || !TakeField(p, pSectionEnd, nSegments))
                    return false;
                for (int k = 0; k < nSegments; ++k) {
                    FlatSegment segment{nCategory, nSlot};
                    quint64 nPrice = 0, nQuantity = 0;
                    if (!TakeField(p, pSectionEnd, nPrice) || !TakeField(p, pSectionEnd, segment.nCount)
                        || !TakeField(p, pSectionEnd, nQuantity))
                        return false;
                    std::memcpy(&segment.dPrice, &nPrice, sizeof nPrice);
                    std::memcpy(&segment.dQuantity, &nQuantity, sizeof nQuantity);
                    segments.push_back(segment);
                }
            }
        }
        p = pSectionEnd + 2;
    }
    return !segments.empty();
}

[[gnu::noinline]] bool FlatDecodeSegmentedFile(const QString& path, std::vector<FlatItem>& items)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    qsizetype nRecords = 0;
    if (!DecodeFlat(bytes, items, &nRecords))
        return false;
    std::vector<FlatSegment> segments;
    segments.reserve(size_t(items.size()) * 4);
    return DecodeFlatBlock(bytes.constData() + nRecords, bytes.constData() + bytes.size(), segments);
}

void BM_FlatDecodeSegments(benchmark::State& state)
{
    StatementFixture& fixture = SegmentedStatement();
    for (auto _ : state) {
        std::vector<FlatItem> items;
        if (!FlatDecodeSegmentedFile(fixture.path, items) || items.size() != size_t(kItems))
            state.SkipWithError("decoding failed");
        benchmark::DoNotOptimize(items.data());
    }
}

// --sum of N statements of 3 × 100 items (names of 1 to 60 bytes; every fifth input
// reprices some codes and every seventh renames some, so the sum has differences and
// price segments), beside the least the same work can cost. The sum must not be refused:
// a refused sum stops before its statement is made, and would be measured as cheaper.
struct SumFixture
{
    explicit SumFixture(int nInputs)
    {
        SilentMessageSink messages;
        for (int n = 0; n < nInputs; ++n) {
            CMekaro1Doc doc(messages, QDir(dir.path()));
            CCodeTables tables;
            for (ItemCategory category : kAllCategories) {
                for (int i = 0; i < kItemsPerTable; ++i) {
                    CCodeItem item;
                    item.SetCode(1000 * static_cast<int>(category) + i);
                    item.m_strName = NameOf(i * 3 + static_cast<int>(category) + ((n % 7 == 3 && i % 10 == 0) ? 1 : 0));
                    item.m_fPrice = 100.5f + static_cast<float>(i) + ((n % 5 == 4 && i % 4 == 0) ? 10.0f : 0.0f);
                    item.m_nCount = static_cast<quint32>((i + n) % 3);
                    // Every tenth input's quantities are in quarters, whose products at these
                    // prices round up: that work stays on lines of its own (a few per code, so
                    // that a sum of 300 inputs keeps within the prices a code holds apart).
                    item.m_fQuantity = (n % 10 == 9 ? 0.25f : 0.5f) * static_cast<float>((i + n) % 4);
                    tables.Append(category, item);
                }
            }
            doc.ResetTables(tables, false);
            QByteArray bytes;
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            QString error;
            doc.WriteTo(buffer, &error);
            paths.append(dir.filePath(QStringLiteral("mesic%1.mkr").arg(n)));
            WriteBytes(paths.back(), bytes);
        }
    }

    QTemporaryDir dir;
    QStringList paths;
};

SumFixture& SumFor(int nInputs)
{
    static std::map<int, std::unique_ptr<SumFixture>> fixtures;
    auto& pFixture = fixtures[nInputs];
    if (pFixture == nullptr)
        pFixture = std::make_unique<SumFixture>(nInputs);
    return *pFixture;
}

// The sum as --sum makes it, and its statement's bytes as saving writes them.
[[gnu::noinline]] qsizetype SumFilesOnce(const QStringList& paths)
{
    const CStatementSum sum = CStatementSum::OfFiles(paths);
    if (sum.IsRefused())
        return -1;
    SilentMessageSink messages;
    CMekaro1Doc doc(messages, QDir::current());
    doc.ResetStatement(sum.Tables(), sum.Properties());
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QString error;
    doc.WriteTo(buffer, &error);
    return bytes.size() + sum.DifferencesText().size();
}

void BM_Sum(benchmark::State& state)
{
    const SumFixture& fixture = SumFor(int(state.range(0)));
    for (auto _ : state) {
        if (SumFilesOnce(fixture.paths) <= 0)
            state.SkipWithError("the sum was refused");
    }
}

// The floor of a sum: each input's identity (device and inode) into a hash set, the input
// read once and decoded flat, its counts and quantities added per table, code and price
// in a hash, each input let go once added; the sum's records written into one buffer.
[[gnu::noinline]] qsizetype SumFloorOnce(const QStringList& paths)
{
    QSet<QPair<quint64, quint64>> identities;
    struct Added
    {
        QByteArray strName;
        quint64 nCount = 0;
        double dQuantity = 0;
    };
    QHash<QPair<qint32, double>, Added> sums;
    for (const QString& strPath : paths) {
        struct stat info{};
        if (::stat(QFile::encodeName(strPath).constData(), &info) != 0)
            return -1;
        identities.insert({quint64(info.st_dev), quint64(info.st_ino)});
        QFile file(strPath);
        std::vector<FlatItem> items;
        if (!file.open(QIODevice::ReadOnly) || !DecodeFlat(file.readAll(), items))
            return -1;
        for (FlatItem& item : items) {
            Added& added = sums[{item.nCode, item.dPrice}];
            added.strName = std::move(item.strName);
            added.nCount += item.nCount;
            added.dQuantity += item.dQuantity;
        }
    }
    QByteArray bytes;
    for (auto it = sums.cbegin(); it != sums.cend(); ++it) {
        const qint32 nCode = it.key().first;
        bytes.append(reinterpret_cast<const char*>(&nCode), sizeof nCode);
        bytes.append(char(it->strName.size())).append(it->strName);
        bytes.append(reinterpret_cast<const char*>(&it->nCount), sizeof it->nCount);
    }
    return bytes.size() + identities.size();
}

void BM_SumFloor(benchmark::State& state)
{
    const SumFixture& fixture = SumFor(int(state.range(0)));
    for (auto _ : state) {
        if (SumFloorOnce(fixture.paths) <= 0)
            state.SkipWithError("the floor failed");
    }
}

} // namespace

BENCHMARK(BM_SaveSegments)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawWriteSegments)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OpenSegments)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FlatDecodeSegments)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Sum)->Arg(2)->Arg(12)->Arg(100)->Arg(300)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SumFloor)->Arg(2)->Arg(12)->Arg(100)->Arg(300)->Unit(benchmark::kMillisecond);

BENCHMARK(BM_NewStatement)->Arg(300)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ExpatFloor)->Arg(300)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LockedExpatFloor)->Arg(300)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveStatement)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawWrite)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OpenStatement)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawRead)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FlatDecodeFloor)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OpenLocked)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LockedDecodeFloor)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
