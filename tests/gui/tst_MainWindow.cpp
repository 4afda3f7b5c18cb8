// The main window around the statement windows: the keys of the accelerator table belong to
// their commands, handled or not, and the title's modified marker across maximising and
// restoring a child window.

#include "ShellTestSupport.h"

#include "doc/CommandIds.h"
#include "framework/document/StandardIds.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <QTest>
#include <QTreeView>

using namespace Qt::StringLiterals;

namespace {

// Counts the presses of one key that reach the widget it watches (the test's key clicks
// press the modifier keys first, which are not counted).
class KeySpy : public QObject
{
public:
    KeySpy(QWidget* pWidget, int nKey) : m_nKey(nKey) { pWidget->installEventFilter(this); }
    int m_nPresses = 0;

protected:
    bool eventFilter(QObject*, QEvent* pEvent) override
    {
        if (pEvent->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(pEvent)->key() == m_nKey)
            ++m_nPresses;
        return false;
    }

private:
    int m_nKey;
};

} // namespace

class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void keysOfTheAcceleratorTableNeverReachTheList_data();
    void keysOfTheAcceleratorTableNeverReachTheList();
    void enabledCommandRunsOnceFromItsKey();
    void modifiedMarkerSurvivesMaximiseAndRestore();
    void contextMenuFromTheKeyboard_data();
    void contextMenuFromTheKeyboard();
    void childWindowKeys();
    void childWindowsAreToldAsPanesOfTheMainWindow();
    void inactiveWindowKeepsItsTitle();

private:
    // The active statement's standard list with row 0 current and the keyboard focus.
    static QTreeView* FocusedList(ShellFixture& fixture);
};

QTreeView* TestMainWindow::FocusedList(ShellFixture& fixture)
{
    CMainFrame* pMain = fixture.Main();
    if (!QTest::qWaitForWindowActive(pMain))
        return nullptr;
    auto* pList = qobject_cast<QTreeView*>(fixture.ActiveChild()->widget());
    if (pList == nullptr || pList->model()->rowCount() == 0)
        return nullptr;
    pList->setFocus();
    pList->setCurrentIndex(pList->model()->index(0, 0));
    return pList;
}

void TestMainWindow::keysOfTheAcceleratorTableNeverReachTheList_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("reachesList");
    QTest::addColumn<bool>("asks");
    QTest::newRow("Delete") << int(Qt::Key_Delete) << int(Qt::NoModifier) << true << true;
    QTest::newRow("Ctrl+Delete") << int(Qt::Key_Delete) << int(Qt::ControlModifier) << true << true;
    QTest::newRow("Shift+Delete (cut)") << int(Qt::Key_Delete) << int(Qt::ShiftModifier) << false << false;
    QTest::newRow("Alt+Delete (no command)") << int(Qt::Key_Delete) << int(Qt::AltModifier) << true << false;
    QTest::newRow("Ctrl+X (cut)") << int(Qt::Key_X) << int(Qt::ControlModifier) << false << false;
    QTest::newRow("Ctrl+C (copy)") << int(Qt::Key_C) << int(Qt::ControlModifier) << false << false;
    QTest::newRow("Ctrl+Insert (copy)") << int(Qt::Key_Insert) << int(Qt::ControlModifier) << false << false;
    QTest::newRow("Shift+Insert (paste)") << int(Qt::Key_Insert) << int(Qt::ShiftModifier) << false << false;
    QTest::newRow("Ctrl+V (paste)") << int(Qt::Key_V) << int(Qt::ControlModifier) << false << false;
    QTest::newRow("F6 (next pane)") << int(Qt::Key_F6) << int(Qt::NoModifier) << false << false;
    QTest::newRow("keypad Shift+Del (cut)")
        << int(Qt::Key_Delete) << int(Qt::ShiftModifier | Qt::KeypadModifier) << false << false;
}

void TestMainWindow::keysOfTheAcceleratorTableNeverReachTheList()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, reachesList);
    QFETCH(bool, asks);
    ShellFixture fixture;
    QVERIFY(fixture.Start());
    QTreeView* pList = FocusedList(fixture);
    QVERIFY(pList != nullptr);
    KeySpy spy(pList, key);
    const int nCode = pList->model()->index(0, 0).data().toInt();
    const int nStandard = fixture.ActiveDoc()->Count(ItemCategory::Standard);
    // The list would copy its current cell on the copy key.
    QApplication::clipboard()->setText(u"před"_s);
    fixture.m_messages.m_answers = {IDCANCEL};

    QTest::keyClick(pList, Qt::Key(key), Qt::KeyboardModifiers(modifiers));

    QCOMPARE(spy.m_nPresses, reachesList ? 1 : 0);
    const QStringList expected = asks ? QStringList{u"Chcete vymazat položku s kódem %1 ?"_s.arg(nCode)}
                                      : QStringList();
    QCOMPARE(fixture.m_messages.Texts(), expected);
    QCOMPARE(fixture.ActiveDoc()->Count(ItemCategory::Standard), nStandard);
    QVERIFY(!fixture.ActiveDoc()->IsModified());
    QCOMPARE(QApplication::clipboard()->text(), u"před"_s);
    // The commands of the keys stay shown as the update handlers decide: nobody handles them.
    for (unsigned nID : {ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE})
        QVERIFY(!fixture.Main()->GetCommandAction(nID)->isEnabled());
}

