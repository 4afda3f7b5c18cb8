// The dialogs of the document's commands: "Nová položka", "Vymazání položky" and
// "Vyplňovačka", alone and run by the document through CGuiDocumentDialogs.

#include "doc/Mekaro1Doc.h"
#include "framework/text/FieldParse.h"
#include "support/ChangeRecorder.h"
#include "support/RecordingMessageSink.h"
#include "support/StatementFixture.h"
#include "views/CategoryListView.h"
#include "views/DeleteItemDlg.h"
#include "views/FillDlg.h"
#include "views/GuiDocumentDialogs.h"
#include "views/NewItemDlg.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// Callers use the result without a null check, so nID has to name a line edit that exists in the
// dialog's template.
QLineEdit* Edit(CDialog& dlg, int nID)
{
    return dlg.GetDlgItemAs<QLineEdit>(nID);
}

// Types into an edit as a user does: focus it, select what it holds, type over it.
void TypeInto(CDialog& dlg, int nID, const QString& strText)
{
    QLineEdit* pEdit = Edit(dlg, nID);
    dlg.GotoDlgCtrl(pEdit);
    // Selecting first makes the first key replace the old content. Without it, typing 101 into an
    // edit that holds "0" would leave the zero in the text.
    pEdit->selectAll();
    for (QChar ch : strText) {
        // QTest types ASCII only; other characters arrive as a key event carrying the text.
        if (ch.unicode() < 128)
            QTest::keyClick(pEdit, char(ch.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, pEdit, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
    // An empty text sends no key in the loop above, so the selected content is removed with
    // Delete. The rows that test an empty code rely on this, because the edit would otherwise
    // still hold its "0".
    if (strText.isEmpty())
        QTest::keyClick(pEdit, Qt::Key_Delete);
}

void ClickRadio(CDialog& dlg, int nID)
{
    // The click goes 5 pixels from the left edge, at half height, where the round indicator is
    // drawn. A radio button reacts only within its indicator and label, so a click at the centre
    // of a wide one could land on empty space and select nothing.
    QWidget* pRadio = dlg.GetDlgItem(nID);
    QTest::mouseClick(pRadio, Qt::LeftButton, {}, QPoint(5, pRadio->height() / 2));
}

// The focus chain of a shown dialog, nSteps controls from the focused one, by identifier.
QList<int> TabWalk(CDialog& dlg, int nSteps)
{
    QList<int> walk;
    for (int i = 0; i < nSteps; ++i) {
        QWidget* pFocus = QApplication::focusWidget();
        int nFound = 0;
        // Maps the focused widget back to its identifier by asking the dialog for each one from 1
        // to 1099. A focused widget that matches none of them is recorded as 0, which makes the
        // comparison with the expected list fail.
        for (int nID = 1; nID < 1100 && !nFound; ++nID) {
            if (dlg.GetDlgItem(nID) == pFocus)
                nFound = nID;
        }
        walk.append(nFound);
        // Tab is sent after the identifier is recorded, so the walk begins with the control
        // focused on entry. To show that a ring of six controls closes, ask for seven steps: the
        // last entry then equals the first.
        QTest::keyClick(pFocus, Qt::Key_Tab);
    }
    return walk;
}

// Runs something once the next modal dialog is up.
void WhenModalIsUp(std::function<void(CDialog&)> action)
{
    // The caller is about to block in the dialog's own event loop, so the action has to be queued
    // before the command is started. The zero timer fires once that loop runs, and by then the
    // dialog is the active modal widget.
    QTimer::singleShot(0, [action] {
        auto* pDlg = qobject_cast<CDialog*>(QApplication::activeModalWidget());
        // A failed check returns from this lambda, not from the test function. It stops the null
        // pointer from being used, and the test function carries on with the failure recorded.
        QVERIFY(pDlg);
        action(*pDlg);
    });
}

// S: 101 (count 2), 500, 102   P: 201, 500   O: 301 (quantity 0.5)
void FillFixture(CMekaro1Doc& doc)
{
    // The items stay in the order they are put in, which the figure strings depend on: in
    // "S:2,0,0" the three numbers belong to 101, 500 and 102. Code 500 is put into two tables on
    // purpose, to show which of them a fill reaches.
    PutItem(doc, ItemCategory::Standard, 101, "Vyšetření", 150.5f, 2);
    PutItem(doc, ItemCategory::Standard, 500, "Ve dvou tabulkách", 10.0f);
    PutItem(doc, ItemCategory::Standard, 102, "Plomba", 300.0f);
    PutItem(doc, ItemCategory::Prosthetics, 201, "Korunka", 2000.0f);
    PutItem(doc, ItemCategory::Prosthetics, 500, "Ve dvou tabulkách", 10.0f);
    PutItem(doc, ItemCategory::Others, 301, "Anestetikum", 25.0f, 0, 0.5f);
}

// Every figure of the statement: "S:2,0,0 P:0,0 O:0.5".
QString Figures(const CMekaro1Doc& doc)
{
    QStringList parts;
    // The items of a table are joined by commas and the tables by spaces, so one string comparison
    // also catches a change in a table that should have stayed untouched. Others items show their
    // quantity and the rest their count, giving "S:2,0,0 P:0,0 O:0.5" for the fixture.
    for (ItemCategory category : kAllCategories) {
        QStringList figures;
        for (int i = 0; i < doc.Count(category); ++i) {
            const CCodeItem& item = doc.Items(category)[size_t(i)];
            figures.append(category == ItemCategory::Others ? CFieldParse::FormatFloat(item.GetQuantity())
                                                            : QString::number(item.GetCount()));
        }
        parts.append(TableLetter(category) + u':' + figures.join(u','));
    }
    return parts.join(u' ');
}

// The fill dialog's mode as the user sees it: "code=101 rep=0 qty=0 radio=none on=rep,qty".
QString FillState(CFillDlg& dlg)
{
    // "none" is the single mode: it has no radio button of its own and is recognised by neither of
    // the two being checked.
    QString strRadio = u"none"_s;
    if (dlg.IsDlgButtonChecked(CFillDlg::IDC_REPEAT_MODE))
        strRadio = u"repeat"_s;
    else if (dlg.IsDlgButtonChecked(CFillDlg::IDC_OTHERS_MODE))
        strRadio = u"others"_s;
    // The enabled edits are the second sign of the mode. Both are enabled in single mode, only the
    // repeat edit in repeat mode and only the quantity edit in others mode, so a radio button out
    // of step with its edits shows up in the string.
    QStringList enabled;
    if (dlg.GetDlgItem(CFillDlg::IDC_REPEAT)->isEnabled())
        enabled.append(u"rep"_s);
    if (dlg.GetDlgItem(CFillDlg::IDC_QUANTITY)->isEnabled())
        enabled.append(u"qty"_s);
    return u"code=%1 rep=%2 qty=%3 radio=%4 on=%5"_s.arg(dlg.GetDlgItemText(CFillDlg::IDC_CODE),
                                                          dlg.GetDlgItemText(CFillDlg::IDC_REPEAT),
                                                          dlg.GetDlgItemText(CFillDlg::IDC_QUANTITY), strRadio,
                                                          enabled.join(u','));
}

} // namespace

// Each slot builds its own message sink, dialog and, where needed, document, so no state passes
// from one test to the next. A slot ending in _data supplies the rows for the slot of the same
// name. The dialogs are first shown directly and driven by key and mouse events; the last three
// tests let the document open them modally, which is why those queue their input with
// WhenModalIsUp before the command is started.
class TestItemCommandDialogs : public QObject
{
    Q_OBJECT

private slots:
    void newItemDialogOpensWithZeroesAndFocusOnOk();
    void newItemDialogPrice_data();
    void newItemDialogPrice();
    void newItemDialogReportsPriceBeforeCode();
    void newItemFillItemKeepsCodeBits();
    void deleteItemDialog_data();
    void deleteItemDialog();

    void fillDialogOpensInSingleModeReadyToType();
    void fillConfirmation_data();
    void fillConfirmation();
    void fillWithoutDocument();
    void fillFromKeyboardOnly();

    void documentRunsTheRealDialogs();
    void severalFillsThenCancelStayAndRefreshOnce();
    void listFollowsEachConfirmationWhileTheDialogIsOpen();
};

// Checks the state before any input: zeroes for code and price, an empty name and the focus on OK.
// A user who presses Enter straight away therefore confirms these defaults.
void TestItemCommandDialogs::newItemDialogOpensWithZeroesAndFocusOnOk()
{
    RecordingMessageSink messages;
    CNewItemDlg dlg(messages);
    QCOMPARE(dlg.windowTitle(), u"Nová položka"_s);
    dlg.show();
    // The application has no focus widget until one of its windows is active, so the focus checks
    // and the Tab walk have to wait for this.
    QVERIFY(QTest::qWaitForWindowActive(&dlg));
    QCOMPARE(dlg.GetDlgItemText(CNewItemDlg::IDC_CODE), u"0"_s);
    QCOMPARE(dlg.GetDlgItemText(CNewItemDlg::IDC_NAME), QString());
    QCOMPARE(dlg.GetDlgItemText(CNewItemDlg::IDC_PRICE), u"0"_s);
    QTRY_COMPARE(QApplication::focusWidget(), dlg.GetDlgItem(IDOK));
    // Five controls form the ring, and the sixth step has to be OK again.
    QCOMPARE(TabWalk(dlg, 6), (QList<int>{IDOK, IDCANCEL, 1001, 1002, 1003, IDOK}));
}

// The rows sit on both sides of the limit: a price of 0 is accepted and the refusal begins below
// it, at -0.01.
void TestItemCommandDialogs::newItemDialogPrice_data()
{
    QTest::addColumn<QString>("price");
    QTest::addColumn<bool>("closes");
    QTest::newRow("zero passes") << u"0"_s << true;
    QTest::newRow("positive") << u"150.5"_s << true;
    QTest::newRow("just below zero") << u"-0.01"_s << false;
}

void TestItemCommandDialogs::newItemDialogPrice()
{
    QFETCH(QString, price);
    QFETCH(bool, closes);
    RecordingMessageSink messages;
    CNewItemDlg dlg(messages);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowActive(&dlg));
    TypeInto(dlg, CNewItemDlg::IDC_CODE, u"3"_s);
    TypeInto(dlg, CNewItemDlg::IDC_NAME, u"Zubní kámen"_s);
    TypeInto(dlg, CNewItemDlg::IDC_PRICE, price);
    TypeInto(dlg, CNewItemDlg::IDC_CODE, u"3"_s); // leave the focus elsewhere than on the price
    // Enter is pressed in the code edit, not on OK, so this also covers the way from an edit to
    // the confirmation.
    QTest::keyClick(Edit(dlg, CNewItemDlg::IDC_CODE), Qt::Key_Return);

    QCOMPARE(dlg.isVisible(), !closes);
    if (closes) {
        QCOMPARE(dlg.result(), int(IDOK));
        QVERIFY(messages.m_shown.isEmpty());
        QCOMPARE(dlg.m_nCode, 3u);
        // The name is handed back as code page 1250 bytes: í becomes ED and á becomes E1.
        QCOMPARE(dlg.m_strName, QByteArray("Zubn\xed k\xe1men"));
        // The expected price comes from the same parser, so both sides carry the same float
        // rounding of the typed text.
        QCOMPARE(dlg.m_fPrice, CFieldParse::ParseFloat(price).value());
    } else {
        QCOMPARE(messages.Texts(), QStringList{u"Cena musí být větší než 0!"_s});
        QCOMPARE(messages.m_shown[0].icon, MessageIcon::Error);
        // Enter was pressed in the code edit, so focus on the price proves that the refusal moved
        // it there.
        QTRY_VERIFY(Edit(dlg, CNewItemDlg::IDC_PRICE)->hasFocus());
    }
}

// Both numbers are unreadable, but one message appears and the focus stays on the price. Had the
// code been reported, the focus would have gone to the code edit. The order matters to the user,
// who is led to one field at a time.
void TestItemCommandDialogs::newItemDialogReportsPriceBeforeCode()
{
    RecordingMessageSink messages;
    CNewItemDlg dlg(messages);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowActive(&dlg));
    TypeInto(dlg, CNewItemDlg::IDC_CODE, u"abc"_s);
    TypeInto(dlg, CNewItemDlg::IDC_PRICE, u"levně"_s);
    QTest::keyClick(Edit(dlg, CNewItemDlg::IDC_PRICE), Qt::Key_Return);
    QCOMPARE(messages.m_shown.size(), 1);
    // Only a fragment of the wording is checked, enough to tell that the message is about a
    // number.
    QVERIFY(messages.m_shown[0].strText.contains(u"číslo"_s));
    QTRY_VERIFY(Edit(dlg, CNewItemDlg::IDC_PRICE)->hasFocus());
    QVERIFY(dlg.isVisible());
}

