// "Vyplňovačka" at typing speed: the code*N shorthand, codes found by name, the line that
// shows what a code is before it is confirmed, the journal with the statement's total, the
// focus after every kind of confirmation, modes chosen by typing a count, and the whole
// recording of a day's procedures from the keyboard alone.

#include "ShellTestSupport.h"

#include "doc/Mekaro1Doc.h"
#include "doc/StatementReport.h"
#include "doc/NumberText.h"
#include "framework/text/FieldParse.h"
#include "framework/ui/AcceleratorResource.h"
#include "res/AcceleratorTable.h"
#include "res/MekaroResources.h"
#include "res/ToolBarResource.h"
#include "support/RecordingMessageSink.h"
#include "support/StatementFixture.h"
#include "views/ErrorTextColour.h"
#include "views/FillDlg.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

QLineEdit* Edit(CDialog& dlg, int nID)
{
    return dlg.GetDlgItemAs<QLineEdit>(nID);
}

// Types into an edit as a user does: focus it, select what it holds, type over it.
void TypeInto(CDialog& dlg, int nID, const QString& strText)
{
    QLineEdit* pEdit = Edit(dlg, nID);
    dlg.GotoDlgCtrl(pEdit);
    QTest::keyClicks(pEdit, strText);
}

// S: 101 (count 2), 500, 102   P: 201, 500   O: 301 (quantity 0.5)
void FillFixture(CMekaro1Doc& doc)
{
    PutItem(doc, ItemCategory::Standard, 101, "Vy\x9a" "et\xf8" "en\xed", 150.5f, 2);
    PutItem(doc, ItemCategory::Standard, 500, "Ve dvou tabulk\xe1" "ch", 10.0f);
    PutItem(doc, ItemCategory::Standard, 102, "Plomba", 300.0f);
    PutItem(doc, ItemCategory::Prosthetics, 201, "Korunka", 2000.0f);
    PutItem(doc, ItemCategory::Prosthetics, 500, "Ve dvou tabulk\xe1" "ch", 10.0f);
    PutItem(doc, ItemCategory::Others, 301, "Anestetikum", 25.0f, 0, 0.5f);
}

// Every figure of the statement: "S:2,0,0 P:0,0 O:0.5".
QString Figures(const CMekaro1Doc& doc)
{
    QStringList parts;
    for (ItemCategory category : kAllCategories) {
        QStringList figures;
        for (int i = 0; i < doc.Count(category); ++i) {
            const CCodeItem& item = doc.Tables().Item(category, i);
            figures.append(category == ItemCategory::Others ? CFieldParse::FormatFloat(item.GetQuantity())
                                                            : QString::number(item.GetCount()));
        }
        parts.append(TableLetter(category) + u':' + figures.join(u','));
    }
    return parts.join(u' ');
}

const CCodeItem* Find(const CMekaro1Doc& doc, ItemCategory category, int nCode)
{
    for (int i = 0; i < doc.Count(category); ++i) {
        if (doc.Tables().Item(category, i).m_nCode == nCode)
            return &doc.Tables().Item(category, i);
    }
    return nullptr;
}

// A shown fill dialog on a statement of FillFixture.
struct OpenFillDlg
{
    OpenFillDlg()
        : doc(sink)
        , dlg(sink)
    {
        FillFixture(doc);
        dlg.m_pDoc = &doc;
        dlg.show();
    }

    QLineEdit* Code() { return Edit(dlg, CFillDlg::IDC_CODE); }
    QString Info() { return dlg.GetDlgItemText(CFillDlg::IDC_CODE_INFO); }

    RecordingMessageSink sink;
    CMekaro1Doc doc;
    CFillDlg dlg;
};

} // namespace

class TestFillDlg : public QObject
{
    Q_OBJECT

private slots:
    void tenProceduresFromTheKeyboard();
    void focusAfterEveryConfirmation_data();
    void focusAfterEveryConfirmation();
    void typedCountChoosesItsMode_data();
    void typedCountChoosesItsMode();
    void modesHaveTheirOwnLetters();
    void codeLineShowsWhatTheCodeFinds_data();
    void codeLineShowsWhatTheCodeFinds();
    void codeFoundByName();
    void errorLineReadsInEveryPalette_data();
    void errorLineReadsInEveryPalette();
    void journalAndTotalFollowTheConfirmations();
    void undoLastConfirmation();
    void confirmationsAreSaidWhereTheUserTypes();
    void fillCommandHasKeyAndButton();
};

