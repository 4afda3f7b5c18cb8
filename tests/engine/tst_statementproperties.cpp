// A statement's period and note: their text, their block behind the tables of the statement
// file, what a reader that knows only the tables makes of such a file, damaged and unknown
// blocks, and the change as an undo step.

#include "doc/ItemAmount.h"
#include "doc/Mekaro1Doc.h"
#include "doc/StatementPropertiesBlock.h"
#include "support/BlockBytes.h"
#include "support/PipeDevice.h"
#include "support/RecordingMessageSink.h"
#include "support/StatementFixture.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QSignalSpy>
#include <QTest>
#include <QtEndian>

#include <cstring>

Q_DECLARE_METATYPE(std::vector<CPriceSegment>)

using namespace Qt::StringLiterals;

// Registered as a metatype so that QTest::addColumn and QFETCH can carry the struct through the
// data tables. It has to stand at global scope, ahead of the first column of this type.
Q_DECLARE_METATYPE(CStatementProperties)

namespace {

// The worked example of the file format: one standard item, code 101, name "A", price 100, count 2.
const QByteArray kOneItemStatement = QByteArray::fromHex("01000000" "00000000" "00000000"
                                                         "0000000000005940" "65000000" "0141"
                                                         "02000000" "0000000000000000");

// A failed write is only logged. The caller then gets whatever had reached the buffer, and its own
// comparison of the bytes has to fail the test.
QByteArray Save(CMekaro1Doc& doc)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QString strError;
    if (!doc.WriteTo(buffer, &strError))
        qWarning() << strError;
    return bytes;
}

// The bytes come by value because QBuffer wants a pointer to a modifiable array, while callers
// pass constants and temporaries such as kOneItemStatement + behind.
bool Load(CMekaro1Doc& doc, QByteArray bytes)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QString strError;
    const bool bRead = doc.ReadFrom(buffer, &strError);
    if (!bRead)
        qWarning() << strError;
    return bRead;
}

// Pass {} as the period to get properties that hold a note alone.
CStatementProperties Properties(const CStatementPeriod& period, const QString& strNote = {})
{
    CStatementProperties properties;
    properties.period = period;
    properties.strNote = strNote;
    return properties;
}

// One record as a reader that follows the table layout alone sees it.
struct PlainRecord
{
    double dPrice = 0;
    qint32 nCode = 0;
    QByteArray name;
    quint32 nCount = 0;
    double dQuantity = 0;
};

// Reads the three counts and the records exactly as the file layout describes them and
// stops after the last record, as every reader of statements without properties does. It
// shares no code with the program. *pnEnd is where it stopped; false when the data ends first.
bool ReadTablesOnly(const QByteArray& bytes, QList<PlainRecord>* pRecords, qsizetype* pnEnd)
{
    // The position moves only after a whole field has been copied, so a field that runs past the
    // end leaves it unchanged and ends the reading.
    qsizetype nPos = 0;
    const auto take = [&](void* pOut, qsizetype nSize) {
        if (nPos + nSize > bytes.size())
            return false;
        std::memcpy(pOut, bytes.constData() + nPos, size_t(nSize));
        nPos += nSize;
        return true;
    };
    qint32 anCounts[3] = {};
    for (qint32& n : anCounts) {
        if (!take(&n, 4))
            return false;
        n = qFromLittleEndian(n);
    }
    // The counts of the three tables are simply added, since the records follow one another with
    // nothing between the tables. For the one-item example, 1 + 0 + 0 gives one record: 12 bytes
    // of counts plus 8 + 4 + 1 + 1 + 4 + 8 bytes of record, so reading stops at byte 38.
    for (qint32 nRecords = anCounts[0] + anCounts[1] + anCounts[2]; nRecords > 0; --nRecords) {
        PlainRecord record;
        quint8 nLength = 0;
        if (!take(&record.dPrice, 8) || !take(&record.nCode, 4) || !take(&nLength, 1) || nLength == 0xFF)
            return false; // the fixtures' names are short
        // The array must have its final size before take copies into it. An empty name has length
        // 0 and copies nothing.
        record.name.resize(nLength);
        if (!take(record.name.data(), nLength) || !take(&record.nCount, 4) || !take(&record.dQuantity, 8))
            return false;
        // Only complete records are appended. When the data ends early, those read before stay in
        // the list and *pnEnd is not set.
        pRecords->append(record);
    }
    *pnEnd = nPos;
    return true;
}

