// The application shell: start-up, New and Open with the save question, view switching,
// command enabling, menus, closing windows, saving, the recent-file list and the bars.

#include "ShellTestSupport.h"
#include "support/FileHelpers.h"
#include "support/StatementFixture.h"

#include "app/WindowExport.h"
#include "doc/CsvExport.h"
#include "doc/CategoryInfo.h"
#include "framework/ui/RecentFileList.h"
#include "framework/ui/View.h"
#include "res/MekaroResources.h"
#include "res/ResourceIds.h"
#include "res/StringTable.h"
#include "views/CategoryListView.h"
#include "views/Vyp4View.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>

using namespace Qt::StringLiterals;

namespace {

// Returns the titles in menu-bar order. QMenu::title gives back the text with its "&" mnemonic
// mark, so the expected lists below have to spell the mark too, as in "&Soubor".
QStringList MenuTitles(const CMDIFrameWnd* pMain)
{
    QStringList titles;
    for (const QMenu* pMenu : pMain->GetMenuBarMenus())
        titles.append(pMenu->title());
    return titles;
}

// Gives the caption of each child window in the order GetChildFrames lists them. Comparing the
// whole list therefore checks three things at once: how many windows are open, which ones, and in
// what order they were opened.
QStringList Captions(const CMDIFrameWnd* pMain)
{
    QStringList captions;
    for (const CMDIChildWnd* pFrame : pMain->GetChildFrames())
        captions.append(pFrame->windowTitle());
    return captions;
}

// The commands of a menu as shown, with "-" for separators and "popup:" for sub-menus.
QStringList MenuEntries(const QMenu* pMenu)
{
    // The tests in the loop are ordered: a separator gives "-", then an action that carries a
    // sub-menu is listed by its text whether or not it is visible, and only a plain entry is
    // skipped when hidden. The number of a plain entry is the command identifier kept in the
    // action's data, so "57600" in an expected list stands for a command and not for a text.
    QStringList entries;
    for (const QAction* pAction : pMenu->actions()) {
        if (pAction->isSeparator())
            entries.append(u"-"_s);
        else if (pAction->menu() != nullptr)
            entries.append(u"popup:"_s + pAction->text());
        else if (pAction->isVisible())
            entries.append(QString::number(pAction->data().toUInt()));
    }
    return entries;
}

// Refreshes all commands before reading the one asked for, so the answer matches the present
// window and statement and not the state some earlier refresh left behind. That refresh is why the
// main window is passed non-const.
bool IsEnabled(CMDIFrameWnd* pMain, unsigned nID)
{
    pMain->UpdateAllCommandUI();
    return pMain->GetCommandAction(nID)->isEnabled();
}

} // namespace

// Qt Test runs the private slots as test functions in the order declared, and calls a slot ending
// in "_data" first to fill the table its partner reads with QFETCH. Each test builds its own
// ShellFixture, scripts the answers of message boxes and file dialogs in it, sends commands to the
// main window and then checks documents, windows and recorded messages. The class has no members,
// so nothing passes from one test to the next through it.
class TestAppShell : public QObject
{
    Q_OBJECT

private slots:
    void startWithoutArguments();
    void startWithStatementFile();
    void startWithUnreadableFileEnds();
    void startEmbedded_data();
    void startEmbedded();
    void startWithoutCodeList();
    void newAsksAboutModifiedStatement_data();
    void newAsksAboutModifiedStatement();
    void openClosesActiveStatementEvenWhenCancelled();
    void openChosenFileInStandardWindow();
    void openFailureKeepsEverything();
    void sumOpensAnUntitledStatement();
    void sumAsksBeforeTheSameDaysTwice_data();
    void sumAsksBeforeTheSameDaysTwice();
    void viewCommandsActivateOrCreate();
    void windowWithoutViewOpensNothing();
    void viewCommandsIgnoreOtherStatements();
    void commandEnabling();
    void menusFollowActiveWindow();
    void menuBarKeptWhileTheMenuStaysTheSame();
    void windowCommands();
    void closingLastWindowClosesStatement();
    void closingModifiedStatementAsks();
    void saveAsAppendsExtension();
    void exportWritesActiveStatement_data();
    void exportWritesActiveStatement();
    void exportAsksBeforeReplacingTheRealFile();
    void exportFailureIsToldAndKeepsTheFile();
    void exportNeverOverwritesTheStatement();
    void windowPlacementIsRemembered();
    void windowPlacementRoundTrip_data();
    void windowPlacementRoundTrip();
    void windowPlacementRestored_data();
    void windowPlacementRestored();
    void narrowWindowKeepsChildrenReachable();
    void saveOfNewStatementAsksForName();
    void failedSaveKeepsModified();
    void quitAsksAboutEveryModifiedStatement();
    void recentFileList();
    void barsShowAndHideWithCheckMark();
    void titleFollowsActiveStatement();
};

void TestAppShell::startWithoutArguments()
{
    ShellFixture fixture;
    QVERIFY(fixture.Start());
    CMainFrame* pMain = fixture.Main();
    QVERIFY(pMain->isVisible());
    QCOMPARE(Captions(pMain), QStringList{u"Standard"_s});
    QVERIFY(fixture.ActiveChild() != nullptr);
    // The first window is the standard table's list.
    QVERIFY(fixture.ActiveChild()->GetActiveView() != nullptr);
    // The look-up by window kind and document must give the very view the active window shows; the
    // pointers are compared, so a second view of the same kind would not pass.
    QCOMPARE(fixture.App().FindView(IDR_STANDARD, fixture.ActiveDoc()),
             fixture.ActiveChild()->GetActiveView());
    auto* pList = dynamic_cast<CCategoryListView*>(fixture.ActiveChild()->GetActiveView());
    QVERIFY(pList != nullptr && pList->Category() == ItemCategory::Standard);
    // A statement without a file is titled "výkaz" and a running number. The first one gets 1;
    // newAsksAboutModifiedStatement sees 2 on the statement that replaces it.
    QCOMPARE(fixture.ActiveDoc()->GetTitle(), u"výkaz1"_s);
    QVERIFY(fixture.ActiveDoc()->Count(ItemCategory::Standard) > 0);
    QCOMPARE(pMain->GetCurrentMenuID(), unsigned(IDR_STANDARD));
    QVERIFY(fixture.m_messages.m_shown.isEmpty());
    // The child window carries its kind's icon.
    QVERIFY(!fixture.ActiveChild()->windowIcon().isNull());
}

void TestAppShell::startWithStatementFile()
{
    ShellFixture fixture;
    const QString strPath = fixture.WriteStatementFile(u"leden.mkr"_s);
    QVERIFY(fixture.Start({strPath}));
    QCOMPARE(Captions(fixture.Main()), QStringList{u"Standard"_s});
    QCOMPARE(fixture.ActiveDoc()->GetTitle(), u"leden.mkr"_s);
    QCOMPARE(fixture.ActiveDoc()->GetPathName(), strPath);
    // The list holds absolute paths, so the expected value goes through QFileInfo as well.
    QCOMPARE(fixture.App().GetRecentFileList()->Files(), QStringList{QFileInfo(strPath).absoluteFilePath()});

    // A name relative to the current folder is kept as a whole path.
    fixture.App().CloseAllDocuments();
    // All statements were closed just before, so this really opens the file again. The bare name
    // is found only because the current folder is the one the fixture wrote the file to; the path
    // kept must still be the whole one.
    QVERIFY(fixture.App().OpenDocumentFile(u"leden.mkr"_s) != nullptr);
    QCOMPARE(fixture.ActiveDoc()->GetPathName(), QFileInfo(strPath).absoluteFilePath());
}

void TestAppShell::startWithUnreadableFileEnds()
{
    ShellFixture fixture;
    QFile file(fixture.Path(u"zkažený.mkr"_s));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The length is given because the second byte is zero: the overload that takes only a C string
    // would stop there and write a single byte.
    file.write("\x05\x00", 2);
    file.close();
    // An unreadable file on the command line makes start-up itself fail. That differs from
    // startWithoutCodeList, where messages are shown but Start still succeeds and leaves an empty
    // main window.
    QVERIFY(!fixture.Start({file.fileName()}));
    QCOMPARE(fixture.m_messages.m_shown.size(), 1);
    QVERIFY(fixture.m_messages.m_shown.first().strText.contains(u"zkažený.mkr"_s));
    QVERIFY(fixture.App().GetOpenDocuments().empty());
}

void TestAppShell::startEmbedded_data()
{
    // The switch counts with either leading character and in any case of letters; each row is one
    // spelling passed as the only argument.
    QTest::addColumn<QString>("switchText");
    QTest::newRow("dash") << u"-Embedding"_s;
    QTest::newRow("slash") << u"/Embedding"_s;
    QTest::newRow("lower case") << u"-embedding"_s;
}

void TestAppShell::startEmbedded()
{
    QFETCH(QString, switchText);
    ShellFixture fixture;
    // With this switch the shell comes up visible but without a statement or child window, under
    // the main window's own menu. Other tests start with "-Embedding" for just that reason: they
    // need an empty shell to begin from.
    QVERIFY(fixture.App().InitInstance({switchText}));
    QVERIFY(fixture.Main()->isVisible());
    QVERIFY(fixture.Main()->GetChildFrames().empty());
    QVERIFY(fixture.App().GetOpenDocuments().empty());
    QCOMPARE(fixture.Main()->GetCurrentMenuID(), unsigned(IDR_MAINFRAME));
}

