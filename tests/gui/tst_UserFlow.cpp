// One working session driven through the real window, menus and dialogs, as a user would:
// a new statement, a few codes filled in from the keyboard, a code added and one removed,
// the definitions updated, and a new statement that starts from the changed code list.

#include "ShellTestSupport.h"

#include "framework/text/CodePage1250.h"
#include "framework/ui/Dialog.h"
#include "res/ResourceIds.h"
#include "views/CodeListChangesDlg.h"
#include "views/DeleteItemDlg.h"
#include "views/FillDlg.h"
#include "views/NewItemDlg.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <QTimer>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// Runs action on the modal dialog as soon as its event loop is up.
void WhenModalIsUp(std::function<void(CDialog&)> action)
{
    QTimer::singleShot(0, [action] {
        auto* pDlg = qobject_cast<CDialog*>(QApplication::activeModalWidget());
        QVERIFY(pDlg);
        action(*pDlg);
    });
}

QLineEdit* Edit(CDialog& dlg, int nID)
{
    return qobject_cast<QLineEdit*>(dlg.GetDlgItem(nID));
}

void TypeInto(CDialog& dlg, int nID, const QString& strText)
{
    QLineEdit* pEdit = Edit(dlg, nID);
    pEdit->setFocus();
    pEdit->selectAll();
    // Key events exist only for ASCII; other letters arrive as an input method would send them.
    pEdit->insert(strText);
}

void Trigger(CMainFrame* pMain, unsigned nID)
{
    pMain->UpdateAllCommandUI();
    QAction* pAction = pMain->GetCommandAction(nID);
    QVERIFY(pAction->isEnabled());
    pAction->trigger();
}

const CCodeItem* Find(const CMekaro1Doc& doc, ItemCategory category, int nCode)
{
    for (int i = 0; i < doc.Count(category); ++i) {
        if (doc.Items(category)[i].m_nCode == nCode)
            return &doc.Items(category)[i];
    }
    return nullptr;
}

} // namespace

class TestUserFlow : public QObject
{
    Q_OBJECT

private slots:
    void fillAddRemoveUpdateAndStartAgain();
};