// Two items for the blocks with price segments: standard 101 (count 3) and others 301
// (quantity 1.5), no block.
QByteArray TwoItemTables()
{
    RecordingMessageSink messages;
    CMekaro1Doc doc(messages);
    PutItem(doc, ItemCategory::Standard, 101, "A", 100.0f, 3);
    PutItem(doc, ItemCategory::Others, 301, "B", 25.0f, 0, 1.5f);
    return Save(doc);
}

// Work summed in at two prices: 1 of the 3 at 90, 0.5 of the 1.5 at 20.
QByteArray SumSegments()
{
    return BlockBytes::PriceSegments({{0, 0, {{90, 1, 0}, {100, 2, 0}}}, {2, 0, {{20, 0, 0.5}, {25, 0, 1.0}}}});
}

QByteArray JanuaryWithNote()
{
    return BlockBytes::PeriodAndNote(1, QDate(2026, 1, 1), QDate(2026, 1, 31), "leden \xc4\x8d. 1");
}

int SegmentedItems(const CMekaro1Doc& doc)
{
    int nItems = 0;
    for (ItemCategory category : kAllCategories) {
        for (const CCodeItem& item : doc.Items(category))
            nItems += item.m_segments.empty() ? 0 : 1;
    }
    return nItems;
}

} // namespace

class TestStatementProperties : public QObject
{
    Q_OBJECT

private slots:
    void periodText_data();
    void periodText();
    void parseDate_data();
    void parseDate();
    void roundTrip_data();
    void roundTrip();
    void readerOfTheTablesAloneIgnoresTheBlock();
    void skippedBlocksKeepTheTables_data();
    void skippedBlocksKeepTheTables();
    void blockReadsThroughAPipe();
    void olderBlocksOpenAsBeforeAndSaveAsSections_data();
    void olderBlocksOpenAsBeforeAndSaveAsSections();
    void unknownSectionSurvivesASave();
    void fullStatementWithSegmentsKeepsItsBytes();
    void damagedSectionIsRefusedAlone_data();
    void damagedSectionIsRefusedAlone();
    void segmentsAddUpIn64Bits_data();
    void segmentsAddUpIn64Bits();
    void changeIsOneUndoStepAndShowsInTheTitle();

private:
    // One test object runs every slot and row, so this sink is shared by all of them. A message
    // shown in an earlier test would still be recorded when skippedBlocksKeepTheTables expects
    // none.
    RecordingMessageSink m_messages;
};

// An empty text with a null date stands for a period that must count as not set.
void TestStatementProperties::periodText_data()
{
    QTest::addColumn<CStatementProperties>("properties");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("last");
    QTest::newRow("January") << Properties(CStatementPeriod::Month(2026, 1)) << u"leden 2026"_s << QDate(2026, 1, 31);
    QTest::newRow("February of a leap year") << Properties(CStatementPeriod::Month(2024, 2)) << u"únor 2024"_s
                                             << QDate(2024, 2, 29);
    QTest::newRow("December") << Properties(CStatementPeriod::Month(2025, 12)) << u"prosinec 2025"_s
                              << QDate(2025, 12, 31);
    QTest::newRow("quarter") << Properties(CStatementPeriod::Range(QDate(2026, 1, 1), QDate(2026, 3, 31)))
                             << u"1. 1. 2026 – 31. 3. 2026"_s << QDate(2026, 3, 31);
    // A range may start and end on the same day; it is refused only when the start lies after the
    // end, as in the last row.
    QTest::newRow("one day") << Properties(CStatementPeriod::Range(QDate(2026, 5, 4), QDate(2026, 5, 4)))
                             << u"4. 5. 2026 – 4. 5. 2026"_s << QDate(2026, 5, 4);
    QTest::newRow("month 13") << Properties(CStatementPeriod::Month(2026, 13)) << QString() << QDate();
    QTest::newRow("start after the end") << Properties(CStatementPeriod::Range(QDate(2026, 2, 1), QDate(2026, 1, 1)))
                                         << QString() << QDate();
}

void TestStatementProperties::periodText()
{
    QFETCH(CStatementProperties, properties);
    QFETCH(QString, text);
    QFETCH(QDate, last);
    QCOMPARE(properties.period.Text(), text);
    // Whether the period is set needs no column of its own: it has to agree with the text, so a
    // period without text must also report itself as not set.
    QCOMPARE(properties.period.IsSet(), !text.isEmpty());
    QCOMPARE(properties.period.To(), last);
}