// The dialog holds the code unsigned while the item holds it signed, and FillItem has to carry the
// 32 bits over unchanged: 4294967291 is 2^32 - 5 and comes out as -5. The dialog is never shown
// here, so FillItem works from the members alone.
void TestItemCommandDialogs::newItemFillItemKeepsCodeBits()
{
    RecordingMessageSink messages;
    CNewItemDlg dlg(messages);
    dlg.m_nCode = 4294967291u;
    dlg.m_fPrice = 99.5f;
    dlg.m_strName = "Nov\xfd";
    CCodeItem item;
    // A count set beforehand shows that FillItem leaves it alone: it is still 4 afterwards.
    item.m_nCount = 4;
    dlg.FillItem(&item);
    QCOMPARE(item.GetCode(), -5);
    QCOMPARE(item.m_fPrice, 99.5f);
    QCOMPARE(item.m_strName, QByteArray("Nov\xfd"));
    QCOMPARE(item.m_nCount, 4u);
}

// 4294967295 is the largest 32-bit unsigned value and still has to pass. A word and an empty edit
// are both refused as numbers, so an emptied edit is not read as code 0.
void TestItemCommandDialogs::deleteItemDialog_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("closes");
    QTest::newRow("code") << u"17"_s << true;
    QTest::newRow("largest code") << u"4294967295"_s << true;
    QTest::newRow("not a number") << u"sedm"_s << false;
    QTest::newRow("empty") << u""_s << false;
}