void TestMainWindow::enabledCommandRunsOnceFromItsKey()
{
    ShellFixture fixture;
    QVERIFY(fixture.Start());
    QTreeView* pList = FocusedList(fixture);
    QVERIFY(pList != nullptr);
    // Save of a new statement asks for a name; the cancelled dialog leaves it unsaved.
    QTest::keyClick(pList, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(fixture.m_fileDialogs.m_suggested.size(), 1);
}

void TestMainWindow::modifiedMarkerSurvivesMaximiseAndRestore()
{
    ShellFixture fixture;
    QVERIFY(fixture.Start());
    CMainFrame* pMain = fixture.Main();
    CMDIChildWnd* pChild = fixture.ActiveChild();
    CMekaro1Doc* pDoc = fixture.ActiveDoc();
    pDoc->SetModifiedFlag(true);
    QVERIFY(pMain->isWindowModified());

    pChild->showMaximized();
    QTRY_VERIFY(pChild->isMaximized());
    QVERIFY(pMain->isWindowModified());
    QVERIFY(pMain->windowTitle().startsWith(u"výkaz1[*] - Mekaro"_s));
    // Changes while maximised show at once.
    pDoc->SetModifiedFlag(false);
    QVERIFY(!pMain->isWindowModified());
    pDoc->SetModifiedFlag(true);
    QVERIFY(pMain->isWindowModified());

    pChild->showNormal();
    QTRY_VERIFY(!pChild->isMaximized());
    QCOMPARE(pMain->windowTitle(), u"výkaz1[*] - Mekaro"_s);
    QVERIFY(pMain->isWindowModified());

    // And once more: the marker also goes away when it should.
    pChild->showMaximized();
    QTRY_VERIFY(pChild->isMaximized());
    QVERIFY(pMain->isWindowModified());
    pDoc->SetModifiedFlag(false);
    pChild->showNormal();
    QTRY_VERIFY(!pChild->isMaximized());
    QVERIFY(!pMain->isWindowModified());
    QCOMPARE(pMain->windowTitle(), u"výkaz1[*] - Mekaro"_s);
}

void TestMainWindow::contextMenuFromTheKeyboard_data()
{
    QTest::addColumn<bool>("menuKey");
    QTest::newRow("Menu key") << true;
    QTest::newRow("Shift+F10") << false;
}

// The list's context menu opens from the keyboard at the focused row, on its first command:
// edit and delete act on that row, and filling is the main window's own action.
void TestMainWindow::contextMenuFromTheKeyboard()
{
    QFETCH(bool, menuKey);
    ShellFixture fixture;
    QVERIFY(fixture.Start());
    QTreeView* pList = FocusedList(fixture);
    QVERIFY(pList != nullptr);
    pList->setCurrentIndex(pList->model()->index(2, 0));
    const int nCode = pList->model()->index(2, 0).data().toInt();
    QStringList texts;
    QList<QAction*> actions;
    QString strActive;
    QTimer::singleShot(0, [&] {
        auto* pMenu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (pMenu == nullptr)
            return;
        // It starts on its first command (what a screen reader says as it opens).
        if (pMenu->activeAction() != nullptr)
            strActive = pMenu->activeAction()->text();
        for (QAction* pAction : pMenu->actions()) {
            if (!pAction->isSeparator()) {
                texts.append(pAction->text());
                actions.append(pAction);
            }
        }
        // "Vymazat" is chosen with its letter.
        QTest::keyClick(pMenu, Qt::Key_Y);
    });
    fixture.m_messages.m_answers = {IDCANCEL};
    if (menuKey) {
        QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(), pList->mapToGlobal(QPoint()));
        QApplication::sendEvent(pList, &event);
    } else {
        QTest::keyClick(pList, Qt::Key_F10, Qt::ShiftModifier);
    }
    QCOMPARE(texts.mid(0, 2), (QStringList{u"&Upravit…\tEnter"_s, u"V&ymazat…\tDel"_s}));
    QCOMPARE(strActive, u"&Upravit…\tEnter"_s);
    QCOMPARE(actions.mid(2), QList<QAction*>{fixture.Main()->GetCommandAction(ID_FILL)});
    QCOMPARE(fixture.m_messages.Texts(), QStringList{u"Chcete vymazat položku s kódem %1 ?"_s.arg(nCode)});
}

