// Through the window: "Nápověda Mekaro" and F1 (the contents, a dialog's own page, the
// search), "Údaje o ordinaci…" kept in the settings, and the detailed statement printed,
// previewed and exported from the menu with the practice at its head.

#include "ShellTestSupport.h"
#include "app/HelpController.h"
#include "app/PrintController.h"
#include "app/HelpWindow.h"
#include "app/RecoveryDlg.h"
#include "doc/CodeListDiff.h"
#include "framework/ui/PrintDialogProvider.h"
#include "res/ResourceIds.h"
#include "views/CodeListBackupDlg.h"
#include "views/CodeListChangesDlg.h"
#include "views/FillDlg.h"
#include "views/PracticeDetailsDlg.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

// Prints to PDF files instead of asking: the print dialog's answer and the preview's pages.
class PdfPrintDialogs : public CPrintDialogProvider
{
public:
    // An empty m_strPrintTo plays the user who cancels: the printer is still set up, but the
    // answer is false. The tests set the path before the print command for that reason.
    bool RunPrintDialog(QPrinter& printer, int nMaxPage, QWidget*) override
    {
        m_nMaxPageOffered = nMaxPage;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(m_strPrintTo);
        printer.setPrintRange(QPrinter::AllPages);
        return !m_strPrintTo.isEmpty();
    }
    // No window is shown. The callback paints straight into the PDF printer, so the previewed
    // pages end up in a file that can be read like a printed one.
    void RunPrintPreview(QPrinter& printer, QWidget*, const PaintPages& paintPages) override
    {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(m_strPreviewTo);
        paintPages(printer);
    }
    QString m_strPrintTo;
    QString m_strPreviewTo;
    // Stays -1 until the print dialog is asked for, so a command that never reaches it cannot pass
    // for one that offered a page count.
    int m_nMaxPageOffered = -1;
};

// Gives the text of a PDF as one line: simplified() turns each run of spaces and line breaks into
// a single space, so expected strings can be written without regard to column widths. Needs
// pdftotext on the path; the calling test skips itself first when it is not there.
QString PdfText(const QString& strFile)
{
    QProcess extract;
    // The layout option keeps what stands side by side on a page in one text line, and the final
    // dash sends the text to standard output instead of a file.
    extract.start(QStandardPaths::findExecutable(u"pdftotext"_s), {u"-layout"_s, u"-enc"_s, u"UTF-8"_s, strFile, u"-"_s});
    extract.waitForFinished(30000);
    return QString::fromUtf8(extract.readAllStandardOutput()).simplified();
}

} // namespace

class TestHelpAndDetailedCommands : public QObject
{
    Q_OBJECT

private slots:
    void helpOpensFromTheMenuAndFindsWords();
    void f1InADialogOpensItsPage();
    void f1InTheDialogsBuiltOnQtOpensTheirPage_data();
    void f1InTheDialogsBuiltOnQtOpensTheirPage();
    void f1WorksBeforeTheMainWindowExists();
    void practiceDetailsAreKeptAndHeadTheDetailedStatement();
    void linkReachedWithTabIsSaid();
};

