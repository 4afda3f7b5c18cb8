// Money: a price times a figure rounded once to the haléř, half away from zero, from the
// decimals the user typed; exact sums; the three written forms.
#include "framework/text/Money.h"

#include <QtTest>

#include <cfloat>

using namespace Qt::StringLiterals;

// Results are mostly compared as written text, because the expected amounts run to 78 whole
// digits, far more than a double or a 64-bit integer can hold exactly.
class TestMoney : public QObject
{
    Q_OBJECT

private slots:
    void timesRoundsOnceHalfAwayFromZero_data();
    void timesRoundsOnceHalfAwayFromZero();
    void differenceTakenBetweenDecimals_data();
    void differenceTakenBetweenDecimals();
    void sumsAreExactAtAnySize();
    void amountsPastSixtyFourBits_data();
    void amountsPastSixtyFourBits();
    void isTimesAgreesWithTheProduct_data();
    void isTimesAgreesWithTheProduct();
    void writtenForms_data();
    void writtenForms();
};

void TestMoney::timesRoundsOnceHalfAwayFromZero_data()
{
    QTest::addColumn<float>("price");
    QTest::addColumn<double>("quantity"); // NaN: the count column holds the figure
    QTest::addColumn<quint64>("count");
    QTest::addColumn<QByteArray>("expected");

    // NaN in the quantity column marks a row whose figure is in the count column, so NaN itself
    // cannot be tested as a quantity here.
    const double count = qQNaN();
    // Ties at the haléř, which the binary values would round the other way or not at all.
    QTest::newRow("18,50 x 1,25") << 18.5f << 1.25 << quint64(0) << "23.13"_ba;
    // 0.05 x 0.5 is 0.025, exactly half a haléř over 0.02, and goes up to 0.03.
    QTest::newRow("0,5 x 0,05") << 0.05f << 0.5 << quint64(0) << "0.03"_ba;
    QTest::newRow("0,5 x 12,35") << 12.35f << 0.5 << quint64(0) << "6.18"_ba;
    QTest::newRow("-0,5 x 12,35") << 12.35f << -0.5 << quint64(0) << "-6.18"_ba;
    // -23.125 goes to -23.13: a tie moves away from zero on the negative side too, not up to
    // -23.12.
    QTest::newRow("-1,25 x 18,50") << 18.5f << -1.25 << quint64(0) << "-23.13"_ba;
    QTest::newRow("-0,5 x 0,01 is a haléř") << 0.01f << -0.5 << quint64(0) << "-0.01"_ba;
    QTest::newRow("below half a haléř") << 0.01f << 0.49 << quint64(0) << "0.00"_ba;
    // 12.345 x 3 is 37.035, which rounds to 37.04. Rounding the price first would give 12.35 x 3 =
    // 37.05.
    QTest::newRow("price of three decimals, count 3") << 12.345f << count << quint64(3) << "37.04"_ba;
    // The nearest float is about 150.0099945, which would make 150009.99; the product must start
    // from the decimal 150.01.
    QTest::newRow("150,01 x 1000 as typed, not its float") << 150.01f << count << quint64(1000) << "150010.00"_ba;
    QTest::newRow("0,1 x 3 as typed") << 0.1f << count << quint64(3) << "0.30"_ba;
    QTest::newRow("largest count") << 4000.0f << count << quint64(4294967295u) << "17179869180000.00"_ba;
    // The 64-bit cast comes first, so that the multiplication by 3 is not done in 32 bits.
    QTest::newRow("largest count past 32 bits") << 5.0f << count << quint64(3) * 4294967295u << "64424509425.00"_ba;
    // Floats near 100000 are 1/128 apart, so as a float this quantity would become 100000.03125
    // and the amount would change.
    QTest::newRow("a quantity a double holds but no float") << 1000.0f << 100000.02781249955 << quint64(0)
                                                           << "100000027.81"_ba;
    // The price counts as 3.4028235e38, the shortest decimal that names this float, which is why
    // the digits end in zeros.
    QTest::newRow("largest price x largest count")
        << FLT_MAX << count << quint64(4294967295u)
        << "1461501564315743250000000000000000000000000000000.00"_ba;
    // 34028235 squared is 1157920777215225, and a factor of 10^31 from each side makes the 62
    // zeros.
    QTest::newRow("largest price x largest quantity")
        << FLT_MAX << double(FLT_MAX) << quint64(0)
        << QByteArray("1157920777215225" + QByteArray(62, '0') + ".00");
    // An infinite quantity gives zero, not an error.
    QTest::newRow("not finite") << 1.0f << qInf() << quint64(0) << "0.00"_ba;
}