void TestAppShell::startWithoutCodeList()
{
    ShellFixture fixture(false);
    // Start must return true here although messages were shown: the shell stays usable and only
    // the first statement is not opened.
    QVERIFY(fixture.Start());
    QVERIFY(!fixture.m_messages.m_shown.isEmpty());
    QVERIFY(fixture.Main()->isVisible());
    QVERIFY(fixture.Main()->GetChildFrames().empty());
    QVERIFY(fixture.App().GetOpenDocuments().empty());
    QCOMPARE(fixture.Main()->GetCurrentMenuID(), unsigned(IDR_MAINFRAME));
    // The empty window says how to go on.
    const auto* pNotice = fixture.Main()->findChild<QLabel*>(u"noticePane"_s);
    // isVisible is true only if the label and all its parents are shown, so this also covers the
    // status of whatever pane holds the notice.
    QVERIFY(pNotice != nullptr && pNotice->isVisible());
    QVERIFY2(pNotice->text().contains(u"Soubor › Nový"_s), qPrintable(pNotice->text()));
}

void TestAppShell::newAsksAboutModifiedStatement_data()
{
    // Each row gives the button pressed and two outcomes: whether a new statement takes the old
    // one's place, and whether a file was written. Only "yes" does both; "no" replaces without
    // writing.
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("replaced");
    QTest::addColumn<bool>("saved");
    QTest::newRow("cancel keeps it") << int(IDCANCEL) << false << false;
    QTest::newRow("no discards it") << int(IDNO) << true << false;
    QTest::newRow("yes saves it") << int(IDYES) << true << true;
}

void TestAppShell::newAsksAboutModifiedStatement()
{
    QFETCH(int, answer);
    QFETCH(bool, replaced);
    QFETCH(bool, saved);
    ShellFixture fixture;
    QVERIFY(fixture.Start());
    CMekaro1Doc* pFirst = fixture.ActiveDoc();
    // A second window is opened so that both outcomes are plain: a replaced statement must take
    // both its windows with it, and a cancelled command must leave both.
    fixture.Main()->OnCommand(ID_VIEW_REPORT);
    pFirst->SetModifiedFlag(true);
    // The answers are laid down before the command, because OnCommand runs through the question
    // and the save dialog before it returns. The file name is needed only by the "yes" row, where
    // the untitled statement has to be given one.
    fixture.m_messages.m_answers = {answer};
    fixture.m_fileDialogs.m_saveAnswers = {fixture.Path(u"uložený"_s)};

    fixture.Main()->OnCommand(ID_FILE_NEW);

    QCOMPARE(fixture.m_messages.m_shown.size(), 1);
    QCOMPARE(fixture.m_messages.m_shown.first().buttons, MessageButtons::YesNoCancel);
    QVERIFY(fixture.m_messages.m_shown.first().strText.contains(u"výkaz1"_s));
    QCOMPARE(QFileInfo::exists(fixture.Path(u"uložený.mkr"_s)), saved);
    // pFirst may be used only in the branch where the statement was kept. After a replacement the
    // old document has been closed, so that branch looks at the active document instead.
    if (replaced) {
        QCOMPARE(fixture.App().GetOpenDocuments().size(), size_t(1));
        QCOMPARE(fixture.ActiveDoc()->GetTitle(), u"výkaz2"_s);
        QCOMPARE(Captions(fixture.Main()), QStringList{u"Standard"_s});
    } else {
        QCOMPARE(fixture.ActiveDoc(), pFirst);
        QVERIFY(pFirst->IsModified());
        QCOMPARE(Captions(fixture.Main()), (QStringList{u"Standard"_s, u"Výpis výkazu"_s}));
    }
}

void TestAppShell::openClosesActiveStatementEvenWhenCancelled()
{
    ShellFixture fixture;
    QVERIFY(fixture.Start());
    // No open answer is scripted, which makes the dialog behave as cancelled. The statement is
    // closed all the same, and without a question since it was not modified, so the shell ends
    // empty under the main window's menu.
    fixture.Main()->OnCommand(ID_FILE_OPEN);
    QVERIFY(fixture.App().GetOpenDocuments().empty());
    QVERIFY(fixture.Main()->GetChildFrames().empty());
    QCOMPARE(fixture.Main()->GetCurrentMenuID(), unsigned(IDR_MAINFRAME));
    QCOMPARE(fixture.m_fileDialogs.m_filters, QStringList{u"Soubor výkazu (*.mkr);;Všechny soubory (*)"_s});
}

void TestAppShell::openChosenFileInStandardWindow()
{
    ShellFixture fixture;
    // Any extension opens, in the standard table's window.
    const QString strPath = fixture.WriteStatementFile(u"únor.dat"_s);
    QVERIFY(fixture.Start());
    fixture.m_fileDialogs.m_openAnswers = {strPath};
    fixture.Main()->OnCommand(ID_FILE_OPEN);
    // Start had opened an untitled statement and Open closes the active one, so one document is
    // left: the file chosen.
    QCOMPARE(fixture.App().GetOpenDocuments().size(), size_t(1));
    QCOMPARE(fixture.ActiveDoc()->GetPathName(), strPath);
    QCOMPARE(fixture.ActiveChild()->GetKindID(), unsigned(IDR_STANDARD));
    QCOMPARE(Captions(fixture.Main()), QStringList{u"Standard"_s});
}

void TestAppShell::openFailureKeepsEverything()
{
    ShellFixture fixture;
    // Starting empty keeps Open's closing of the active statement out of the picture: the checks
    // below see only what the failed opening did.
    QVERIFY(fixture.Start({u"-Embedding"_s}));
    fixture.m_fileDialogs.m_openAnswers = {fixture.Path(u"neexistuje.mkr"_s)};
    fixture.Main()->OnCommand(ID_FILE_OPEN);
    QCOMPARE(fixture.m_messages.m_shown.size(), 1);
    QCOMPARE(fixture.m_messages.m_shown.first().icon, MessageIcon::Error);
    QVERIFY(fixture.m_messages.m_shown.first().strText.contains(u"neexistuje.mkr"_s));
    QVERIFY(fixture.App().GetOpenDocuments().empty());
    QVERIFY(fixture.Main()->GetChildFrames().empty());
    // A file that could not be opened must not get into the recent-file list.
    QVERIFY(fixture.App().GetRecentFileList()->Files().isEmpty());
}

// "Soubor › Sečíst výkazy…": two months chosen together become a new untitled statement
// with their figures added up, the work at its own prices; the differing price is told
// after it opens. A damaged file
// among the chosen ones is named and leaves the open statement as it was.
void TestAppShell::sumOpensAnUntitledStatement()
{
    ShellFixture fixture;
    // The source statements report to a sink of their own. The fixture's sink then holds only what
    // the shell says, which the message counts below rely on.
    RecordingMessageSink quiet;
    CMekaro1Doc january(quiet);
    PutItem(january, ItemCategory::Standard, 900, "Vyšetření", 650.0f, 2);
    PutItem(january, ItemCategory::Others, 1, "Anestetikum", 35.0f, 0, 1.5f);
    january.SetProperties({CStatementPeriod::Month(2026, 1), {}});
    QVERIFY(january.OnSaveDocument(fixture.Path(u"leden.mkr"_s)));
    CMekaro1Doc february(quiet);
    PutItem(february, ItemCategory::Standard, 900, "Vyšetření", 700.0f, 3);
    february.SetProperties({CStatementPeriod::Month(2026, 2), {}});
    QVERIFY(february.OnSaveDocument(fixture.Path(u"unor.mkr"_s)));
    // Eleven bytes are too few for a statement. The second half of the test expects the reason
    // "soubor končí dříve" for this file.
    QVERIFY(WriteFile(fixture.Path(u"kratky.mkr"_s), QByteArray(11, '\0')));
    QVERIFY(fixture.Start({u"-Embedding"_s}));
    CMainFrame* pMain = fixture.Main();

    // From the main window's own menu, with no statement open.
    QAction* pSum = pMain->GetCommandAction(ID_FILE_SUM);
    QVERIFY(MenuEntries(pMain->GetMenuBarMenus().at(0)).contains(QString::number(ID_FILE_SUM)));
    QCOMPARE(pSum->text(), u"&Sečíst výkazy…"_s);
    QVERIFY(IsEnabled(pMain, ID_FILE_SUM));
    // The outer braces hold one answer per dialog, the inner ones the files chosen in it. February
    // is named before January on purpose of order: the period, the price kept and the message must
    // still run from January to February.
    fixture.m_fileDialogs.m_openManyAnswers = {{fixture.Path(u"unor.mkr"_s), fixture.Path(u"leden.mkr"_s)}};
    pSum->trigger();

    QCOMPARE(fixture.m_fileDialogs.m_filters, QStringList{u"Soubor výkazu (*.mkr);;Všechny soubory (*)"_s});
    QCOMPARE(fixture.App().GetOpenDocuments().size(), size_t(1));
    CMekaro1Doc* pDoc = fixture.ActiveDoc();
    QVERIFY(pDoc != nullptr);
    QCOMPARE(pDoc->GetPathName(), QString());
    QCOMPARE(pDoc->GetTitle(), u"výkaz1"_s);
    // The sum has no file yet, so it counts as modified and closing it would ask. Its undo stack
    // is nevertheless empty, as checked below: the summing is no step that can be undone.
    QVERIFY(pDoc->IsModified());
    QCOMPARE(Captions(pMain), QStringList{u"Standard"_s});
    QCOMPARE(pDoc->Count(ItemCategory::Standard), 1);
    // 2 pieces from January and 3 from February give 5, in a single row because both months use
    // code 900. The row's price is the later month's, 700.
    QCOMPARE(pDoc->Items(ItemCategory::Standard)[0].m_nCount, 5u);
    QCOMPARE(pDoc->Items(ItemCategory::Standard)[0].m_fPrice, 700.0f);
    QCOMPARE(pDoc->Items(ItemCategory::Others)[0].m_fQuantity, 1.5f);
    // The work keeps its price: 2 × 650 + 3 × 700 in the list's amount column, not 5 × 700.
    auto* pStandard = dynamic_cast<CCategoryListView*>(fixture.ActiveChild()->GetActiveView());
    QVERIFY(pStandard != nullptr && pStandard->Category() == ItemCategory::Standard);
    // January gives 2 × 650 = 1300 and February 3 × 700 = 2100, together 3400; the row's own count
    // and price would give 3500. The text is trimmed so that padding in the column does not
    // matter.
    QCOMPARE(pStandard->model()->index(0, 2).data().toString().trimmed(), u"3400.00"_s);
    // The period spans from the first day of the earliest month to the last day of the latest,
    // here 28 February as 2026 is no leap year.
    QCOMPARE(pDoc->Properties().period.Text(), u"1. 1. 2026 – 28. 2. 2026"_s);
    QCOMPARE(pDoc->GetUndoStack().count(), 0);
    QCOMPARE(fixture.m_messages.m_shown.size(), 1);
    QCOMPARE(fixture.m_messages.m_shown.first().icon, MessageIcon::Information);
    QVERIFY2(fixture.m_messages.m_shown.first().strText.contains(
                 u"Standard: kód 900 cena 650,00 (leden.mkr) → 700,00 (unor.mkr)"_s),
             qPrintable(fixture.m_messages.m_shown.first().strText));

    // A damaged statement among the chosen: named with the reason, nothing else happens.
    fixture.m_messages.Clear();
    // The recorded messages were cleared just above, so the count of one that follows belongs to
    // this second sum alone. One readable file beside the damaged one shows that a partial sum is
    // not opened either.
    fixture.m_fileDialogs.m_openManyAnswers = {{fixture.Path(u"leden.mkr"_s), fixture.Path(u"kratky.mkr"_s)}};
    pMain->OnCommand(ID_FILE_SUM);
    QCOMPARE(fixture.m_messages.m_shown.size(), 1);
    QCOMPARE(fixture.m_messages.m_shown.first().icon, MessageIcon::Error);
    QVERIFY2(fixture.m_messages.m_shown.first().strText.contains(u"kratky.mkr nelze sečíst: soubor končí dříve"_s),
             qPrintable(fixture.m_messages.m_shown.first().strText));
    QCOMPARE(fixture.App().GetOpenDocuments().size(), size_t(1));
    // The same document object must still be active; together with the unchanged count of 5 this
    // shows that the earlier sum was neither closed nor added to.
    QCOMPARE(fixture.ActiveDoc(), pDoc);
    QCOMPARE(pDoc->Items(ItemCategory::Standard)[0].m_nCount, 5u);
}

