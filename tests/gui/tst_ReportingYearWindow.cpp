// The reporting year in the window: the insurer and identifiers in "Vlastnosti výkazu"
// (filled from the practice, checked, shown in the title and the status bar), the overview and
// the comparison in their windows (saved as CSV from there), sums of several insurers asked
// about, and Save As offering a name from the period and insurer in the folder last used.

#include "ShellTestSupport.h"

#include "doc/CommandIds.h"
#include "doc/Insurers.h"
#include "doc/PracticeDetails.h"
#include "res/DialogControlIds.h"
#include "views/ReportTableDlg.h"
#include "views/StatementPropertiesDlg.h"
#include "support/FileHelpers.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

using Ids = StatementPropertiesDlgIds::Control;

// Runs action on the next modal dialog of type T as soon as it is up.
template <class T>
void OnNextDialog(std::function<void(T&)> action)
{
    auto* pTimer = new QTimer;
    pTimer->setInterval(5);
    QObject::connect(pTimer, &QTimer::timeout, [pTimer, action] {
        if (auto* pDlg = qobject_cast<T*>(QApplication::activeModalWidget())) {
            pTimer->stop();
            pTimer->deleteLater();
            action(*pDlg);
        }
    });
    pTimer->start();
}

QPushButton* Button(QDialog& dlg, const QString& strText)
{
    for (QPushButton* pButton : dlg.findChildren<QPushButton*>()) {
        if (pButton->text() == strText)
            return pButton;
    }
    return nullptr;
}

QString Save(ShellFixture& fixture, const QString& strName, int nMonth, int nInsurer, quint32 nCount,
             float fPrice = 150.5f)
{
    CCodeTables tables;
    CCodeItem item;
    item.m_nCode = 101;
    item.m_strName = "Vysetreni";
    item.m_fPrice = fPrice;
    item.m_nCount = nCount;
    tables.Append(ItemCategory::Standard, item);
    CStatementProperties properties;
    properties.period = CStatementPeriod::Month(2026, nMonth);
    properties.identity.nInsurer = nInsurer;
    CMekaro1Doc doc(fixture.m_messages);
    doc.ResetStatement(tables, properties);
    const QString strPath = fixture.Path(strName);
    return doc.OnSaveDocument(strPath) ? strPath : QString();
}

} // namespace

class TestReportingYearWindow : public QObject
{
    Q_OBJECT

private slots:
    void propertiesTakeTheInsurerAndTheIdentifiers();
    void overviewWindowShowsAndSavesTheYear();
    void comparisonWindowListsDifferencesOrAll();
    void sumOfSeveralInsurersIsAskedAbout();
    void saveAsOffersTheNameOfThePeriodInTheLastFolder();
};

// Empty identifiers show the practice's; a wrong one is refused naming it and keeps the
// dialog open on it; the confirmed insurer shows in the title and the status bar.
void TestReportingYearWindow::propertiesTakeTheInsurerAndTheIdentifiers()
{
    ShellFixture fixture;
    QVERIFY(fixture.Start());
    CPracticeDetails practice;
    practice.strIcz = u"12345678"_s;
    practice.strIcp = u"12345679"_s;
    practice.strSpecialty = u"014"_s;
    practice.Write(*fixture.App().OpenProfile());

    QStringList shown;
    bool bStayedOpen = false;
    OnNextDialog<CStatementPropertiesDlg>([&](CStatementPropertiesDlg& dlg) {
        auto* pIcp = dlg.GetDlgItemAs<QLineEdit>(Ids::IDC_ICP);
        shown = {dlg.GetDlgItemAs<QLineEdit>(Ids::IDC_ICZ)->text(), pIcp->text(),
                 dlg.GetDlgItemAs<QLineEdit>(Ids::IDC_SPECIALTY)->text()};
        // Each label is bound to its field.
        QCOMPARE(dlg.GetDlgItemAs<QLabel>(Ids::IDC_ICP_LABEL)->buddy(), pIcp);
        auto* pInsurer = qobject_cast<QComboBox*>(dlg.GetDlgItemAs<QLabel>(Ids::IDC_INSURER_LABEL)->buddy());
        QVERIFY(pInsurer != nullptr);
        QCOMPARE(pInsurer->count(), 8);
        QCOMPARE(pInsurer->itemText(0), u"bez pojišťovny / samoplátci"_s);
        pInsurer->setCurrentIndex(pInsurer->findData(207));
        pIcp->setText(u"1234567"_s);
        dlg.GetDlgItemAs<QPushButton>(IDOK)->click();
        // The dialog's own focus, whether or not its window is active.
        bStayedOpen = dlg.isVisible() && dlg.focusWidget() == pIcp;
        pIcp->setText(u"8765 4321"_s); // blanks between the digits are fine
        dlg.GetDlgItemAs<QPushButton>(IDOK)->click();
    });
    fixture.Main()->OnCommand(ID_STATEMENT_PROPERTIES);
    QCOMPARE(shown, (QStringList{u"12345678"_s, u"12345679"_s, u"014"_s}));
    QVERIFY(bStayedOpen);
    QCOMPARE(fixture.m_messages.Texts(), QStringList{u"IČP musí mít přesně 8 číslic (nebo zůstat prázdné)."_s});
    const CStatementIdentity identity = fixture.ActiveDoc()->Properties().identity;
    QCOMPARE(identity, (CStatementIdentity{207, u"12345678"_s, u"87654321"_s, u"014"_s}));
    QVERIFY2(fixture.Main()->windowTitle().contains(u"(207 OZP)"_s), qPrintable(fixture.Main()->windowTitle()));
    auto* pPane = fixture.Main()->GetStatusBar()->findChild<QLabel*>(u"identityPane"_s);
    QVERIFY(pPane != nullptr);
    QCOMPARE(pPane->text(), u"207 OZP · IČZ 12345678, IČP 87654321, odbornost 014"_s);
    // One undo step gives the statement back without an insurer.
    fixture.ActiveDoc()->GetUndoStack().undo();
    QCOMPARE(pPane->text(), u"bez pojišťovny / samoplátci"_s);
}