void TestMoney::timesRoundsOnceHalfAwayFromZero()
{
    QFETCH(float, price);
    QFETCH(double, quantity);
    QFETCH(quint64, count);
    QFETCH(QByteArray, expected);

    // NaN compares unequal to everything, itself included, so the marker has to be found with
    // qIsNaN.
    if (qIsNaN(quantity)) {
        QCOMPARE(CMoney::Times(price, count).PointText(), expected);
        return;
    }
    // A quantity that survives the trip through float is tried with the float overload as well,
    // and both must agree. 1.25 takes both ways; 0.49 changes in float and takes only the double
    // one.
    if (double(float(quantity)) == quantity)
        QCOMPARE(CMoney::Times(price, float(quantity)).PointText(), expected);
    QCOMPARE(CMoney::Times(price, quantity).PointText(), expected);
}

void TestMoney::differenceTakenBetweenDecimals_data()
{
    QTest::addColumn<float>("price");
    QTest::addColumn<float>("quantity");
    QTest::addColumn<double>("less");
    QTest::addColumn<QByteArray>("expected");

    // 12.35 - 10 as floats is 2.3500004; as typed it is 2.35, and 2.35 x 0.5 is a tie.
    QTest::newRow("12,35 less 10") << 0.5f << 12.35f << 10.0 << "1.18"_ba;
    // 1 - 1.5 leaves -0.5, so the result may fall below zero; it is not cut off there.
    QTest::newRow("negative rest") << 10.0f << 1.0f << 1.5 << "-5.00"_ba;
    QTest::newRow("nothing left") << 10.0f << 2.5f << 2.5 << "0.00"_ba;
    // 100000.05 - 100000.02781249955 is 0.02218750045, times 1000 about 22.1875, so 22.19. This is
    // why the subtracted figure is a double while the quantity is a float.
    QTest::newRow("less held only in double") << 1000.0f << 100000.05f << 100000.02781249955 << "22.19"_ba;
}

void TestMoney::differenceTakenBetweenDecimals()
{
    QFETCH(float, price);
    QFETCH(float, quantity);
    QFETCH(double, less);
    QFETCH(QByteArray, expected);
    QCOMPARE(CMoney::TimesDifference(price, quantity, less).PointText(), expected);
}

void TestMoney::sumsAreExactAtAnySize()
{
    // Three hundred of the largest lines and one haléř: the haléř stays.
    CMoney total;
    // About 1.16e77, so a single haléř beside it is far below the precision of any floating-point
    // sum.
    const CMoney line = CMoney::Times(FLT_MAX, double(FLT_MAX));
    for (int i = 0; i < 300; ++i)
        total += line;
    total += CMoney::FromHalere(1);
    QVERIFY(total.PointText().endsWith("00.01"));
    // The haléř goes first, then the 300 lines. Only exact steps in both directions end at zero,
    // and that zero must equal a newly made amount.
    total -= CMoney::FromHalere(1);
    for (int i = 0; i < 300; ++i)
        total -= line;
    QVERIFY(total.IsZero());
    QCOMPARE(total, CMoney());

    // Signs and order.
    QCOMPARE(CMoney::FromHalere(-250) + CMoney::FromHalere(100), CMoney::FromHalere(-150));
    QCOMPARE(CMoney::FromHalere(100) - CMoney::FromHalere(250), CMoney::FromHalere(-150));
    QCOMPARE(-CMoney::FromHalere(-150), CMoney::FromHalere(150));
    QVERIFY(CMoney::FromHalere(-1) < CMoney());
    // Negative amounts are ordered by value, not by size: -2 is less than -1.
    QVERIFY(CMoney::FromHalere(-2) < CMoney::FromHalere(-1));
    QVERIFY(CMoney::FromHalere(1000000000) > CMoney::FromHalere(999999999));
    // Negating zero must not leave a minus sign behind.
    QVERIFY(!(-CMoney()).IsNegative());
    // The size of the smallest qint64 is 2^63, one more than the type can hold as a positive
    // number, so it cannot be written by negating it in 64 bits.
    QCOMPARE(CMoney::FromHalere(std::numeric_limits<qint64>::min()).PointText(), "-92233720368547758.08"_ba);
}

