// The statement file: byte layout, round trips and damaged files.

#include "doc/Mekaro1Doc.h"
#include "support/PipeDevice.h"
#include "support/StatementFixture.h"
#include "support/RecordingMessageSink.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <cstring>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

// Takes the name as bytes already in the file's single-byte encoding and hands them on
// unconverted. Count and quantity default to 0, so a test spells out just the figures it is about.
void AddRaw(CMekaro1Doc& doc, ItemCategory category, qint32 nCode, const QByteArray& strName, float fPrice,
            quint32 nCount = 0, float fQuantity = 0.0f)
{
    PutItem(doc, category, nCode, strName, fPrice, nCount, fQuantity);
}

// Returns the bytes WriteTo produces, so that tests can index into them. A failed write is logged
// and whatever was written still comes back, so it is the caller's comparison that fails the test.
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

// The bytes come by value because QBuffer needs a modifiable array to point at, and this copy
// lives until the read is over.
bool Load(CMekaro1Doc& doc, QByteArray bytes, QString* pstrError)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return doc.ReadFrom(buffer, pstrError);
}

// Builds a four-byte field as the file holds it, lowest byte first whatever the host: 101 gives 65
// 00 00 00. -1 gives FF FF FF FF, which is also how the count 4294967295 is stored.
QByteArray Int32(qint32 n)
{
    QByteArray bytes(4, Qt::Uninitialized);
    qToLittleEndian(n, bytes.data());
    return bytes;
}

QByteArray Double(double d)
{
    quint64 bits = 0;
    // Copies the bit pattern instead of converting the value, so NaN and infinity keep their bits
    // and the byte order can be set on an integer. 100.0 comes out as 00 00 00 00 00 00 59 40.
    std::memcpy(&bits, &d, sizeof bits);
    QByteArray bytes(8, Qt::Uninitialized);
    qToLittleEndian(bits, bytes.data());
    return bytes;
}

// The worked example: one standard item, code 101, name "A", price 100, count 2.
const QByteArray kOneItemStatement = QByteArray::fromHex("01000000" "00000000" "00000000"
                                                         "0000000000005940" "65000000" "0141"
                                                         "02000000" "0000000000000000");

} // namespace

class TestStatementFile : public QObject
{
    Q_OBJECT

private slots:
    void writesTheWorkedExample();
    void readsTheWorkedExample();
    void emptyStatementIsTwelveZeroBytes();
    void nameLengthPrefix_data();
    void nameLengthPrefix();
    void priceIsTheWidenedFloat();
    void roundTripKeepsEveryFigureAndTheFileOrder();
    void everyFieldOfEveryRecordHasItsExactBytes();
    void wideNameIsConvertedToCodePage1250();
    void bytesAfterTheLastRecordAreNotRead();
    void damagedFileIsRefused_data();
    void damagedFileIsRefused();
    void openAndSaveThroughFiles();
    void pipeReadsWhatAFileReads_data();
    void pipeReadsWhatAFileReads();

private:
    // Qt Test runs the test functions on one object, so messages from earlier tests and rows pile
    // up here. A test that checks messages must call Clear() first.
    RecordingMessageSink m_messages;
};

void TestStatementFile::writesTheWorkedExample()
{
    CMekaro1Doc doc(m_messages);
    AddRaw(doc, ItemCategory::Standard, 101, "A", 100.0f, 2);
    QCOMPARE(Save(doc).toHex(' '), kOneItemStatement.toHex(' '));
}

void TestStatementFile::readsTheWorkedExample()
{
    CMekaro1Doc doc(m_messages);
    QString strError;
    QVERIFY(Load(doc, kOneItemStatement, &strError));
    QCOMPARE(doc.Count(ItemCategory::Standard), 1);
    QCOMPARE(doc.Count(ItemCategory::Prosthetics), 0);
    QCOMPARE(doc.Count(ItemCategory::Others), 0);
    const CCodeItem& item = doc.Items(ItemCategory::Standard)[0];
    QCOMPARE(item.GetCode(), 101);
    QCOMPARE(item.m_strName, "A");
    QCOMPARE(item.m_fPrice, 100.0f);
    QCOMPARE(item.GetCount(), 2u);
    QCOMPARE(item.GetQuantity(), 0.0f);
}