void TestAppShell::sumAsksBeforeTheSameDaysTwice_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("Zrušit") << int(IDCANCEL);
    QTest::newRow("OK") << int(IDOK);
}

// October and a copy of it under another name: the window names them and asks, "Zrušit"
// the default; only OK sums them. The message after the sum names the periods summed.
void TestAppShell::sumAsksBeforeTheSameDaysTwice()
{
    QFETCH(int, answer);

    ShellFixture fixture;
    RecordingMessageSink quiet;
    for (const QString& strName : {u"rijen.mkr"_s, u"kopie.mkr"_s}) {
        CMekaro1Doc october(quiet);
        PutItem(october, ItemCategory::Standard, 900, "Vyšetření", 650.0f, 2);
        october.SetProperties({CStatementPeriod::Month(2026, 10), {}});
        // Each pass builds and saves the same content under another name, so the two files differ
        // in name only and cover the same days.
        QVERIFY(october.OnSaveDocument(fixture.Path(strName)));
    }
    QVERIFY(fixture.Start({u"-Embedding"_s}));
    fixture.m_fileDialogs.m_openManyAnswers = {{fixture.Path(u"rijen.mkr"_s), fixture.Path(u"kopie.mkr"_s)}};
    // One answer is enough for both rows: the question comes first, and the message after an
    // accepted sum has nothing to decide.
    fixture.m_messages.m_answers = {answer};
    fixture.Main()->OnCommand(ID_FILE_SUM);

    QVERIFY(!fixture.m_messages.m_shown.isEmpty());
    const RecordingMessageSink::Shown question = fixture.m_messages.m_shown.first();
    QCOMPARE(question.buttons, MessageButtons::CancelFirst);
    QVERIFY2(question.strText.contains(u"Výkazy rijen.mkr a kopie.mkr mají stejné období říjen 2026."_s),
             qPrintable(question.strText));
    // The cancelled row ends here, since it leaves no document and the checks below read the
    // active one. The question must have been its only message.
    if (answer != IDOK) {
        QCOMPARE(fixture.m_messages.m_shown.size(), 1);
        QVERIFY(fixture.App().GetOpenDocuments().empty());
        return;
    }
    QCOMPARE(fixture.App().GetOpenDocuments().size(), size_t(1));
    // Accepting really counts the days twice: 2 pieces from each file make 4.
    QCOMPARE(fixture.ActiveDoc()->Items(ItemCategory::Standard)[0].m_nCount, 4u);
    // The first message is the question, the second the report after the sum, which names each
    // period with its file even where the periods are equal.
    QCOMPARE(fixture.m_messages.m_shown.size(), 2);
    QVERIFY2(fixture.m_messages.m_shown[1].strText.contains(
                 u"Sečtená období: říjen 2026 (rijen.mkr), říjen 2026 (kopie.mkr)."_s),
             qPrintable(fixture.m_messages.m_shown[1].strText));
}

void TestAppShell::viewCommandsActivateOrCreate()
{
    ShellFixture fixture;
    QVERIFY(fixture.Start());
    CMainFrame* pMain = fixture.Main();
    CMekaro1Doc* pDoc = fixture.ActiveDoc();

    // The start opened the standard window only, so this first use of the command has to make the
    // report window, on the same document.
    pMain->OnCommand(ID_VIEW_REPORT);
    QCOMPARE(Captions(pMain), (QStringList{u"Standard"_s, u"Výpis výkazu"_s}));
    QCOMPARE(fixture.ActiveChild()->windowTitle(), u"Výpis výkazu"_s);
    QVERIFY(dynamic_cast<CVyp4View*>(fixture.ActiveChild()->GetActiveView()) != nullptr);
    QCOMPARE(fixture.ActiveDoc(), pDoc);
    QCOMPARE(pMain->GetCurrentMenuID(), unsigned(IDR_REPORT));

    pMain->OnCommand(ID_VIEW_PROSTHETICS);
    pMain->OnCommand(ID_VIEW_OTHERS);
    QCOMPARE(Captions(pMain),
             (QStringList{u"Standard"_s, u"Výpis výkazu"_s, u"Protetika"_s, u"Ostatní kódy"_s}));

    // Existing windows are brought to the front, never made twice.
    pMain->OnCommand(ID_VIEW_PROSTHETICS);
    QCOMPARE(fixture.ActiveChild()->windowTitle(), u"Protetika"_s);
    // Asking for the window that is already active must do nothing; the line before covered a
    // window that had to be brought forward.
    pMain->OnCommand(ID_VIEW_PROSTHETICS);
    pMain->OnCommand(ID_VIEW_STANDARD);
    QCOMPARE(fixture.ActiveChild()->windowTitle(), u"Standard"_s);
    // Six view commands were sent, but only three of them made a window. With the one from the
    // start that is four frames, and the document must know the same number of views.
    QCOMPARE(pMain->GetChildFrames().size(), size_t(4));
    QCOMPARE(pDoc->GetViews().size(), size_t(4));
    QVERIFY(fixture.m_messages.m_shown.isEmpty());
}

// A kind of window whose view cannot be made opens nothing: a new document goes again with
// the message (nothing half-made stays), and a further window onto an open statement leaves
// the windows as they were, without a message.
void TestAppShell::windowWithoutViewOpensNothing()
{
    // The sink and the dialogs are declared before the application built on them, so they are
    // destroyed after it.
    RecordingMessageSink messages;
    ScriptedFileDialogs fileDialogs;
    CWinApp bare(messages, fileDialogs, std::make_unique<CMekaroResources>());
    int nMade = 0;
    CDocumentKind statements;
    // The count tells a document that was made and then dropped from one that was never made.
    // Without it an empty document list would prove little.
    statements.create = [&nMade, &messages]() -> std::unique_ptr<CDocument> {
        ++nMade;
        return std::make_unique<CMekaro1Doc>(messages);
    };
    bare.SetDocumentKind(statements);
    // The factory of this window kind returns null on purpose. That lets the document be created
    // first and the opening fail afterwards, at the view.
    bare.AddWindowKind({IDR_STANDARD, 0, u"Standard"_s, QString(), []() -> CView* { return nullptr; }});
    QCOMPARE(bare.OpenNewDocument(), nullptr);
    QCOMPARE(nMade, 1);
    QVERIFY(bare.GetOpenDocuments().empty());
    QCOMPARE(messages.Texts(), QStringList{LoadResourceString(AFX_IDP_FRAME_FAILED)});

    ShellFixture fixture;
    QVERIFY(fixture.Start());
    constexpr unsigned kNoView = 999;
    // The same failure is now tried in a working shell with a statement open. Only the kind added
    // here has no view, so the fixture's ordinary windows are unaffected.
    fixture.App().AddWindowKind({kNoView, 0, u"Bez pohledu"_s, QString(), []() -> CView* { return nullptr; }});
    CMDIChildWnd* pActive = fixture.ActiveChild();
    // A null result is all the caller gets here. The checks after it make sure that no frame is
    // left, the active window has not changed and the document has not kept a half-made view.
    QCOMPARE(fixture.App().OpenWindow(kNoView, fixture.ActiveDoc()), nullptr);
    QCOMPARE(fixture.Main()->GetChildFrames().size(), size_t(1));
    QCOMPARE(fixture.ActiveChild(), pActive);
    QCOMPARE(fixture.ActiveDoc()->GetViews().size(), size_t(1));
    QVERIFY(fixture.m_messages.m_shown.isEmpty());
}