void TestMoney::amountsPastSixtyFourBits_data()
{
    // Amounts that fit 64 bits and those past them: a sum or difference that leaves the
    // range is exact, and coming back gives the same amount as one made in range.
    QTest::addColumn<qint64>("a");
    QTest::addColumn<qint64>("b");
    QTest::addColumn<bool>("subtract");
    QTest::addColumn<QByteArray>("expected");

    const qint64 nMax = std::numeric_limits<qint64>::max();
    const qint64 nMin = std::numeric_limits<qint64>::min();
    QTest::newRow("largest + 1") << nMax << qint64(1) << false << "92233720368547758.08"_ba;
    // Leaves the range through a subtraction, where the row above does it through an addition; the
    // amount is the same 2^63 haléřů.
    QTest::newRow("largest - -1") << nMax << qint64(-1) << true << "92233720368547758.08"_ba;
    QTest::newRow("largest + largest") << nMax << nMax << false << "184467440737095516.14"_ba;
    QTest::newRow("smallest - 1") << nMin << qint64(1) << true << "-92233720368547758.09"_ba;
    QTest::newRow("smallest + smallest") << nMin << nMin << false << "-184467440737095516.16"_ba;
    QTest::newRow("smallest - largest") << nMin << nMax << true << "-184467440737095516.15"_ba;
    // The two ends of the range differ in size by one, so their sum is -1 haléř.
    QTest::newRow("largest + smallest stays in range") << nMax << nMin << false << "-0.01"_ba;
    // 0 + 2^63 is one past the largest qint64, although neither operand is outside the range.
    QTest::newRow("0 - smallest") << qint64(0) << nMin << true << "92233720368547758.08"_ba;
    QTest::newRow("ordinary, negative") << qint64(-250) << qint64(100) << false << "-1.50"_ba;
}

void TestMoney::amountsPastSixtyFourBits()
{
    QFETCH(qint64, a);
    QFETCH(qint64, b);
    QFETCH(bool, subtract);
    QFETCH(QByteArray, expected);

    const CMoney first = CMoney::FromHalere(a);
    const CMoney second = CMoney::FromHalere(b);
    const CMoney result = subtract ? first - second : first + second;
    QCOMPARE(result.PointText(), expected);
    QCOMPARE(result.IsNegative(), expected.startsWith('-'));
    // The way back lands on the amount made in range, equal to it in every comparison.
    const CMoney back = subtract ? result + second : result - second;
    QCOMPARE(back, first);
    // The three-way comparison is checked beside equality, so an amount that came back from past
    // 64 bits must agree with one that never left by both.
    QVERIFY(back <=> first == 0);
    QCOMPARE(back.PointText(), first.PointText());
    // Order across the edge.
    const bool bGrew = subtract ? b < 0 : b > 0;
    // Adding a positive amount or subtracting a negative one must give something larger, also when
    // only one side of the comparison fits 64 bits.
    QCOMPARE(result > first, bGrew);
    QCOMPARE(result < first, !bGrew && b != 0);
    QCOMPARE(-(-result), result);
    // The sign is flipped in the text itself. That holds because no row results in zero; for a
    // zero it would expect "-0.00".
    QCOMPARE((-result).PointText(), expected.startsWith('-') ? expected.mid(1) : "-"_ba + expected);
    // QCOMPARE allows doubles a small relative difference, so this checks sign and size, not the
    // last bit.
    QCOMPARE(result.Approximate(), expected.toDouble());
}

// IsTimes must give the answer that comparing with Times would give. The rows collect figures
// where plain double arithmetic is likely to miss by a haléř: ties, sizes past 2^53 and values
// with no short binary form.
void TestMoney::isTimesAgreesWithTheProduct_data()
{
    QTest::addColumn<float>("price");
    QTest::addColumn<double>("quantity"); // NaN: the count column holds the figure
    QTest::addColumn<quint64>("count");

    const double count = qQNaN();
    QTest::newRow("a tie, 18,50 x 1,25") << 18.5f << 1.25 << quint64(0);
    QTest::newRow("a tie below zero") << 18.5f << -1.25 << quint64(0);
    QTest::newRow("0,05 x 0,5") << 0.05f << 0.5 << quint64(0);
    QTest::newRow("-0,5 x 12,35") << 12.35f << -0.5 << quint64(0);
    QTest::newRow("0,5 x 12,35, float's quantity") << 12.35f << double(0.5f) << quint64(0);
    QTest::newRow("below half a haléř") << 0.01f << 0.49 << quint64(0);
    QTest::newRow("decimals off their binary, 0,1 x 0,3") << 0.1f << double(0.3f) << quint64(0);
    // In double 0.1 + 0.2 is 0.30000000000000004, which puts the product just above the tie at
    // 30.015.
    QTest::newRow("0,1 + 0,2 in double") << 100.05f << 0.1 + 0.2 << quint64(0);
    QTest::newRow("a long float quantity") << 100.5f << 12345.0009765625 << quint64(0);
    QTest::newRow("a quantity a double holds but no float") << 1000.0f << 100000.02781249955 << quint64(0);
    QTest::newRow("a sum's quantity, 100,5 x 225,25") << 100.5f << 225.25 << quint64(0);
    // The product is 50000000002.5 haléřů, a tie at a size where its half is easily lost.
    QTest::newRow("a tie at 10^11 haléřů") << 0.05f << 10000000000.5 << quint64(0);
    // The product is 9007199254740993 haléřů, that is 2^53 + 1, the first whole number a double
    // cannot hold.
    QTest::newRow("near 2^53 haléřů") << 1000.0f << 90071992547.40993 << quint64(0);
    QTest::newRow("past 2^53, 3 x (2^53 + 1)") << 3.0f << count << (quint64(1) << 53) + 1;
    QTest::newRow("near 2^63 haléřů") << 9.2233717e8f << count << quint64(1000000000);
    QTest::newRow("past 64 bits") << FLT_MAX << count << quint64(4294967295u);
    QTest::newRow("largest price x largest quantity") << FLT_MAX << double(FLT_MAX) << quint64(0);
    // 1e-40 x 1e38 is 0.01, exactly one haléř, from a price that a float holds only with reduced
    // precision.
    QTest::newRow("a price below the normal floats") << 1e-40f << 1e38 << quint64(0);
    QTest::newRow("a quantity below the normal floats") << 1e30f << double(1e-40f) << quint64(0);
    QTest::newRow("largest count, 150,01") << 150.01f << count << quint64(4294967295u);
    QTest::newRow("count 0") << 12.35f << count << quint64(0);
    QTest::newRow("price 0") << 0.0f << 3.5 << quint64(0);
}

