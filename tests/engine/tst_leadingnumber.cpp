// Numbers read from the start of a text, as the definitions file's values are read.

#include "doc/LeadingNumber.h"

#include <QTest>

#include <limits>

// Feeds texts to LeadingInt and LeadingDouble and compares the results with expected values. Each
// test is a pair: the _data function fills a table, and Qt Test runs the function of the same name
// once per row, where QFETCH takes the columns by name. The rows fix shared rules: leading white
// space and a sign are accepted, reading stops at the first character that does not fit, and a
// text without a number gives zero.
class TestLeadingNumber : public QObject
{
    Q_OBJECT

private slots:
    void wholeNumber_data();
    void wholeNumber();
    void decimalNumber_data();
    void decimalNumber();
};

void TestLeadingNumber::wholeNumber_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("value");
    QTest::newRow("plain") << QByteArray("921") << 921;
    QTest::newRow("white space and sign") << QByteArray(" \t\r\n-42") << -42;
    QTest::newRow("plus sign") << QByteArray("+7") << 7;
    QTest::newRow("digits then letters") << QByteArray("12abc") << 12;
    QTest::newRow("no digits") << QByteArray("abc") << 0;
    QTest::newRow("sign without digits") << QByteArray("-x") << 0;
    QTest::newRow("empty") << QByteArray() << 0;
    QTest::newRow("space after sign stops") << QByteArray("- 5") << 0;
    QTest::newRow("largest") << QByteArray("2147483647") << std::numeric_limits<int>::max();
    // The magnitude 2147483648 is one above the largest int, so reading the digits as a positive
    // int and negating afterwards would overflow here.
    QTest::newRow("smallest") << QByteArray("-2147483648") << std::numeric_limits<int>::min();
    // Twenty digits do not fit 64 bits either, so a wider sum clamped only at the end would not be
    // enough.
    QTest::newRow("too large is clamped") << QByteArray("99999999999999999999") << std::numeric_limits<int>::max();
    QTest::newRow("too small is clamped") << QByteArray("-99999999999") << std::numeric_limits<int>::min();
}

void TestLeadingNumber::wholeNumber()
{
    QFETCH(QByteArray, text);
    QFETCH(int, value);
    QCOMPARE(LeadingInt(text), value);
}

void TestLeadingNumber::decimalNumber_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<double>("value");
    const double inf = std::numeric_limits<double>::infinity();
    QTest::newRow("two decimals") << QByteArray("650.00") << 650.0;
    QTest::newRow("white space and sign") << QByteArray("\n  -3.5\n") << -3.5;
    QTest::newRow("point first") << QByteArray(".25") << 0.25;
    QTest::newRow("point last") << QByteArray("4.") << 4.0;
    QTest::newRow("exponent") << QByteArray("1e2") << 100.0;
    QTest::newRow("exponent without digits is left out") << QByteArray("5e") << 5.0;
    QTest::newRow("comma is not a decimal point") << QByteArray("12,50") << 12.0;
    QTest::newRow("no digits") << QByteArray("abc") << 0.0;
    QTest::newRow("lone point") << QByteArray(".") << 0.0;
    QTest::newRow("no infinity word") << QByteArray("inf") << 0.0;
    QTest::newRow("no hexadecimal") << QByteArray("0x10") << 0.0;
    QTest::newRow("too large") << QByteArray("1e400") << inf;
    QTest::newRow("too large negative") << QByteArray("-1e400") << -inf;
    QTest::newRow("too small") << QByteArray("1e-400") << 0.0;
    // The value is 1e-401, far below the smallest double, so it rounds to zero without an exponent
    // to warn of it.
    QTest::newRow("too small without exponent")
        << QByteArray("0." + QByteArray(400, '0') + "1") << 0.0;
}

void TestLeadingNumber::decimalNumber()
{
    QFETCH(QByteArray, text);
    QFETCH(double, value);
    // QCOMPARE allows doubles a small relative difference, but an expected 0.0 is met only by zero
    // itself.
    QCOMPARE(LeadingDouble(text), value);
}

QTEST_GUILESS_MAIN(TestLeadingNumber)
#include "tst_leadingnumber.moc"
