// "Vlastnosti výkazu": the dialog's fields and checks, and the period through the program:
// set from the menu, shown in the title, undone, saved, reopened; a damaged block told in
// the status bar; a block of a newer version never dropped by a save without asking.

#include "ShellTestSupport.h"
#include "doc/StatementPropertiesBlock.h"
#include "doc/StatementTexts.h"
#include "res/ResourceIds.h"
#include "views/StatementPropertiesDlg.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QtEndian>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

using Ids = StatementPropertiesDlgIds::Control;

// Runs action on the next modal properties dialog; anything else that comes up is cancelled.
void AnswerPropertiesDialog(std::function<void(CStatementPropertiesDlg&)> action)
{
    // A zero timer fires only once an event loop runs, so arm this before the command that opens
    // the dialog. That command blocks in the dialog's own loop, where the action then runs.
    // Rejecting an unexpected dialog lets the command return instead of leaving the test hanging.
    QTimer::singleShot(0, [action] {
        QWidget* pModal = QApplication::activeModalWidget();
        if (auto* pDlg = qobject_cast<CStatementPropertiesDlg*>(pModal))
            action(*pDlg);
        else if (auto* pDialog = qobject_cast<QDialog*>(pModal))
            pDialog->reject();
    });
}

// Fills the dialog as a user would and ends with OK, which has to come last because it closes the
// dialog. Month 1 becomes index 0 of the combo box. The year field is found by type alone: a
// QDateEdit is not a QSpinBox, so the date fields cannot be picked up instead.
void ChooseMonth(CStatementPropertiesDlg& dlg, int nMonth, int nYear, const QString& strNote = {})
{
    dlg.GetDlgItemAs<QRadioButton>(Ids::IDC_PERIOD_MONTH)->click();
    dlg.findChild<QComboBox*>()->setCurrentIndex(nMonth - 1);
    dlg.findChild<QSpinBox*>()->setValue(nYear);
    dlg.GetDlgItemAs<QLineEdit>(Ids::IDC_NOTE)->setText(strNote);
    dlg.GetDlgItemAs<QPushButton>(IDOK)->click();
}

// A whole, well-framed block of a version this program does not know.
QByteArray NewerVersionBlock()
{
    // The payload is 23 bytes, so the block comes to 4 for the mark, 2 for the version, 4 for the
    // length, 23 for the data and 2 for the checksum, 35 in all.
    const QByteArray payload("data of a later version");
    QByteArray block("MKRV");
    char word[4];
    // Counted from the program's own constant, so the block stays one version ahead when that
    // constant is raised.
    qToLittleEndian<quint16>(CStatementPropertiesBlock::kSectionsVersion + 1, word);
    block.append(word, 2);
    qToLittleEndian<quint32>(quint32(payload.size()), word);
    block.append(word, 4);
    block += payload;
    // The checksum covers the payload alone, not the mark, version or length before it.
    qToLittleEndian<quint16>(qChecksum(payload), word);
    block.append(word, 2);
    return block;
}