void TestItemCommandDialogs::deleteItemDialog()
{
    QFETCH(QString, code);
    QFETCH(bool, closes);
    RecordingMessageSink messages;
    CDeleteItemDlg dlg(messages);
    QCOMPARE(dlg.windowTitle(), u"Vymazání položky"_s);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowActive(&dlg));
    QCOMPARE(dlg.GetDlgItemText(CDeleteItemDlg::IDC_CODE), u"0"_s);
    QTRY_COMPARE(QApplication::focusWidget(), dlg.GetDlgItem(IDOK));
    TypeInto(dlg, CDeleteItemDlg::IDC_CODE, code);
    QTest::keyClick(Edit(dlg, CDeleteItemDlg::IDC_CODE), Qt::Key_Return);
    QCOMPARE(dlg.isVisible(), !closes);
    // A refusal gives exactly one message and an accepted code gives none; whether the code exists
    // is not the dialog's concern, as it has no document here.
    QCOMPARE(messages.m_shown.size(), closes ? 0 : 1);
    if (closes)
        QCOMPARE(dlg.m_nCode, code.toUInt());
}

void TestItemCommandDialogs::fillDialogOpensInSingleModeReadyToType()
{
    RecordingMessageSink messages;
    CFillDlg dlg(messages);
    QCOMPARE(dlg.windowTitle(), u"Vyplňovačka"_s);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowActive(&dlg));
    QCOMPARE(FillState(dlg), u"code=0 rep=0 qty=0 radio=none on=rep,qty"_s);
    // With the confirm button as default, Enter in the code edit confirms the code, which is what
    // allows codes to be typed one after another.
    QVERIFY(dlg.GetDlgItemAs<QPushButton>(CFillDlg::IDC_CONFIRM_CODE)->isDefault());
    // The code edit takes the focus with its "0" selected, so the first code replaces it.
    QTRY_COMPARE(QApplication::focusWidget(), dlg.GetDlgItem(CFillDlg::IDC_CODE));
    QCOMPARE(Edit(dlg, CFillDlg::IDC_CODE)->selectedText(), u"0"_s);
    // Tab from the code edit walks the template order; the two modes are one stop, between
    // which the arrow keys move.
    QCOMPARE(TabWalk(dlg, 7), (QList<int>{1008, 1003, 2, 1004, 1009, 1006, 1008}));
}