void TestHelpAndDetailedCommands::helpOpensFromTheMenuAndFindsWords()
{
    ShellFixture fixture;
    QVERIFY(fixture.Start());
    CMainFrame* pMain = fixture.Main();
    // F1 in the list of the active statement window reaches the main window: the help opens.
    QWidget* pList = fixture.ActiveChild()->widget();
    QVERIFY(pList != nullptr);
    // The key goes to the child that holds the focus inside the list, or to the list widget itself
    // when none does. QTest delivers it to exactly the widget given.
    QTest::keyClick(pList->focusWidget() != nullptr ? pList->focusWidget() : pList, Qt::Key_F1);
    CHelpWindow* pHelp = pMain->Help().GetHelpWindow();
    QVERIFY(pHelp != nullptr && pHelp->isVisible());
    QCOMPARE(pHelp->windowTitle(), u"Nápověda Mekaro"_s);
    QCOMPARE(pHelp->CurrentPage(), u"index"_s);
    QCOMPARE(pHelp->ListedPages().size(), 8);

    // The search ignores case and accents and needs every word.
    pHelp->Search(u"SOUCET vykaz"_s);
    // Typed in capitals and without accents, two words leave two of the eight pages. The
    // comparison also fixes their order.
    QCOMPARE(pHelp->ListedPages(), (QStringList{u"obdobi"_s, u"rok"_s}));
    pHelp->Search(u"921*2"_s);
    // Only membership is checked, so other pages may mention the same text.
    QVERIFY(pHelp->ListedPages().contains(u"vyplnovani"_s));
    pHelp->Search(u"slovo které nikde není"_s);
    QVERIFY(pHelp->ListedPages().isEmpty());
    // An empty search lifts the filter and brings the full list back.
    pHelp->Search({});
    QCOMPARE(pHelp->ListedPages().size(), 8);

    // Asked again, the same window comes to the front.
    pHelp->close();
    pMain->OnCommand(ID_HELP_CONTENTS);
    QCOMPARE(pMain->Help().GetHelpWindow(), pHelp);
    QCOMPARE(pHelp->CurrentPage(), u"index"_s);
    QVERIFY(pHelp->isVisible());
}

void TestHelpAndDetailedCommands::f1InADialogOpensItsPage()
{
    ShellFixture fixture;
    QVERIFY(fixture.Start());
    QString strPage;
    QString strPlaceholder;
    // Must be queued before the command: OnCommand does not return while the modal dialog is open,
    // and the timer fires inside the dialog's own event loop. What it finds is kept in the outer
    // strings and compared afterwards, because a failed QCOMPARE inside the lambda would leave
    // only the lambda.
    QTimer::singleShot(0, [&] {
        auto* pFill = qobject_cast<CFillDlg*>(QApplication::activeModalWidget());
        if (pFill == nullptr)
            return;
        auto* pCode = pFill->GetDlgItemAs<QLineEdit>(FillDlgIds::IDC_CODE);
        strPlaceholder = pCode->placeholderText();
        QTest::keyClick(pCode, Qt::Key_F1);
        // The help window is looked for among the dialog's children. A window outside the modal
        // dialog's family would be blocked from input while the dialog is open.
        if (auto* pHelp = pFill->findChild<CHelpWindow*>()) {
            strPage = pHelp->CurrentPage();
            pHelp->close();
        }
        // Ends the modal loop, which lets the OnCommand call below return.
        pFill->reject();
    });
    fixture.Main()->OnCommand(ID_FILL);
    QCOMPARE(strPlaceholder, u"kód, název nebo 921*2"_s);
    QCOMPARE(strPage, u"vyplnovani"_s);
}

void TestHelpAndDetailedCommands::f1InTheDialogsBuiltOnQtOpensTheirPage_data()
{
    // The number picks the case of the switch in the test function; 4 falls to its default branch,
    // the message box.
    QTest::addColumn<int>("dialog");
    QTest::addColumn<QString>("page");
    QTest::newRow("update's changes") << 0 << u"ciselnik"_s;
    QTest::newRow("backups") << 1 << u"ciselnik"_s;
    QTest::newRow("recovery") << 2 << u"obnova"_s;
    // Qt's own dialogs: the page on files for files and printing, else the contents.
    QTest::newRow("Qt's file dialog") << 3 << u"soubory"_s;
    QTest::newRow("Qt's message box") << 4 << u"index"_s;
}