// The day of the example: 8 procedures done once (900, 901, 902, 910, 911, 917, 918, 950),
// one done twice (921) and 2,5 units of an other code (10), on the sample code list, typed
// into the running program from the keyboard alone:
//
//   F2                              opens "Vyplňovačka"                      1
//   900 Enter  ... 950 Enter        8 codes, 3 digits and Enter each         32
//   921*2 Enter                     the code done twice                      6
//   10*2,5 Enter                    the quantity of the other code           7
//   Esc                             closes the dialog                        1
//                                                                    total  47
//
// The procedures themselves take 45 keys: their digits and signs are 35, the Enters 10.
void TestFillDlg::tenProceduresFromTheKeyboard()
{
    ShellFixture fixture;
    QVERIFY(fixture.Start());
    CMainFrame* pMain = fixture.Main();
    pMain->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(pMain));
    CMekaro1Doc* pDoc = fixture.ActiveDoc();

    int nKeys = 0;
    const auto press = [&nKeys](int nKey) {
        QWidget* pFocus = QApplication::focusWidget();
        QVERIFY(pFocus);
        QTest::keyClick(pFocus, Qt::Key(nKey));
        ++nKeys;
    };
    const auto type = [&press](const QString& strText) {
        for (QChar ch : strText)
            press(ch == u'*' ? int(Qt::Key_Asterisk) : int(ch.unicode()));
    };

    QString strJournal;
    QString strTotal;
    QTimer::singleShot(0, [&] {
        auto* pDlg = qobject_cast<CFillDlg*>(QApplication::activeModalWidget());
        QVERIFY(pDlg);
        QTRY_COMPARE(QApplication::focusWidget(), pDlg->GetDlgItem(CFillDlg::IDC_CODE));
        // Each code shows its item by name and price before Enter counts it.
        const QStringList typed{u"900"_s, u"901"_s, u"902"_s, u"910"_s, u"911"_s, u"917"_s, u"918"_s, u"950"_s,
                                u"921*2"_s, u"10*2,5"_s};
        for (const QString& strTyped : typed) {
            type(strTyped);
            const QString strInfo = pDlg->GetDlgItemText(CFillDlg::IDC_CODE_INFO);
            QVERIFY2(strInfo.contains(u" Kč"_s), qPrintable(strTyped + u": "_s + strInfo));
            press(Qt::Key_Return);
        }
        strJournal = pDlg->GetDlgItemText(CFillDlg::IDC_JOURNAL);
        strTotal = pDlg->GetDlgItemText(CFillDlg::IDC_TOTAL);
        press(Qt::Key_Escape);
    });
    press(Qt::Key_F2);
    QTRY_VERIFY(!QApplication::activeModalWidget());

    QCOMPARE(nKeys, 47);
    QVERIFY(fixture.m_messages.m_shown.isEmpty());
    for (int nCode : {900, 901, 902, 910, 911, 917, 918, 950})
        QCOMPARE(Find(*pDoc, ItemCategory::Standard, nCode)->GetCount(), 1u);
    QCOMPARE(Find(*pDoc, ItemCategory::Standard, 921)->GetCount(), 2u);
    QCOMPARE(Find(*pDoc, ItemCategory::Others, 10)->GetQuantity(), 2.5f);
    const CStatementReport report(*pDoc);
    QCOMPARE(report.ListedTotal(), 10);
    QCOMPARE(strTotal, u"Cena všech výkonů celkem: %1 Kč"_s.arg(QString::fromLatin1(report.GrandTotal().PointText())));
    QVERIFY(strJournal.startsWith(u"10  "_s));
    QVERIFY(strJournal.section(u'\n', 0, 0).endsWith(u"  +2.5"_s));
    QVERIFY(strJournal.section(u'\n', 1, 1).startsWith(u"921  "_s));
    QVERIFY(strJournal.section(u'\n', 1, 1).endsWith(u"  +2"_s));
    QCOMPARE(strJournal.count(u'\n'), CFillDlg::kJournalLines - 1);
}

