// The block checksum gives what qChecksum gives, for every length around the table's step
// and the folding's steps and for a block as large as a statement's; two checksums joined
// give the checksum of the bytes joined.

#include "framework/text/Crc16.h"

#include <QByteArray>
#include <QRandomGenerator>
#include <QTest>

class TestCrc16 : public QObject
{
    Q_OBJECT

private slots:
    void sameAsQtChecksum_data();
    void sameAsQtChecksum();
    void joinedIsTheChecksumOfTheJoinedBytes();
};

void TestCrc16::sameAsQtChecksum_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("check string") << QByteArray("123456789");
    QTest::newRow("all ones") << QByteArray(40, char(0xFF));
    QRandomGenerator random(39);
    for (const qsizetype nLength : {1, 7, 8, 9, 15, 16, 17, 63, 64, 65, 127, 128, 129, 143, 144, 191, 192, 193, 207, 383, 384, 385, 511, 512, 513, 1000, 25204, 1024 * 1024}) {
        QByteArray bytes(nLength, Qt::Uninitialized);
        for (char& c : bytes)
            c = char(random.bounded(256));
        QTest::addRow("%lld random bytes", qlonglong(nLength)) << bytes;
    }
}

void TestCrc16::sameAsQtChecksum()
{
    QFETCH(QByteArray, bytes);
    QCOMPARE(CCrc16::Iso3309(bytes), qChecksum(bytes));
    // From any start within the buffer, as a payload behind a header is taken.
    if (bytes.size() > 3)
        QCOMPARE(CCrc16::Iso3309(QByteArrayView(bytes).sliced(3)), qChecksum(QByteArrayView(bytes).sliced(3)));
}

void TestCrc16::joinedIsTheChecksumOfTheJoinedBytes()
{
    QRandomGenerator random(1021);
    QByteArray bytes(70000, Qt::Uninitialized);
    for (char& c : bytes)
        c = char(random.bounded(256));
    const QByteArrayView all(bytes);
    for (const qsizetype nSplit : {0, 1, 2, 15, 16, 200, 35000, 69998, 70000}) {
        for (const qsizetype nEnd : {nSplit, nSplit + 2, qsizetype(70000)}) {
            if (nEnd > all.size())
                continue;
            const QByteArrayView a = all.first(nSplit);
            const QByteArrayView b = all.sliced(nSplit, nEnd - nSplit);
            QCOMPARE(CCrc16::Iso3309Joined(CCrc16::Iso3309(a), CCrc16::Iso3309(b), b.size()),
                     qChecksum(all.first(nEnd)));
        }
    }
}

QTEST_GUILESS_MAIN(TestCrc16)
#include "tst_crc16.moc"