void TestAppShell::viewCommandsIgnoreOtherStatements()
{
    ShellFixture fixture;
    const QString strPath = fixture.WriteStatementFile(u"druhý.mkr"_s);
    QVERIFY(fixture.Start());
    CMainFrame* pMain = fixture.Main();
    CMekaro1Doc* pFirst = fixture.ActiveDoc();
    pMain->OnCommand(ID_VIEW_REPORT);

    // Opening through the application (as the recent-file list does) closes nothing.
    CDocument* pSecond = fixture.App().OpenDocumentFile(strPath);
    QVERIFY(pSecond != nullptr);
    QCOMPARE(fixture.App().GetOpenDocuments().size(), size_t(2));
    QCOMPARE(fixture.ActiveDoc(), pSecond);

    pMain->OnCommand(ID_VIEW_REPORT);
    // Each statement now has two windows of its own. If the report command had looked for any
    // report window instead of one of the active statement, it would have gone to the first
    // statement's and the count would be 3.
    QCOMPARE(pMain->GetChildFrames().size(), size_t(4));
    QCOMPARE(fixture.ActiveDoc(), pSecond);
    QCOMPARE(fixture.ActiveChild()->windowTitle(), u"Výpis výkazu"_s);
    QCOMPARE(pFirst->GetViews().size(), size_t(2));
    QCOMPARE(pSecond->GetViews().size(), size_t(2));

    // The window list tells the statements apart.
    QMenu* pWindowMenu = pMain->GetMenuBarMenus().at(4);
    // The list is filled when the menu is about to open. The test never pops the menu up, so it
    // sends the signal by hand.
    emit pWindowMenu->aboutToShow();
    QStringList listed;
    for (const QAction* pAction : pWindowMenu->actions()) {
        // The window entries are the checkable ones in this menu, which sets them apart from the
        // arranging commands. The statement's title is added in brackets here because two are
        // open; menusFollowActiveWindow expects bare captions with one.
        if (pAction->isCheckable())
            listed.append(pAction->text());
    }
    QCOMPARE(listed, (QStringList{u"&1 Standard (výkaz1)"_s, u"&2 Výpis výkazu (výkaz1)"_s,
                                  u"&3 Standard (druhý.mkr)"_s, u"&4 Výpis výkazu (druhý.mkr)"_s}));
}

void TestAppShell::commandEnabling()
{
    ShellFixture fixture;
    QVERIFY(fixture.Start({u"-Embedding"_s}));
    CMainFrame* pMain = fixture.Main();
    // The element type is written out so that the list does not depend on all identifiers having
    // the same type, which deduction from plain braces would require.
    for (unsigned nID : std::initializer_list<unsigned>{ID_FILE_SAVE, ID_FILE_SAVE_AS, ID_VIEW_STANDARD, ID_VIEW_PROSTHETICS, ID_VIEW_OTHERS,
                         ID_VIEW_REPORT, ID_FILE_PRINT, ID_EDIT_COPY, ID_EDIT_UNDO, ID_NEXT_PANE, ID_FILL,
                         ID_FILE_MRU_FILE1}) {
        QVERIFY2(!IsEnabled(pMain, nID), qPrintable(QString::number(nID)));
    }
    for (unsigned nID : {ID_FILE_NEW, ID_FILE_OPEN, ID_APP_ABOUT, ID_APP_EXIT, ID_VIEW_TOOLBAR})
        QVERIFY2(IsEnabled(pMain, nID), qPrintable(QString::number(nID)));

    // The same shell now gets a statement through New. Commands that were off above, such as
    // saving and the view commands, must be on after it.
    pMain->OnCommand(ID_FILE_NEW);
    QVERIFY(fixture.ActiveDoc() != nullptr);
    for (unsigned nID : std::initializer_list<unsigned>{ID_FILE_SAVE, ID_FILE_SAVE_AS, ID_VIEW_STANDARD, ID_VIEW_PROSTHETICS, ID_VIEW_OTHERS,
                         ID_VIEW_REPORT, ID_FILL, ID_WINDOW_CASCADE}) {
        QVERIFY2(IsEnabled(pMain, nID), qPrintable(QString::number(nID)));
    }
    // The view commands are never checked, whichever window is active.
    QVERIFY(!pMain->GetCommandAction(ID_VIEW_STANDARD)->isChecked());
    // Paste stays off even with a statement open, as nothing handles it. It is sent all the same
    // at the end of this test.
    QVERIFY(!IsEnabled(pMain, ID_EDIT_PASTE));

    // Print set-up is handled although no menu item, key or button sends it.
    QVERIFY(fixture.App().HasCommandHandler(ID_FILE_PRINT_SETUP));
    QVERIFY(pMain->GetCommandAction(ID_FILE_PRINT_SETUP)->shortcuts().isEmpty());

    // A command nobody handles does nothing when its key is pressed.
    pMain->OnCommand(ID_EDIT_PASTE);
    QVERIFY(fixture.m_messages.m_shown.isEmpty());
}

void TestAppShell::menusFollowActiveWindow()
{
    ShellFixture fixture;
    QVERIFY(fixture.Start({u"-Embedding"_s}));
    CMainFrame* pMain = fixture.Main();
    // Without a statement there are three menus, with one there are six. The tests reach menus by
    // position, so "Zobraz" is at 1 here and at 3 later.
    QCOMPARE(MenuTitles(pMain), (QStringList{u"&Soubor"_s, u"Zobraz"_s, u"&Nápověda"_s}));
    QCOMPARE(MenuEntries(pMain->GetMenuBarMenus().at(0)),
             (QStringList{u"57600"_s, u"57601"_s, u"32826"_s, u"32827"_s, u"-"_s, u"57616"_s, u"-"_s, u"32821"_s, u"-"_s, u"57665"_s}));
    QCOMPARE(MenuEntries(pMain->GetMenuBarMenus().at(1)), (QStringList{u"59392"_s, u"59393"_s}));
    // With no recent files the entry keeps its text from the resources; recentFileList shows it
    // replaced by numbered names.
    QCOMPARE(pMain->GetCommandAction(ID_FILE_MRU_FILE1)->text(), u"Recent File"_s);

    pMain->OnCommand(ID_FILE_NEW);
    QCOMPARE(MenuTitles(pMain),
             (QStringList{u"&Soubor"_s, u"Úp&ravy"_s, u"&Položky"_s, u"Zobraz"_s, u"&Okna"_s, u"&Nápověda"_s}));
    // Every statement window has the report's printing straight after "Ulož j&ako..." and its
    // separator.
    const QStringList statementFile{u"57600"_s, u"57601"_s, u"32826"_s, u"32827"_s, u"32828"_s, u"57603"_s, u"57604"_s, u"-"_s,
                                    u"57609"_s, u"57607"_s, u"-"_s, u"32820"_s, u"32821"_s,
                                    u"popup:Podro&bný výkaz"_s, u"-"_s, u"32796"_s, u"32797"_s, u"-"_s, u"57665"_s};
    // Entries are compared as identifiers in order, so a moved separator or a command put in
    // another place fails here just as a lost one does.
    QCOMPARE(MenuEntries(pMain->GetMenuBarMenus().at(0)), statementFile);
    QCOMPARE(pMain->GetCommandAction(ID_FILE_EXPORT_PDF)->text(), u"Exportovat do P&DF…"_s);
    QCOMPARE(pMain->GetCommandAction(ID_FILE_EXPORT_CSV)->text(), u"Exportovat do &CSV…"_s);
    QCOMPARE(MenuEntries(pMain->GetMenuBarMenus().at(1)), (QStringList{u"57643"_s, u"57644"_s}));
    QCOMPARE(MenuEntries(pMain->GetMenuBarMenus().at(2)),
             (QStringList{u"32771"_s, u"popup:Přidat"_s, u"popup:Ubrat"_s, u"32795"_s, u"-"_s, u"32811"_s, u"32810"_s}));
    QCOMPARE(MenuEntries(pMain->GetMenuBarMenus().at(3)),
             (QStringList{u"32789"_s, u"32790"_s, u"32791"_s, u"32792"_s, u"-"_s, u"59392"_s, u"59393"_s}));

    // The report window must bring up the same file menu as the standard one, which is why the one
    // expected list serves twice.
    pMain->OnCommand(ID_VIEW_REPORT);
    QCOMPARE(MenuEntries(pMain->GetMenuBarMenus().at(0)), statementFile);

    // The "Okna" menu lists the open child windows when it opens, the active one checked.
    QMenu* pWindowMenu = pMain->GetMenuBarMenus().at(4);
    emit pWindowMenu->aboutToShow();
    QStringList listed;
    for (const QAction* pAction : pWindowMenu->actions()) {
        if (pAction->isCheckable())
            listed.append(pAction->text() + (pAction->isChecked() ? u" *"_s : QString()));
    }
    QCOMPARE(listed, (QStringList{u"&1 Standard"_s, u"&2 Výpis výkazu *"_s}));

    // Texts, keys, prompts and tooltips come from the tables.
    QAction* pNew = pMain->GetCommandAction(ID_FILE_NEW);
    QCOMPARE(pNew->text(), u"&Nový"_s);
    QCOMPARE(pNew->shortcut(), QKeySequence(u"Ctrl+N"_s));
    QCOMPARE(pNew->statusTip(), u"Vytvoř nový prázdný výkaz"_s);
    QCOMPARE(pNew->toolTip(), u"Nový"_s);
    // A command may have several keys. The whole list is compared, order included, because the
    // first one is what shortcut() returns and what a menu shows.
    QCOMPARE(pMain->GetCommandAction(ID_EDIT_COPY)->shortcuts(),
             (QList<QKeySequence>{QKeySequence(u"Ctrl+C"_s), QKeySequence(u"Ctrl+Ins"_s)}));
    // F1 is the help key's, no accelerator: the menu still shows it beside the entry, from
    // the text after the tab, where QMenu draws a shortcut.
    QAction* pHelp = pMain->GetCommandAction(ID_HELP_CONTENTS);
    QCOMPARE(pHelp->text(), u"Nápověda &Mekaro\tF1"_s);
    QVERIFY(pHelp->shortcuts().isEmpty());
}