void TestMoney::isTimesAgreesWithTheProduct()
{
    QFETCH(float, price);
    QFETCH(double, quantity);
    QFETCH(quint64, count);

    const bool bCount = qIsNaN(quantity);
    const CMoney product = bCount ? CMoney::Times(price, count) : CMoney::Times(price, quantity);
    // Uses the same overload as the product above, so a count is never checked as a quantity.
    auto isTimes = [&](const CMoney& amount) {
        return bCount ? amount.IsTimes(price, count) : amount.IsTimes(price, quantity);
    };
    QVERIFY(isTimes(product));
    // A haléř or two beside the product is not it, on either side.
    for (qint64 nApart : {qint64(-2), qint64(-1), qint64(1), qint64(2)}) {
        // For 18.50 x 1.25 the product is 23.13, and 23.11, 23.12, 23.14 and 23.15 must all be
        // refused, including 23.12, which cutting off the fraction would give.
        const CMoney beside = product + CMoney::FromHalere(nApart);
        QVERIFY2(!isTimes(beside), beside.PointText().constData());
    }
    // The opposite amount must be refused too, except for zero, which is its own opposite; the
    // rows with count 0 and price 0 need this.
    QVERIFY(!isTimes(-product) || product.IsZero());
}

// The same amount in three forms: decimal point, decimal comma, and Czech with a comma and the
// whole part grouped in threes.
void TestMoney::writtenForms_data()
{
    QTest::addColumn<qint64>("halere");
    QTest::addColumn<QByteArray>("point");
    QTest::addColumn<QByteArray>("comma");
    QTest::addColumn<QString>("czech");

    QTest::newRow("zero") << qint64(0) << "0.00"_ba << "0,00"_ba << u"0,00"_s;
    QTest::newRow("five haléřů") << qint64(5) << "0.05"_ba << "0,05"_ba << u"0,05"_s;
    // The whole part of -0.05 is 0 and carries no sign, so the minus has to come from the amount
    // itself.
    QTest::newRow("minus five haléřů") << qint64(-5) << "-0.05"_ba << "-0,05"_ba << u"-0,05"_s;
    QTest::newRow("hundreds, no group") << qint64(12345) << "123.45"_ba << "123,45"_ba << u"123,45"_s;
    // Six digits make one separator, and none may follow the minus.
    QTest::newRow("six whole digits, one group") << qint64(-99999999) << "-999999.99"_ba << "-999999,99"_ba
                                                 << u"-999 999,99"_s;
    QTest::newRow("thousands") << qint64(132000) << "1320.00"_ba << "1320,00"_ba << u"1 320,00"_s;
    QTest::newRow("negative thousands") << qint64(-1234560) << "-12345.60"_ba << "-12345,60"_ba << u"-12 345,60"_s;
    // 10^11 haléřů are 10^9 crowns; the zeros inside the number must all be written out.
    QTest::newRow("a limb's edge") << qint64(100000000000) << "1000000000.00"_ba << "1000000000,00"_ba
                                   << u"1 000 000 000,00"_s;
}

void TestMoney::writtenForms()
{
    QFETCH(qint64, halere);
    const CMoney money = CMoney::FromHalere(halere);
    // QTEST fetches the named column of the current row and compares it with the given value.
    QTEST(money.PointText(), "point");
    QTEST(money.CommaText(), "comma");
    QTEST(money.CzechText(), "czech");
}

// Only arithmetic and text are tested, so main is made without an application object.
QTEST_APPLESS_MAIN(TestMoney)
#include "tst_money.moc"