void TestFillDlg::focusAfterEveryConfirmation_data()
{
    QTest::addColumn<int>("edit");     // 0, or the edit a count is typed into first
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("byClick"); // "Potvrď kód" clicked instead of Enter
    QTest::addColumn<QString>("figures");
    QTest::addColumn<QString>("codeText");
    QTest::addColumn<bool>("selected");

    const int rep = CFillDlg::IDC_REPEAT;
    const int qty = CFillDlg::IDC_QUANTITY;
    QTest::newRow("single") << 0 << u""_s << u"101"_s << false << u"S:3,0,0 P:0,0 O:0.5"_s << u""_s << false;
    QTest::newRow("single, clicked") << 0 << u""_s << u"101"_s << true << u"S:3,0,0 P:0,0 O:0.5"_s << u""_s << false;
    QTest::newRow("single, code in no table") << 0 << u""_s << u"999"_s << false << u"S:2,0,0 P:0,0 O:0.5"_s << u""_s
                                              << false;
    QTest::newRow("repeat") << rep << u"3"_s << u"201"_s << false << u"S:2,0,0 P:3,0 O:0.5"_s << u"201"_s << true;
    QTest::newRow("repeat, clicked") << rep << u"3"_s << u"201"_s << true << u"S:2,0,0 P:3,0 O:0.5"_s << u"201"_s
                                     << true;
    QTest::newRow("others") << qty << u"2,5"_s << u"301"_s << false << u"S:2,0,0 P:0,0 O:3"_s << u"301"_s << true;
    QTest::newRow("others, code refused") << qty << u"2"_s << u"101"_s << false << u"S:2,0,0 P:0,0 O:0.5"_s
                                          << u"101"_s << true;
    QTest::newRow("shorthand count") << 0 << u""_s << u"102*4"_s << false << u"S:2,0,4 P:0,0 O:0.5"_s << u""_s
                                     << false;
    QTest::newRow("shorthand quantity") << 0 << u""_s << u"301 x 1,5"_s << false << u"S:2,0,0 P:0,0 O:2"_s << u""_s
                                        << false;
    QTest::newRow("shorthand wins over the chosen mode")
        << rep << u"5"_s << u"102*4"_s << false << u"S:2,0,4 P:0,0 O:0.5"_s << u""_s << false;
    QTest::newRow("shorthand refused: decimal on a count") << 0 << u""_s << u"102*2,5"_s << false
                                                           << u"S:2,0,0 P:0,0 O:0.5"_s << u"102*2,5"_s << true;
    QTest::newRow("shorthand refused: zero") << 0 << u""_s << u"301*0"_s << true << u"S:2,0,0 P:0,0 O:0.5"_s
                                             << u"301*0"_s << true;
}

// Whatever the kind of confirmation, the focus is back in the code edit: emptied after a
// single code or a shorthand, with the code selected after a repeat or others one, with
// the refused text selected after a refusal.
void TestFillDlg::focusAfterEveryConfirmation()
{
    QFETCH(int, edit);
    QFETCH(QString, count);
    QFETCH(QString, code);
    QFETCH(bool, byClick);
    QFETCH(QString, figures);
    QFETCH(QString, codeText);
    QFETCH(bool, selected);

    OpenFillDlg f;
    QVERIFY(QTest::qWaitForWindowActive(&f.dlg));
    if (edit)
        TypeInto(f.dlg, edit, count);
    TypeInto(f.dlg, CFillDlg::IDC_CODE, code);
    if (byClick)
        QTest::mouseClick(f.dlg.GetDlgItem(CFillDlg::IDC_CONFIRM_CODE), Qt::LeftButton);
    else
        QTest::keyClick(f.Code(), Qt::Key_Return);

    QCOMPARE(Figures(f.doc), figures);
    QCOMPARE(QApplication::focusWidget(), f.Code());
    QCOMPARE(f.Code()->text(), codeText);
    QCOMPARE(f.Code()->selectedText(), selected ? codeText : QString());
    // Every confirmation serves one mode at most: the dialog is back in single mode.
    QVERIFY(!f.dlg.IsDlgButtonChecked(CFillDlg::IDC_REPEAT_MODE));
    QVERIFY(!f.dlg.IsDlgButtonChecked(CFillDlg::IDC_OTHERS_MODE));
    QVERIFY(f.dlg.isVisible());
}

void TestFillDlg::typedCountChoosesItsMode_data()
{
    QTest::addColumn<int>("edit");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("checked"); // the radio checked by typing, or 0
    QTest::addColumn<QString>("figures");

    const int rep = CFillDlg::IDC_REPEAT;
    const int qty = CFillDlg::IDC_QUANTITY;
    QTest::newRow("count 3") << rep << u"3"_s << u"102"_s << int(CFillDlg::IDC_REPEAT_MODE) << u"S:2,0,3 P:0,0 O:0.5"_s;
    QTest::newRow("quantity 2,5") << qty << u"2,5"_s << u"301"_s << int(CFillDlg::IDC_OTHERS_MODE)
                                  << u"S:2,0,0 P:0,0 O:3"_s;
    // What would add nothing chooses nothing: the single mode stays.
    QTest::newRow("count 0") << rep << u"0"_s << u"102"_s << 0 << u"S:2,0,1 P:0,0 O:0.5"_s;
    QTest::newRow("count not a number") << rep << u"x"_s << u"102"_s << 0 << u"S:2,0,0 P:0,0 O:0.5"_s;
    QTest::newRow("quantity 0") << qty << u"0"_s << u"301"_s << 0 << u"S:2,0,0 P:0,0 O:1.5"_s;
    QTest::newRow("negative quantity") << qty << u"-1"_s << u"301"_s << 0 << u"S:2,0,0 P:0,0 O:0.5"_s;
}

