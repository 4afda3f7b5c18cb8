// The main window's parts on their own: where child windows go, and the order a command
// passes the targets of the routing.

#include "framework/document/CmdTarget.h"
#include "framework/document/CmdUI.h"
#include "framework/ui/ChildPlacement.h"
#include "framework/ui/CommandRouter.h"
#include "res/MekaroResources.h"

#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// A main window holding an area with child windows, shown offscreen.
struct AreaFixture
{
    QMainWindow window;
    QMdiArea* pArea = new QMdiArea(&window);
    CChildPlacement placement{window, *pArea};

    AreaFixture()
    {
        window.setCentralWidget(pArea);
        window.resize(800, 600);
        window.show();
    }
    QMdiSubWindow* AddChild()
    {
        QMdiSubWindow* pChild = pArea->addSubWindow(new QWidget);
        pChild->setMinimumSize(10, 10);
        return pChild;
    }
};

// A target that handles the given commands by writing its name into a shared log; an
// update handler disables the commands listed as disabled.
class LoggingTarget : public CCmdTarget
{
public:
    LoggingTarget(const QString& strName, const QList<unsigned>& commands, QStringList& log,
                  const QList<unsigned>& disabled = {})
    {
        for (unsigned nID : commands)
            MapCommandFunction(nID, [strName, &log] { log.append(strName); });
        for (unsigned nID : disabled)
            MapUpdateFunction(nID, [](CCmdUI* pCmdUI) { pCmdUI->Enable(false); });
    }
};

} // namespace

class TestFrameParts : public QObject
{
    Q_OBJECT

private slots:
    void newChildFollowsTheActiveOneOrStartsAtTheCorner();
    void newChildIsLeftAloneInATinyArea();
    void cascadeStepsTheShownWindowsAndRestoresMaximised();
    void routingAsksChildThenTargetsInOrderThenTheLast_data();
    void routingAsksChildThenTargetsInOrderThenTheLast();
    void disabledCommandIsNotRun();
};

void TestFrameParts::newChildFollowsTheActiveOneOrStartsAtTheCorner()
{
    AreaFixture fixture;
    QMdiSubWindow* pFirst = fixture.AddChild();
    fixture.placement.PlaceNew(*pFirst);
    pFirst->show();
    fixture.pArea->setActiveSubWindow(pFirst);
    const QSize size = fixture.placement.DefaultChildSize();
    QCOMPARE(pFirst->geometry(), QRect(QPoint(), size));

    QMdiSubWindow* pSecond = fixture.AddChild();
    fixture.placement.PlaceNew(*pSecond);
    const int nStep = CChildPlacement::CascadeStep(*pSecond);
    QVERIFY(nStep > 2);
    QCOMPARE(pSecond->geometry(), QRect(QPoint(nStep, nStep), size));

    // Below and right of an active window near the far corner it would not fit: the corner.
    pFirst->move(fixture.pArea->viewport()->width() - size.width(), 0);
    fixture.placement.PlaceNew(*pSecond);
    QCOMPARE(pSecond->pos(), QPoint());

    // A maximised active window gives no place to follow either.
    pFirst->showMaximized();
    pSecond->move(50, 50);
    fixture.placement.PlaceNew(*pSecond);
    QCOMPARE(pSecond->pos(), QPoint());
}

void TestFrameParts::newChildIsLeftAloneInATinyArea()
{
    AreaFixture fixture;
    fixture.window.setMinimumSize(0, 0);
    fixture.window.resize(90, 70);
    QMdiSubWindow* pChild = fixture.AddChild();
    pChild->setGeometry(5, 6, 300, 200);
    fixture.placement.PlaceNew(*pChild);
    QCOMPARE(pChild->geometry(), QRect(5, 6, 300, 200));
}

void TestFrameParts::cascadeStepsTheShownWindowsAndRestoresMaximised()
{
    AreaFixture fixture;
    QList<QMdiSubWindow*> children;
    for (int i = 0; i < 4; ++i) {
        children.append(fixture.AddChild());
        children.last()->show();
    }
    children[3]->showMinimized();
    const QRect minimised = children[3]->geometry();
    children[1]->showMaximized();
    fixture.pArea->setActiveSubWindow(children[2]);

    fixture.placement.Cascade();
    QVERIFY(!children[1]->isMaximized());
    QCOMPARE(children[3]->geometry(), minimised);
    // In stacking order, one title bar apart, the active window last and on top.
    const QList<QMdiSubWindow*> stacked = fixture.pArea->subWindowList(QMdiArea::StackingOrder);
    QCOMPARE(stacked.last(), children[2]);
    const int nStep = CChildPlacement::CascadeStep(*children[0]);
    QPoint expected;
    for (QMdiSubWindow* pWindow : stacked) {
        if (pWindow == children[3])
            continue;
        QCOMPARE(pWindow->geometry(), QRect(expected, fixture.placement.DefaultChildSize()));
        expected += QPoint(nStep, nStep);
    }
}

void TestFrameParts::routingAsksChildThenTargetsInOrderThenTheLast_data()
{
    QTest::addColumn<unsigned>("command");
    QTest::addColumn<QString>("handledBy");
    // The child handles 1; the first target 2 and 3; the second 3 and 4; the last 4 and 5.
    QTest::newRow("the active child before all") << 1u << u"child"_s;
    QTest::newRow("the first target alone") << 2u << u"first"_s;
    QTest::newRow("the first target before the second") << 3u << u"first"_s;
    QTest::newRow("the second target before the last") << 4u << u"second"_s;
    QTest::newRow("the last when no other knows it") << 5u << u"last"_s;
    QTest::newRow("nobody") << 6u << QString();
}

void TestFrameParts::routingAsksChildThenTargetsInOrderThenTheLast()
{
    QFETCH(unsigned, command);
    QFETCH(QString, handledBy);
    QStringList log;
    QWidget window;
    CMekaroResources resources;
    LoggingTarget first(u"first"_s, {1, 2, 3}, log); // 1 never reaches it: the child has it
    LoggingTarget second(u"second"_s, {3, 4}, log);
    LoggingTarget last(u"last"_s, {1, 4, 5}, log);
    CCommandRouter router(
        window, resources, [] { return std::vector<unsigned>(); },
        [&log](unsigned nID, CCmdUI* pCmdUI) {
            if (nID != 1)
                return false;
            if (pCmdUI == nullptr)
                log.append(u"child"_s);
            return true;
        },
        last);
    router.AddTarget(first);
    router.AddTarget(second);

    CCmdUI state(command);
    QCOMPARE(router.Route(command, &state), !handledBy.isEmpty());
    QVERIFY(log.isEmpty()); // asking for the state runs nothing
    router.Run(command);
    QCOMPARE(log, handledBy.isEmpty() ? QStringList() : QStringList{handledBy});
}

// The state is asked again before a command runs: a command disabled since the last refresh
// (a key pressed before it) does nothing, and a later target's handler is not tried instead.
void TestFrameParts::disabledCommandIsNotRun()
{
    QStringList log;
    QWidget window;
    CMekaroResources resources;
    LoggingTarget first(u"first"_s, {7}, log, {7});
    LoggingTarget last(u"last"_s, {7}, log);
    CCommandRouter router(
        window, resources, [] { return std::vector<unsigned>(); }, [](unsigned, CCmdUI*) { return false; }, last);
    router.AddTarget(first);
    router.Run(7);
    QVERIFY(log.isEmpty());
    QAction* pAction = router.Action(7);
    router.UpdateAll();
    QVERIFY(!pAction->isEnabled());
}

QTEST_MAIN(TestFrameParts)
#include "tst_FrameParts.moc"