// A null date means that the text must be rejected. The two-digit year is among these, so 26 is
// neither 1926 nor 2026.
void TestStatementProperties::parseDate_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("date");
    QTest::newRow("with blanks") << u"1. 3. 2026"_s << QDate(2026, 3, 1);
    QTest::newRow("without blanks") << u"31.12.2025"_s << QDate(2025, 12, 31);
    QTest::newRow("29 February of a common year") << u"29. 2. 2025"_s << QDate();
    QTest::newRow("two-digit year") << u"1. 3. 26"_s << QDate();
    QTest::newRow("words") << u"březen 2026"_s << QDate();
}

void TestStatementProperties::parseDate()
{
    QFETCH(QString, text);
    QFETCH(QDate, date);
    QCOMPARE(CStatementPeriod::ParseDate(text), date);
}

void TestStatementProperties::roundTrip_data()
{
    QTest::addColumn<CStatementProperties>("properties");
    QTest::newRow("none") << CStatementProperties{};
    QTest::newRow("month") << Properties(CStatementPeriod::Month(2026, 1));
    // The note holds quotes, a semicolon, a line break and Czech letters, which must all come back
    // unchanged.
    QTest::newRow("range and note") << Properties(CStatementPeriod::Range(QDate(2026, 1, 1), QDate(2026, 3, 31)),
                                                  u"Čtvrtletí, ordinace Příbram; \";\"\n2. řádek"_s);
    // The limit has to hold for characters outside ASCII too: kMaxNoteChars of them must be saved
    // and read back uncut.
    QTest::newRow("note alone, longest") << Properties({}, QString(CStatementProperties::kMaxNoteChars, u'ž'));
}

// The tables are written exactly as without properties; the properties follow them and come
// back whole; saving what was opened gives the same bytes.
void TestStatementProperties::roundTrip()
{
    QFETCH(CStatementProperties, properties);
    CMekaro1Doc doc(m_messages);
    // The same item as in kOneItemStatement, so the saved tables can be compared with that
    // constant byte by byte.
    PutItem(doc, ItemCategory::Standard, 101, "A", 100.0f, 2);
    doc.SetProperties(properties);
    const QByteArray bytes = Save(doc);
    // Without properties the file must end with the tables, so all of it is compared; otherwise
    // just the first 38 bytes are, as the block follows them.
    if (properties.IsEmpty())
        QCOMPARE(bytes.toHex(' '), kOneItemStatement.toHex(' '));
    else
        QCOMPARE(bytes.first(kOneItemStatement.size()).toHex(' '), kOneItemStatement.toHex(' '));

    CMekaro1Doc reread(m_messages);
    QVERIFY(Load(reread, bytes));
    QCOMPARE(reread.Properties(), properties);
    QCOMPARE(reread.TakeLoadNotice(), QString());
    QVERIFY(!reread.IsModified());
    // Equal properties could still be encoded differently, so the bytes are compared as well.
    QCOMPARE(Save(reread), bytes);
}

void TestStatementProperties::readerOfTheTablesAloneIgnoresTheBlock()
{
    CMekaro1Doc doc(m_messages);
    // The literal is split after each escape because a hexadecimal escape takes in every hex digit
    // that follows: the "e" of "et" would otherwise become part of \x9a.
    PutItem(doc, ItemCategory::Standard, 101, "Vy\x9a" "et\xf8" "en\xed", 150.5f, 3);
    PutItem(doc, ItemCategory::Prosthetics, 201, "Korunka", 2000.0f, 1);
    PutItem(doc, ItemCategory::Others, 301, "Anestetikum", 25.0f, 0, 0.5f);
    const QByteArray plain = Save(doc);
    doc.SetProperties(Properties(CStatementPeriod::Month(2026, 1), u"leden"_s));
    const QByteArray withBlock = Save(doc);
    // Without this, a document that wrote no block at all would pass the comparisons below.
    QVERIFY(withBlock.size() > plain.size());

    QList<PlainRecord> plainRecords;
    QList<PlainRecord> blockRecords;
    qsizetype nPlainEnd = 0;
    qsizetype nBlockEnd = 0;
    QVERIFY(ReadTablesOnly(plain, &plainRecords, &nPlainEnd));
    QVERIFY(ReadTablesOnly(withBlock, &blockRecords, &nBlockEnd));
    // The same records, and the reader stops where the block begins.
    QCOMPARE(nBlockEnd, nPlainEnd);
    QCOMPARE(withBlock.first(nBlockEnd), plain);
    // Both files could be misread in the same way, so the records are also held against the values
    // put in.
    QCOMPARE(blockRecords.size(), 3);
    QCOMPARE(blockRecords[0].nCode, 101);
    QCOMPARE(blockRecords[0].name, QByteArray("Vy\x9a" "et\xf8" "en\xed"));
    QCOMPARE(blockRecords[0].nCount, 3u);
    QCOMPARE(blockRecords[2].dQuantity, 0.5);
    QCOMPARE(blockRecords[1].dPrice, 2000.0);
}