// A count typed into the repeat edit checks "vícekrát", a quantity typed into the quantity
// edit checks "počet u ostatních", as a click would: the typed figure is never ignored.
void TestFillDlg::typedCountChoosesItsMode()
{
    QFETCH(int, edit);
    QFETCH(QString, typed);
    QFETCH(QString, code);
    QFETCH(int, checked);
    QFETCH(QString, figures);

    OpenFillDlg f;
    QVERIFY(QTest::qWaitForWindowActive(&f.dlg));
    TypeInto(f.dlg, edit, typed);
    QCOMPARE(f.dlg.IsDlgButtonChecked(CFillDlg::IDC_REPEAT_MODE), checked == CFillDlg::IDC_REPEAT_MODE);
    QCOMPARE(f.dlg.IsDlgButtonChecked(CFillDlg::IDC_OTHERS_MODE), checked == CFillDlg::IDC_OTHERS_MODE);
    if (checked) {
        // As the click does: the other mode's edit is disabled and shows "0".
        const int nOther = edit == CFillDlg::IDC_REPEAT ? CFillDlg::IDC_QUANTITY : CFillDlg::IDC_REPEAT;
        QVERIFY(!f.dlg.GetDlgItem(nOther)->isEnabled());
        QCOMPARE(f.dlg.GetDlgItemText(nOther), u"0"_s);
        QCOMPARE(f.dlg.GetDlgItemText(edit), typed);
    }
    TypeInto(f.dlg, CFillDlg::IDC_CODE, code);
    QTest::keyClick(f.Code(), Qt::Key_Return);
    QCOMPARE(Figures(f.doc), figures);
}

// Alt with a letter chooses a mode; no two controls of the dialog share a letter.
void TestFillDlg::modesHaveTheirOwnLetters()
{
    OpenFillDlg f;
    QVERIFY(QTest::qWaitForWindowActive(&f.dlg));
    QStringList letters;
    for (QAbstractButton* pButton : f.dlg.findChildren<QAbstractButton*>()) {
        const QString strText = pButton->text();
        const qsizetype at = strText.indexOf(u'&');
        if (at >= 0 && at + 1 < strText.size())
            letters.append(strText.mid(at + 1, 1).toLower());
    }
    letters.sort();
    QCOMPARE(letters.size(), qsizetype(QSet<QString>(letters.begin(), letters.end()).size()));
    QVERIFY(letters.size() >= 2);

    QTest::keyClick(&f.dlg, Qt::Key_K, Qt::AltModifier);
    QTRY_VERIFY(f.dlg.IsDlgButtonChecked(CFillDlg::IDC_REPEAT_MODE));
    QVERIFY(!f.dlg.GetDlgItem(CFillDlg::IDC_QUANTITY)->isEnabled());
    QTest::keyClick(&f.dlg, Qt::Key_P, Qt::AltModifier);
    QTRY_VERIFY(f.dlg.IsDlgButtonChecked(CFillDlg::IDC_OTHERS_MODE));
    QVERIFY(!f.dlg.GetDlgItem(CFillDlg::IDC_REPEAT)->isEnabled());
    QVERIFY(f.dlg.GetDlgItem(CFillDlg::IDC_QUANTITY)->isEnabled());
}

void TestFillDlg::codeLineShowsWhatTheCodeFinds_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("info");
    QTest::addColumn<bool>("error");

    QTest::newRow("standard code") << u"101"_s << u"Vyšetření · Standard · 150.50 Kč"_s << false;
    QTest::newRow("code in two tables: standard") << u"500"_s << u"Ve dvou tabulkách · Standard · 10.00 Kč"_s << false;
    QTest::newRow("prosthetics code") << u"201"_s << u"Korunka · Protetika · 2000.00 Kč"_s << false;
    QTest::newRow("others code") << u"301"_s << u"Anestetikum · Ostatní kódy · 25.00 Kč"_s << false;
    QTest::newRow("shorthand") << u"301*2,5"_s << u"Anestetikum · Ostatní kódy · 25.00 Kč × 2.5"_s << false;
    QTest::newRow("shorthand being typed") << u"101*"_s << u"Vyšetření · Standard · 150.50 Kč"_s << false;
    QTest::newRow("unknown code") << u"999"_s << u"Kód neexistuje"_s << true;
    QTest::newRow("code beyond 32 bits") << u"99999999999"_s << u"Kód neexistuje"_s << true;
    QTest::newRow("name without a match") << u"rentgen"_s << u"Žádný kód nemá takový název"_s << true;
    QTest::newRow("name with matches") << u"plom"_s << u""_s << false;
    QTest::newRow("emptied") << u"1\b"_s << u""_s << false;
}

