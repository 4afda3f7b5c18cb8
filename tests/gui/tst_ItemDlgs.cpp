// The item edit dialogs "Položka" (130 for counts, 153 for quantities): what they show,
// what they hand back, and what they refuse.

#include "doc/CodeItem.h"
#include "support/RecordingMessageSink.h"
#include "views/ItemDlg.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Count and quantity are both set, to different values, so a dialog that shows or stores the wrong
// one is noticed. The code is negative to exercise the unsigned display, and the name is kept as
// code page 1250 bytes.
CCodeItem TestItem()
{
    CCodeItem item;
    item.m_nCode = -5;
    item.m_strName = "Zubn\xed k\xe1men";
    item.m_fPrice = 125.5f;
    item.m_nCount = 7;
    item.m_fQuantity = 0.1f;
    return item;
}

QLineEdit* Edit(CDialog& dlg, int nID)
{
    return dlg.GetDlgItemAs<QLineEdit>(nID);
}

// A dialog on the test item, shown and active.
std::unique_ptr<CItemDlg> OpenOn(bool bQuantity, const CCodeItem& item, CMessageSink& messages)
{
    auto pDlg = std::make_unique<CItemDlg>(bQuantity ? FigureKind::Quantity : FigureKind::Count, messages);
    // The item is loaded before the dialog is shown, so the edits open with its values. The dialog
    // has no parent, which leaves the returned pointer as its owner; the sink has to outlive it.
    pDlg->LoadFromItem(&item);
    pDlg->show();
    return pDlg;
}


} // namespace

// The same checks run on both figure kinds, with a quantity flag in the rows choosing the
// template. The controls are addressed by number: 1000 is the code, 1001 the name, 1003 the price,
// 1002 the count in template 130 and 1010 the quantity in template 153. Changes reach an item only
// through StoreToItem, which the tests call themselves after the dialog has closed.
class TestItemDlgs : public QObject
{
    Q_OBJECT

private slots:
    void opensOnTheItemWithFocusOnOk_data();
    void opensOnTheItemWithFocusOnOk();
    void enterConfirmsWithoutChange_data();
    void enterConfirmsWithoutChange();
    void storeNeverWritesTheCode();
    void validation_data();
    void validation();
    void nameTakesCodePage1250AndRefusesWhatItCannotHold();
    void summedItemSaysWhatTheChangeDoesToTheAmount_data();
    void summedItemSaysWhatTheChangeDoesToTheAmount();
};

// The two templates differ in the third label and in the capital letter of the price label. The
// figure column holds what the kind's own edit shows, 7 for the count or 0.1 for the quantity.
void TestItemDlgs::opensOnTheItemWithFocusOnOk_data()
{
    QTest::addColumn<bool>("quantity");
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<QString>("figure");
    QTest::newRow("count (130)") << false << QStringList{u"Kód"_s, u"Název"_s, u"počet výkonů"_s, u"cena"_s} << u"7"_s;
    QTest::newRow("quantity (153)") << true << QStringList{u"Kód"_s, u"Název"_s, u"Množství"_s, u"Cena"_s} << u"0.1"_s;
}

void TestItemDlgs::opensOnTheItemWithFocusOnOk()
{
    QFETCH(bool, quantity);
    QFETCH(QStringList, labels);
    QFETCH(QString, figure);
    RecordingMessageSink messages;
    const CCodeItem item = TestItem();
    auto pDlg = OpenOn(quantity, item, messages);
    QVERIFY(QTest::qWaitForWindowActive(pDlg.get()));
    QCOMPARE(pDlg->windowTitle(), u"Položka"_s);
    // The figure kind picks the template: 130 for counts, 153 for quantities.
    QCOMPARE(pDlg->GetTemplateID(), quantity ? 153u : 130u);

    // The signed code is held as its unsigned counterpart, shown read-only.
    QCOMPARE(pDlg->GetDlgItemText(1000), u"4294967291"_s);
    QVERIFY(Edit(*pDlg, 1000)->isReadOnly());
    QCOMPARE(pDlg->GetDlgItemText(1001), u"Zubní kámen"_s);
    QCOMPARE(pDlg->GetDlgItemText(1003), u"125.5"_s);
    QCOMPARE(pDlg->GetDlgItemText(quantity ? 1010 : 1002), figure);
    QTRY_COMPARE(QApplication::focusWidget(), pDlg->GetDlgItem(IDOK));

    QStringList shownLabels;
    // The labels are looked up by type and text, so their position and order in the template do
    // not matter.
    for (QLabel* pLabel : pDlg->findChildren<QLabel*>())
        shownLabels.append(pLabel->text());
    for (const QString& strLabel : labels)
        QVERIFY2(shownLabels.contains(strLabel), qPrintable(strLabel));

    // A name longer than its field shows its beginning, not its end.
    CCodeItem longNamed = item;
    // The literal is split after \xe8 because the following e is a hexadecimal digit and would
    // otherwise be read as part of the escape.
    longNamed.m_strName = "Ode\xe8" "et zubn\xedho kamene a n\xe1sledn\xe1 instrukt\xe1\x9e hygieny dutiny \xfast";
    auto pLong = OpenOn(quantity, longNamed, messages);
    QVERIFY(QTest::qWaitForWindowExposed(pLong.get()));
    QLineEdit* pName = Edit(*pLong, 1001);
    // Makes sure the name really is wider than the field; with a name that fits, the cursor check
    // below would prove nothing.
    QVERIFY(pName->fontMetrics().horizontalAdvance(pName->text()) > pName->width());
    QCOMPARE(pName->cursorPosition(), 0);
}

