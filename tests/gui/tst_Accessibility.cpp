// What assistive technology finds in every dialog: each field a user types in or picks
// from has a name (a bound label or an accessible name), each list too.

#include "EveryDialog.h"
#include "support/RecordingMessageSink.h"
#include "views/FillDlg.h"
#include "views/ItemDlg.h"
#include "views/PracticeDetailsDlg.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

bool IsField(const QWidget* pWidget)
{
    return qobject_cast<const QLineEdit*>(pWidget) || qobject_cast<const QAbstractSpinBox*>(pWidget)
        || qobject_cast<const QComboBox*>(pWidget) || qobject_cast<const QAbstractItemView*>(pWidget);
}

// A field inside another one (a combo box's own line edit or list) is named through it.
bool IsInsideField(const QWidget* pWidget, const QWidget* pTop)
{
    for (const QWidget* p = pWidget->parentWidget(); p != nullptr && p != pTop; p = p->parentWidget()) {
        if (IsField(p))
            return true;
    }
    return false;
}

} // namespace

class TestAccessibility : public QObject
{
    Q_OBJECT

private slots:
    void everyFieldHasAName_data();
    void everyFieldHasAName();
    void fieldsAreNamedByWhatStandsBesideThem_data();
    void fieldsAreNamedByWhatStandsBesideThem();
    void radioGroupsTellTheirTitle();
};

void TestAccessibility::everyFieldHasAName_data()
{
    QTest::addColumn<DialogFactory>("make");
    AddEveryDialogRows();
}

void TestAccessibility::everyFieldHasAName()
{
    QFETCH(DialogFactory, make);
    RecordingMessageSink messages;
    std::unique_ptr<QWidget> pDlg = make(messages);
    pDlg->show();
    QVERIFY(QTest::qWaitForWindowExposed(pDlg.get()));
    int nFields = 0;
    for (QWidget* pWidget : pDlg->findChildren<QWidget*>()) {
        if (!IsField(pWidget) || !pWidget->isVisibleTo(pDlg.get()) || IsInsideField(pWidget, pDlg.get()))
            continue;
        ++nFields;
        QAccessibleInterface* pField = QAccessible::queryAccessibleInterface(pWidget);
        QVERIFY(pField != nullptr);
        QVERIFY2(!pField->text(QAccessible::Name).trimmed().isEmpty(),
                 qPrintable(u"%1 %2"_s.arg(QString::fromLatin1(pWidget->metaObject()->className()), pWidget->objectName())));
    }
    if (nFields == 0)
        QVERIFY(qobject_cast<CAboutDlg*>(pDlg.get()) != nullptr); // the one dialog without fields
}

void TestAccessibility::fieldsAreNamedByWhatStandsBesideThem_data()
{
    QTest::addColumn<DialogFactory>("make");
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("name");
    const DialogFactory item = [](CMessageSink& m) { return std::make_unique<CItemDlg>(FigureKind::Count, m); };
    const DialogFactory fill = [](CMessageSink& m) { return std::make_unique<CFillDlg>(m); };
    const DialogFactory practice = [](CMessageSink& m) { return std::make_unique<CPracticeDetailsDlg>(m); };
    // The count and the price of "Položka" are told apart.
    QTest::newRow("item count") << item << int(ItemDlgIds::IDC_COUNT) << u"počet výkonů"_s;
    QTest::newRow("item price") << item << int(ItemDlgIds::IDC_PRICE) << u"cena"_s;
    QTest::newRow("fill code") << fill << int(FillDlgIds::IDC_CODE) << u"kód"_s;
    // A field beside a radio button takes the button's text, without its letter mark.
    QTest::newRow("fill repeat") << fill << int(FillDlgIds::IDC_REPEAT) << u"vícekrát"_s;
    QTest::newRow("practice ICP") << practice << int(PracticeDetailsDlgIds::IDC_ICP) << u"IČP:"_s;
}

void TestAccessibility::fieldsAreNamedByWhatStandsBesideThem()
{
    QFETCH(DialogFactory, make);
    QFETCH(int, field);
    QFETCH(QString, name);
    RecordingMessageSink messages;
    std::unique_ptr<QWidget> pWidget = make(messages);
    auto* pDlg = qobject_cast<CDialog*>(pWidget.get());
    QVERIFY(pDlg != nullptr);
    QAccessibleInterface* pField = QAccessible::queryAccessibleInterface(pDlg->GetDlgItem(field));
    QCOMPARE(pField->text(QAccessible::Name), name);
}

// The period's radio buttons say which choice they belong to.
void TestAccessibility::radioGroupsTellTheirTitle()
{
    RecordingMessageSink messages;
    CStatementPropertiesDlg dlg(messages);
    for (int nID : {int(StatementPropertiesDlgIds::IDC_PERIOD_NONE), int(StatementPropertiesDlgIds::IDC_PERIOD_MONTH),
                    int(StatementPropertiesDlgIds::IDC_PERIOD_RANGE)}) {
        QAccessibleInterface* pRadio = QAccessible::queryAccessibleInterface(dlg.GetDlgItem(nID));
        QCOMPARE(pRadio->text(QAccessible::Description), u"Období výkazu:"_s);
    }
}

QTEST_MAIN(TestAccessibility)
#include "tst_Accessibility.moc"