// Ctrl+F6 and Ctrl+Shift+F6 go round the child windows, Ctrl+F4 closes the active one.
void TestMainWindow::childWindowKeys()
{
    ShellFixture fixture;
    QVERIFY(fixture.Start());
    CMainFrame* pMain = fixture.Main();
    QVERIFY(QTest::qWaitForWindowActive(pMain));
    CMDIChildWnd* pStandard = fixture.ActiveChild();
    pMain->OnCommand(ID_VIEW_REPORT);
    CMDIChildWnd* pReport = fixture.ActiveChild();
    QVERIFY(pReport != pStandard);
    QMdiArea* pArea = pMain->GetMdiArea();

    QTest::keyClick(pMain, Qt::Key_F6, Qt::ControlModifier);
    QTRY_COMPARE(pArea->activeSubWindow(), pStandard);
    // Alt+- opens the active child window's own menu (move, size, maximise).
    QTest::keyClick(pMain, Qt::Key_Minus, Qt::AltModifier);
    QTRY_COMPARE(QApplication::activePopupWidget(), static_cast<QWidget*>(pStandard->systemMenu()));
    pStandard->systemMenu()->close();
    QTest::keyClick(pMain, Qt::Key_F6, Qt::ControlModifier | Qt::ShiftModifier);
    QTRY_COMPARE(pArea->activeSubWindow(), pReport);
    QPointer<CMDIChildWnd> pClosed = pReport;
    QTest::keyClick(pMain, Qt::Key_F4, Qt::ControlModifier);
    QTRY_VERIFY(pClosed.isNull());
    QCOMPARE(pArea->subWindowList(), QList<QMdiSubWindow*>{pStandard});
    // The statement's last window asks its save question as the close box does.
    fixture.ActiveDoc()->SetModifiedFlag(true);
    fixture.m_messages.m_answers = {IDCANCEL};
    QTest::keyClick(pMain, Qt::Key_F4, Qt::ControlModifier);
    QCOMPARE(fixture.m_messages.m_shown.size(), 1);
    QCOMPARE(pArea->subWindowList().size(), 1);
}

// For assistive technology a child window is a named pane inside the main window: the
// window a screen reader takes as active (the main window) then holds what has the focus, and
// the events of the focused summary (its caret going line by line) are spoken.
void TestMainWindow::childWindowsAreToldAsPanesOfTheMainWindow()
{
    ShellFixture fixture;
    QVERIFY(fixture.Start());
    CMainFrame* pMain = fixture.Main();
    QVERIFY(QTest::qWaitForWindowActive(pMain));
    fixture.ActiveDoc()->SetModifiedFlag(true);
    pMain->OnCommand(ID_VIEW_REPORT);
    CMDIChildWnd* pReport = fixture.ActiveChild();
    QVERIFY(pReport != nullptr && pReport->widget() != nullptr);

    QAccessibleInterface* pChild = QAccessible::queryAccessibleInterface(pReport);
    QVERIFY(pChild != nullptr);
    QCOMPARE(pChild->role(), QAccessible::Pane);
    QCOMPARE(pChild->text(QAccessible::Name), u"Výpis výkazu"_s);
    QVERIFY(pChild->childCount() > 0);

    // The first window up from the summary is the main window.
    QAccessibleInterface* pUp = QAccessible::queryAccessibleInterface(pReport->widget());
    while (pUp != nullptr && pUp->role() != QAccessible::Window && pUp->role() != QAccessible::Dialog)
        pUp = pUp->parent();
    QVERIFY(pUp != nullptr);
    QCOMPARE(pUp->object(), static_cast<QObject*>(pMain));
}

// Another program's window in front: the title still names the statement (several programs'
// windows tell themselves apart), and the menus stay the statement's.
void TestMainWindow::inactiveWindowKeepsItsTitle()
{
    ShellFixture fixture;
    QVERIFY(fixture.Start());
    CMainFrame* pMain = fixture.Main();
    QVERIFY(QTest::qWaitForWindowActive(pMain));
    const QString strTitle = pMain->windowTitle();
    QVERIFY(strTitle.startsWith(u"výkaz1"_s));
    // The program loses the desktop's focus, as when another program is clicked.
    QEvent deactivate(QEvent::ApplicationDeactivate);
    QCoreApplication::sendEvent(qApp, &deactivate);
    QCOMPARE(pMain->windowTitle(), strTitle);
    QVERIFY(fixture.Main()->MDIGetActive() != nullptr);
    QEvent activate(QEvent::ApplicationActivate);
    QCoreApplication::sendEvent(qApp, &activate);
}

QTEST_MAIN(TestMainWindow)
#include "tst_MainWindow.moc"