void TestStatementFile::emptyStatementIsTwelveZeroBytes()
{
    CMekaro1Doc doc(m_messages);
    const QByteArray bytes = Save(doc);
    // The header is three 32-bit record counts, 3 × 4 = 12 bytes, and without items nothing
    // follows it.
    QCOMPARE(bytes, QByteArray(12, '\0'));
    CMekaro1Doc reread(m_messages);
    QString strError;
    QVERIFY(Load(reread, bytes, &strError));
    for (ItemCategory category : kAllCategories)
        QCOMPARE(reread.Count(category), 0);
}

// The prefix has three forms, and the rows sit on both sides of each switch. Up to 254 the length
// is a single byte; from 255 an FF byte is followed by 16 bits; from 65534 FF FF FF is followed by
// 32 bits. 65534 itself cannot use the 16-bit form, since FF FE FF is the mark of a wide name.
void TestStatementFile::nameLengthPrefix_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<QByteArray>("prefix");
    QTest::newRow("empty") << 0 << QByteArray::fromHex("00");
    QTest::newRow("254") << 254 << QByteArray::fromHex("fe");
    QTest::newRow("255") << 255 << QByteArray::fromHex("ffff00");
    QTest::newRow("65533") << 65533 << QByteArray::fromHex("fffdff");
    QTest::newRow("65534") << 65534 << QByteArray::fromHex("fffffffeff0000");
}

void TestStatementFile::nameLengthPrefix()
{
    QFETCH(int, length);
    QFETCH(QByteArray, prefix);
    QByteArray strName(length, 'x');
    if (length > 0)
        strName[0] = '\xE8'; // "č": names are single bytes of code page 1250

    CMekaro1Doc doc(m_messages);
    AddRaw(doc, ItemCategory::Others, 7, strName, 1.0f);
    const QByteArray bytes = Save(doc);
    // The single record starts right after the 12-byte header; its 8-byte price and 4-byte code
    // put the name prefix at offset 24.
    const int nPrefixAt = 12 + 8 + 4;
    QCOMPARE(bytes.mid(nPrefixAt, prefix.size()).toHex(), prefix.toHex());
    // After the name come 4 bytes of count and 8 of quantity. For length 255 that makes 24 + 3 +
    // 255 + 12 = 294 bytes, so a prefix of the wrong width shows up here too.
    QCOMPARE(bytes.size(), nPrefixAt + prefix.size() + length + 4 + 8);

    CMekaro1Doc reread(m_messages);
    QString strError;
    QVERIFY2(Load(reread, bytes, &strError), qPrintable(strError));
    QCOMPARE(reread.Items(ItemCategory::Others)[0].m_strName, strName);
}

void TestStatementFile::priceIsTheWidenedFloat()
{
    CMekaro1Doc doc(m_messages);
    AddRaw(doc, ItemCategory::Standard, 1, "", 0.1f);
    const QByteArray bytes = Save(doc);
    QCOMPARE(bytes.mid(12, 8), Double(static_cast<double>(0.1f)));
    // 0.1f widened is about 0.1000000015, not the double nearest to 0.1. This check proves that
    // the comparison above can tell the two apart.
    QVERIFY(bytes.mid(12, 8) != Double(0.1));

    CMekaro1Doc reread(m_messages);
    QString strError;
    QVERIFY(Load(reread, bytes, &strError));
    QCOMPARE(reread.Items(ItemCategory::Standard)[0].m_fPrice, 0.1f);
}

// Count and quantity are stored for every item whatever its table, and reading keeps the
// order of the file: an opened statement is not sorted.
void TestStatementFile::roundTripKeepsEveryFigureAndTheFileOrder()
{
    CMekaro1Doc doc(m_messages);
    AddRaw(doc, ItemCategory::Standard, 921, "V\xFDpl\xF2", 480.5f, 3, 1.25f);
    // The literal is split because a hex escape swallows all hex digits after it: in "\x9Aet" the
    // e would become part of the escape.
    AddRaw(doc, ItemCategory::Standard, 900, "Vy\x9A" "et\xF8" "en\xED", 650.0f, 1);
    AddRaw(doc, ItemCategory::Standard, -5, "", 0.0f);
    AddRaw(doc, ItemCategory::Prosthetics, 81132, "Korunka", 6200.0f, 4294967295u);
    AddRaw(doc, ItemCategory::Others, 10, "Karpula", 25.9f, 17, 2.5f);
    AddRaw(doc, ItemCategory::Others, 3, "Cement", 12.0f, 0, -1.5f);
    const QByteArray bytes = Save(doc);

    CMekaro1Doc reread(m_messages);
    QString strError;
    QVERIFY2(Load(reread, bytes, &strError), qPrintable(strError));
    for (ItemCategory category : kAllCategories) {
        QCOMPARE(reread.Count(category), doc.Count(category));
        for (int i = 0; i < doc.Count(category); ++i) {
            const CCodeItem& expected = doc.Items(category)[i];
            const CCodeItem& actual = reread.Items(category)[i];
            QCOMPARE(actual.GetCode(), expected.GetCode());
            QCOMPARE(actual.m_strName, expected.m_strName);
            QCOMPARE(actual.m_fPrice, expected.m_fPrice);
            QCOMPARE(actual.GetCount(), expected.GetCount());
            QCOMPARE(actual.GetQuantity(), expected.GetQuantity());
        }
    }
    // Saving the reread document must give identical bytes, so the fields survive a second pass as
    // well.
    QCOMPARE(Save(reread), bytes);
}