void TestItemDlgs::enterConfirmsWithoutChange_data()
{
    QTest::addColumn<bool>("quantity");
    QTest::addColumn<QByteArray>("name");
    const QByteArray strName = TestItem().m_strName;
    QTest::newRow("count (130)") << false << strName;
    QTest::newRow("quantity (153)") << true << strName;
    // Any name a statement may hold comes back whole, past an edit's usual 32 767 characters.
    QTest::newRow("count, name of 40 000 bytes") << false << QByteArray("Zubn\xed k\xe1men ").repeated(3077).left(40000);
    // 64 x 1024 = 65 536 characters, twice what an edit takes by default, and each byte is an
    // accented letter that has to survive the way to Unicode and back.
    QTest::newRow("quantity, name of 64 KiB") << true << QByteArray(64 * 1024, '\x9a');
}

void TestItemDlgs::enterConfirmsWithoutChange()
{
    QFETCH(bool, quantity);
    QFETCH(QByteArray, name);
    RecordingMessageSink messages;
    CCodeItem item = TestItem();
    item.m_strName = name;
    item.m_fPrice = 0.3f; // not exact in binary: must come back bit for bit
    auto pDlg = OpenOn(quantity, item, messages);
    QVERIFY(QTest::qWaitForWindowActive(pDlg.get()));
    QTRY_COMPARE(QApplication::focusWidget(), pDlg->GetDlgItem(IDOK));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QVERIFY(!pDlg->isVisible());
    QCOMPARE(pDlg->result(), int(IDOK));
    QVERIFY(messages.m_shown.isEmpty());

    // The target starts with values other than those expected, so a field that matches afterwards
    // must have been written by StoreToItem.
    CCodeItem stored = TestItem();
    stored.m_fPrice = 1.0f;
    stored.m_nCount = 0;
    stored.m_fQuantity = 0.0f;
    stored.m_strName.clear();
    pDlg->StoreToItem(&stored);
    QCOMPARE(stored.m_fPrice, 0.3f);
    QCOMPARE(stored.m_strName, item.m_strName);
    // Each kind writes its own figure and leaves the other one alone: the quantity dialog keeps
    // the count at 0 and the count dialog keeps the quantity at 0.
    if (quantity) {
        QCOMPARE(stored.m_fQuantity, item.m_fQuantity);
        QCOMPARE(stored.m_nCount, 0u);
    } else {
        QCOMPARE(stored.m_nCount, item.m_nCount);
        QCOMPARE(stored.m_fQuantity, 0.0f);
    }
}

// Both dialogs are given code 42 while the item holds -5, and storing from either must not replace
// it. The code identifies the item, and its field is read-only for the same reason.
void TestItemDlgs::storeNeverWritesTheCode()
{
    RecordingMessageSink messages;
    CItemDlg dlg(FigureKind::Count, messages);
    dlg.m_nCode = 42;
    CItemDlg quantityDlg(FigureKind::Quantity, messages);
    quantityDlg.m_nCode = 42;
    CCodeItem item = TestItem();
    dlg.StoreToItem(&item);
    quantityDlg.StoreToItem(&item);
    QCOMPARE(item.m_nCode, -5);
}