QByteArray ReadAll(const QString& strPath)
{
    // A file that cannot be opened reads as empty bytes, without failing the test here.
    QFile file(strPath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// QTest runs the private slots in the order declared, and a slot ending in _data supplies the rows
// for its namesake. Each test builds its own dialog or shell, so none relies on what another left
// behind.
class TestStatementPropertiesDlg : public QObject
{
    Q_OBJECT

private slots:
    void fieldsFollowTheKindOfPeriod();
    void rangeEndingBeforeItStartsIsRefused();
    void tabGoesThroughTheFieldsInTheirOrder();
    void periodFromTheMenuShowsInTheTitleAndSurvivesSaving();
    void damagedBlockIsToldInTheStatusBar();
    void savingOverNewerBlockAsksFirst_data();
    void savingOverNewerBlockAsksFirst();
};

void TestStatementPropertiesDlg::fieldsFollowTheKindOfPeriod()
{
    RecordingMessageSink messages;
    CStatementPropertiesDlg dlg(messages);
    // The dialog takes its starting values from m_properties, so they are set before DoModal; the
    // same member is read back after OK.
    dlg.m_properties.period = CStatementPeriod::Range(QDate(2026, 1, 5), QDate(2026, 2, 4));
    dlg.m_properties.strNote = u"pobočka"_s;
    QTimer::singleShot(0, &dlg, [&dlg] {
        const QList<QDateEdit*> dates = dlg.findChildren<QDateEdit*>();
        QCOMPARE(dates.size(), 2);
        QVERIFY(dlg.IsDlgButtonChecked(Ids::IDC_PERIOD_RANGE));
        QVERIFY(dates[0]->isEnabled());
        QVERIFY(!dlg.findChild<QComboBox*>()->isEnabled());
        QCOMPARE(dlg.GetDlgItemAs<QLineEdit>(Ids::IDC_NOTE)->text(), u"pobočka"_s);
        // Without a period no date field takes input.
        dlg.GetDlgItemAs<QRadioButton>(Ids::IDC_PERIOD_NONE)->click();
        QVERIFY(!dates[0]->isEnabled() && !dates[1]->isEnabled());
        dlg.GetDlgItemAs<QPushButton>(IDOK)->click();
    });
    QCOMPARE(dlg.DoModal(), IDOK);
    // Choosing no period clears the range set above, while the note comes through untouched.
    QVERIFY(!dlg.m_properties.period.IsSet());
    QCOMPARE(dlg.m_properties.strNote, u"pobočka"_s);
}

// Tab follows the layout: each date is one stop, and from "Zrušit" the keyboard goes round
// to the period's choice, not into a field put in place later.
void TestStatementPropertiesDlg::tabGoesThroughTheFieldsInTheirOrder()
{
    RecordingMessageSink messages;
    CStatementPropertiesDlg dlg(messages);
    dlg.m_properties.period = CStatementPeriod::Range(QDate(2026, 1, 5), QDate(2026, 2, 4));
    // Shown without DoModal, so the steps below can run straight on instead of from a timer.
    dlg.show();
    // Without an active window there is no focus widget, and the key clicks would have no target.
    QVERIFY(QTest::qWaitForWindowActive(&dlg));
    const QList<QDateEdit*> dates = dlg.findChildren<QDateEdit*>();
    QCOMPARE(dates.size(), 2);
    // Each step: where the focus is, and where one Tab takes it.
    const auto tabFrom = [&dlg](QWidget* pFrom, QWidget* pTo) {
        dlg.GotoDlgCtrl(pFrom);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // A date's own line edit has the focus inside it.
        QWidget* pFocus = QApplication::focusWidget();
        return pFocus == pTo || pTo->isAncestorOf(pFocus);
    };
    // With the range chosen its dates are enabled, and Tab stops only at enabled fields.
    QVERIFY(tabFrom(dlg.GetDlgItem(Ids::IDC_PERIOD_RANGE), dates[0]));
    QVERIFY(tabFrom(dates[0], dates[1]));
    QVERIFY(tabFrom(dates[1], dlg.GetDlgItem(Ids::IDC_NOTE)));
    QVERIFY(tabFrom(dlg.GetDlgItem(IDOK), dlg.GetDlgItem(IDCANCEL)));
    QVERIFY(tabFrom(dlg.GetDlgItem(IDCANCEL), dlg.GetDlgItem(Ids::IDC_PERIOD_RANGE)));
}

void TestStatementPropertiesDlg::rangeEndingBeforeItStartsIsRefused()
{
    RecordingMessageSink messages;
    CStatementPropertiesDlg dlg(messages);
    // Carried out of the timer's lambda, because once DoModal has returned the dialog is closed
    // either way.
    bool bStayedOpen = false;
    QTimer::singleShot(0, &dlg, [&] {
        dlg.GetDlgItemAs<QRadioButton>(Ids::IDC_PERIOD_RANGE)->click();
        const QList<QDateEdit*> dates = dlg.findChildren<QDateEdit*>();
        dates[0]->setDate(QDate(2026, 3, 1));
        // One day before the start, 1 March 2026, so this is the narrowest range that runs
        // backwards.
        dates[1]->setDate(QDate(2026, 2, 28));
        dlg.GetDlgItemAs<QPushButton>(IDOK)->click();
        bStayedOpen = dlg.isVisible();
        // The refused OK leaves the modal loop running; only this ends it and gives the IDCANCEL
        // expected below.
        dlg.reject();
    });
    QCOMPARE(dlg.DoModal(), IDCANCEL);
    QVERIFY(bStayedOpen);
    QCOMPARE(messages.m_shown.size(), 1);
    QVERIFY(messages.m_shown[0].strText.startsWith(u"Začátek období"_s));
}

void TestStatementPropertiesDlg::periodFromTheMenuShowsInTheTitleAndSurvivesSaving()
{
    ShellFixture fixture;
    QVERIFY(fixture.Start());
    CMainFrame* pMain = fixture.Main();
    QVERIFY(pMain->GetCommandAction(ID_STATEMENT_PROPERTIES)->isEnabled());

    // Armed first, since OnCommand returns only after the dialog has closed.
    AnswerPropertiesDialog([](CStatementPropertiesDlg& dlg) { ChooseMonth(dlg, 1, 2026, u"leden"_s); });
    pMain->OnCommand(ID_STATEMENT_PROPERTIES);
    QCOMPARE(fixture.ActiveDoc()->Properties().period, CStatementPeriod::Month(2026, 1));
    // windowTitle() returns Qt's [*] placeholder as it stands, whether or not the statement is
    // modified, so the modified state needs its own check.
    QCOMPARE(pMain->windowTitle(), u"výkaz1 (leden 2026)[*] - Mekaro"_s);
    QVERIFY(fixture.ActiveDoc()->IsModified());

    // One step of the statement: undo takes it back, title and all.
    pMain->OnCommand(ID_EDIT_UNDO);
    QCOMPARE(pMain->windowTitle(), u"výkaz1[*] - Mekaro"_s);
    // Brings the period back, so that there is one to save.
    pMain->OnCommand(ID_EDIT_REDO);

    fixture.m_fileDialogs.m_saveAnswers = {fixture.Path(u"leden.mkr"_s)};
    pMain->OnCommand(ID_FILE_SAVE);
    // Closed before reopening, so the note and period checked next come from the file and not from
    // the document in memory.
    fixture.App().CloseAllDocuments();
    fixture.m_fileDialogs.m_openAnswers = {fixture.Path(u"leden.mkr"_s)};
    pMain->OnCommand(ID_FILE_OPEN);
    QVERIFY(fixture.ActiveDoc() != nullptr);
    QCOMPARE(fixture.ActiveDoc()->Properties().strNote, u"leden"_s);
    QCOMPARE(pMain->windowTitle(), u"leden.mkr (leden 2026)[*] - Mekaro"_s);

    // The dialog opens on the statement's own period; cancelling changes nothing.
    bool bShownMonth = false;
    AnswerPropertiesDialog([&bShownMonth](CStatementPropertiesDlg& dlg) {
        bShownMonth = dlg.IsDlgButtonChecked(Ids::IDC_PERIOD_MONTH) && dlg.findChild<QSpinBox*>()->value() == 2026;
        dlg.reject();
    });
    pMain->OnCommand(ID_STATEMENT_PROPERTIES);
    QVERIFY(bShownMonth);
    // The statement was just read from disk, so any change made by the cancelled dialog would show
    // here.
    QVERIFY(!fixture.ActiveDoc()->IsModified());
    QVERIFY(fixture.m_messages.m_shown.isEmpty());
}

void TestStatementPropertiesDlg::damagedBlockIsToldInTheStatusBar()
{
    QByteArray damaged;
    {
        // This shell lives only in the inner block, so it is gone before the second one starts;
        // the damaged bytes are all that is carried over.
        ShellFixture fixture;
        QVERIFY(fixture.Start());
        const QString strPath = fixture.WriteStatementFile(u"stary.mkr"_s);
        QFile file(strPath);
        QVERIFY(file.open(QIODevice::Append));
        // The length is given because the text holds a zero byte, at which a plain string write
        // would stop after 5 bytes: 4 + 2 + 7 = 13. In the layout of NewerVersionBlock, "garb"
        // falls where the length belongs and promises far more data than the three bytes left.
        file.write("MKRV\x01\x00garbage", 13);
        // Closing flushes the appended bytes and lets the same QFile be opened again for reading.
        file.close();
        QVERIFY(file.open(QIODevice::ReadOnly));
        damaged = file.readAll();

        fixture.m_fileDialogs.m_openAnswers = {strPath};
        fixture.Main()->OnCommand(ID_FILE_OPEN);
        QVERIFY(fixture.ActiveDoc() != nullptr);
        // The damage costs only the block: the statement's items are still read.
        QVERIFY(fixture.ActiveDoc()->Count(ItemCategory::Standard) > 0);
        auto* pNotice = fixture.Main()->GetStatusBar()->findChild<QLabel*>(u"noticePane"_s);
        QVERIFY(pNotice != nullptr);
        QCOMPARE(pNotice->text(), CStatementPropertiesBlock::DamagedNotice());
        QVERIFY(fixture.m_messages.m_shown.isEmpty());
    }

    // Named on the command line, the statement is read before the window shows: the notice
    // and "Připraven" stand side by side, never over each other.
    ShellFixture fixture;
    // The file has to be in place before Start, which gets its name as an argument.
    QFile file(fixture.Path(u"stary.mkr"_s));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(damaged);
    file.close();
    QVERIFY(fixture.Start({file.fileName()}));
    CMainFrame* pMain = fixture.Main();
    pMain->show();
    QVERIFY(QTest::qWaitForWindowExposed(pMain));
    auto* pPrompt = pMain->GetStatusBar()->findChild<QLabel*>(u"promptPane"_s);
    auto* pNotice = pMain->GetStatusBar()->findChild<QLabel*>(u"noticePane"_s);
    QTRY_VERIFY(pNotice->isVisible());
    QCOMPARE(pNotice->text(), CStatementPropertiesBlock::DamagedNotice());
    QVERIFY(pPrompt->isVisible());
    QVERIFY(!pPrompt->geometry().intersects(pNotice->geometry()));
    // A temporary message would cover the status bar's ordinary labels, so neither text may be
    // shown that way.
    QVERIFY(pMain->GetStatusBar()->currentMessage().isEmpty());
}

void TestStatementPropertiesDlg::savingOverNewerBlockAsksFirst_data()
{
    QTest::addColumn<bool>("bNewerBlock");
    QTest::addColumn<bool>("bSaveAs");
    QTest::addColumn<int>("nAnswer");
    // bAsked is the expected outcome; in rows where it is false, nAnswer is queued but no question
    // uses it.
    QTest::addColumn<bool>("bAsked");
    QTest::newRow("newer block, OK drops it") << true << false << int(IDOK) << true;
    QTest::newRow("newer block, Cancel keeps the file") << true << false << int(IDCANCEL) << true;
    QTest::newRow("newer block, another name keeps it") << true << true << int(IDOK) << false;
    QTest::newRow("no foreign block") << false << false << int(IDOK) << false;
}

void TestStatementPropertiesDlg::savingOverNewerBlockAsksFirst()
{
    QFETCH(bool, bNewerBlock);
    QFETCH(bool, bSaveAs);
    QFETCH(int, nAnswer);
    QFETCH(bool, bAsked);
    ShellFixture fixture;
    QVERIFY(fixture.Start());
    CMainFrame* pMain = fixture.Main();
    const QString strPath = fixture.WriteStatementFile(u"novejsi.mkr"_s);
    const QByteArray block = NewerVersionBlock();
    // The QFile goes out of scope at the end of this branch, which writes the block out before the
    // file is read back as the original.
    if (bNewerBlock) {
        QFile file(strPath);
        QVERIFY(file.open(QIODevice::Append));
        file.write(block);
    }
    const QByteArray original = ReadAll(strPath);

    fixture.m_fileDialogs.m_openAnswers = {strPath};
    pMain->OnCommand(ID_FILE_OPEN);
    QVERIFY(fixture.ActiveDoc() != nullptr);
    CStatementProperties properties;
    properties.strNote = u"změna"_s;
    // Gives the save something to write, and the note serves as a mark to look for in the saved
    // bytes.
    fixture.ActiveDoc()->SetProperties(properties);
    QVERIFY(fixture.m_messages.m_shown.isEmpty());

    fixture.m_messages.m_answers = {nAnswer};
    const QString strTarget = bSaveAs ? fixture.Path(u"kopie.mkr"_s) : strPath;
    fixture.m_fileDialogs.m_saveAnswers = {strTarget};
    pMain->OnCommand(bSaveAs ? ID_FILE_SAVE_AS : ID_FILE_SAVE);
    const QString strQuestion = NewerBlockDroppedQuestion(QDir::toNativeSeparators(strPath));
    // The whole list is compared, so a second message fails the test just as a missing question
    // does.
    QCOMPARE(fixture.m_messages.Texts(), bAsked ? QStringList{strQuestion} : QStringList());
    if (bAsked)
        QCOMPARE(fixture.m_messages.m_shown.first().buttons, MessageButtons::OkCancel);

    // Only the Cancel row comes here: the file keeps every byte, and the change stays unsaved in
    // the open document.
    if (nAnswer == IDCANCEL) {
        QCOMPARE(ReadAll(strPath), original);
        QVERIFY(fixture.ActiveDoc()->IsModified());
        return;
    }
    QVERIFY(!fixture.ActiveDoc()->IsModified());
    // Saving under another name leaves the newer block where it was, which is why no question was
    // needed.
    if (bSaveAs)
        QCOMPARE(ReadAll(strPath), original);
    const QByteArray saved = ReadAll(strTarget);
    QVERIFY(!saved.contains(block));
    QVERIFY(saved.contains(u"změna"_s.toUtf8()));

    // Asked once: the file saved holds no foreign block any more.
    fixture.m_messages.Clear();
    properties.strNote = u"další"_s;
    fixture.ActiveDoc()->SetProperties(properties);
    // After Save As the document belongs to the copy, so a plain save writes to strTarget in every
    // row that gets this far.
    pMain->OnCommand(ID_FILE_SAVE);
    QVERIFY(fixture.m_messages.m_shown.isEmpty());
    QVERIFY(ReadAll(strTarget).contains(u"další"_s.toUtf8()));
}

// The class is declared in a source file, so its generated moc code has to be included below.
QTEST_MAIN(TestStatementPropertiesDlg)
#include "tst_StatementPropertiesDlg.moc"