// The whole file pinned field by field, from byte layouts built here: every record of the
// three tables, with both doubles, a negative code, the largest count, a negative quantity
// and a name long enough for the three-byte length prefix.
void TestStatementFile::everyFieldOfEveryRecordHasItsExactBytes()
{
    CMekaro1Doc doc(m_messages);
    const QByteArray strLong(300, 'x');
    AddRaw(doc, ItemCategory::Standard, -7, "A", 0.3f, 4294967295u, 1.25f);
    AddRaw(doc, ItemCategory::Prosthetics, 2147483647, strLong, 6200.0f, 4);
    AddRaw(doc, ItemCategory::Others, 10, "Cement", 25.9f, 0, -1.5f);

    QByteArray expected = Int32(1) + Int32(1) + Int32(1);
    // 0.3f has no exact binary form, so the expected price is the widened float, while 1.25 is
    // exact and can be written as it is. The largest count has the same 32 bits as -1.
    expected += Double(double(0.3f)) + Int32(-7) + QByteArray::fromHex("01") + "A" + Int32(-1) + Double(1.25);
    expected += Double(6200.0) + Int32(2147483647) + QByteArray::fromHex("ff2c01") + strLong + Int32(4) + Double(0.0);
    expected += Double(double(25.9f)) + Int32(10) + QByteArray::fromHex("06") + "Cement" + Int32(0) + Double(-1.5);
    QCOMPARE(Save(doc).toHex(' '), expected.toHex(' '));
}

// 0xFF 0xFFFE introduces a name stored in 16-bit characters; it becomes code page 1250.
void TestStatementFile::wideNameIsConvertedToCodePage1250()
{
    const QString strWide = u"Čáp ř→"_s;
    // After the marker comes an ordinary length prefix that counts characters, not bytes: here 6,
    // followed by 12 bytes of UTF-16, low byte first.
    QByteArray record = Double(10.0) + Int32(4) + QByteArray::fromHex("fffeff")
        + QByteArray(1, char(strWide.size()));
    for (QChar ch : strWide) {
        char utf16[2];
        qToLittleEndian(ch.unicode(), utf16);
        record.append(utf16, 2);
    }
    record += Int32(1) + Double(0.0);
    CMekaro1Doc doc(m_messages);
    QString strError;
    QVERIFY2(Load(doc, Int32(1) + Int32(0) + Int32(0) + record, &strError), qPrintable(strError));
    QCOMPARE(doc.Items(ItemCategory::Standard)[0].m_strName, QByteArray("\xC8\xE1p \xF8?")); // the arrow has no byte
    QCOMPARE(doc.Items(ItemCategory::Standard)[0].GetCount(), 1u);
}

void TestStatementFile::bytesAfterTheLastRecordAreNotRead()
{
    CMekaro1Doc doc(m_messages);
    QString strError;
    // The header counts decide how many records are read, so reading ends after the 38 bytes of
    // the example and the rest is no error.
    QVERIFY(Load(doc, kOneItemStatement + "trailing bytes", &strError));
    QCOMPARE(doc.Count(ItemCategory::Standard), 1);
}

