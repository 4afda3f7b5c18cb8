// The block checksum taken eight bytes at a step gives what qChecksum gives, for every
// length around the step and for a block as large as a statement's.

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
};

void TestCrc16::sameAsQtChecksum_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("check string") << QByteArray("123456789");
    QTest::newRow("all ones") << QByteArray(40, char(0xFF));
    QRandomGenerator random(39);
    for (const qsizetype nLength : {1, 7, 8, 9, 15, 16, 17, 63, 64, 65, 1000, 1024 * 1024}) {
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

QTEST_GUILESS_MAIN(TestCrc16)
#include "tst_crc16.moc"