void TestFillDlg::codeLineShowsWhatTheCodeFinds()
{
    QFETCH(QString, typed);
    QFETCH(QString, info);
    QFETCH(bool, error);

    OpenFillDlg f;
    QVERIFY(QTest::qWaitForWindowActive(&f.dlg));
    for (QChar ch : typed) {
        if (ch == u'\b')
            QTest::keyClick(f.Code(), Qt::Key_Backspace);
        else
            QTest::sendKeyEvent(QTest::Click, f.Code(), Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
    QCOMPARE(f.Info(), info);
    auto* pInfo = f.dlg.GetDlgItemAs<QLabel>(CFillDlg::IDC_CODE_INFO);
    QCOMPARE(pInfo->palette().color(QPalette::WindowText) != f.dlg.palette().color(QPalette::WindowText), error);
    QVERIFY(f.sink.m_shown.isEmpty());
    QCOMPARE(Figures(f.doc), u"S:2,0,0 P:0,0 O:0.5"_s); // typing confirms nothing
}

// "Kód neexistuje" keeps a contrast of at least 4.5 : 1 against the dialog's background,
// whatever the palette of the desktop.
void TestFillDlg::errorLineReadsInEveryPalette_data()
{
    QTest::addColumn<QColor>("window");
    QTest::addColumn<QColor>("text");
    QTest::newRow("light") << QColor(0xef, 0xef, 0xef) << QColor(Qt::black);
    QTest::newRow("white") << QColor(Qt::white) << QColor(Qt::black);
    QTest::newRow("dark") << QColor(0x35, 0x35, 0x35) << QColor(Qt::white);
    QTest::newRow("black") << QColor(Qt::black) << QColor(Qt::white);
    QTest::newRow("dark red window") << QColor(0x40, 0x00, 0x00) << QColor(Qt::white);
    QTest::newRow("mid grey") << QColor(0x80, 0x80, 0x80) << QColor(Qt::black);
}

void TestFillDlg::errorLineReadsInEveryPalette()
{
    QFETCH(QColor, window);
    QFETCH(QColor, text);
    QPalette palette = QApplication::palette();
    palette.setColor(QPalette::Window, window);
    palette.setColor(QPalette::WindowText, text);
    const QPalette oldPalette = QApplication::palette();
    QApplication::setPalette(palette);
    {
        OpenFillDlg f;
        QVERIFY(QTest::qWaitForWindowActive(&f.dlg));
        QTest::keyClicks(f.Code(), u"999"_s);
        QCOMPARE(f.Info(), u"Kód neexistuje"_s);
        auto* pInfo = f.dlg.GetDlgItemAs<QLabel>(CFillDlg::IDC_CODE_INFO);
        const QColor shown = pInfo->palette().color(QPalette::WindowText);
        const double contrast = ContrastRatio(shown, f.dlg.palette().color(QPalette::Window));
        QVERIFY2(contrast >= 4.5, qPrintable(u"%1 on %2: %3"_s.arg(shown.name(), window.name()).arg(contrast)));
    }
    QApplication::setPalette(oldPalette);
}

// Text that is no number lists the codes by name; Down and Enter choose one, which a
// second Enter (with "*N" or without) confirms; Esc closes the list but not the dialog.
void TestFillDlg::codeFoundByName()
{
    OpenFillDlg f;
    PutItem(f.doc, ItemCategory::Standard, 103, "Plombovac\xed materi\xe1l", 5.0f);
    QVERIFY(QTest::qWaitForWindowActive(&f.dlg));
    QListWidget* pList = f.dlg.GetMatchList();

    QTest::keyClicks(f.Code(), u"plomb"_s);
    QVERIFY(pList->isVisible());
    QCOMPARE(pList->count(), 2);
    QCOMPARE(pList->item(0)->text(), u"102  Plomba  300.00  (Standard)"_s);
    QCOMPARE(pList->item(1)->text(), u"103  Plombovací materiál  5.00  (Standard)"_s);
    // A screen reader hears what was found once typing pauses, then each line the arrows reach.
    QVERIFY(f.Code()->accessibleDescription().isEmpty());
    QTRY_COMPARE(f.Code()->accessibleDescription(), u"nalezeno 2: 102  Plomba  300.00  (Standard)"_s);
    QTest::keyClick(f.Code(), Qt::Key_Down);
    QCOMPARE(f.Code()->accessibleDescription(), u"103  Plombovací materiál  5.00  (Standard)"_s);
    QTest::keyClick(f.Code(), Qt::Key_Return);
    QVERIFY(!pList->isVisible());
    QCOMPARE(f.Code()->text(), u"103"_s);
    QCOMPARE(f.Info(), u"Plombovací materiál · Standard · 5.00 Kč"_s);
    QCOMPARE(Figures(f.doc), u"S:2,0,0,0 P:0,0 O:0.5"_s); // chosen, not yet confirmed
    QTest::keyClicks(f.Code(), u"*2"_s);
    QTest::keyClick(f.Code(), Qt::Key_Return);
    QCOMPARE(Figures(f.doc), u"S:2,0,0,2 P:0,0 O:0.5"_s);

    // Diacritics and several words; Enter takes the best match, a second Enter confirms it.
    QTest::keyClicks(f.Code(), u"TABULKACH dvou"_s);
    QCOMPARE(pList->count(), 2);
    QTest::keyClick(f.Code(), Qt::Key_Return);
    QCOMPARE(f.Code()->text(), u"500"_s);
    QTest::keyClick(f.Code(), Qt::Key_Return);
    QCOMPARE(Figures(f.doc), u"S:2,1,0,2 P:0,0 O:0.5"_s);

    // Esc closes the list only; a click on a line chooses it.
    QTest::keyClicks(f.Code(), u"anest"_s);
    QVERIFY(pList->isVisible());
    QTest::keyClick(f.Code(), Qt::Key_Escape);
    QVERIFY(!pList->isVisible());
    QVERIFY(f.dlg.isVisible());
    QCOMPARE(f.Code()->text(), u"anest"_s);
    QTest::keyClick(f.Code(), Qt::Key_Backspace);
    QVERIFY(pList->isVisible());
    QTest::keyClick(f.Code(), Qt::Key_Tab); // leaving the edit closes the list
    QVERIFY(!pList->isVisible());
    f.dlg.GotoDlgCtrl(f.Code());
    QTest::keyClick(f.Code(), Qt::Key_End);
    QTest::keyClick(f.Code(), Qt::Key_T);
    QVERIFY(pList->isVisible());
    const QRect line = pList->visualItemRect(pList->item(0));
    QTest::mouseClick(pList->viewport(), Qt::LeftButton, {}, line.center());
    QCOMPARE(f.Code()->text(), u"301"_s);
    QCOMPARE(QApplication::focusWidget(), f.Code());
    QVERIFY(f.sink.m_shown.isEmpty());
}

// The journal lists this dialog's confirmations that changed a figure, newest first; the
// total is the report's grand total after each of them.
void TestFillDlg::journalAndTotalFollowTheConfirmations()
{
    OpenFillDlg f;
    QVERIFY(QTest::qWaitForWindowActive(&f.dlg));
    const auto total = [&f] {
        return u"Cena všech výkonů celkem: %1 Kč"_s.arg(QString::fromLatin1(CStatementReport(f.doc).GrandTotal().PointText()));
    };
    QCOMPARE(f.dlg.GetDlgItemText(CFillDlg::IDC_JOURNAL), QString());
    QCOMPARE(f.dlg.GetDlgItemText(CFillDlg::IDC_TOTAL), u"Cena všech výkonů celkem: 313.50 Kč"_s);

    for (const QString& strTyped : {u"101"_s, u"999"_s, u"201*3"_s, u"301*2,5"_s, u"102*2,5"_s}) {
        TypeInto(f.dlg, CFillDlg::IDC_CODE, strTyped);
        QTest::keyClick(f.Code(), Qt::Key_Return);
        QCOMPARE(f.dlg.GetDlgItemText(CFillDlg::IDC_TOTAL), total());
    }
    // A repeat count of 0 changes no figure and is no confirmation of the journal.
    f.dlg.CheckDlgButton(CFillDlg::IDC_REPEAT_MODE, true);
    TypeInto(f.dlg, CFillDlg::IDC_REPEAT, u"0"_s);
    TypeInto(f.dlg, CFillDlg::IDC_CODE, u"102"_s);
    QTest::keyClick(f.Code(), Qt::Key_Return);

    QCOMPARE(f.dlg.GetDlgItemText(CFillDlg::IDC_JOURNAL),
             u"301  Anestetikum  +2.5\n201  Korunka  +3\n101  Vyšetření  +1"_s);
    QCOMPARE(f.dlg.GetDlgItemText(CFillDlg::IDC_TOTAL), u"Cena všech výkonů celkem: 6526.50 Kč"_s);
    QCOMPARE(f.sink.Texts(), (QStringList{u"Kód neexistuje!"_s,
                                          u"počet u kódu 102 musí být celé číslo od 1 do 4294967295!"_s}));

    // Only the newest confirmations are listed.
    for (int i = 0; i < CFillDlg::kJournalLines; ++i) {
        TypeInto(f.dlg, CFillDlg::IDC_CODE, u"500"_s);
        QTest::keyClick(f.Code(), Qt::Key_Return);
    }
    QCOMPARE(f.dlg.GetDlgItemText(CFillDlg::IDC_JOURNAL).split(u'\n'),
             QStringList(CFillDlg::kJournalLines, u"500  Ve dvou tabulkách  +1"_s));
}

namespace {

// What the dialog's notification says to assistive technology: the name of its accessible
// child in the notification role, or a line saying why there is none to hear.
QString NotificationSaid(QWidget& dlg)
{
    QAccessibleInterface* pDialog = QAccessible::queryAccessibleInterface(&dlg);
    for (int i = 0; pDialog != nullptr && i < pDialog->childCount(); ++i) {
        QAccessibleInterface* pChild = pDialog->child(i);
        if (pChild == nullptr || pChild->role() != QAccessible::Notification)
            continue;
        if (pChild->state().invisible)
            return u"(notification hidden)"_s;
        return pChild->text(QAccessible::Name);
    }
    return u"(no notification)"_s;
}

} // namespace

// Each confirmation's line and the new total become the code edit's accessible
// description (a screen reader speaks its change) and appear as the dialog's notification
// (what a screen reader speaks where the description change reaches it without its text);
// undo and a refusal likewise.
void TestFillDlg::confirmationsAreSaidWhereTheUserTypes()
{
    OpenFillDlg f;
    QVERIFY(QTest::qWaitForWindowActive(&f.dlg));
    TypeInto(f.dlg, CFillDlg::IDC_CODE, u"101"_s);
    QTest::keyClick(f.Code(), Qt::Key_Return);
    QCOMPARE(f.Code()->accessibleDescription(), u"101  Vyšetření  +1, Cena všech výkonů celkem: 464.00 Kč"_s);
    QCOMPARE(NotificationSaid(f.dlg), f.Code()->accessibleDescription());
    TypeInto(f.dlg, CFillDlg::IDC_CODE, u"201*3"_s);
    QTest::keyClick(f.Code(), Qt::Key_Return);
    QCOMPARE(f.Code()->accessibleDescription(), u"201  Korunka  +3, Cena všech výkonů celkem: 6464.00 Kč"_s);
    QCOMPARE(NotificationSaid(f.dlg), f.Code()->accessibleDescription());
    // What the code line shows is said when typing pauses, not between the digits: "1" is
    // no code, but nothing is said of it while "101" is typed, and then the code's line;
    // an unknown code is said once typing stops; confirming it adds nothing to say (the
    // refusal is a message box of its own).
    TypeInto(f.dlg, CFillDlg::IDC_CODE, u"1"_s);
    QTest::keyClicks(f.Code(), u"01"_s);
    QCOMPARE(f.Code()->accessibleDescription(), u"201  Korunka  +3, Cena všech výkonů celkem: 6464.00 Kč"_s);
    QVERIFY(f.Info().startsWith(u"Vyšetření · "_s));
    QTRY_COMPARE(f.Code()->accessibleDescription(), f.Info());
    f.Code()->clear();
    TypeInto(f.dlg, CFillDlg::IDC_CODE, u"999"_s);
    QTRY_COMPARE(f.Code()->accessibleDescription(), u"Kód neexistuje"_s);
    QTest::keyClick(f.Code(), Qt::Key_Return);
    QCOMPARE(f.Code()->accessibleDescription(), u"Kód neexistuje"_s);
    f.Code()->clear();
    QTest::keyClick(f.Code(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(f.Code()->accessibleDescription(), u"Vráceno: 201  Korunka  +3, Cena všech výkonů celkem: 464.00 Kč"_s);
    QCOMPARE(NotificationSaid(f.dlg), f.Code()->accessibleDescription());
}

// "Vrátit poslední" (Alt+V, a click, or Ctrl+Z in the empty code edit) undoes the newest
// confirmation through the statement's undo stack and takes it off the journal.
void TestFillDlg::undoLastConfirmation()
{
    OpenFillDlg f;
    QVERIFY(QTest::qWaitForWindowActive(&f.dlg));
    auto* pUndo = f.dlg.GetDlgItemAs<QPushButton>(CFillDlg::IDC_UNDO_LAST);
    QVERIFY(!pUndo->isEnabled());
    const QString strTotalBefore = f.dlg.GetDlgItemText(CFillDlg::IDC_TOTAL);
    for (const QString& strTyped : {u"101"_s, u"201*3"_s, u"301*2,5"_s}) {
        TypeInto(f.dlg, CFillDlg::IDC_CODE, strTyped);
        QTest::keyClick(f.Code(), Qt::Key_Return);
    }
    QCOMPARE(Figures(f.doc), u"S:3,0,0 P:3,0 O:3"_s);
    QCOMPARE(f.doc.GetUndoStack().count(), 3);
    QVERIFY(pUndo->isEnabled());

    QTest::keyClick(&f.dlg, Qt::Key_V, Qt::AltModifier);
    QTRY_COMPARE(Figures(f.doc), u"S:3,0,0 P:3,0 O:0.5"_s);
    QCOMPARE(f.dlg.GetDlgItemText(CFillDlg::IDC_JOURNAL), u"201  Korunka  +3\n101  Vyšetření  +1"_s);
    QCOMPARE(f.dlg.GetDlgItemText(CFillDlg::IDC_TOTAL),
             u"Cena všech výkonů celkem: %1 Kč"_s.arg(QString::fromLatin1(CStatementReport(f.doc).GrandTotal().PointText())));
    QCOMPARE(QApplication::focusWidget(), f.Code());

    // With text in the code edit, Ctrl+Z is the edit's own; the statement stays.
    QTest::keyClicks(f.Code(), u"12"_s);
    QTest::keyClick(f.Code(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Figures(f.doc), u"S:3,0,0 P:3,0 O:0.5"_s);
    QVERIFY(f.Code()->text() != u"12"_s);
    // In the empty code edit it undoes the newest confirmation.
    f.Code()->clear();
    QTest::keyClick(f.Code(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Figures(f.doc), u"S:3,0,0 P:0,0 O:0.5"_s);
    QCOMPARE(f.dlg.GetDlgItemText(CFillDlg::IDC_JOURNAL), u"101  Vyšetření  +1"_s);

    QTest::mouseClick(pUndo, Qt::LeftButton);
    QCOMPARE(Figures(f.doc), u"S:2,0,0 P:0,0 O:0.5"_s);
    QCOMPARE(f.dlg.GetDlgItemText(CFillDlg::IDC_JOURNAL), QString());
    QCOMPARE(f.dlg.GetDlgItemText(CFillDlg::IDC_TOTAL), strTotalBefore);
    QVERIFY(!pUndo->isEnabled());
    QVERIFY(!f.doc.IsModified()); // back at the state the statement had
    QCOMPARE(QApplication::focusWidget(), f.Code());
    // Nothing of this dialog is left: a further Ctrl+Z undoes nothing.
    QTest::keyClick(f.Code(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(f.doc.GetUndoStack().index(), 0);
    // The steps were the statement's own: redo brings the confirmations back.
    f.doc.GetUndoStack().redo();
    QCOMPARE(Figures(f.doc), u"S:3,0,0 P:0,0 O:0.5"_s);
    QVERIFY(f.sink.m_shown.isEmpty());
}

// "Vyplňovat" has a key of its own, shown in its menu text, and a toolbar button.
void TestFillDlg::fillCommandHasKeyAndButton()
{
    QCOMPARE(CMekaroResources().AcceleratorKeysFor(ID_FILL), QList<QKeySequence>{QKeySequence(Qt::Key_F2)});
    for (const CAcceleratorResource& accel : MainAccelerators()) {
        if (accel.nID != ID_FILL)
            QVERIFY(QKeySequence(accel.strKey.toString(), QKeySequence::PortableText) != QKeySequence(Qt::Key_F2));
    }
    const std::span<const unsigned> buttons = MainToolBarButtons();
    QVERIFY(std::find(buttons.begin(), buttons.end(), unsigned(ID_FILL)) != buttons.end());
    QCOMPARE(ToolBarImageFor(ID_FILL).size(), QSize(kToolBarImageWidth, kToolBarImageHeight));
    QCOMPARE(QPixmap(ToolBarPicturePath(ToolBarPictureName(ID_FILL), 2)).size(),
             QSize(2 * kToolBarImageWidth, 2 * kToolBarImageHeight));

    ShellFixture fixture;
    QVERIFY(fixture.Start());
    QAction* pAction = fixture.Main()->GetCommandAction(ID_FILL);
    QCOMPARE(pAction->shortcut(), QKeySequence(Qt::Key_F2));
    QCOMPARE(pAction->text(), u"Vyplňovat"_s);
    QVERIFY(fixture.Main()->GetToolBar()->actions().contains(pAction));
}

QTEST_MAIN(TestFillDlg)
#include "tst_FillDlg.moc"