// Chosen statements in a table of periods and insurers, a gap marked; saved as CSV from the
// window, the file the table's.
void TestReportingYearWindow::overviewWindowShowsAndSavesTheYear()
{
    ShellFixture fixture;
    QVERIFY(fixture.Start({u"-Embedding"_s}));
    const QStringList files{Save(fixture, u"leden-vzp.mkr"_s, 1, 111, 2), Save(fixture, u"brezen-vzp.mkr"_s, 3, 111, 1),
                            Save(fixture, u"leden-ozp.mkr"_s, 1, 207, 4)};
    QVERIFY(!files.contains(QString()));
    QVERIFY(fixture.Main()->GetCommandAction(ID_FILE_OVERVIEW)->isEnabled());
    fixture.m_fileDialogs.m_openManyAnswers = {files};
    fixture.m_fileDialogs.m_saveAnswers = {fixture.Path(u"prehled"_s)};
    QStringList rows;
    QString strMissing;
    QString strAccessible;
    OnNextDialog<CReportTableDlg>([&](CReportTableDlg& dlg) {
        QTableWidget* pTable = dlg.TableWidget();
        for (int r = 0; r < pTable->rowCount(); ++r)
            rows.append(pTable->item(r, 0)->text() + u'|' + pTable->item(r, 1)->text() + u'|'
                        + pTable->item(r, 5)->text());
        strMissing = pTable->item(1, 1)->toolTip();
        // What a screen reader is told of the gap: the cell's text, its column and why.
        QAccessibleInterface* pAccessible = QAccessible::queryAccessibleInterface(pTable);
        QAccessibleTableInterface* pCells = pAccessible != nullptr ? pAccessible->tableInterface() : nullptr;
        QAccessibleInterface* pCell = pCells != nullptr ? pCells->cellAt(1, 1) : nullptr;
        if (pCell != nullptr) {
            strAccessible = pCell->text(QAccessible::Name) + u'|' + pCell->text(QAccessible::Description) + u'|'
                + pCells->columnDescription(1);
        }
        Button(dlg, u"Uložit jako &CSV…"_s)->click();
        dlg.reject();
    });
    fixture.Main()->OnCommand(ID_FILE_OVERVIEW);
    QCOMPARE(rows, (QStringList{u"leden 2026|301,00|903,00"_s, u"únor 2026|chybí|0,00"_s, u"březen 2026|150,50|150,50"_s,
                                u"Celkem|451,50|1 053,50"_s}));
    QCOMPARE(strMissing, u"Výkaz za toto období chybí."_s);
    QCOMPARE(strAccessible, u"chybí|Výkaz za toto období chybí.|111 VZP ČR Kč"_s);
    QFile csv(fixture.Path(u"prehled.csv"_s));
    QVERIFY(csv.open(QIODevice::ReadOnly));
    QVERIFY(csv.readAll().contains("Celkem;451,50;3;602,00;4;1053,50;7"));
    QVERIFY(fixture.m_messages.m_shown.isEmpty());
}