// A radio value of 0 leaves the dialog in single mode; other values are the identifier of the
// mode's radio button. An empty repeat or quantity means that edit is not touched, whereas the
// code is typed in each row, even when empty. The messages, figures and state columns describe
// what is expected after Enter.
void TestItemCommandDialogs::fillConfirmation_data()
{
    QTest::addColumn<int>("radio");
    QTest::addColumn<QString>("repeat");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QString>("figures");
    QTest::addColumn<QString>("state");

    const QString unchanged = u"S:2,0,0 P:0,0 O:0.5"_s;
    // After a single fill the code edit is empty, ready for the next code. An unknown code clears
    // it too, so 999 does not have to be deleted by hand.
    const QString singleReset = u"code= rep=0 qty=0 radio=none on=rep,qty"_s;
    // The quantity edit still says 0 here, yet one unit is added: the single mode counts each
    // confirmation as one.
    QTest::newRow("single: standard count 2 becomes 3")
        << 0 << u""_s << u""_s << u"101"_s << QStringList{} << u"S:3,0,0 P:0,0 O:0.5"_s << singleReset;
    QTest::newRow("single: others quantity 0.5 becomes 1.5")
        << 0 << u""_s << u""_s << u"301"_s << QStringList{} << u"S:2,0,0 P:0,0 O:1.5"_s << singleReset;
    // Code 500 is in the standard and the prosthetics table. The standard one goes from 0 to 1 and
    // the prosthetics one stays at 0, so one confirmation never counts twice.
    QTest::newRow("single: code in two tables counts in standard")
        << 0 << u""_s << u""_s << u"500"_s << QStringList{} << u"S:2,1,0 P:0,0 O:0.5"_s << singleReset;
    QTest::newRow("single: code in no table")
        << 0 << u""_s << u""_s << u"999"_s << QStringList{u"Kód neexistuje!"_s} << unchanged << singleReset;
    // The code edit is empty in the end state because nothing was typed into it, not because it
    // was reset.
    QTest::newRow("single: empty code is no number")
        << 0 << u""_s << u""_s << u""_s << QStringList{u"Zadejte prosím celé číslo od 0 do 4294967295."_s}
        << unchanged << u"code= rep=0 qty=0 radio=none on=rep,qty"_s;
    // The quantity is checked in single mode as well. The refusal leaves both texts in place so
    // that the user can correct them.
    QTest::newRow("single: negative quantity")
        << 0 << u""_s << u"-1"_s << u"101"_s << QStringList{u"počet musí být větší než 0!"_s} << unchanged
        << u"code=101 rep=0 qty=-1 radio=none on=rep,qty"_s;
    // The repeat count is added to the old count, 0 + 5 = 5. The dialog then returns to single
    // mode with zeroes in both edits, but unlike after a single fill the code stays visible.
    QTest::newRow("repeat: 5 on prosthetics count 0")
        << 1004 << u"5"_s << u""_s << u"201"_s << QStringList{} << u"S:2,0,0 P:5,0 O:0.5"_s
        << u"code=201 rep=0 qty=0 radio=none on=rep,qty"_s;
    // Two kinds of refusal end differently. A code from the wrong table drops the mode and resets
    // the typed figure, while a figure that is unreadable or negative keeps the mode and the text,
    // as the "x" and "-2" rows show.
    QTest::newRow("repeat: others code refused, back to single")
        << 1004 << u"3"_s << u""_s << u"301"_s << QStringList{u"Kód nepatří do standartnich ani protetických kódů!"_s}
        << unchanged << u"code=301 rep=0 qty=0 radio=none on=rep,qty"_s;
    QTest::newRow("repeat: count 0 changes nothing, no message")
        << 1004 << u"0"_s << u""_s << u"101"_s << QStringList{} << unchanged
        << u"code=101 rep=0 qty=0 radio=none on=rep,qty"_s;
    QTest::newRow("repeat: bad repeat count stays in repeat mode")
        << 1004 << u"x"_s << u""_s << u"101"_s << QStringList{u"Zadejte prosím celé číslo od 0 do 4294967295."_s}
        << unchanged << u"code=101 rep=x qty=0 radio=repeat on=rep"_s;
    // The quantity is added to the old one: 0.5 + 2.5 = 3.
    QTest::newRow("others: 2.5 on others code")
        << 1005 << u""_s << u"2.5"_s << u"301"_s << QStringList{} << u"S:2,0,0 P:0,0 O:3"_s
        << u"code=301 rep=0 qty=0 radio=none on=rep,qty"_s;
    // The quantity is written with a decimal comma. The message is about the code and not about
    // the number, so the comma was understood.
    QTest::newRow("others: standard code refused, back to single")
        << 1005 << u""_s << u"2,5"_s << u"101"_s << QStringList{u"Kód nepatří do ostatních kódů!"_s} << unchanged
        << u"code=101 rep=0 qty=0 radio=none on=rep,qty"_s;
    QTest::newRow("others: negative quantity keeps the mode")
        << 1005 << u""_s << u"-2"_s << u"301"_s << QStringList{u"počet musí být větší než 0!"_s} << unchanged
        << u"code=301 rep=0 qty=-2 radio=others on=qty"_s;
}