void TestUserFlow::fillAddRemoveUpdateAndStartAgain()
{
    ShellFixture fixture;
    QVERIFY(fixture.Start());
    CMainFrame* pMain = fixture.Main();
    CMekaro1Doc* pDoc = fixture.ActiveDoc();
    QVERIFY(Find(*pDoc, ItemCategory::Standard, 900));
    QVERIFY(Find(*pDoc, ItemCategory::Standard, 901));

    // Filling: 900 twice and 917 once, typed and confirmed with Enter, then Cancel.
    WhenModalIsUp([](CDialog& dlg) {
        QLineEdit* pCode = Edit(dlg, CFillDlg::IDC_CODE);
        for (const QString& strCode : {u"900"_s, u"900"_s, u"917"_s}) {
            QTest::keyClicks(pCode, strCode);
            QTest::keyClick(pCode, Qt::Key_Return);
            QCOMPARE(pCode->text(), QString());
        }
        QTest::keyClick(pCode, Qt::Key_Escape);
    });
    Trigger(pMain, ID_FILL);
    QCOMPARE(Find(*pDoc, ItemCategory::Standard, 900)->m_nCount, 2u);
    QCOMPARE(Find(*pDoc, ItemCategory::Standard, 917)->m_nCount, 1u);
    QVERIFY(pDoc->IsModified());

    // A new standard code with a Czech name.
    WhenModalIsUp([](CDialog& dlg) {
        TypeInto(dlg, CNewItemDlg::IDC_CODE, u"999"_s);
        TypeInto(dlg, CNewItemDlg::IDC_NAME, u"Ošetření citlivých zubních krčků"_s);
        TypeInto(dlg, CNewItemDlg::IDC_PRICE, u"120.5"_s);
        QTest::keyClick(Edit(dlg, CNewItemDlg::IDC_PRICE), Qt::Key_Return);
    });
    Trigger(pMain, ID_ADD_STANDARD);
    const CCodeItem* pAdded = Find(*pDoc, ItemCategory::Standard, 999);
    QVERIFY(pAdded);
    QCOMPARE(pAdded->m_fPrice, 120.5f);

    // Removing 901, confirmed by "kód vymazán!".
    WhenModalIsUp([](CDialog& dlg) {
        TypeInto(dlg, CDeleteItemDlg::IDC_CODE, u"901"_s);
        QTest::keyClick(Edit(dlg, CDeleteItemDlg::IDC_CODE), Qt::Key_Return);
    });
    Trigger(pMain, ID_REMOVE_STANDARD);
    QVERIFY(!Find(*pDoc, ItemCategory::Standard, 901));
    QCOMPARE(fixture.m_messages.Texts(), QStringList{u"kód vymazán!"_s});

    // The definitions update first lists its changes: Enter cancels and writes nothing.
    QStringList shownChanges;
    const auto answerChanges = [&shownChanges](Qt::Key key, Qt::KeyboardModifiers modifiers) {
        QTimer::singleShot(0, [&shownChanges, key, modifiers] {
            auto* pDlg = qobject_cast<CCodeListChangesDlg*>(QApplication::activeModalWidget());
            QVERIFY(pDlg);
            shownChanges.clear();
            for (int i = 0; i < pDlg->ChangesList()->topLevelItemCount(); ++i)
                shownChanges.append(pDlg->ChangesList()->topLevelItem(i)->text(0));
            // Mnemonics reach only the active window, which the offscreen platform does not
            // make of a dialog by itself.
            QApplication::setActiveWindow(pDlg);
            QTest::keyClick(QApplication::focusWidget(), key, modifiers);
        });
    };
    QVERIFY(!QFile::exists(fixture.Path(u"definice2.txt"_s)));
    answerChanges(Qt::Key_Return, Qt::NoModifier);
    Trigger(pMain, ID_DEFINITIONS_UPDATE);
    QCOMPARE(shownChanges.size(), 2);
    QVERIFY2(shownChanges[0].startsWith(u"Standard: kód 901 ubude: „"_s), qPrintable(shownChanges[0]));
    QCOMPARE(shownChanges[1], u"Standard: kód 999 přibude: „Ošetření citlivých zubních krčků“, 120,50"_s);
    QVERIFY(!QFile::exists(fixture.Path(u"definice2.txt"_s)));
    QVERIFY(pMain->GetCommandAction(ID_DEFINITIONS_UPDATE)->isEnabled());

    // Alt+Z writes the code list; the command is then disabled.
    answerChanges(Qt::Key_Z, Qt::AltModifier);
    Trigger(pMain, ID_DEFINITIONS_UPDATE);
    pMain->UpdateAllCommandUI();
    QVERIFY(!pMain->GetCommandAction(ID_DEFINITIONS_UPDATE)->isEnabled());
    QVERIFY(QFile::exists(fixture.Path(u"definice2.txt"_s)));

    // New asks about the filled statement (answered No) and starts from the changed list.
    fixture.m_messages.m_answers = {IDNO};
    Trigger(pMain, ID_FILE_NEW);
    QCOMPARE(fixture.m_messages.m_shown.size(), 2);
    CMekaro1Doc* pNew = fixture.ActiveDoc();
    QVERIFY(pNew != nullptr);
    QCOMPARE(pNew->GetTitle(), u"výkaz2"_s);
    QVERIFY(!Find(*pNew, ItemCategory::Standard, 901));
    const CCodeItem* pReloaded = Find(*pNew, ItemCategory::Standard, 999);
    QVERIFY(pReloaded);
    QCOMPARE(CCodePage1250::ToUnicode(pReloaded->m_strName), u"Ošetření citlivých zubních krčků"_s);
    QCOMPARE(pReloaded->m_fPrice, 120.5f);
    QCOMPARE(Find(*pNew, ItemCategory::Standard, 900)->m_nCount, 0u);
}

QTEST_MAIN(TestUserFlow)
#include "tst_UserFlow.moc"