void TestReportingYearWindow::comparisonWindowListsDifferencesOrAll()
{
    ShellFixture fixture;
    QVERIFY(fixture.Start({u"-Embedding"_s}));
    const QString strA = Save(fixture, u"a.mkr"_s, 1, 111, 2);
    QVERIFY(WriteFile(fixture.Path(u"prijato.csv"_s), "101;2\n900;1\n"));
    fixture.m_fileDialogs.m_openAnswers = {strA};
    fixture.Main()->OnCommand(ID_FILE_OPEN);
    QVERIFY(fixture.ActiveDoc() != nullptr);
    QVERIFY(fixture.Main()->GetCommandAction(ID_FILE_COMPARE)->isEnabled());
    fixture.m_fileDialogs.m_openAnswers = {fixture.Path(u"prijato.csv"_s)};
    int nDiffering = 0;
    int nAll = 0;
    QString strCode;
    OnNextDialog<CReportTableDlg>([&](CReportTableDlg& dlg) {
        nDiffering = dlg.TableWidget()->rowCount();
        strCode = dlg.TableWidget()->item(0, 1)->text();
        dlg.OnlyDifferingBox()->setChecked(false);
        nAll = dlg.TableWidget()->rowCount();
        dlg.reject();
    });
    fixture.Main()->OnCommand(ID_FILE_COMPARE);
    // 900 only in the CSV; 101 the same on both sides.
    QCOMPARE(nDiffering, 2);
    QCOMPARE(strCode, u"900"_s);
    QCOMPARE(nAll, 3);

    // A file that is neither: named, nothing shown.
    QVERIFY(WriteFile(fixture.Path(u"zle.csv"_s), "101;dva\n"));
    fixture.m_fileDialogs.m_openAnswers = {fixture.Path(u"zle.csv"_s)};
    fixture.Main()->OnCommand(ID_FILE_COMPARE);
    QCOMPARE(fixture.m_messages.m_shown.size(), 1);
    QVERIFY(fixture.m_messages.m_shown[0].strText.contains(u"zle.csv"_s));
}

void TestReportingYearWindow::sumOfSeveralInsurersIsAskedAbout()
{
    ShellFixture fixture;
    QVERIFY(fixture.Start({u"-Embedding"_s}));
    const QStringList files{Save(fixture, u"vzp.mkr"_s, 1, 111, 2), Save(fixture, u"ozp.mkr"_s, 1, 207, 4)};
    // "Zrušit": nothing is made.
    fixture.m_fileDialogs.m_openManyAnswers = {files, files};
    fixture.m_messages.m_answers = {IDCANCEL, IDOK};
    fixture.Main()->OnCommand(ID_FILE_SUM);
    QCOMPARE(fixture.App().GetOpenDocuments().size(), size_t(0));
    QCOMPARE(fixture.m_messages.m_shown.size(), 1);
    QCOMPARE(fixture.m_messages.m_shown[0].buttons, MessageButtons::CancelFirst);
    QVERIFY2(fixture.m_messages.m_shown[0].strText.contains(u"111 VZP ČR (vzp.mkr), 207 OZP (ozp.mkr)"_s),
             qPrintable(fixture.m_messages.m_shown[0].strText));
    // "OK": the sum of both, saying so.
    fixture.Main()->OnCommand(ID_FILE_SUM);
    QCOMPARE(fixture.App().GetOpenDocuments().size(), size_t(1));
    QCOMPARE(fixture.ActiveDoc()->Items(ItemCategory::Standard)[0].m_nCount, 6u);
    QVERIFY(fixture.ActiveDoc()->Properties().strNote.contains(u"více pojišťoven (111 VZP ČR, 207 OZP)"_s));
    QCOMPARE(fixture.ActiveDoc()->Properties().identity.nInsurer, CInsurers::kNone);
}

void TestReportingYearWindow::saveAsOffersTheNameOfThePeriodInTheLastFolder()
{
    ShellFixture fixture;
    QVERIFY(fixture.Start());
    QVERIFY(QDir(fixture.m_dir.path()).mkdir(u"rok2026"_s));
    const QString strFolder = fixture.Path(u"rok2026"_s);
    fixture.m_fileDialogs.NoteChosen(strFolder + u"/x.mkr"_s);
    CStatementProperties properties;
    properties.period = CStatementPeriod::Month(2026, 10);
    properties.identity.nInsurer = 111;
    fixture.ActiveDoc()->SetProperties(properties);
    fixture.Main()->OnCommand(ID_FILE_SAVE_AS);
    QCOMPARE(fixture.m_fileDialogs.m_suggested, QStringList{strFolder + u"/10. 2026 – 111 VZP ČR.mkr"_s});
    // Without a period or an insurer: the title, in the folder last used.
    fixture.ActiveDoc()->SetProperties({});
    fixture.Main()->OnCommand(ID_FILE_SAVE_AS);
    QCOMPARE(fixture.m_fileDialogs.m_suggested.last(), strFolder + u"/výkaz1.mkr"_s);
    // The folder is kept for the next run.
    QCOMPARE(fixture.App().OpenProfile()->value(u"Folders/LastUsed"_s).toString(), strFolder);
}

QTEST_MAIN(TestReportingYearWindow)
#include "tst_ReportingYearWindow.moc"