void TestItemDlgs::validation_data()
{
    QTest::addColumn<bool>("quantity");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("figure"); // count or quantity
    QTest::addColumn<QString>("message"); // empty: accepted; "*": the exchange's own message
    // The control that has the focus after a refusal. Accepted rows give 0, which is not read,
    // because the test returns before that check.
    QTest::addColumn<int>("focus");

    const QString price = u"Cena musí být větší než 0!"_s;
    const QString quantity = u"Množství musí být větší než 0!"_s;
    QTest::newRow("130 price 0 passes") << false << u"A"_s << u"0"_s << u"1"_s << QString() << 0;
    QTest::newRow("130 price -0.01") << false << u"A"_s << u"-0.01"_s << u"1"_s << price << 1003;
    QTest::newRow("130 empty name passes") << false << u""_s << u"5"_s << u"0"_s << QString() << 0;
    QTest::newRow("130 count not a number") << false << u"A"_s << u"5"_s << u"tři"_s << u"*"_s << 1002;
    // A count is an unsigned number, so -1 already fails to parse and brings the exchange's
    // message, not a rule about values.
    QTest::newRow("130 count negative") << false << u"A"_s << u"5"_s << u"-1"_s << u"*"_s << 1002;
    // The fields are parsed one by one and the first failure ends the exchange. Template 130 reads
    // the price before the count, while 153 reads the quantity before the price, as its last row
    // shows.
    QTest::newRow("130 price reported before count") << false << u"A"_s << u"x"_s << u"y"_s << u"*"_s << 1003;
    // The text begins with a minus but is no number. Parsing comes before the value rules, so the
    // rule about the price is not reached.
    QTest::newRow("130 unparsable price before the rule") << false << u"A"_s << u"-x"_s << u"1"_s << u"*"_s << 1003;
    QTest::newRow("153 quantity 0 passes") << true << u"A"_s << u"3"_s << u"0"_s << QString() << 0;
    QTest::newRow("153 quantity -1") << true << u"A"_s << u"10"_s << u"-1"_s << quantity << 1010;
    // Once both numbers parse, the price rule is checked first and stops the confirmation, so a
    // single message appears. For template 153 this is the reverse of the parsing order.
    QTest::newRow("153 both negative: price only") << true << u"A"_s << u"-1"_s << u"-1"_s << price << 1003;
    QTest::newRow("153 quantity reported before price") << true << u"A"_s << u"x"_s << u"y"_s << u"*"_s << 1010;
}

void TestItemDlgs::validation()
{
    QFETCH(bool, quantity);
    QFETCH(QString, name);
    QFETCH(QString, price);
    QFETCH(QString, figure);
    QFETCH(QString, message);
    QFETCH(int, focus);
    RecordingMessageSink messages;
    CCodeItem item = TestItem();
    auto pDlg = OpenOn(quantity, item, messages);
    QVERIFY(QTest::qWaitForWindowActive(pDlg.get()));
    Edit(*pDlg, 1001)->setText(name);
    Edit(*pDlg, 1003)->setText(price);
    Edit(*pDlg, quantity ? 1010 : 1002)->setText(figure);
    // The focus is moved to OK so that finding it on the faulty field later proves the refusal put
    // it there.
    pDlg->GotoDlgCtrl(pDlg->GetDlgItem(IDOK));
    QTest::keyClick(pDlg->GetDlgItem(IDOK), Qt::Key_Return);

    if (message.isEmpty()) {
        QVERIFY(messages.m_shown.isEmpty());
        QVERIFY(!pDlg->isVisible());
        QCOMPARE(pDlg->result(), int(IDOK));
        return;
    }
    QCOMPARE(messages.m_shown.size(), 1);
    QCOMPARE(messages.m_shown[0].buttons, MessageButtons::Ok);
    // Rows marked "*" do not fix the wording; they check that the message is not one of the two
    // value rules.
    if (message != u"*"_s) {
        QCOMPARE(messages.m_shown[0].strText, message);
        QCOMPARE(messages.m_shown[0].icon, MessageIcon::Error);
    } else {
        // The field exchange's own message about a number that does not parse.
        QVERIFY(!messages.m_shown[0].strText.contains(u"větší než 0"_s));
    }
    QVERIFY(pDlg->isVisible());
    QTRY_COMPARE(QApplication::focusWidget(), pDlg->GetDlgItem(focus));
}

// The name has to fit code page 1250, which has no Ω: the confirmation is refused, the message
// shows the character and the focus returns to the name. The same dialog then accepts a corrected
// name, so a refusal leaves it usable.
void TestItemDlgs::nameTakesCodePage1250AndRefusesWhatItCannotHold()
{
    RecordingMessageSink messages;
    CCodeItem item = TestItem();
    CItemDlg dlg(FigureKind::Count, messages);
    dlg.LoadFromItem(&item);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowActive(&dlg));

    Edit(dlg, CItemDlg::IDC_NAME)->setText(u"Můstek Ω3"_s);
    dlg.GetDlgItem(IDOK)->setFocus();
    QTest::keyClick(dlg.GetDlgItem(IDOK), Qt::Key_Return);
    QCOMPARE(messages.m_shown.size(), 1);
    QVERIFY2(messages.m_shown[0].strText.contains(u"Ω"_s), qPrintable(messages.m_shown[0].strText));
    QVERIFY(dlg.isVisible());
    QTRY_COMPARE(QApplication::focusWidget(), dlg.GetDlgItem(CItemDlg::IDC_NAME));

    Edit(dlg, CItemDlg::IDC_NAME)->setText(u"Můstek – třílůžkový"_s);
    dlg.GetDlgItem(IDOK)->setFocus();
    QTest::keyClick(dlg.GetDlgItem(IDOK), Qt::Key_Return);
    QVERIFY(!dlg.isVisible());
    dlg.StoreToItem(&item);
    // The long dash is part of the code page, as byte 96, and is stored as itself and not turned
    // into a hyphen.
    QCOMPARE(item.m_strName, QByteArray("M\xf9stek \x96 t\xf8\xed" "l\xf9\x9ekov\xfd"));
}