void TestStatementProperties::skippedBlocksKeepTheTables_data()
{
    QTest::addColumn<QByteArray>("behind");
    QTest::addColumn<QString>("notice");

    const QByteArray block =
        CStatementPropertiesBlock::Encode(Properties(CStatementPeriod::Month(2026, 1), u"poznámka"_s));
    const QString damaged = CStatementPropertiesBlock::DamagedNotice();
    QByteArray wrongChecksum = block;
    // The checksum of the one section (the block's own follows it).
    wrongChecksum[wrongChecksum.size() - 3] = char(wrongChecksum[wrongChecksum.size() - 3] ^ 0x5A);
    QByteArray olderWrongChecksum = BlockBytes::Block(
        1, BlockBytes::PeriodAndNote(1, QDate(2026, 1, 1), QDate(2026, 1, 31), "pozn\xc3\xa1mka"));
    olderWrongChecksum[olderWrongChecksum.size() - 1] = char(olderWrongChecksum.back() ^ 0x5A);
    QByteArray newer = block;
    newer[4] = 9;
    // The month's last day moved one day on: no month ends there.
    const QByteArray badMonth = BlockBytes::PeriodAndNote(1, QDate(2026, 1, 1), QDate(2026, 2, 1), {});

    QTest::newRow("nothing") << QByteArray() << QString();
    QTest::newRow("bytes of another program") << QByteArray("trailing bytes") << damaged;
    QTest::newRow("checksum does not fit") << wrongChecksum << damaged;
    QTest::newRow("version 1, checksum does not fit") << olderWrongChecksum << damaged;
    QTest::newRow("cut short") << block.chopped(5) << damaged;
    QTest::newRow("bytes behind the block") << block + "x" << damaged;
    QTest::newRow("not a month") << BlockBytes::SectionBlock(BlockBytes::Section("PERI", badMonth)) << damaged;
    QTest::newRow("version 1, not a month") << BlockBytes::Block(1, badMonth) << damaged;
    QTest::newRow("newer version") << newer << CStatementPropertiesBlock::NewerVersionNotice();
    // Prices of summed work that do not fit the one item (standard 101, count 2).
    auto segmentsBlock = [](int nSlot, std::vector<CPriceSegment> segments) {
        CCodeTables tables;
        for (int i = 0; i <= nSlot; ++i)
            tables.Append(ItemCategory::Standard, CCodeItem());
        tables.Item(ItemCategory::Standard, nSlot).m_segments = std::move(segments);
        return CStatementPropertiesBlock::Encode({}, tables);
    };
    QTest::newRow("prices of an item not in the tables") << segmentsBlock(1, {{100, 1, 0}, {90, 1, 0}}) << damaged;
    QTest::newRow("prices of more work than the count") << segmentsBlock(0, {{100, 2, 0}, {90, 1, 0}}) << damaged;
    QTest::newRow("prices of a quantity in a table of counts") << segmentsBlock(0, {{100, 0, 1.5}}) << damaged;
    QTest::newRow("far too long") << QByteArray("MKRV") + QByteArray(CStatementPropertiesBlock::kMaxBytes * 4, 'x')
                                  << damaged;
}