void TestItemCommandDialogs::fillConfirmation()
{
    QFETCH(int, radio);
    QFETCH(QString, repeat);
    QFETCH(QString, quantity);
    QFETCH(QString, code);
    QFETCH(QStringList, messages);
    QFETCH(QString, figures);
    QFETCH(QString, state);

    // The document and the dialog both refer to the sink, so it is declared first and destroyed
    // last.
    RecordingMessageSink sink;
    CMekaro1Doc doc(sink);
    FillFixture(doc);
    CFillDlg dlg(sink);
    // The dialog has to be given its document before a code is confirmed; without one it reports
    // the missing link instead of filling.
    dlg.m_pDoc = &doc;
    dlg.show();
    QVERIFY(QTest::qWaitForWindowActive(&dlg));

    if (radio) {
        // The mode has to be chosen before the figures are typed, because choosing it resets the
        // other mode's edit.
        ClickRadio(dlg, radio);
        // Choosing a mode disables the other mode's edit and resets it to "0".
        const int nDisabled = radio == CFillDlg::IDC_REPEAT_MODE ? CFillDlg::IDC_QUANTITY : CFillDlg::IDC_REPEAT;
        QVERIFY(!dlg.GetDlgItem(nDisabled)->isEnabled());
        QCOMPARE(dlg.GetDlgItemText(nDisabled), u"0"_s);
    }
    if (!repeat.isEmpty())
        TypeInto(dlg, CFillDlg::IDC_REPEAT, repeat);
    if (!quantity.isEmpty())
        TypeInto(dlg, CFillDlg::IDC_QUANTITY, quantity);
    // The code comes last because the confirming Enter is pressed in its edit.
    TypeInto(dlg, CFillDlg::IDC_CODE, code);
    QTest::keyClick(Edit(dlg, CFillDlg::IDC_CODE), Qt::Key_Return);

    QCOMPARE(sink.Texts(), messages);
    QCOMPARE(Figures(doc), figures);
    QCOMPARE(FillState(dlg), state);
    QVERIFY(dlg.isVisible()); // only Cancel ends the dialog
    // The document counts as modified only when a figure really changed. A refused code or a
    // repeat count of 0 leaves it unmodified, and so does the fixture itself.
    QCOMPARE(doc.IsModified(), figures != u"S:2,0,0 P:0,0 O:0.5"_s);
}