// The dialogs built straight on Qt answer F1 as the others do: their page over them.
void TestHelpAndDetailedCommands::f1InTheDialogsBuiltOnQtOpensTheirPage()
{
    QFETCH(int, dialog);
    QFETCH(QString, page);
    ShellFixture fixture;
    QVERIFY(fixture.Start());
    CMainFrame* pMain = fixture.Main();
    // Declared after the fixture, so it is destroyed first. The dialog then detaches itself from
    // its parent, the main window, and is not deleted twice.
    std::unique_ptr<QDialog> pDlg;
    switch (dialog) {
    case 0:
        pDlg = std::make_unique<CCodeListChangesDlg>(CCodeListDiff::Between(CCodeTables(), CCodeTables()),
                                                     fixture.m_dir.path(), QString(), pMain);
        break;
    case 1:
        pDlg = std::make_unique<CCodeListBackupDlg>(QList<CDocumentDialogs::BackupRow>(), fixture.m_dir.path(), pMain);
        break;
    case 2:
        pDlg = std::make_unique<CRecoveryDlg>(std::vector<CRecoveryCopy>(), pMain);
        break;
    case 3: {
        auto pFiles = std::make_unique<QFileDialog>(pMain, u"Ulož jako"_s, fixture.m_dir.path());
        // A native file dialog is not made of Qt widgets, so the simulated key would not reach it.
        pFiles->setOption(QFileDialog::DontUseNativeDialog);
        pDlg = std::move(pFiles);
        break;
    }
    default:
        pDlg = std::make_unique<QMessageBox>(QMessageBox::Warning, u"Mekaro"_s, u"Zpráva"_s, QMessageBox::Ok, pMain);
        break;
    }
    // Shown without exec(), so the test itself carries on and no timer is needed.
    pDlg->show();
    QVERIFY(QTest::qWaitForWindowExposed(pDlg.get()));
    QWidget* pTarget = pDlg->focusWidget() != nullptr ? pDlg->focusWidget() : pDlg.get();
    QTest::keyClick(pTarget, Qt::Key_F1);
    auto* pHelp = pDlg->findChild<CHelpWindow*>();
    QVERIFY(pHelp != nullptr);
    QCOMPARE(pHelp->CurrentPage(), page);
    pHelp->close();
}

// The recovery offer comes before the main window is made: its F1 works all the same.
void TestHelpAndDetailedCommands::f1WorksBeforeTheMainWindowExists()
{
    ShellFixture fixture;
    // The fixture is deliberately not started: the application object exists, the main window does
    // not.
    QVERIFY(fixture.App().GetMainWnd() == nullptr);
    CRecoveryDlg dlg(std::vector<CRecoveryCopy>(), nullptr);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    QTest::keyClick(dlg.focusWidget() != nullptr ? dlg.focusWidget() : &dlg, Qt::Key_F1);
    auto* pHelp = dlg.findChild<CHelpWindow*>();
    QVERIFY(pHelp != nullptr);
    QCOMPARE(pHelp->CurrentPage(), u"obnova"_s);
    pHelp->close();
}