// Whatever stands behind the tables, the tables open as they are; what is not a sound block
// of ours is skipped with a word for the status bar, and nothing of it is kept.
void TestStatementProperties::skippedBlocksKeepTheTables()
{
    QFETCH(QByteArray, behind);
    QFETCH(QString, notice);
    CMekaro1Doc doc(m_messages);
    QVERIFY(Load(doc, kOneItemStatement + behind));
    QCOMPARE(doc.Count(ItemCategory::Standard), 1);
    QCOMPARE(doc.Items(ItemCategory::Standard)[0].GetCount(), 2u);
    QCOMPARE(doc.Properties(), CStatementProperties{});
    QCOMPARE(doc.TakeLoadNotice(), notice);
    // Taking the notice also clears it, so it is told once.
    QCOMPARE(doc.TakeLoadNotice(), QString());
    // Saving writes the tables alone: the skipped bytes are not carried over into the new file.
    QCOMPARE(Save(doc), kOneItemStatement);
    QVERIFY(m_messages.m_shown.isEmpty());
}

void TestStatementProperties::segmentsAddUpIn64Bits_data()
{
    QTest::addColumn<std::vector<CPriceSegment>>("segments");
    QTest::addColumn<bool>("kept");
    QTest::addColumn<QString>("amount");

    constexpr quint32 kMax = 4294967295u;
    // Three times the largest count added in 32 bits would wrap below the item's count.
    QTest::newRow("counts past the largest together")
        << std::vector<CPriceSegment>{{5, kMax, 0}, {5, kMax, 0}, {6, kMax, 0}} << false << u"21474836475.00"_s;
    QTest::newRow("counts of exactly the largest together")
        << std::vector<CPriceSegment>{{4, kMax - 1, 0}, {6, 1, 0}} << true << u"17179869182.00"_s;
}

// An item of the largest count with segments whose counts pass it only in 64 bits: damage,
// the item priced at its own price; segments that add up to it exactly are kept.
void TestStatementProperties::segmentsAddUpIn64Bits()
{
    QFETCH(std::vector<CPriceSegment>, segments);
    QFETCH(bool, kept);
    QFETCH(QString, amount);

    QByteArray statement = kOneItemStatement;
    statement.replace(QByteArray::fromHex("0141" "02000000"), QByteArray::fromHex("0141" "ffffffff"));
    statement.replace(QByteArray::fromHex("0000000000005940"), QByteArray::fromHex("0000000000001440")); // 5 Kč
    CCodeTables tables;
    CCodeItem item;
    item.m_segments = segments;
    tables.Append(ItemCategory::Standard, item);
    CMekaro1Doc doc(m_messages);
    QVERIFY(Load(doc, statement + CStatementPropertiesBlock::Encode({}, tables)));
    QCOMPARE(doc.Items(ItemCategory::Standard)[0].GetCount(), 4294967295u);
    QCOMPARE(doc.Items(ItemCategory::Standard)[0].m_segments.empty(), !kept);
    QCOMPARE(doc.TakeLoadNotice(), kept ? QString() : CStatementPropertiesBlock::DamagedNotice());
    QCOMPARE(QString::fromLatin1(CItemAmount::Of(doc.Items(ItemCategory::Standard)[0], ItemCategory::Standard).PointText()),
             amount);
}

// The other loads here go through a QBuffer, which knows its size and can seek. The block must be
// found just the same when the document reads from a PipeDevice.
void TestStatementProperties::blockReadsThroughAPipe()
{
    CMekaro1Doc doc(m_messages);
    PutItem(doc, ItemCategory::Standard, 101, "A", 100.0f, 2);
    const CStatementProperties properties = Properties(CStatementPeriod::Month(2026, 2), u"únor"_s);
    doc.SetProperties(properties);
    PipeDevice pipe(Save(doc));
    CMekaro1Doc fromPipe(m_messages);
    QString strError;
    QVERIFY(fromPipe.ReadFrom(pipe, &strError));
    QCOMPARE(fromPipe.Properties(), properties);
}