// With m_pDoc never set, a valid code gives one message and the dialog stays open with the code
// still in its edit.
void TestItemCommandDialogs::fillWithoutDocument()
{
    RecordingMessageSink sink;
    CFillDlg dlg(sink);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowActive(&dlg));
    TypeInto(dlg, CFillDlg::IDC_CODE, u"101"_s);
    QTest::keyClick(Edit(dlg, CFillDlg::IDC_CODE), Qt::Key_Return);
    QCOMPARE(sink.Texts(), QStringList{u"není vazba na dokument!!!"_s});
    QCOMPARE(FillState(dlg), u"code=101 rep=0 qty=0 radio=none on=rep,qty"_s);
    QVERIFY(dlg.isVisible());
}

// Codes typed one after another with Enter, a mode chosen with Tab and Space: the focus
// comes back to the code edit and the mouse is never needed.
void TestItemCommandDialogs::fillFromKeyboardOnly()
{
    RecordingMessageSink sink;
    CMekaro1Doc doc(sink);
    FillFixture(doc);
    CFillDlg dlg(sink);
    dlg.m_pDoc = &doc;
    dlg.show();
    QVERIFY(QTest::qWaitForWindowActive(&dlg));
    QLineEdit* pCode = Edit(dlg, CFillDlg::IDC_CODE);
    QTRY_VERIFY(pCode->hasFocus());
    // Traced from the fixture: 101 goes 2, 3, 4, then 301 goes from 0.5 to 1.5 and 102 from 0 to
    // 1, which gives "S:4,0,1 P:0,0 O:1.5".
    for (const char* pszCode : {"101", "101", "301", "102"}) {
        // The keys go to whichever widget has the focus, not to the code edit by name, so a focus
        // that strays would send the next code to the wrong place and fail the test.
        QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(pszCode));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // Checked without waiting: the focus has to be back by the time the Enter key has been
        // handled, or a fast typist would lose digits.
        QVERIFY(pCode->hasFocus());
    }
    QCOMPARE(Figures(doc), u"S:4,0,1 P:0,0 O:1.5"_s);

    for (int i = 0; i < 3; ++i) // code -> Potvrď kód -> Cancel -> vícekrát
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), dlg.GetDlgItem(CFillDlg::IDC_REPEAT_MODE));
    // Tab only puts the focus on the radio button; Space is what checks it and switches the mode.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QVERIFY(dlg.IsDlgButtonChecked(CFillDlg::IDC_REPEAT_MODE));
    QVERIFY(!dlg.GetDlgItem(CFillDlg::IDC_QUANTITY)->isEnabled());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), dlg.GetDlgItem(CFillDlg::IDC_REPEAT));
    QTest::keyClicks(QApplication::focusWidget(), u"3"_s); // Tab selected the "0": typing replaces it
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); // quantity is disabled: on to the code
    QCOMPARE(QApplication::focusWidget(), pCode);
    QTest::keyClicks(pCode, u"201"_s);
    QTest::keyClick(pCode, Qt::Key_Return);
    // The repeat count of 3 reaches code 201, going from 0 to 3, while the figures of the four
    // earlier codes stay as they were.
    QCOMPARE(Figures(doc), u"S:4,0,1 P:3,0 O:1.5"_s);
    QVERIFY(sink.m_shown.isEmpty());
}