// Counts the pop-ups put on or taken off a menu bar.
class MenuBarChanges : public QObject
{
public:
    // The object only watches the bar it is given and does not own it. Qt drops an event filter by
    // itself when the filter object is destroyed, so a local variable will do.
    explicit MenuBarChanges(QWidget* pBar) { pBar->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* pEvent) override
    {
        // QWidget sends these events when an action is put on or taken off. Exchanging a whole
        // menu would count once for every pop-up removed and once for every pop-up added.
        if (pEvent->type() == QEvent::ActionAdded || pEvent->type() == QEvent::ActionRemoved)
            ++m_nChanges;
        // False lets the event go on to the menu bar; true would swallow it and change the
        // behaviour being watched.
        return false;
    }
    int m_nChanges = 0;
};

// The four windows of a statement share one menu: switching between them leaves the bar
// alone (its menu identifier still follows the window).
void TestAppShell::menuBarKeptWhileTheMenuStaysTheSame()
{
    ShellFixture fixture;
    QVERIFY(fixture.Start());
    CMainFrame* pMain = fixture.Main();
    pMain->OnCommand(ID_VIEW_PROSTHETICS);
    pMain->OnCommand(ID_VIEW_OTHERS);
    // The pop-ups are taken down after all three table windows exist, so the loop below switches
    // between windows and makes none. Comparing this list later compares pointers: menus rebuilt
    // with the same titles would not pass.
    const QList<QMenu*> tableMenus = pMain->GetMenuBarMenus();
    MenuBarChanges changes(pMain->menuBar());

    // Each row supplies both the command to send and the window identifier expected from it, so
    // every category in the table is tried. The identifier must change while the count of bar
    // changes stays at 0.
    for (const CCategoryInfo& row : CCategoryInfo::All()) {
        pMain->OnCommand(row.nViewCommand);
        QCOMPARE(pMain->GetCurrentMenuID(), row.nWindowId);
        QCOMPARE(changes.m_nChanges, 0);
        QCOMPARE(pMain->GetMenuBarMenus(), tableMenus);
    }

    // This one opens a window rather than switching to one, and even that must not touch the bar.
    // Printing has to be on afterwards.
    pMain->OnCommand(ID_VIEW_REPORT);
    QCOMPARE(pMain->GetCurrentMenuID(), unsigned(IDR_REPORT));
    QCOMPARE(changes.m_nChanges, 0);
    QCOMPARE(pMain->GetMenuBarMenus(), tableMenus);
    QVERIFY(pMain->GetCommandAction(ID_FILE_PRINT)->isEnabled());

    pMain->OnCommand(ID_VIEW_PROSTHETICS);
    QCOMPARE(pMain->GetCurrentMenuID(), unsigned(IDR_PROSTHETICS));
    QCOMPARE(pMain->GetMenuBarMenus(), tableMenus);
}

void TestAppShell::windowCommands()
{
    ShellFixture fixture;
    QVERIFY(fixture.Start());
    CMainFrame* pMain = fixture.Main();
    pMain->OnCommand(ID_VIEW_PROSTHETICS);
    pMain->OnCommand(ID_VIEW_OTHERS);
    // The order is that of opening: 0 is the standard table, 1 the prosthetics and 2 the others,
    // which is the active one. The pointers stay valid as no window is closed in this test.
    const std::vector<CMDIChildWnd*> frames = pMain->GetChildFrames();
    // Child windows are placed relative to the viewport of the MDI area, so its rectangle is the
    // one to compare their geometry with.
    const QRect area = pMain->GetMdiArea()->viewport()->rect();

    // New windows open one below the other, inside the area.
    QVERIFY(frames[1]->pos().y() > frames[0]->pos().y());
    for (const CMDIChildWnd* pFrame : frames)
        QVERIFY(area.contains(pFrame->geometry()));

    pMain->OnCommand(ID_WINDOW_TILE_HORZ);
    // Tiled windows share no pixel; the cascade that follows must overlap them again. The two
    // checks together show that each command really rearranged the windows.
    QVERIFY(!frames[0]->geometry().intersects(frames[1]->geometry()));

    pMain->OnCommand(ID_WINDOW_CASCADE);
    QVERIFY(frames[0]->geometry().intersects(frames[1]->geometry()));
    // The cascade has to use one constant step: the offset from window 0 to 1 equals the one from
    // 1 to 2, in both directions.
    QCOMPARE(frames[1]->pos() - frames[0]->pos(), frames[2]->pos() - frames[1]->pos());
    QCOMPARE(fixture.ActiveChild(), frames[2]);

    // Arranging lines the minimised windows up along the bottom edge.
    frames[0]->showMinimized();
    frames[1]->showMinimized();
    pMain->OnCommand(ID_WINDOW_ARRANGE);
    // QRect::bottom is top + height - 1 on both sides of the comparison, so equal values mean that
    // the window touches the edge exactly.
    QCOMPARE(frames[0]->geometry().bottom(), area.bottom());
    QCOMPARE(frames[1]->geometry().bottom(), area.bottom());
    QCOMPARE(frames[0]->pos().x(), 0);
    // The minimised windows stand side by side without a gap: the first begins at 0 and the second
    // where the width of the first ends.
    QCOMPARE(frames[1]->pos().x(), frames[0]->width());

    // Asking for the view of a minimised window restores it.
    pMain->OnCommand(ID_VIEW_STANDARD);
    // The view command must find the window although it is minimised, restore it and activate it.
    // Three frames afterwards show that it did not open a second one.
    QVERIFY(!frames[0]->isMinimized());
    QCOMPARE(fixture.ActiveChild(), frames[0]);
    QCOMPARE(pMain->GetChildFrames().size(), size_t(3));
}

void TestAppShell::closingLastWindowClosesStatement()
{
    ShellFixture fixture;
    QVERIFY(fixture.Start());
    CMainFrame* pMain = fixture.Main();
    pMain->OnCommand(ID_VIEW_REPORT);
    std::vector<CMDIChildWnd*> frames = pMain->GetChildFrames();
    QCOMPARE(frames.size(), size_t(2));

    // The statement has two windows, so closing one must leave it open. The window list may settle
    // only after events have been processed, hence the QTRY form that waits for it.
    QVERIFY(frames[0]->close());
    QTRY_COMPARE(pMain->GetChildFrames().size(), size_t(1));
    QCOMPARE(fixture.App().GetOpenDocuments().size(), size_t(1));

    QVERIFY(frames[1]->close());
    QTRY_VERIFY(fixture.App().GetOpenDocuments().empty());
    QVERIFY(pMain->GetChildFrames().empty());
    // With the last window gone the main window returns to its own menu. This also is waited for,
    // and only then is the Save command checked to be off.
    QTRY_COMPARE(pMain->GetCurrentMenuID(), unsigned(IDR_MAINFRAME));
    QVERIFY(!IsEnabled(pMain, ID_FILE_SAVE));
    QVERIFY(fixture.m_messages.m_shown.isEmpty());
}

void TestAppShell::closingModifiedStatementAsks()
{
    ShellFixture fixture;
    QVERIFY(fixture.Start());
    CMainFrame* pMain = fixture.Main();
    pMain->OnCommand(ID_VIEW_OTHERS);
    // The flag belongs to the document, not to a window, so both windows show a modified
    // statement. Only the closing of the last one would lose the changes.
    fixture.ActiveDoc()->SetModifiedFlag(true);
    std::vector<CMDIChildWnd*> frames = pMain->GetChildFrames();

    // Not the last window: no question.
    QVERIFY(frames[0]->close());
    QTRY_COMPARE(pMain->GetChildFrames().size(), size_t(1));
    QVERIFY(fixture.m_messages.m_shown.isEmpty());

    fixture.m_messages.m_answers = {IDCANCEL};
    // Cancel makes close() return false and the window stays, so the same pointer can be used
    // again for the second try with "no".
    QVERIFY(!frames[1]->close());
    QCOMPARE(fixture.m_messages.m_shown.size(), 1);
    QCOMPARE(fixture.App().GetOpenDocuments().size(), size_t(1));

    fixture.m_messages.m_answers = {IDNO};
    QVERIFY(frames[1]->close());
    QTRY_VERIFY(fixture.App().GetOpenDocuments().empty());
}

void TestAppShell::saveAsAppendsExtension()
{
    ShellFixture fixture;
    QVERIFY(fixture.Start());
    fixture.m_fileDialogs.m_saveAnswers = {fixture.Path(u"březen"_s)};
    fixture.Main()->OnCommand(ID_FILE_SAVE_AS);
    const QString strExpected = fixture.Path(u"březen.mkr"_s);
    QVERIFY(QFileInfo::exists(strExpected));
    QCOMPARE(fixture.ActiveDoc()->GetPathName(), strExpected);
    QCOMPARE(fixture.ActiveDoc()->GetTitle(), u"březen.mkr"_s);
    // The name offered for a statement without a file is its title with the suffix, in the
    // fixture's folder.
    QCOMPARE(fixture.m_fileDialogs.m_suggested, QStringList{fixture.Path(u"výkaz1.mkr"_s)});
    QCOMPARE(fixture.m_fileDialogs.m_suffixes, QStringList{u"mkr"_s});
    // The child's caption does not change; the main window's title does.
    QCOMPARE(fixture.ActiveChild()->windowTitle(), u"Standard"_s);
    // "[*]" is Qt's placeholder for the modified mark. windowTitle returns it as it was set; what
    // appears on screen depends on isWindowModified, as titleFollowsActiveStatement checks.
    QCOMPARE(fixture.Main()->windowTitle(), u"březen.mkr[*] - Mekaro"_s);

    // Whatever dots a typed name holds, the statement stays a statement, so Open and the sum
    // list it; a name that ends with the suffix in any case keeps it.
    for (const auto& [strTyped, strSaved] : {std::pair{u"4. čtvrtletí 2026"_s, u"4. čtvrtletí 2026.mkr"_s},
                                             std::pair{u"kopie.bak"_s, u"kopie.bak.mkr"_s},
                                             std::pair{u"LEDEN.MKR"_s, u"LEDEN.MKR"_s}}) {
        // The suffix is added and never put in place of another: "kopie.bak" becomes
        // "kopie.bak.mkr", and the ". čtvrtletí 2026" after the first dot is not taken for a
        // suffix either.
        fixture.m_fileDialogs.m_saveAnswers = {fixture.Path(strTyped)};
        fixture.Main()->OnCommand(ID_FILE_SAVE_AS);
        QCOMPARE(fixture.ActiveDoc()->GetPathName(), fixture.Path(strSaved));
        QVERIFY(QFileInfo::exists(fixture.Path(strSaved)));
        // Nothing may be written under the name as typed. The exception is "LEDEN.MKR", where the
        // typed and the saved name are the same file.
        QVERIFY(!QFileInfo::exists(fixture.Path(strTyped)) || strTyped == strSaved);
    }
}

