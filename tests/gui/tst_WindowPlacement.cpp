#include "framework/ui/WindowPlacement.h"

#include <QtTest>

#include <algorithm>

// A saved window placement fitted, frame and all, into the screen it opens on now.
class TestWindowPlacement : public QObject
{
    Q_OBJECT

private slots:
    void fitOntoScreens_data();
    void fitOntoScreens();
};

void TestWindowPlacement::fitOntoScreens_data()
{
    QTest::addColumn<QRect>("saved");
    QTest::addColumn<QList<QRect>>("areas");
    QTest::addColumn<QRect>("expected"); // null: on no screen, not placed

    const QList<QRect> fullHd{QRect(0, 0, 1920, 1040)};
    // The same 1920 × 1080 screen at 144 DPI: 1280 × 720 of Qt's pixels, less the task bar.
    const QList<QRect> scaled{QRect(0, 0, 1280, 693)};
    // A second screen to the right, smaller, with its task bar at the top.
    const QList<QRect> twoScreens{QRect(0, 0, 1920, 1040), QRect(1920, 40, 1366, 728)};

    QTest::newRow("fits as it is") << QRect(100, 80, 1200, 800) << fullHd << QRect(100, 80, 1200, 800);
    QTest::newRow("saved on a larger screen, restored at 144 DPI")
        << QRect(100, 80, 1200, 900) << scaled << QRect(76, 31, 1200, 658);
    QTest::newRow("larger than the screen both ways")
        << QRect(100, 100, 2400, 1400) << fullHd << QRect(4, 31, 1912, 1005);
    QTest::newRow("running past the right and bottom edges")
        << QRect(1500, 700, 600, 500) << fullHd << QRect(1316, 536, 600, 500);
    QTest::newRow("its title bar above the screen") << QRect(300, 5, 600, 500) << fullHd << QRect(300, 31, 600, 500);
    QTest::newRow("on the second screen, below its task bar")
        << QRect(2000, 20, 1300, 760) << twoScreens << QRect(1982, 71, 1300, 693);
    QTest::newRow("its screen gone") << QRect(2000, 100, 800, 600) << fullHd << QRect();
}

void TestWindowPlacement::fitOntoScreens()
{
    QFETCH(QRect, saved);
    QFETCH(QList<QRect>, areas);
    QFETCH(QRect, expected);
    // A frame such as Windows draws: a title bar of 27 pixels, borders of 4.
    const QMargins frame(4, 31, 4, 4);
    const std::optional<QRect> fitted = CWindowPlacement::FitOntoScreens(saved, frame, areas);
    if (expected.isNull()) {
        QVERIFY(!fitted);
        return;
    }
    QVERIFY(fitted);
    QCOMPARE(*fitted, expected);
    const QRect withFrame = fitted->marginsAdded(frame);
    QVERIFY(std::any_of(areas.cbegin(), areas.cend(), [&](const QRect& area) { return area.contains(withFrame); }));
}

QTEST_MAIN(TestWindowPlacement)
#include "tst_WindowPlacement.moc"