void TestItemDlgs::summedItemSaysWhatTheChangeDoesToTheAmount_data()
{
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("said"); // under the fields, before OK

    // 8 at 620 and 16 at 643.20: 15 251.20.
    QTest::newRow("nothing changed") << u"24"_s << u"643.2"_s << u"Částka: 15 251,20 Kč (beze změny)"_s;
    // Four units leave the newest segment: 8 x 620 + 12 x 643.20 = 4 960 + 7 718.40 = 12 678.40.
    QTest::newRow("four taken away from the newest price")
        << u"20"_s << u"643.2"_s << u"Částka: 15 251,20 Kč → 12 678,40 Kč; ubírá se od nejnovější ceny"_s;
    // Nineteen units are taken away, all 16 of the newest segment and then 3 of the older one,
    // leaving 5 x 620 = 3 100.
    QTest::newRow("into the older price")
        << u"5"_s << u"643.2"_s << u"Částka: 15 251,20 Kč → 3 100,00 Kč; ubírá se od nejnovější ceny"_s;
    // Two more units at the current price add 2 x 643.20 = 1 286.40 to the amount.
    QTest::newRow("two more at the price") << u"26"_s << u"643.2"_s << u"Částka: 15 251,20 Kč → 16 537,60 Kč"_s;
    // The 24 summed units keep their old prices and only the added one costs 700: 15 251.20 + 700
    // = 15 951.20.
    QTest::newRow("a new price keeps the summed work") << u"25"_s << u"700"_s
                                                       << u"Částka: 15 251,20 Kč → 15 951,20 Kč"_s;
    // With an unreadable count there is no amount to compute, so the line is empty and does not
    // keep an outdated statement.
    QTest::newRow("a count that does not parse") << u"x"_s << u"643.2"_s << QString();
}

// An item of a sum: the dialog tells, as the count is typed, what OK will do to its amount.
void TestItemDlgs::summedItemSaysWhatTheChangeDoesToTheAmount()
{
    QFETCH(QString, count);
    QFETCH(QString, price);
    QFETCH(QString, said);

    RecordingMessageSink messages;
    CCodeItem item;
    item.m_nCode = 921;
    item.m_strName = "Plomba";
    item.m_fPrice = 643.2f;
    item.m_nCount = 24;
    // The segments run from the oldest price to the newest. Their counts add up to the item's
    // count, 8 + 16 = 24, and the last price equals the item's own.
    item.m_segments = {{620.0f, 8, 0.0}, {643.2f, 16, 0.0}};
    CItemDlg dlg(FigureKind::Count, messages);
    dlg.LoadFromItem(&item);
    dlg.ShowAmountChange(ItemCategory::Standard, item);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowActive(&dlg));
    // Setting the text is enough to update the line; OK is not pressed in this test.
    Edit(dlg, CItemDlg::IDC_COUNT)->setText(count);
    Edit(dlg, CItemDlg::IDC_PRICE)->setText(price);
    auto* pSaid = dlg.findChild<QLabel*>(u"amountChange"_s);
    QVERIFY(pSaid != nullptr);
    QCOMPARE(pSaid->text(), said);
    QCOMPARE(dlg.AmountChangeText(), said);
    // Inside the dialog, under its last field.
    QVERIFY(dlg.rect().contains(pSaid->geometry()));
    QVERIFY(pSaid->geometry().top() >= dlg.GetDlgItem(IDOK)->geometry().bottom());

    // An item without summed work: no such line, the template as it is.
    CCodeItem plain = item;
    // Without segments the label is not created at all, which is why the check below looks for a
    // missing child and not for an empty text.
    plain.m_segments.clear();
    CItemDlg plainDlg(FigureKind::Count, messages);
    plainDlg.LoadFromItem(&plain);
    plainDlg.ShowAmountChange(ItemCategory::Standard, plain);
    plainDlg.show();
    QVERIFY(plainDlg.findChild<QLabel*>(u"amountChange"_s) == nullptr);
}

// The class is declared in this .cpp file, so the moc result included below has to follow it.
QTEST_MAIN(TestItemDlgs)
#include "tst_ItemDlgs.moc"