void TestAppShell::exportWritesActiveStatement_data()
{
    // Each row names the command, the suffix it stands for, the bytes the file must begin with and
    // the filter picked in the dialog.
    QTest::addColumn<unsigned>("nID");
    QTest::addColumn<QString>("strSuffix");
    QTest::addColumn<QByteArray>("head");
    QTest::addColumn<QString>("strChosenFilter"); // empty: the one offered first
    QTest::newRow("PDF") << unsigned(ID_FILE_EXPORT_PDF) << u"pdf"_s << QByteArray("%PDF-") << QString();
    // The spreadsheet form begins with the UTF-8 byte order mark. The literal is split before "d;"
    // because d is a hexadecimal digit: written in one piece it would be read as part of the
    // escape.
    QTest::newRow("CSV for a spreadsheet, offered first")
        << unsigned(ID_FILE_EXPORT_CSV) << u"csv"_s << QByteArray("\xEF\xBB\xBFKategorie;K\xC3\xB3" "d;") << QString();
    // The plain form begins straight with the header line, without a mark. The expected text comes
    // from the exporter itself, so a changed column name need not be repeated here.
    QTest::newRow("plain CSV chosen") << unsigned(ID_FILE_EXPORT_CSV) << u"csv"_s
                                      << CCsvExport::Header(CCsvExport::Dialect::Plain).toUtf8() + "\r\n"
                                      << CWindowExport::PlainCsvFilter();
}

// From any of the statement's windows: the dialog offers the statement's name with the
// format's suffix, a name typed without one gets it, the file holds what the command line
// writes, and the status bar tells where it went.
void TestAppShell::exportWritesActiveStatement()
{
    QFETCH(unsigned, nID);
    QFETCH(QString, strSuffix);
    QFETCH(QByteArray, head);
    QFETCH(QString, strChosenFilter);
    ShellFixture fixture;
    QVERIFY(fixture.Start());
    CMainFrame* pMain = fixture.Main();
    // The command is checked from the standard window and again from the report: exporting depends
    // on a statement being open, not on which of its windows is active.
    QVERIFY(IsEnabled(pMain, nID));
    pMain->OnCommand(ID_VIEW_REPORT);
    QVERIFY(IsEnabled(pMain, nID));

    fixture.m_fileDialogs.m_saveAnswers = {fixture.Path(u"duben"_s)};
    // An answer is set only if the row picks a filter. Without one the dialog keeps the filter
    // offered first, which for CSV must be the spreadsheet form, as checked after the command.
    if (!strChosenFilter.isEmpty())
        fixture.m_fileDialogs.m_filterAnswers = {strChosenFilter};
    pMain->OnCommand(nID);
    if (nID == ID_FILE_EXPORT_CSV)
        QCOMPARE(fixture.m_fileDialogs.m_offeredFilters, QStringList{CWindowExport::SpreadsheetCsvFilter()});
    QCOMPARE(fixture.m_fileDialogs.m_suggested, QStringList{fixture.Path(u"výkaz1."_s + strSuffix)});
    QCOMPARE(fixture.m_fileDialogs.m_suffixes, QStringList{strSuffix});
    const QString strWritten = fixture.Path(u"duben."_s + strSuffix);
    QFile written(strWritten);
    QVERIFY(written.open(QIODevice::ReadOnly));
    // Only the beginning is compared: it tells the formats apart and does not tie the test to the
    // content of the statement.
    QVERIFY(written.readAll().startsWith(head));
    QVERIFY(pMain->GetStatusBar()->currentMessage().contains(QDir::toNativeSeparators(strWritten)));
    QVERIFY(fixture.m_messages.m_shown.isEmpty());
    QVERIFY(!fixture.ActiveDoc()->IsModified());

    // Cancelled: nothing written, nothing said.
    pMain->OnCommand(nID);
    // The one save answer was used up by the first export, so this dialog counts as cancelled. Two
    // recorded suggestions show that it was opened nevertheless.
    QCOMPARE(fixture.m_fileDialogs.m_suggested.size(), 2);
    QVERIFY(fixture.m_messages.m_shown.isEmpty());

    // Without a statement the commands are off.
    fixture.App().CloseAllDocuments();
    QVERIFY(!IsEnabled(pMain, nID));
}

// The dialog asked about the name it returned; the file that the suffix makes of it is
// asked about by its own name, and "No" leaves it as it was.
void TestAppShell::exportAsksBeforeReplacingTheRealFile()
{
    ShellFixture fixture;
    QVERIFY(fixture.Start());
    QFile existing(fixture.Path(u"duben.csv"_s));
    QVERIFY(existing.open(QIODevice::WriteOnly));
    existing.write("stary obsah");
    existing.close();

    // The dialog returns "duben", a name no file has, while the export would write to "duben.csv",
    // which exists. The question must therefore name the second.
    fixture.m_fileDialogs.m_saveAnswers = {fixture.Path(u"duben"_s)};
    fixture.m_messages.m_answers = {IDNO};
    fixture.Main()->OnCommand(ID_FILE_EXPORT_CSV);
    QCOMPARE(fixture.m_messages.m_shown.size(), 1);
    QVERIFY(fixture.m_messages.m_shown[0].strText.contains(QDir::toNativeSeparators(fixture.Path(u"duben.csv"_s))));
    QCOMPARE(fixture.m_messages.m_shown[0].buttons, MessageButtons::YesNo);
    // The file is read again from disk to prove that "no" left its content alone.
    QVERIFY(existing.open(QIODevice::ReadOnly));
    QCOMPARE(existing.readAll(), QByteArray("stary obsah"));
    // It has to be closed before the second round: opening a QFile that is still open fails, and
    // the export is about to replace the file.
    existing.close();

    fixture.m_fileDialogs.m_saveAnswers = {fixture.Path(u"duben"_s)};
    fixture.m_messages.m_answers = {IDYES};
    fixture.Main()->OnCommand(ID_FILE_EXPORT_CSV);
    QVERIFY(existing.open(QIODevice::ReadOnly));
    QVERIFY(existing.readAll().startsWith("\xEF\xBB\xBFKategorie;"));
}

// A file that cannot be written: the writers' message names it, the status bar stays quiet
// and no file appears.
void TestAppShell::exportFailureIsToldAndKeepsTheFile()
{
    ShellFixture fixture;
    QVERIFY(fixture.Start());
    // The folder "chybi" is never made, so the target cannot be created whatever rights the test
    // runs with.
    const QString strTarget = fixture.Path(u"chybi/duben.pdf"_s);
    fixture.m_fileDialogs.m_saveAnswers = {strTarget};
    fixture.Main()->OnCommand(ID_FILE_EXPORT_PDF);
    // A single message means that the failure was told once and that no question about replacing
    // came before it.
    QCOMPARE(fixture.m_messages.m_shown.size(), 1);
    QVERIFY(fixture.m_messages.m_shown[0].strText.startsWith(u"Nemohu uložit soubor "_s + QDir::toNativeSeparators(strTarget) + u":\n"_s));
    QCOMPARE(fixture.m_messages.m_shown[0].icon, MessageIcon::Error);
    QVERIFY(!QFileInfo::exists(strTarget));
    QVERIFY(fixture.Main()->GetStatusBar()->currentMessage().isEmpty());
}

// The statement's own file is never the export's target: a statement's name typed gets the
// export's suffix, and a statement whose own name ends in it (any file opens as a statement)
// is refused as the target. The statement stays as it was saved.
void TestAppShell::exportNeverOverwritesTheStatement()
{
    ShellFixture fixture;
    const QString strStatement = fixture.WriteStatementFile(u"brezen.mkr"_s);
    // The copy is a full statement under a name that ends in ".pdf". The second half opens it as a
    // statement and then tries to export onto it.
    QVERIFY(QFile::copy(strStatement, fixture.Path(u"duben.pdf"_s)));
    QVERIFY(fixture.Start({strStatement}));
    QFile file(strStatement);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    // The user picks the statement's own file as the target. Its name does not end in the export's
    // suffix, so the file written is "brezen.mkr.pdf".
    fixture.m_fileDialogs.m_saveAnswers = {strStatement};
    fixture.Main()->OnCommand(ID_FILE_EXPORT_PDF);
    // The two names are made differently: the offered one has the suffix in place of the
    // statement's, "brezen.pdf", while a typed one only gets it added.
    QCOMPARE(fixture.m_fileDialogs.m_suggested, QStringList{fixture.Path(u"brezen.pdf"_s)});
    QVERIFY(fixture.m_messages.m_shown.isEmpty());
    QVERIFY(QFileInfo::exists(fixture.Path(u"brezen.mkr.pdf"_s)));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), before);
    file.close();

    fixture.m_fileDialogs.m_openAnswers = {fixture.Path(u"duben.pdf"_s)};
    // Open closes "brezen.mkr" first, so the copy is the active statement when the export is sent.
    fixture.Main()->OnCommand(ID_FILE_OPEN);
    QCOMPARE(fixture.ActiveDoc()->GetPathName(), fixture.Path(u"duben.pdf"_s));
    fixture.m_fileDialogs.m_saveAnswers = {fixture.Path(u"duben.pdf"_s)};
    fixture.Main()->OnCommand(ID_FILE_EXPORT_PDF);
    QCOMPARE(fixture.m_messages.m_shown.size(), 1);
    // Here the suffix already fits and nothing is added, so the target would be the open statement
    // itself. The export is refused with a message instead of asking whether to replace the file.
    QVERIFY(fixture.m_messages.m_shown[0].strText.contains(u"je výkaz"_s));
    QFile opened(fixture.Path(u"duben.pdf"_s));
    QVERIFY(opened.open(QIODevice::ReadOnly));
    // The copy had the same bytes as the first statement, so they can be compared with those read
    // at the beginning.
    QCOMPARE(opened.readAll(), before);
}