// Runs the add and remove commands through OnCmdMsg, each of which returns only after its modal
// dialog has closed. That is why the input is queued first and the document is checked right after
// the call.
void TestItemCommandDialogs::documentRunsTheRealDialogs()
{
    RecordingMessageSink sink;
    CMekaro1Doc doc(sink);
    PutItem(doc, ItemCategory::Standard, 1);
    PutItem(doc, ItemCategory::Standard, 2);
    PutItem(doc, ItemCategory::Standard, 4);
    // The window is never shown; it serves as the parent that the opened dialogs are expected to
    // have.
    QWidget mainWindow;
    CGuiDocumentDialogs dialogs(&mainWindow, sink);
    doc.SetDialogs(&dialogs);

    // Add code 3 with price 0.
    WhenModalIsUp([&mainWindow](CDialog& dlg) {
        QCOMPARE(dlg.GetTemplateID(), 131u);
        QCOMPARE(dlg.parentWidget(), &mainWindow);
        TypeInto(dlg, CNewItemDlg::IDC_CODE, u"3"_s);
        TypeInto(dlg, CNewItemDlg::IDC_NAME, u"Nová"_s);
        QTest::keyClick(Edit(dlg, CNewItemDlg::IDC_NAME), Qt::Key_Return);
    });
    QVERIFY(doc.OnCmdMsg(ID_ADD_STANDARD, nullptr));
    // The new item is placed by its code, between 2 and 4, and not at the end of the table.
    QCOMPARE(CodesOf(doc, ItemCategory::Standard), (QList<int>{1, 2, 3, 4}));
    QCOMPARE(doc.Items(ItemCategory::Standard)[2].m_strName, QByteArray("Nov\xe1"));
    QVERIFY(sink.m_shown.isEmpty());

    // Cancel changes nothing.
    WhenModalIsUp([](CDialog& dlg) { QTest::keyClick(&dlg, Qt::Key_Escape); });
    // The command reports true although it was cancelled: the result says that the command was
    // handled, not that something changed.
    QVERIFY(doc.OnCmdMsg(ID_REMOVE_STANDARD, nullptr));
    QCOMPARE(CodesOf(doc, ItemCategory::Standard), (QList<int>{1, 2, 3, 4}));
    QVERIFY(sink.m_shown.isEmpty());

    // Remove code 2.
    WhenModalIsUp([](CDialog& dlg) {
        QCOMPARE(dlg.GetTemplateID(), 133u);
        TypeInto(dlg, CDeleteItemDlg::IDC_CODE, u"2"_s);
        QTest::keyClick(Edit(dlg, CDeleteItemDlg::IDC_CODE), Qt::Key_Return);
    });
    QVERIFY(doc.OnCmdMsg(ID_REMOVE_STANDARD, nullptr));
    QCOMPARE(CodesOf(doc, ItemCategory::Standard), (QList<int>{1, 3, 4}));
    // A successful removal is announced, unlike the addition and the cancelled removal, after
    // which the sink was still empty.
    QCOMPARE(sink.Texts(), QStringList{u"kód vymazán!"_s});
}