void TestStatementProperties::changeIsOneUndoStepAndShowsInTheTitle()
{
    CMekaro1Doc doc(m_messages);
    PutItem(doc, ItemCategory::Standard, 101, "A", 100.0f, 2);
    // Clearing the flag makes the document as it stands now the unmodified state, which the undo
    // below must return to.
    doc.SetModifiedFlag(false);
    QSignalSpy titles(&doc, &CDocument::titleChanged);
    const CStatementProperties properties = Properties(CStatementPeriod::Month(2026, 1));

    doc.SetProperties(properties);
    QVERIFY(doc.IsModified());
    QCOMPARE(doc.GetTitleDetail(), u"leden 2026"_s);
    QCOMPARE(titles.count(), 1);
    QCOMPARE(doc.GetUndoStack().count(), 1);
    // The same properties again are no change.
    doc.SetProperties(properties);
    // A second step here would make the user undo twice to see any effect.
    QCOMPARE(doc.GetUndoStack().count(), 1);

    doc.GetUndoStack().undo();
    QCOMPARE(doc.Properties(), CStatementProperties{});
    QCOMPARE(doc.GetTitleDetail(), QString());
    QVERIFY(!doc.IsModified());
    doc.GetUndoStack().redo();
    QCOMPARE(doc.Properties(), properties);
}


// The blocks of versions 1 and 2 that earlier builds wrote open as they always did; saving
// writes the same contents as sections, and the tables stay byte for byte.
void TestStatementProperties::olderBlocksOpenAsBeforeAndSaveAsSections_data()
{
    using namespace BlockBytes;
    QTest::addColumn<QByteArray>("older");
    QTest::addColumn<CStatementProperties>("properties");
    QTest::addColumn<int>("segmentedItems");
    QTest::addColumn<QByteArray>("saved");

    const QByteArray range = PeriodAndNote(2, QDate(2026, 1, 1), QDate(2026, 3, 31), {});
    const QByteArray noteAlone = PeriodAndNote(0, {}, {}, "jen pozn\xc3\xa1mka");
    const QByteArray nothing = PeriodAndNote(0, {}, {}, {});
    const CStatementProperties january = Properties(CStatementPeriod::Month(2026, 1), u"leden č. 1"_s);
    const CStatementProperties quarter = Properties(CStatementPeriod::Range(QDate(2026, 1, 1), QDate(2026, 3, 31)));

    QTest::newRow("1: month and note") << Block(1, JanuaryWithNote()) << january << 0
                                       << SectionBlock(Section("PERI", JanuaryWithNote()));
    QTest::newRow("1: range") << Block(1, range) << quarter << 0 << SectionBlock(Section("PERI", range));
    QTest::newRow("1: note alone") << Block(1, noteAlone) << Properties({}, u"jen poznámka"_s) << 0
                                   << SectionBlock(Section("PERI", noteAlone));
    QTest::newRow("2: sum with segments") << Block(2, nothing + SumSegments()) << CStatementProperties{} << 2
                                          << SectionBlock(Section("SEGS", SumSegments()));
    QTest::newRow("2: sum with a period and segments")
        << Block(2, range + SumSegments()) << quarter << 2
        << SectionBlock(Section("PERI", range) + Section("SEGS", SumSegments()));
}

void TestStatementProperties::olderBlocksOpenAsBeforeAndSaveAsSections()
{
    QFETCH(QByteArray, older);
    QFETCH(CStatementProperties, properties);
    QFETCH(int, segmentedItems);
    QFETCH(QByteArray, saved);
    const QByteArray tables = TwoItemTables();
    CMekaro1Doc doc(m_messages);
    QVERIFY(Load(doc, tables + older));
    QCOMPARE(doc.Properties(), properties);
    QCOMPARE(SegmentedItems(doc), segmentedItems);
    QCOMPARE(doc.TakeLoadNotice(), QString());
    QVERIFY(!doc.IsModified());
    if (segmentedItems != 0) {
        const std::vector<CPriceSegment> expected{{90, 1, 0}, {100, 2, 0}};
        QCOMPARE(doc.Items(ItemCategory::Standard)[0].m_segments, expected);
    }

    const QByteArray written = Save(doc);
    QCOMPARE(written.toHex(' '), (tables + saved).toHex(' '));
    CMekaro1Doc reread(m_messages);
    QVERIFY(Load(reread, written));
    QCOMPARE(reread.Properties(), properties);
    QCOMPARE(reread.Tables(), doc.Tables());
    QCOMPARE(reread.TakeLoadNotice(), QString());
    QCOMPARE(Save(reread), written);
}