void TestStatementFile::damagedFileIsRefused_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("error");

    const QString strShort = u"soubor končí dříve, než je výkaz úplný"_s;
    QTest::newRow("11 bytes") << QByteArray(11, '\0') << strShort;
    QTest::newRow("record cut short") << kOneItemStatement.chopped(1) << strShort;
    // The header now promises two standard records, but the data ends after one.
    QTest::newRow("second record missing")
        << Int32(2) + kOneItemStatement.mid(4) << strShort;
    QTest::newRow("standard count -1")
        << Int32(-1) + Int32(0) + Int32(0)
        << u"počet položek tabulky standardních výkonů (-1) je mimo rozsah 0 až 100"_s;
    QTest::newRow("prosthetics count 101")
        << Int32(0) + Int32(101) + Int32(0)
        << u"počet položek tabulky protetických výkonů (101) je mimo rozsah 0 až 100"_s;
    // The expected text is about the range, not about the end of the file, so the count has to be
    // refused before any record is read.
    QTest::newRow("others count huge")
        << Int32(0) + Int32(0) + Int32(INT_MAX) + QByteArray(64, '\0')
        << u"počet položek tabulky ostatních výkonů (2147483647) je mimo rozsah 0 až 100"_s;
    // 00 00 01 00 is 65536, exactly 64 KiB, so this length passes the size limit and is refused
    // because just 12 bytes follow.
    QTest::newRow("name length past the end")
        << Int32(1) + Int32(0) + Int32(0) + Double(1.0) + Int32(1) + QByteArray::fromHex("ffffff00000100")
               + QByteArray(12, '\0')
        << u"délka názvu přesahuje konec souboru"_s;
    // 4294967295 is both over the limit and past the end; the expected text requires the limit to
    // be tested first.
    QTest::newRow("name of 4 GB")
        << Int32(1) + Int32(0) + Int32(0) + Double(1.0) + Int32(1) + QByteArray::fromHex("ffffffffffffff")
               + QByteArray(12, '\0')
        << u"název položky je delší než povolených 64 KiB"_s;
    QTest::newRow("name one byte over 64 KiB")
        << Int32(1) + Int32(0) + Int32(0) + Double(1.0) + Int32(1) + QByteArray::fromHex("ffffff01000100")
               + QByteArray(65537 + 12, 'x')
        << u"název položky je delší než povolených 64 KiB"_s;
    // FF 01 80 gives 32769 characters. As a number that is below 65536, but at two bytes each the
    // name takes 65538 bytes, so the limit has to apply to bytes. All of them are present, which
    // rules out the other error.
    QTest::newRow("wide name over 64 KiB")
        << Int32(1) + Int32(0) + Int32(0) + Double(1.0) + Int32(1) + QByteArray::fromHex("fffeffff0180")
               + QByteArray(65538 + 12, 'x')
        << u"název položky je delší než povolených 64 KiB"_s;
    const QByteArray nan = Double(std::numeric_limits<double>::quiet_NaN());
    const QByteArray inf = Double(std::numeric_limits<double>::infinity());
    const QByteArray header = Int32(1) + Int32(0) + Int32(0);
    // "\x01" and "A" stay apart so that the A is not read as a hex digit. The message names the
    // code although the price precedes it in the record, so the code must be read before the price
    // is reported.
    QTest::newRow("NaN price") << header + nan + Int32(921) + "\x01" "A" + Int32(0) + Double(0.0)
                               << u"položka s kódem 921 nemá platnou cenu"_s;
    // The _ba suffix keeps the zero byte that is the empty name's length. A plain "\x00" would be
    // added as an empty C string and shift the fields after it.
    QTest::newRow("infinite quantity") << header + Double(1.0) + Int32(-5) + "\x00"_ba + Int32(0) + inf
                                       << u"položka s kódem -5 nemá platné množství"_s;
    // 1e300 is finite as a double but far above the largest float, about 3.4e38, and the price is
    // held as a float.
    QTest::newRow("price beyond a float") << header + Double(1e300) + Int32(7) + "\x00"_ba + Int32(0) + Double(0.0)
                                          << u"položka s kódem 7 nemá platnou cenu"_s;
    QTest::newRow("16-bit name length past the end")
        << Int32(1) + Int32(0) + Int32(0) + Double(1.0) + Int32(1) + QByteArray::fromHex("ff0001")
               + QByteArray(12, '\0')
        << u"délka názvu přesahuje konec souboru"_s;
}