void TestItemCommandDialogs::severalFillsThenCancelStayAndRefreshOnce()
{
    RecordingMessageSink sink;
    CMekaro1Doc doc(sink);
    FillFixture(doc);
    // The recorder is attached after the fixture is in place, so its count covers the filling
    // alone.
    CChangeRecorder changes(doc);
    QWidget mainWindow;
    CGuiDocumentDialogs dialogs(&mainWindow, sink);
    doc.SetDialogs(&dialogs);

    // Starts at -1 so that a lambda that stops early cannot be mistaken for one that counted no
    // updates.
    int nUpdatesWhileOpen = -1;
    WhenModalIsUp([&changes, &nUpdatesWhileOpen](CDialog& dlg) {
        QCOMPARE(dlg.GetTemplateID(), 134u);
        QLineEdit* pCode = Edit(dlg, CFillDlg::IDC_CODE);
        QTRY_VERIFY(pCode->hasFocus());
        // The first three codes each change a figure. The last, 999, is in no table, so it brings
        // a message but no update, which is why 3 and not 4 updates are expected while the dialog
        // is open.
        for (const char* pszCode : {"101", "201", "301", "999"}) {
            QTest::keyClicks(pCode, QString::fromLatin1(pszCode));
            QTest::keyClick(pCode, Qt::Key_Return);
        }
        nUpdatesWhileOpen = changes.Told();
        // Escape ends the dialog and lets OnFill return. It does not take anything back: the fills
        // confirmed before it remain in the document.
        QTest::keyClick(pCode, Qt::Key_Escape);
    });
    doc.OnFill();
    // The views follow every confirmation that changed a figure while the dialog is open,
    // and are told once more when it closes.
    QCOMPARE(nUpdatesWhileOpen, 3);
    QCOMPARE(changes.Told(), 4);
    QCOMPARE(changes.Changes().last(), CStatementChange::Refresh());
    QCOMPARE(Figures(doc), u"S:3,0,0 P:1,0 O:1.5"_s);
    QCOMPARE(sink.Texts(), QStringList{u"Kód neexistuje!"_s});
    QVERIFY(doc.IsModified());
}

// The standard list shows each confirmed code's new count and amount while the filling
// dialog is still open, and undo through the statement takes it back in the list as well.
void TestItemCommandDialogs::listFollowsEachConfirmationWhileTheDialogIsOpen()
{
    RecordingMessageSink sink;
    CMekaro1Doc doc(sink);
    FillFixture(doc);
    QWidget mainWindow;
    CGuiDocumentDialogs dialogs(&mainWindow, sink);
    doc.SetDialogs(&dialogs);
    CCategoryListView list(ItemCategory::Standard);
    list.SetDocument(&doc);
    list.resize(400, 300);
    // The list is filled here, so the document has to be set before this call.
    list.OnInitialUpdate();
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    // Reads the text the model supplies to the view. Row 0 is code 101, column 1 its count and
    // column 2 its amount.
    const auto cell = [&list](int nRow, int nColumn) { return list.model()->index(nRow, nColumn).data().toString(); };
    QCOMPARE(cell(0, 1), u"2"_s);

    QStringList seenWhileOpen;
    // Capturing locals by reference is possible because the lambda runs while OnFill below is
    // still blocked, so they are all alive.
    WhenModalIsUp([&](CDialog& dlg) {
        QLineEdit* pCode = Edit(dlg, CFillDlg::IDC_CODE);
        QTRY_VERIFY(pCode->hasFocus());
        QTest::keyClicks(pCode, u"101"_s);
        QTest::keyClick(pCode, Qt::Key_Return);
        // The amount follows the count: 3 x 150.5 = 451.50. It is trimmed so that padding in the
        // cell does not matter.
        seenWhileOpen << cell(0, 1) << cell(0, 2).trimmed();
        QTest::keyClicks(pCode, u"101"_s);
        QTest::keyClick(pCode, Qt::Key_Return);
        seenWhileOpen << cell(0, 1);
        QTest::keyClick(pCode, Qt::Key_Escape);
    });
    doc.OnFill();
    QCOMPARE(seenWhileOpen, (QStringList{u"3"_s, u"451.50"_s, u"4"_s}));

    // Each confirmation is an undo step of its own, although both came from one dialog session:
    // the count goes from 4 to 3 and then to 2. With both steps undone the document is unmodified
    // again.
    doc.GetUndoStack().undo();
    QCOMPARE(cell(0, 1), u"3"_s);
    doc.GetUndoStack().undo();
    QCOMPARE(cell(0, 1), u"2"_s);
    QVERIFY(!doc.IsModified());
}

// The test class is declared in a .cpp file, so the moc result has to be included here, after the
// class, for its slots to be known and linked.
QTEST_MAIN(TestItemCommandDialogs)
#include "tst_ItemCommandDialogs.moc"