// A section of a kind this program does not know is kept and written back byte for byte,
// also after the statement was edited; the known sections still read.
void TestStatementProperties::unknownSectionSurvivesASave()
{
    using namespace BlockBytes;
    const QByteArray foreign = Section("ZZZ1", QByteArray("data of a later program\0\xff", 25));
    const QByteArray file = kOneItemStatement + SectionBlock(Section("PERI", JanuaryWithNote()) + foreign);
    CMekaro1Doc doc(m_messages);
    QVERIFY(Load(doc, file));
    QCOMPARE(doc.Properties().period, CStatementPeriod::Month(2026, 1));
    QCOMPARE(doc.TakeLoadNotice(), QString());
    QCOMPARE(Save(doc).toHex(' '), file.toHex(' '));

    const CStatementProperties edited = Properties(CStatementPeriod::Month(2026, 2));
    doc.SetProperties(edited);
    QCOMPARE(doc.AddCountAt(ItemCategory::Standard, 0, 3), 1);
    const QByteArray afterEdit = Save(doc);
    const QByteArray expected = SectionBlock(Section("PERI", PeriodAndNote(1, QDate(2026, 2, 1), QDate(2026, 2, 28), {}))
                                             + foreign);
    QVERIFY(afterEdit.endsWith(expected));
    CMekaro1Doc reread(m_messages);
    QVERIFY(Load(reread, afterEdit));
    QCOMPARE(reread.Properties(), edited);
    QCOMPARE(reread.Items(ItemCategory::Standard)[0].GetCount(), 5u); // 2 + 3
    QCOMPARE(Save(reread), afterEdit);

    // An unknown section ahead of the known ones is written behind them, unchanged.
    CMekaro1Doc first(m_messages);
    QVERIFY(Load(first, kOneItemStatement + SectionBlock(foreign + Section("PERI", JanuaryWithNote()))));
    QCOMPARE(Save(first).toHex(' '), file.toHex(' '));
    // Nothing of it stays with a new statement.
    first.DeleteContents();
    QCOMPARE(Save(first), QByteArray(12, '\0'));
}

// A full statement whose every item was performed at one to four earlier prices, with a
// period, a note, the practice's identity and a section of a later program: its bytes are
// pinned (recorded when the block was still built by appending and checked twice), it reads
// back to the same tables and properties, and saving what was read gives the same bytes.
void TestStatementProperties::fullStatementWithSegmentsKeepsItsBytes()
{
    CMekaro1Doc doc(m_messages);
    ChangeTables(doc, [](CCodeTables& tables) {
        for (ItemCategory category : kAllCategories) {
            const bool bCounts = category != ItemCategory::Others;
            for (int i = 0; i < 100; ++i) {
                CCodeItem item;
                item.SetCode(1000 * (int(category) + 1) + i);
                item.m_strName = QByteArray("V\xfdkon ") + QByteArray::number(i);
                item.m_fPrice = 100.5f + float(i);
                item.m_nCount = bCounts ? quint32(i) : 0;
                item.m_fQuantity = bCounts ? 0.0f : 0.25f * float(i);
                for (int k = 0; k <= i % 4; ++k) {
                    item.m_segments.push_back(CPriceSegment{80.0f + float(k), bCounts ? 1u + quint32(k) : 0u,
                                                            bCounts ? 0.0 : 0.25});
                    item.m_nCount += bCounts ? 1 + quint32(k) : 0;
                    item.m_fQuantity += bCounts ? 0.0f : 0.25f;
                }
                tables.Append(category, item);
            }
        }
    });
    CStatementProperties properties = Properties(CStatementPeriod::Month(2026, 3), u"březen, ordinace č. 2"_s);
    properties.identity = {111, u"12345678"_s, u"87654321"_s, u"014"_s};
    doc.SetProperties(properties);
    const QByteArray withoutForeign = Save(doc);
    // A section of a later program, read with the rest, is written behind the known ones.
    const QByteArray foreign = BlockBytes::Section("ZZZ1", QByteArray(300, '\x5a'));
    const qsizetype nBlock = withoutForeign.indexOf("MKRV");
    QVERIFY(nBlock > 0);
    const QByteArray sections = withoutForeign.sliced(nBlock + 10, withoutForeign.size() - nBlock - 12);
    const QByteArray file = withoutForeign.first(nBlock) + BlockBytes::SectionBlock(sections + foreign);
    QCOMPARE(QCryptographicHash::hash(withoutForeign, QCryptographicHash::Sha256).toHex(),
             QByteArray("96a3d54f2eab9c1fd6d6f16a1cde99964469d5c391e88d3f93213023209d7c9e"));
    QCOMPARE(withoutForeign.sliced(nBlock), BlockBytes::SectionBlock(sections));

    CMekaro1Doc reread(m_messages);
    QVERIFY(Load(reread, file));
    QCOMPARE(reread.TakeLoadNotice(), QString());
    QCOMPARE(reread.Properties(), properties);
    for (ItemCategory category : kAllCategories) {
        for (int i = 0; i < 100; ++i) {
            const CCodeItem& item = reread.Items(category)[i];
            QCOMPARE(item.m_segments.size(), size_t(i % 4 + 1));
            QCOMPARE(item.m_segments.back().fPrice, 80.0f + float(i % 4));
        }
    }
    QCOMPARE(Save(reread), file);
}