void TestStatementFile::damagedFileIsRefused()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, error);

    CMekaro1Doc doc(m_messages);
    QString strError;
    QVERIFY(!Load(doc, bytes, &strError));
    QCOMPARE(strError, error);

    // Opened as a file: the user is told which file, and no statement stays behind.
    QTemporaryDir dir;
    const QString strPath = dir.filePath(u"poškozený.mkr"_s);
    QFile file(strPath);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    m_messages.Clear();
    CMekaro1Doc opened(m_messages);
    QVERIFY(!opened.OnOpenDocument(strPath));
    QCOMPARE(m_messages.Texts(),
             QStringList{u"Soubor %1 nelze otevřít jako výkaz:\n%2"_s.arg(QDir::toNativeSeparators(strPath), error)});
    // Some rows fail only after part of a record has been read, so a zero count is not enough: the
    // slots themselves must equal a default item.
    for (ItemCategory category : kAllCategories) {
        QCOMPARE(opened.Count(category), 0);
        for (const auto& pItem : opened.Items(category))
            QVERIFY(pItem == CCodeItem());
    }
}

void TestStatementFile::openAndSaveThroughFiles()
{
    QTemporaryDir dir;
    const QString strPath = dir.filePath(u"prosinec.mkr"_s);
    m_messages.Clear();
    CMekaro1Doc doc(m_messages);
    AddRaw(doc, ItemCategory::Standard, 101, "A", 100.0f, 2);
    // Set by hand so that the check after saving shows that OnSaveDocument clears the flag.
    doc.SetModifiedFlag(true);
    QVERIFY(doc.OnSaveDocument(strPath));
    QVERIFY(!doc.IsModified());

    QFile file(strPath);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), kOneItemStatement);

    CMekaro1Doc opened(m_messages);
    QVERIFY(opened.OnOpenDocument(strPath));
    QCOMPARE(opened.GetTitle(), u"prosinec.mkr"_s);
    QVERIFY(opened.IsCodeListChanged());
    QCOMPARE(opened.Items(ItemCategory::Standard)[0].GetCount(), 2u);
    QVERIFY(m_messages.m_shown.isEmpty());
}

QTEST_GUILESS_MAIN(TestStatementFile)
// Through a pipe (a sequential device giving a few bytes per read), the length checks count
// what the stream still gives, not what the device has buffered: a statement reads the
// same, and a damaged one is refused the same.
void TestStatementFile::pipeReadsWhatAFileReads_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("valid");

    // Item i has a name of i × 300 bytes, so item 0 is empty, item 1 already needs the three-byte
    // prefix and item 99 has 29700 bytes. The names of one table add up to 1485000 bytes, far more
    // than a few small reads deliver.
    CMekaro1Doc full(m_messages);
    for (ItemCategory category : kAllCategories) {
        for (int i = 0; i < CMekaro1Doc::kTableSize; ++i)
            AddRaw(full, category, i, QByteArray(i * 300, 'a' + i % 26), 0.5f * i, i, 0.25f * i);
    }
    QTest::newRow("worked example") << kOneItemStatement << true;
    QTest::newRow("full tables, names up to 29700 bytes") << Save(full) << true;
    // The length 02 counts characters, so four bytes follow. The explicit size 4 is needed because
    // the array would otherwise end at the first zero byte.
    QTest::newRow("wide name") << Int32(1) + Int32(0) + Int32(0) + Double(1.0) + Int32(1)
                                      + QByteArray::fromHex("fffeff02") + QByteArray("A\0B\0", 4) + Int32(0)
                                      + Double(0.0)
                               << true;
    QTest::newRow("name past the end") << Int32(1) + Int32(0) + Int32(0) + Double(1.0) + Int32(1)
                                              + QByteArray::fromHex("ff0001") + QByteArray(12, 'x')
                                       << false;
    // Removes 3 of the 8 quantity bytes of the last Others record, so all the records before it
    // read well and the failure comes at the very end.
    QTest::newRow("cut inside the last record") << Save(full).chopped(3) << false;
}

void TestStatementFile::pipeReadsWhatAFileReads()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, valid);

    CMekaro1Doc fromBuffer(m_messages);
    QString strBufferError;
    QCOMPARE(Load(fromBuffer, bytes, &strBufferError), valid);

    PipeDevice pipe(bytes);
    CMekaro1Doc fromPipe(m_messages);
    QString strPipeError;
    QCOMPARE(fromPipe.ReadFrom(pipe, &strPipeError), valid);
    // Equal saved bytes stand for equal documents. For a damaged file the pipe has to give some
    // error text, but its wording is not compared with the buffer's.
    if (valid)
        QCOMPARE(Save(fromPipe), Save(fromBuffer));
    else
        QVERIFY(!strPipeError.isEmpty());
}

#include "tst_statementfile.moc"
