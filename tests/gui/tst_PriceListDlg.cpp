// The price list's preview from the keyboard: the columns chosen with their lists where the
// file's header does not name them, the lines made anew on every choice, and the letters
// of the dialog each leading to one control.
#include "doc/PriceListPreview.h"
#include "res/DialogControlIds.h"
#include "support/RecordingMessageSink.h"
#include "views/PriceListDlg.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QFormLayout>
#include <QTest>
#include <QTreeWidget>

using namespace Qt::StringLiterals;
using namespace PriceListDlgIds;

namespace {

CCodeTables Statement()
{
    CCodeTables tables;
    CCodeItem item;
    item.m_nCode = 101;
    item.m_strName = "A";
    item.m_fPrice = 150.0f;
    tables.Append(ItemCategory::Standard, item);
    return tables;
}

// Every line of the preview's list, sections and their lines.
QStringList ListedLines(const QTreeWidget* pList)
{
    QStringList lines;
    for (int i = 0; i < pList->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* pSection = pList->topLevelItem(i);
        lines.append(pSection->text(0));
        for (int j = 0; j < pSection->childCount(); ++j)
            lines.append(pSection->child(j)->text(0));
    }
    return lines;
}

// The underlined letter of a text, lower case; none without one.
QString Mnemonic(const QString& strText)
{
    const qsizetype i = strText.indexOf(u'&');
    return i >= 0 && i + 1 < strText.size() ? strText.mid(i + 1, 1).toLower() : QString();
}

} // namespace

class TestPriceListDlg : public QObject
{
    Q_OBJECT

private slots:
    void columnsChosenFromTheKeyboard();
    void namedColumnsOfferNoChoice();
    void namesOverTheBoundAreRefusedInThePreview();
    void longListIsCutShort();
};

void TestPriceListDlg::columnsChosenFromTheKeyboard()
{
    // Without a header the last column of numbers is taken for the price: the wrong one.
    QString strError;
    std::optional<CPriceListPreview> preview =
        CPriceListPreview::Start("101;A;160;5\n"_ba, Statement(), &strError);
    QVERIFY2(preview, qPrintable(strError));
    RecordingMessageSink messages;
    CPriceListDlg dlg(*preview, u"cenik.csv"_s, messages, nullptr);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowActive(&dlg));

    // The letters of the dialog lead to one control each.
    QSet<QString> letters;
    for (int nID : {IDC_CODE_LABEL, IDC_NAME_LABEL, IDC_PRICE_LABEL, IDC_CATEGORY_LABEL}) {
        auto* pLabel = qobject_cast<QLabel*>(dlg.GetDlgItem(nID));
        QVERIFY(pLabel && pLabel->buddy());
        letters.insert(Mnemonic(pLabel->text()));
    }
    for (const QPushButton* pButton : dlg.findChildren<QPushButton*>()) {
        if (!Mnemonic(pButton->text()).isEmpty())
            QVERIFY2(!letters.contains(Mnemonic(pButton->text())), qPrintable(pButton->text()));
        letters.insert(Mnemonic(pButton->text()));
    }
    letters.remove(QString());
    QCOMPARE(letters, (QSet<QString>{u"k"_s, u"n"_s, u"e"_s, u"g"_s, u"p"_s}));

    QComboBox* pPrice = dlg.ColumnBox(IDC_PRICE_COLUMN);
    QVERIFY(pPrice->isVisible());
    QCOMPARE(pPrice->currentText(), u"4: 5"_s);
    QCOMPARE(dlg.ColumnBox(IDC_CATEGORY_COLUMN)->currentText(), u"(žádná)"_s);
    QVERIFY(ListedLines(dlg.Lines()).contains(u"Standard: kód 101 nová cena: 150,00 → 5,00"_s));
    QVERIFY(QApplication::focusWidget() == dlg.GetDlgItem(2)); // "Zrušit"

    // Alt+E reaches the price's list; Up chooses the column before.
    QTest::keyClick(&dlg, Qt::Key_E, Qt::AltModifier);
    QTRY_COMPARE(QApplication::focusWidget(), pPrice);
    QTest::keyClick(pPrice, Qt::Key_Up);
    QCOMPARE(pPrice->currentText(), u"3: 160"_s);
    QVERIFY(ListedLines(dlg.Lines()).contains(u"Standard: kód 101 nová cena: 150,00 → 160,00"_s));
    QVERIFY(dlg.ApplyButton()->isEnabled());

    // The name's column as the code's: said, nothing to apply.
    QComboBox* pCode = dlg.ColumnBox(IDC_CODE_COLUMN);
    QTest::keyClick(&dlg, Qt::Key_K, Qt::AltModifier);
    QTRY_COMPARE(QApplication::focusWidget(), pCode);
    QTest::keyClick(pCode, Qt::Key_Down);
    QCOMPARE(dlg.findChild<QLabel*>(u"verdict"_s)->text(), u"Zvolte prosím tři různé sloupce pro kód, název a cenu."_s);
    QVERIFY(ListedLines(dlg.Lines()).isEmpty());
    QVERIFY(!dlg.ApplyButton()->isEnabled());
    QTest::keyClick(pCode, Qt::Key_Up);
    QVERIFY(dlg.ApplyButton()->isEnabled());

    // Alt+P applies what the preview shows.
    QTest::keyClick(&dlg, Qt::Key_P, Qt::AltModifier);
    QTRY_VERIFY(!dlg.isVisible());
    QCOMPARE(dlg.result(), 1);
    QCOMPARE(preview->Plan()->Result().Item(ItemCategory::Standard, 0).m_fPrice, 160.0f);
}

