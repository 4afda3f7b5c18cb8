// Money: a price times a figure rounded once to the haléř, half away from zero, from the
// decimals the user typed; exact sums; the three written forms.
#include "framework/text/Money.h"

#include <QtTest>

#include <cfloat>

using namespace Qt::StringLiterals;

class TestMoney : public QObject
{
    Q_OBJECT

private slots:
    void timesRoundsOnceHalfAwayFromZero_data();
    void timesRoundsOnceHalfAwayFromZero();
    void differenceTakenBetweenDecimals_data();
    void differenceTakenBetweenDecimals();
    void sumsAreExactAtAnySize();
    void writtenForms_data();
    void writtenForms();
};

void TestMoney::timesRoundsOnceHalfAwayFromZero_data()
{
    QTest::addColumn<float>("price");
    QTest::addColumn<double>("quantity"); // NaN: the count column holds the figure
    QTest::addColumn<quint64>("count");
    QTest::addColumn<QByteArray>("expected");

    const double count = qQNaN();
    // Ties at the haléř, which the binary values would round the other way or not at all.
    QTest::newRow("18,50 x 1,25") << 18.5f << 1.25 << quint64(0) << "23.13"_ba;
    QTest::newRow("0,5 x 0,05") << 0.05f << 0.5 << quint64(0) << "0.03"_ba;
    QTest::newRow("0,5 x 12,35") << 12.35f << 0.5 << quint64(0) << "6.18"_ba;
    QTest::newRow("-0,5 x 12,35") << 12.35f << -0.5 << quint64(0) << "-6.18"_ba;
    QTest::newRow("-1,25 x 18,50") << 18.5f << -1.25 << quint64(0) << "-23.13"_ba;
    QTest::newRow("-0,5 x 0,01 is a haléř") << 0.01f << -0.5 << quint64(0) << "-0.01"_ba;
    QTest::newRow("below half a haléř") << 0.01f << 0.49 << quint64(0) << "0.00"_ba;
    QTest::newRow("price of three decimals, count 3") << 12.345f << count << quint64(3) << "37.04"_ba;
    QTest::newRow("150,01 x 1000 as typed, not its float") << 150.01f << count << quint64(1000) << "150010.00"_ba;
    QTest::newRow("0,1 x 3 as typed") << 0.1f << count << quint64(3) << "0.30"_ba;
    QTest::newRow("largest count") << 4000.0f << count << quint64(4294967295u) << "17179869180000.00"_ba;
    QTest::newRow("largest count past 32 bits") << 5.0f << count << quint64(3) * 4294967295u << "64424509425.00"_ba;
    QTest::newRow("a quantity a double holds but no float") << 1000.0f << 100000.02781249955 << quint64(0)
                                                           << "100000027.81"_ba;
    QTest::newRow("largest price x largest count")
        << FLT_MAX << count << quint64(4294967295u)
        << "1461501564315743250000000000000000000000000000000.00"_ba;
    QTest::newRow("largest price x largest quantity")
        << FLT_MAX << double(FLT_MAX) << quint64(0)
        << QByteArray("1157920777215225" + QByteArray(62, '0') + ".00");
    QTest::newRow("not finite") << 1.0f << qInf() << quint64(0) << "0.00"_ba;
}

void TestMoney::timesRoundsOnceHalfAwayFromZero()
{
    QFETCH(float, price);
    QFETCH(double, quantity);
    QFETCH(quint64, count);
    QFETCH(QByteArray, expected);

    if (qIsNaN(quantity)) {
        QCOMPARE(CMoney::Times(price, count).PointText(), expected);
        return;
    }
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
    QTest::newRow("negative rest") << 10.0f << 1.0f << 1.5 << "-5.00"_ba;
    QTest::newRow("nothing left") << 10.0f << 2.5f << 2.5 << "0.00"_ba;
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
    const CMoney line = CMoney::Times(FLT_MAX, double(FLT_MAX));
    for (int i = 0; i < 300; ++i)
        total += line;
    total += CMoney::FromHalere(1);
    QVERIFY(total.PointText().endsWith("00.01"));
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
    QVERIFY(CMoney::FromHalere(-2) < CMoney::FromHalere(-1));
    QVERIFY(CMoney::FromHalere(1000000000) > CMoney::FromHalere(999999999));
    QVERIFY(!(-CMoney()).IsNegative());
    QCOMPARE(CMoney::FromHalere(std::numeric_limits<qint64>::min()).PointText(), "-92233720368547758.08"_ba);
}

void TestMoney::writtenForms_data()
{
    QTest::addColumn<qint64>("halere");
    QTest::addColumn<QByteArray>("point");
    QTest::addColumn<QByteArray>("comma");
    QTest::addColumn<QString>("czech");

    QTest::newRow("zero") << qint64(0) << "0.00"_ba << "0,00"_ba << u"0,00"_s;
    QTest::newRow("five haléřů") << qint64(5) << "0.05"_ba << "0,05"_ba << u"0,05"_s;
    QTest::newRow("minus five haléřů") << qint64(-5) << "-0.05"_ba << "-0,05"_ba << u"-0,05"_s;
    QTest::newRow("thousands") << qint64(132000) << "1320.00"_ba << "1320,00"_ba << u"1 320,00"_s;
    QTest::newRow("negative thousands") << qint64(-1234560) << "-12345.60"_ba << "-12345,60"_ba << u"-12 345,60"_s;
    QTest::newRow("a limb's edge") << qint64(100000000000) << "1000000000.00"_ba << "1000000000,00"_ba
                                   << u"1 000 000 000,00"_s;
}

void TestMoney::writtenForms()
{
    QFETCH(qint64, halere);
    const CMoney money = CMoney::FromHalere(halere);
    QTEST(money.PointText(), "point");
    QTEST(money.CommaText(), "comma");
    QTEST(money.CzechText(), "czech");
}

QTEST_APPLESS_MAIN(TestMoney)
#include "tst_money.moc"