void TestHelpAndDetailedCommands::practiceDetailsAreKeptAndHeadTheDetailedStatement()
{
    if (QStandardPaths::findExecutable(u"pdftotext"_s).isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed");
    ShellFixture fixture;
    QVERIFY(fixture.Start());
    CMainFrame* pMain = fixture.Main();
    QVERIFY(pMain->GetCommandAction(ID_PRACTICE_DETAILS)->isEnabled());

    // Fills in the dialog from within its modal loop, then presses OK as a user would so that the
    // values are taken over.
    QTimer::singleShot(0, [] {
        auto* pDlg = qobject_cast<CPracticeDetailsDlg*>(QApplication::activeModalWidget());
        if (pDlg == nullptr)
            return;
        pDlg->GetDlgItemAs<QLineEdit>(PracticeDetailsDlgIds::IDC_NAME)->setText(u"  Ordinace   Dobříš "_s);
        pDlg->GetDlgItemAs<QLineEdit>(PracticeDetailsDlgIds::IDC_ICP)->setText(u"11223344"_s);
        pDlg->GetDlgItemAs<QPushButton>(IDOK)->click();
    });
    pMain->OnCommand(ID_PRACTICE_DETAILS);
    // The name was typed with stray spaces at both ends and in the middle; it comes back trimmed,
    // with single spaces. This checks the copy used for printing, the next line the one read anew
    // from the settings.
    QCOMPARE(pMain->Printing().DetailedStatement().Practice().strName, u"Ordinace Dobříš"_s);
    QCOMPARE(CPracticeDetails::Read(*fixture.App().OpenProfile()).strIcp, u"11223344"_s);

    fixture.ActiveDoc()->FillCount(900, 2);
    PdfPrintDialogs dialogs;
    // The provider is a local object, so it has to outlive the print and preview commands below.
    pMain->Printing().PrintDialogs().Set(&dialogs);
    dialogs.m_strPrintTo = fixture.Path(u"tisk.pdf"_s);
    dialogs.m_strPreviewTo = fixture.Path(u"nahled.pdf"_s);
    pMain->OnCommand(ID_DETAILED_PRINT);
    QCOMPARE(dialogs.m_nMaxPageOffered, 1);
    pMain->OnCommand(ID_DETAILED_PREVIEW);
    // The export asks for a file name through the file dialogs, so the answer has to be laid ready
    // before the command runs.
    fixture.m_fileDialogs.m_saveAnswers = {fixture.Path(u"podrobny.pdf"_s)};
    pMain->OnCommand(ID_DETAILED_EXPORT_PDF);
    // Print, preview and export must all give the same head, practice number and table start; the
    // 900 closing the last string is the code filled in above.
    for (const QString& strName : {u"tisk.pdf"_s, u"nahled.pdf"_s, u"podrobny.pdf"_s}) {
        const QString strText = PdfText(fixture.Path(strName));
        QVERIFY2(strText.startsWith(u"Ordinace Dobříš Strana 1 z 1"_s), qPrintable(strName + u": "_s + strText));
        QVERIFY2(strText.contains(u"IČP: 11223344"_s), qPrintable(strName));
        QVERIFY2(strText.contains(u"Standardní výkony Kód Název Počet Cena za jednotku Částka 900"_s), qPrintable(strName));
    }
    QVERIFY(fixture.m_messages.m_shown.isEmpty());

    // Without a statement the detailed statement's commands are off; the practice's is not.
    fixture.App().CloseAllDocuments();
    // Refreshes the actions' state explicitly before it is read.
    pMain->UpdateAllCommandUI();
    QVERIFY(!pMain->GetCommandAction(ID_DETAILED_PRINT)->isEnabled());
    QVERIFY(pMain->GetCommandAction(ID_PRACTICE_DETAILS)->isEnabled());
}

// Tab in a help page goes from link to link; each is told to assistive technology.
void TestHelpAndDetailedCommands::linkReachedWithTabIsSaid()
{
    CHelpWindow help;
    help.show();
    // A widget has the keyboard focus only in an active window, so waiting for exposure alone
    // would not be enough here.
    QVERIFY(QTest::qWaitForWindowActive(&help));
    auto* pBrowser = help.findChild<QTextBrowser*>();
    QVERIFY(pBrowser != nullptr);
    pBrowser->setFocus();
    QTRY_VERIFY(pBrowser->hasFocus());
    QTest::keyClick(pBrowser, Qt::Key_Tab);
    // Retried for a while, since the description may be set only after the key event. The second
    // Tab must then replace it with the next link's text.
    QTRY_COMPARE(pBrowser->accessibleDescription(), u"odkaz Vyplňování výkazu"_s);
    QTest::keyClick(pBrowser, Qt::Key_Tab);
    QTRY_COMPARE(pBrowser->accessibleDescription(), u"odkaz Tabulky a výpisy"_s);
}

// Supplies main() with a QApplication and runs the private slots in the order of their
// declaration. The moc include after it is needed because the Q_OBJECT class is defined in a
// source file.
QTEST_MAIN(TestHelpAndDetailedCommands)
#include "tst_HelpAndDetailedCommands.moc"