// Closing the main window keeps its place and maximised state where the recent files are.
void TestAppShell::windowPlacementIsRemembered()
{
    ShellFixture fixture;
    QVERIFY(fixture.Start());
    CMainFrame* pMain = fixture.Main();
    pMain->setGeometry(QRect(60, 50, 500, 400));
    // The place is written when the window closes, so the settings may be read only after this
    // line.
    QVERIFY(pMain->close());
    QSettings settings(u"Local AppWizard-Generated Applications"_s, u"Mekaro"_s);
    QCOMPARE(settings.value(u"MainWindow/Geometry"_s).toRect(), QRect(60, 50, 500, 400));
    QCOMPARE(settings.value(u"MainWindow/Maximized"_s).toBool(), false);
    QVERIFY(!settings.value(u"MainWindow/State"_s).toByteArray().isEmpty());
}

// A place kept by one run is the next run's, maximised or not; one on a screen that has gone
// since is not put back.
void TestAppShell::windowPlacementRoundTrip_data()
{
    QTest::addColumn<bool>("bMaximized");
    QTest::addColumn<bool>("bScreenGone");
    QTest::newRow("normal") << false << false;
    QTest::newRow("maximised") << true << false;
    QTest::newRow("its screen gone") << false << true;
}

void TestAppShell::windowPlacementRoundTrip()
{
    QFETCH(bool, bMaximized);
    QFETCH(bool, bScreenGone);
    const QRect placed(70, 40, 520, 380);
    QVariantMap kept;
    {
        // The first run has a block of its own: its application is gone before the second fixture
        // is made, as between two real runs.
        ShellFixture fixture;
        QVERIFY(fixture.Start());
        fixture.Main()->setGeometry(placed);
        if (bMaximized)
            fixture.Main()->showMaximized();
        QVERIFY(fixture.Main()->close());
        QSettings settings(u"Local AppWizard-Generated Applications"_s, u"Mekaro"_s);
        // All keys are copied, not just the three known ones, so the second run gets whatever the
        // first one stored.
        for (const QString& strKey : settings.allKeys())
            kept.insert(strKey, settings.value(strKey));
    }
    ShellFixture fixture; // starts from cleared settings: the first run's are put back
    {
        // The inner block ends the settings object before start-up, so the values are written out
        // by the time the shell reads them.
        QSettings settings(u"Local AppWizard-Generated Applications"_s, u"Mekaro"_s);
        for (auto it = kept.cbegin(); it != kept.cend(); ++it)
            settings.setValue(it.key(), it.value());
        // What the same run would have kept on a second screen far to the right.
        if (bScreenGone)
            settings.setValue(u"MainWindow/Geometry"_s, placed.translated(5000, 0));
    }
    QVERIFY(fixture.Start());
    CMainFrame* pMain = fixture.Main();
    const QRect available = pMain->screen()->availableGeometry();
    // Moved 5000 to the right, the window lies beyond the screen and the kept place is dropped.
    // The default size is three quarters of the available area: 800 × 600 would give 600 × 450.
    if (bScreenGone) {
        QCOMPARE(pMain->size(), available.size() * 3 / 4);
        return;
    }
    // normalGeometry is the place the window has when it is not maximised. It can be compared in
    // both rows, and shows that a maximised window still remembers where to go back to.
    QCOMPARE(pMain->normalGeometry(), placed);
    QCOMPARE(pMain->isMaximized(), bMaximized);
}

void TestAppShell::windowPlacementRestored_data()
{
    // The offscreen platform's one screen is at (0, 0).
    QTest::addColumn<QRect>("saved");
    QTest::addColumn<bool>("bMaximized");
    QTest::addColumn<QRect>("expected"); // null: the default, three quarters of the screen
    QTest::newRow("on the screen") << QRect(60, 50, 500, 400) << false << QRect(60, 50, 500, 400);
    QTest::newRow("maximised") << QRect(60, 50, 500, 400) << true << QRect(60, 50, 500, 400);
    QTest::newRow("off every screen") << QRect(5000, 4000, 500, 400) << false << QRect();
    // The window was kept as maximised, but with its place on no screen that is dropped as well:
    // the test expects an ordinary window of the default size.
    QTest::newRow("left of every screen") << QRect(-3000, 50, 500, 400) << true << QRect();
    // No expected place is given, yet this row does not end in the default. The centre of the
    // rectangle is at (749, 499); if the screen holds that point, the window is moved back onto it
    // with its size of 500 × 400.
    QTest::newRow("running past the edge") << QRect(500, 300, 500, 400) << false << QRect();
}

void TestAppShell::windowPlacementRestored()
{
    QFETCH(QRect, saved);
    QFETCH(bool, bMaximized);
    QFETCH(QRect, expected);
    ShellFixture fixture;
    {
        QSettings settings(u"Local AppWizard-Generated Applications"_s, u"Mekaro"_s);
        // The values are set after the fixture is made and before Start: the fixture clears the
        // settings, and the shell reads them while starting.
        settings.setValue(u"MainWindow/Geometry"_s, saved);
        settings.setValue(u"MainWindow/Maximized"_s, bMaximized);
    }
    QVERIFY(fixture.Start());
    CMainFrame* pMain = fixture.Main();
    const QRect available = pMain->screen()->availableGeometry();
    // An empty QRect() is null, which selects one of the two branches below. Which one depends on
    // the centre of the saved rectangle, so a screen of another size may send a row the other way.
    if (!expected.isNull()) {
        QCOMPARE(pMain->normalGeometry(), expected);
        QCOMPARE(pMain->isMaximized(), bMaximized);
    } else if (available.contains(saved.center())) {
        // Moved back onto the screen, size kept.
        QVERIFY(available.contains(pMain->geometry()));
        QCOMPARE(pMain->size(), saved.size());
    } else {
        // The default place is checked whole: size, centring and the window not being maximised,
        // whatever the settings said.
        QCOMPARE(pMain->size(), available.size() * 3 / 4);
        QCOMPARE(pMain->geometry().center(), available.center());
        QVERIFY(!pMain->isMaximized());
    }
}

// In a main window too narrow for them, new child windows open inside the visible area
// and what lies beyond it can be scrolled to.
void TestAppShell::narrowWindowKeepsChildrenReachable()
{
    ShellFixture fixture;
    QVERIFY(fixture.Start());
    CMainFrame* pMain = fixture.Main();
    QMdiArea* pArea = pMain->GetMdiArea();
    CMDIChildWnd* pStandard = fixture.ActiveChild();
    // The window is brought to its normal state first, so that the geometry set next is the one it
    // really has.
    pStandard->showNormal();
    pStandard->setGeometry(QRect(0, 0, 600, 300));
    // A child 600 wide no longer fits into a main window of 320. The scroll bar appears once the
    // layout has been done, so the test waits for it.
    pMain->resize(320, 480);
    QTRY_VERIFY(pArea->horizontalScrollBar()->isVisible());
    QVERIFY(pArea->horizontalScrollBar()->maximum() > 0);

    pMain->OnCommand(ID_VIEW_REPORT);
    const CMDIChildWnd* pReport = fixture.ActiveChild();
    QVERIFY(pReport != pStandard);
    // The new window must fit the visible part and not the larger area that can be scrolled to.
    // Both widths are printed on failure, as they are what usually disagrees.
    QVERIFY2(pArea->viewport()->rect().contains(pReport->geometry()),
             qPrintable(u"%1 %2"_s.arg(pReport->geometry().width()).arg(pArea->viewport()->width())));
}

void TestAppShell::saveOfNewStatementAsksForName()
{
    ShellFixture fixture;
    QVERIFY(fixture.Start());
    fixture.ActiveDoc()->SetModifiedFlag(true);
    // No answer is scripted, so the dialog is cancelled. It must have been opened once and the
    // statement must stay modified, or its changes could be lost without a question.
    fixture.Main()->OnCommand(ID_FILE_SAVE);
    QCOMPARE(fixture.m_fileDialogs.m_suggested.size(), 1);
    QVERIFY(fixture.ActiveDoc()->IsModified()); // the dialog was cancelled

    fixture.m_fileDialogs.m_saveAnswers = {fixture.Path(u"duben.mkr"_s)};
    fixture.Main()->OnCommand(ID_FILE_SAVE);
    QVERIFY2(!fixture.ActiveDoc()->IsModified(), qPrintable(fixture.m_messages.Texts().join(u" | "_s)));
    QCOMPARE(fixture.m_fileDialogs.m_suggested.size(), 2);

    // Once it has a file, Save writes there without asking.
    fixture.ActiveDoc()->SetModifiedFlag(true);
    fixture.Main()->OnCommand(ID_FILE_SAVE);
    QVERIFY2(!fixture.ActiveDoc()->IsModified(), qPrintable(fixture.m_messages.Texts().join(u" | "_s)));
    // Still two suggestions: the third Save opened no dialog. The cleared modified flag shows that
    // it saved all the same.
    QCOMPARE(fixture.m_fileDialogs.m_suggested.size(), 2);
}