// A damaged section costs itself alone: the others are read and written again, and the
// status bar says that something was skipped.
void TestStatementProperties::damagedSectionIsRefusedAlone_data()
{
    using namespace BlockBytes;
    QTest::addColumn<QByteArray>("block");
    QTest::addColumn<bool>("periodRead");
    QTest::addColumn<int>("segmentedItems");
    QTest::addColumn<QByteArray>("saved");

    const QByteArray period = Section("PERI", JanuaryWithNote());
    const QByteArray segments = Section("SEGS", SumSegments());
    const auto altered = [](QByteArray section, qsizetype nAt) {
        section[nAt] = char(section[nAt] ^ 0x21);
        return section;
    };
    QByteArray runsPast = Section("ZZZ1", "abc");
    runsPast[4] = char(0x40); // length 64 behind 3 bytes

    QTest::newRow("period altered, segments read") << SectionBlock(altered(period, 12) + segments) << false << 2
                                                   << SectionBlock(segments);
    QTest::newRow("segments' checksum altered, period read")
        << SectionBlock(period + altered(segments, segments.size() - 1)) << true << 0 << SectionBlock(period);
    QTest::newRow("segments of an item not in the tables, period read")
        << SectionBlock(period + Section("SEGS", PriceSegments({{0, 7, {{90, 1, 0}, {100, 1, 0}}}}))) << true << 0
        << SectionBlock(period);
    // The first item's segments fit and are put in; the second's carry more than its
    // quantity: the first is put back as it was too.
    QTest::newRow("the second item's segments do not fit: none kept, period read")
        << SectionBlock(period + Section("SEGS", PriceSegments({{0, 0, {{90, 1, 0}, {100, 2, 0}}},
                                                                {2, 0, {{20, 0, 0.5}, {25, 0, 5.0}}}})))
        << true << 0 << SectionBlock(period);
    QTest::newRow("period with bytes left over")
        << SectionBlock(Section("PERI", JanuaryWithNote() + "x") + segments) << false << 2 << SectionBlock(segments);
    QTest::newRow("a section twice: the first read")
        << SectionBlock(period + Section("PERI", PeriodAndNote(0, {}, {}, "druh\xc3\xbd"))) << true << 0
        << SectionBlock(period);
    QTest::newRow("an unknown section altered: not kept")
        << SectionBlock(period + altered(Section("ZZZ1", "abc"), 9)) << true << 0 << SectionBlock(period);
    QTest::newRow("the last section runs past the block") << SectionBlock(period + segments + runsPast) << true << 2
                                                          << SectionBlock(period + segments);
    QTest::newRow("no sections") << SectionBlock({}) << false << 0 << QByteArray();
}

void TestStatementProperties::damagedSectionIsRefusedAlone()
{
    QFETCH(QByteArray, block);
    QFETCH(bool, periodRead);
    QFETCH(int, segmentedItems);
    QFETCH(QByteArray, saved);
    const QByteArray tables = TwoItemTables();
    CMekaro1Doc doc(m_messages);
    QVERIFY(Load(doc, tables + block));
    QCOMPARE(doc.Count(ItemCategory::Standard), 1);
    QCOMPARE(doc.Properties().period.IsSet(), periodRead);
    QCOMPARE(SegmentedItems(doc), segmentedItems);
    QCOMPARE(doc.TakeLoadNotice(), CStatementPropertiesBlock::DamagedNotice());
    QCOMPARE(Save(doc).toHex(' '), (tables + saved).toHex(' '));
    QVERIFY(m_messages.m_shown.isEmpty());
}

QTEST_GUILESS_MAIN(TestStatementProperties)
#include "tst_statementproperties.moc"
