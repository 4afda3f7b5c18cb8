// What assistive technology finds in every dialog: each field a user types in or picks
// from has a name (a bound label or an accessible name), each list too.

#include "app/AboutDlg.h"
#include "app/HelpWindow.h"
#include "app/RecoveryDlg.h"
#include "doc/CodeListDiff.h"
#include "doc/PriceListPreview.h"
#include "framework/storage/RecoveryCopy.h"
#include "support/RecordingMessageSink.h"
#include "views/CodeListBackupDlg.h"
#include "views/CodeListChangesDlg.h"
#include "views/DeleteItemDlg.h"
#include "views/FillDlg.h"
#include "views/ItemDlg.h"
#include "views/NewItemDlg.h"
#include "views/PracticeDetailsDlg.h"
#include "views/PriceListDlg.h"
#include "views/StatementPropertiesDlg.h"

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

using DialogFactory = std::function<std::unique_ptr<QWidget>(CMessageSink&)>;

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

CCodeTables SmallTables()
{
    CCodeTables tables;
    CCodeItem item;
    item.m_nCode = 101;
    item.m_strName = "A";
    tables.AddItem(ItemCategory::Standard, item);
    return tables;
}

} // namespace

Q_DECLARE_METATYPE(DialogFactory)

class TestAccessibility : public QObject
{
    Q_OBJECT

private slots:
    void everyFieldHasAName_data();
    void everyFieldHasAName();
    void fieldsAreNamedByWhatStandsBesideThem_data();
    void fieldsAreNamedByWhatStandsBesideThem();
};

void TestAccessibility::everyFieldHasAName_data()
{
    QTest::addColumn<DialogFactory>("make");
    const auto row = [](const char* pszName, DialogFactory make) { QTest::newRow(pszName) << make; };
    row("O programu", [](CMessageSink& m) { return std::make_unique<CAboutDlg>(m); });
    row("Položka (počet)", [](CMessageSink& m) { return std::make_unique<CItemDlg>(FigureKind::Count, m); });
    row("Položka (množství)", [](CMessageSink& m) { return std::make_unique<CItemDlg>(FigureKind::Quantity, m); });
    row("Nová položka", [](CMessageSink& m) { return std::make_unique<CNewItemDlg>(m); });
    row("Vymazání položky", [](CMessageSink& m) { return std::make_unique<CDeleteItemDlg>(m); });
    row("Vyplňovačka", [](CMessageSink& m) { return std::make_unique<CFillDlg>(m); });
    row("Vlastnosti výkazu", [](CMessageSink& m) { return std::make_unique<CStatementPropertiesDlg>(m); });
    row("Údaje o ordinaci", [](CMessageSink& m) { return std::make_unique<CPracticeDetailsDlg>(m); });
    row("Načíst ceník", [](CMessageSink& m) -> std::unique_ptr<QWidget> {
        // Kept alive by the dialog's parent-less lifetime: the preview lives as long as the
        // test's process.
        static std::optional<CPriceListPreview> preview;
        QString strError;
        preview = CPriceListPreview::Start("101;A;160;5\n"_ba, SmallTables(), &strError);
        return std::make_unique<CPriceListDlg>(*preview, u"cenik.csv"_s, m, nullptr);
    });
    row("Změny číselníku", [](CMessageSink&) {
        return std::make_unique<CCodeListChangesDlg>(CCodeListDiff::Between(CCodeTables(), SmallTables()), u"/tmp"_s,
                                                     QString(), nullptr);
    });
    row("Zálohy číselníku", [](CMessageSink&) {
        return std::make_unique<CCodeListBackupDlg>(
            QList<CDocumentDialogs::BackupRow>{{u"13. 12. 2026 21:15:00"_s, 3, {u"101 přidán"_s}, QString()}}, u"/tmp"_s,
            nullptr);
    });
    row("Obnova", [](CMessageSink&) { return std::make_unique<CRecoveryDlg>(std::vector<CRecoveryCopy>(1), nullptr); });
    row("Nápověda", [](CMessageSink&) { return std::make_unique<CHelpWindow>(); });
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

QTEST_MAIN(TestAccessibility)
#include "tst_Accessibility.moc"