void TestAppShell::failedSaveKeepsModified()
{
    ShellFixture fixture;
    QVERIFY(fixture.Start());
    fixture.ActiveDoc()->SetModifiedFlag(true);
    // The folder in this path does not exist, so the save fails after a name has been chosen.
    fixture.m_fileDialogs.m_saveAnswers = {fixture.Path(u"chybí/výkaz.mkr"_s)};
    fixture.Main()->OnCommand(ID_FILE_SAVE_AS);
    QCOMPARE(fixture.m_messages.m_shown.size(), 1);
    QVERIFY(fixture.m_messages.m_shown.first().strText.contains(u"výkaz.mkr"_s));
    QVERIFY(fixture.ActiveDoc()->IsModified());
    // A failed save must leave no trace: the statement keeps its title and empty path, stays
    // modified and is not put among the recent files.
    QCOMPARE(fixture.ActiveDoc()->GetTitle(), u"výkaz1"_s);
    QVERIFY(fixture.ActiveDoc()->GetPathName().isEmpty());
    QVERIFY(fixture.App().GetRecentFileList()->Files().isEmpty());
}

void TestAppShell::quitAsksAboutEveryModifiedStatement()
{
    ShellFixture fixture;
    const QString strPath = fixture.WriteStatementFile(u"jiný.mkr"_s);
    QVERIFY(fixture.Start());
    fixture.ActiveDoc()->SetModifiedFlag(true);
    // Opening through the application leaves the first statement open, so there are two modified
    // ones to ask about.
    fixture.App().OpenDocumentFile(strPath)->SetModifiedFlag(true);

    // The answers are used in the order the questions come: "no" for one statement, "cancel" for
    // the other.
    fixture.m_messages.m_answers = {IDNO, IDCANCEL};
    QVERIFY(!fixture.Main()->close());
    QCOMPARE(fixture.m_messages.m_shown.size(), 2);
    // Both statements are still open although the first was answered with "no": none is closed
    // until every question has been answered. A later cancel therefore loses nothing.
    QCOMPARE(fixture.App().GetOpenDocuments().size(), size_t(2));

    // The cancelled attempt left both statements modified, so the questions come again and two new
    // answers are needed.
    fixture.m_messages.m_answers = {IDNO, IDNO};
    fixture.Main()->OnCommand(ID_APP_EXIT);
    QVERIFY(!fixture.Main()->isVisible());
    QVERIFY(fixture.App().GetOpenDocuments().empty());
}

void TestAppShell::recentFileList()
{
    QStringList paths;
    {
        ShellFixture fixture;
        for (const QString& strName : {u"a.mkr"_s, u"b.mkr"_s, u"c.mkr"_s, u"d.mkr"_s})
            paths.append(fixture.WriteStatementFile(strName));
        QVERIFY(fixture.Start({u"-Embedding"_s}));
        for (const QString& strPath : paths)
            QVERIFY(fixture.App().OpenDocumentFile(strPath) != nullptr);
        const CRecentFileList* pList = fixture.App().GetRecentFileList();
        // Four files were opened but three are kept, the newest first: d, c, b. The oldest, a.mkr,
        // has dropped out.
        QCOMPARE(pList->Files(), (QStringList{paths[3], paths[2], paths[1]}));

        // Shown in menu 128 only, after the last window has closed.
        fixture.App().CloseAllDocuments();
        CMainFrame* pMain = fixture.Main();
        QTRY_COMPARE(pMain->GetCurrentMenuID(), unsigned(IDR_MAINFRAME));
        // The entries get their texts when the menu is about to open, so the signal is sent by
        // hand as the menu is never popped up.
        emit pMain->GetMenuBarMenus().at(0)->aboutToShow();
        QCOMPARE(pMain->GetCommandAction(ID_FILE_MRU_FILE1)->text(), u"&1 d.mkr"_s);
        QCOMPARE(pMain->GetCommandAction(ID_FILE_MRU_FILE1 + 2)->text(), u"&3 b.mkr"_s);
        QVERIFY(pMain->GetCommandAction(ID_FILE_MRU_FILE1 + 2)->isEnabled());

        // Choosing an entry opens it without any question.
        pMain->GetCommandAction(ID_FILE_MRU_FILE1 + 2)->trigger();
        // The third entry was b.mkr. Opening it again moves it to the front, so the list is now b,
        // d, c and not four entries long.
        QCOMPARE(fixture.ActiveDoc()->GetPathName(), paths[1]);
        QVERIFY(fixture.m_messages.m_shown.isEmpty());
        QCOMPARE(fixture.App().GetRecentFileList()->Files().first(), paths[1]);

        // An entry whose file has gone: the message names it and the entry leaves the list.
        QVERIFY(QFile::remove(paths[2]));
        fixture.App().CloseAllDocuments();
        // After that move c.mkr is the third entry, the one whose file has just been removed. All
        // statements were closed first, so the click is all that happens.
        pMain->GetCommandAction(ID_FILE_MRU_FILE1 + 2)->trigger();
        QCOMPARE(fixture.m_messages.m_shown.size(), 1);
        QVERIFY(fixture.m_messages.m_shown.first().strText.contains(u"c.mkr"_s));
        QCOMPARE(fixture.App().GetRecentFileList()->Files(), (QStringList{paths[1], paths[3]}));
    }
    // The list is kept in the settings.
    QSettings settings(u"Local AppWizard-Generated Applications"_s, u"Mekaro"_s);
    // The block above has ended, so the application is gone and only what it stored remains: b.mkr
    // and then d.mkr. A third key must not be left over from the time the list held three files.
    QCOMPARE(settings.value(u"Recent File List/File1"_s).toString(), paths[1]);
    QCOMPARE(settings.value(u"Recent File List/File2"_s).toString(), paths[3]);
    QVERIFY(!settings.contains(u"Recent File List/File3"_s));
}

void TestAppShell::barsShowAndHideWithCheckMark()
{
    ShellFixture fixture;
    QVERIFY(fixture.Start());
    CMainFrame* pMain = fixture.Main();
    struct Bar
    {
        unsigned nID;
        QWidget* pWidget;
    };
    // Both bars go through the same round: shown at the start, hidden by the first command and
    // shown by the second, with the check mark following each time.
    for (const Bar& bar : {Bar{ID_VIEW_TOOLBAR, pMain->GetToolBar()}, Bar{ID_VIEW_STATUS_BAR, pMain->GetStatusBar()}}) {
        QAction* pAction = pMain->GetCommandAction(bar.nID);
        QVERIFY(bar.pWidget->isVisible());
        QVERIFY(pAction->isChecked());
        pMain->OnCommand(bar.nID);
        // isHidden asks about the bar alone, whereas !isVisible would also be true if just the
        // main window were not shown.
        QVERIFY(bar.pWidget->isHidden());
        QVERIFY(!pAction->isChecked());
        pMain->OnCommand(bar.nID);
        QVERIFY(bar.pWidget->isVisible());
        QVERIFY(pAction->isChecked());
    }
    // The toolbar: the nine buttons and the three separators, dockable anywhere and floatable.
    QToolBar* pToolBar = pMain->GetToolBar();
    QStringList buttons;
    // Buttons are compared by command identifier and separators as "-", in the same way as
    // MenuEntries does for menus.
    for (const QAction* pAction : pToolBar->actions())
        buttons.append(pAction->isSeparator() ? u"-"_s : QString::number(pAction->data().toUInt()));
    QCOMPARE(buttons, (QStringList{u"57600"_s, u"57601"_s, u"57603"_s, u"-"_s, u"32771"_s, u"-"_s, u"32789"_s, u"32790"_s, u"32791"_s,
                                   u"-"_s, u"32792"_s, u"57664"_s}));
    QVERIFY(pToolBar->isMovable());
    QVERIFY(pToolBar->isFloatable());
    QCOMPARE(pToolBar->allowedAreas(), Qt::AllToolBarAreas);
    QVERIFY(!pToolBar->actions().first()->icon().isNull());
    // The status bar: the prompt pane and three indicators.
    QCOMPARE(pMain->GetStatusBar()->findChild<QLabel*>(u"promptPane"_s)->text(), u"Připraven"_s);
    QStringList indicators;
    for (const QLabel* pLabel : pMain->GetIndicators())
        indicators.append(pLabel->text());
    QCOMPARE(indicators, (QStringList{u"CAP"_s, u"NUM"_s, u"SCRL"_s}));
}

void TestAppShell::titleFollowsActiveStatement()
{
    ShellFixture fixture;
    QVERIFY(fixture.Start());
    CMainFrame* pMain = fixture.Main();
    // The placeholder is always part of the title while a statement is open. Whether it shows as a
    // mark is decided by isWindowModified alone, so the text stays the same when the flag changes.
    QCOMPARE(pMain->windowTitle(), u"výkaz1[*] - Mekaro"_s);
    QVERIFY(!pMain->isWindowModified());
    fixture.ActiveDoc()->SetModifiedFlag(true);
    QVERIFY(pMain->isWindowModified());

    // The statement was modified above, so New asks; "no" lets it be replaced by the next untitled
    // one, which starts unmodified.
    fixture.m_messages.m_answers = {IDNO};
    pMain->OnCommand(ID_FILE_NEW);
    QCOMPARE(pMain->windowTitle(), u"výkaz2[*] - Mekaro"_s);
    QVERIFY(!pMain->isWindowModified());

    fixture.App().CloseAllDocuments();
    // With no statement left the title is the program's name alone, without the placeholder. The
    // change may come only after events have run, so it is waited for.
    QTRY_COMPARE(pMain->windowTitle(), u"Mekaro"_s);
}

// The macro supplies main() with a QApplication, which the widgets need. The moc output has to be
// included below it because the class with Q_OBJECT is defined in a source file and not in a
// header.
QTEST_MAIN(TestAppShell)
#include "tst_AppShell.moc"