void TestPriceListDlg::namedColumnsOfferNoChoice()
{
    QString strError;
    std::optional<CPriceListPreview> preview =
        CPriceListPreview::Start("kod;nazev;cena\n101;A;160\n"_ba, Statement(), &strError);
    QVERIFY2(preview, qPrintable(strError));
    RecordingMessageSink messages;
    CPriceListDlg dlg(*preview, u"cenik.csv"_s, messages, nullptr);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    for (int nID : {IDC_COLUMNS_NOTE, IDC_CODE_COLUMN, IDC_NAME_COLUMN, IDC_PRICE_COLUMN, IDC_CATEGORY_COLUMN})
        QVERIFY(!dlg.GetDlgItem(nID)->isVisible());
    // The lines take the room: the form's next visible row after the intro.
    const QWidget* pIntro = dlg.GetDlgItem(IDC_INTRO);
    // The form itself, wherever the dialog holds it (a dialog larger than its screen holds it
    // in a scrolling area).
    const auto* pForm = dlg.findChild<QFormLayout*>();
    QVERIFY(pForm != nullptr);
    QCOMPARE(dlg.Lines()->y(), pIntro->geometry().bottom() + 1 + pForm->verticalSpacing());
    QVERIFY(ListedLines(dlg.Lines()).contains(u"Standard: kód 101 nová cena: 150,00 → 160,00"_s));
    // Enter is "Zrušit": nothing applied.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTRY_VERIFY(!dlg.isVisible());
    QCOMPARE(dlg.result(), 2);
}

// Names that would together pass what a statement file holds: the preview says so before
// anything is applied and "Použít" stays off, also for Alt+P.
void TestPriceListDlg::namesOverTheBoundAreRefusedInThePreview()
{
    QByteArray file = "kod;nazev;cena;kategorie\n";
    const char* const tables[] = {"S", "PR", "OST"};
    for (int i = 0; i < 130; ++i)
        file += QByteArray::number(1000 + i) + ';' + QByteArray(65000, 'a' + char(i % 26)) + ";10;" + tables[i % 3] + '\n';
    QString strError;
    std::optional<CPriceListPreview> preview = CPriceListPreview::Start(file, Statement(), &strError);
    QVERIFY2(preview, qPrintable(strError));
    RecordingMessageSink messages;
    CPriceListDlg dlg(*preview, u"cenik.csv"_s, messages, nullptr);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowActive(&dlg));
    const QString nbsp(QChar(0x00A0));
    QCOMPARE(dlg.findChild<QLabel*>(u"verdict"_s)->text(),
             u"Ceník nelze použít: názvy položek výkazu by měly dohromady 8"_s + nbsp + u"450"_s + nbsp
                 + u"001 bajtů, více než povolených 8128 KiB, a výkaz by pak nešel uložit."_s);
    QVERIFY(!dlg.ApplyButton()->isEnabled());
    QVERIFY(ListedLines(dlg.Lines()).contains(u"Změny (130)"_s));
    QTest::keyClick(&dlg, Qt::Key_P, Qt::AltModifier);
    QVERIFY(dlg.isVisible());
    QVERIFY(!preview->CanApply());

    // Two names fewer fit: offered.
    file.truncate(file.lastIndexOf("\n1128;"));
    file += '\n';
    preview = CPriceListPreview::Start(file, Statement(), &strError);
    QVERIFY(preview && preview->CanApply());
}

// A list far longer than the tables: the rows it refuses are all counted in the section's
// title, the first ones listed and the rest told in one line.
void TestPriceListDlg::longListIsCutShort()
{
    QByteArray file = "kod;nazev;cena;kategorie\n";
    for (int i = 0; i < 3000; ++i)
        file += QByteArray::number(10000 + i) + ";Vykon;12,50;S\n";
    QString strError;
    std::optional<CPriceListPreview> preview = CPriceListPreview::Start(file, Statement(), &strError);
    QVERIFY2(preview, qPrintable(strError));
    RecordingMessageSink messages;
    CPriceListDlg dlg(*preview, u"cenik.csv"_s, messages, nullptr);
    const QTreeWidgetItem* pProblems = dlg.Lines()->topLevelItem(0);
    QCOMPARE(pProblems->text(0), u"Řádky, které nelze použít (2901)"_s);
    QCOMPARE(pProblems->childCount(), 1001);
    QCOMPARE(pProblems->child(1000)->text(0), u"Dalších řádků, které nelze použít (neuvedeny jednotlivě): 1901"_s);
    QVERIFY(!dlg.ApplyButton()->isEnabled());
}

QTEST_MAIN(TestPriceListDlg)
#include "tst_PriceListDlg.moc"
