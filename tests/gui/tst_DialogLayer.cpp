// The dialog layer: number parsing and formatting, dialog units, dialogs built from
// templates, keyboard behaviour and field exchange.

#include "framework/text/FieldParse.h"
#include "framework/ui/Dialog.h"
#include "framework/ui/DialogUnits.h"
#include "support/RecordingMessageSink.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <array>
#include <cmath>
#include <cstring>

using namespace Qt::StringLiterals;

namespace {

// The order of the items is the tab order. Items 1 and 2 answer as IDOK and IDCANCEL, and -1 marks
// labels that GetDlgItem() cannot find. The empty label with DS_Group stands between the edits and
// the radio buttons, and the tests expect 201 and 202 to act as one group.
constexpr std::array kTestItems{
    CDialogItemTemplate{1, DialogItemKind::DefPushButton, u"OK", {10, 70, 50, 14}, DS_TabStop | DS_Group},
    CDialogItemTemplate{2, DialogItemKind::PushButton, u"Cancel", {70, 70, 50, 14}, DS_TabStop},
    CDialogItemTemplate{-1, DialogItemKind::Label, u"název", {10, 10, 30, 10}, DS_None},
    CDialogItemTemplate{101, DialogItemKind::Edit, u"", {50, 10, 80, 12}, DS_TabStop | DS_Border},
    CDialogItemTemplate{102, DialogItemKind::Edit, u"", {50, 25, 80, 12}, DS_TabStop | DS_Border},
    CDialogItemTemplate{103, DialogItemKind::Edit, u"", {50, 40, 80, 12}, DS_TabStop | DS_Border},
    CDialogItemTemplate{104, DialogItemKind::Edit, u"", {50, 55, 80, 12}, DS_TabStop | DS_ReadOnly},
    CDialogItemTemplate{-1, DialogItemKind::Label, u"", {0, 0, 1, 1}, DS_Group},
    CDialogItemTemplate{201, DialogItemKind::RadioButton, u"a", {140, 10, 40, 12}, DS_None},
    CDialogItemTemplate{202, DialogItemKind::RadioButton, u"b", {140, 25, 40, 12}, DS_None},
};
// Width and height are in dialog units, like the items' rectangles, so the size in pixels depends
// on the font.
constexpr CDialogTemplate kTestTemplate{999, u"Zkouška", 190, 90, kTestItems};

// A dialog with one field of each exchanged type.
class CTestDlg : public CDialog
{
public:
    // The controls exist once construction is done: controlsFollowTheTemplate() reads them without
    // showing the dialog.
    explicit CTestDlg(CMessageSink& messages)
        : CDialog(kTestTemplate, messages)
    {
    }

    // Bytes in code page 1250, not UTF-8; the exchange converts them to and from the edit's text.
    QByteArray m_strName = "Plomba";
    float m_fPrice = 150.5f;
    quint32 m_nCount = 7;

    // Runs when the dialog is shown, so a test that wants other values sets the members between
    // construction and show().
    void ShowFields() override
    {
        ShowField(101, m_strName);
        ShowField(102, m_fPrice);
        ShowField(103, m_nCount);
    }
    bool ReadFields() override
    {
        // The && stops at the first bad field: later members keep their old values and only one
        // message appears. The order here therefore decides which error is reported first.
        return ReadField(101, m_strName) && ReadField(102, m_fPrice) && ReadField(103, m_nCount);
    }
};

QLineEdit* Edit(CDialog& dlg, int nID)
{
    return dlg.GetDlgItemAs<QLineEdit>(nID);
}

} // namespace

class TestDialogLayer : public QObject
{
    Q_OBJECT

private slots:
    void formatFloat_data();
    void formatFloat();
    void formatFloatRoundTripsEveryKindOfFloat();
    void parseFloat_data();
    void parseFloat();
    void parseUnsigned_data();
    void parseUnsigned();

    void dialogUnits();
    void controlsFollowTheTemplate();
    void tabOrderFollowsTheTemplate();
    void enterPressesDefaultButtonUnlessAButtonHasFocus_data();
    void enterPressesDefaultButtonUnlessAButtonHasFocus();
    void escapeCancels();
    void frameHasTitleAndCloseButtonOnly();
    void radioGroupCanBeCleared();

    void exchangeShowsMembers();
    void unchangedConfirmationKeepsValues();
    void badFieldIsReportedAndFocused_data();
    void badFieldIsReportedAndFocused();
    void characterOutsideCodePageIsNamed();
    void typedValuesReachMembers();
};

void TestDialogLayer::formatFloat_data()
{
    QTest::addColumn<float>("value");
    QTest::addColumn<QString>("text");
    // 0.1 has no exact binary form, so this row asks for the shortest text that reads back as the
    // same float instead of its many exact digits.
    QTest::newRow("0.1") << 0.1f << u"0.1"_s;
    QTest::newRow("150.5") << 150.5f << u"150.5"_s;
    QTest::newRow("1e-3") << 1e-3f << u"0.001"_s;
    QTest::newRow("12345.67") << 12345.67f << u"12345.67"_s;
    QTest::newRow("100") << 100.0f << u"100"_s;
    QTest::newRow("0") << 0.0f << u"0"_s;
    QTest::newRow("negative") << -0.01f << u"-0.01"_s;
    QTest::newRow("large") << 1e7f << u"10000000"_s;
}

void TestDialogLayer::formatFloat()
{
    QFETCH(float, value);
    QFETCH(QString, text);
    QCOMPARE(CFieldParse::FormatFloat(value), text);
    // Checks the way back too: the text must give the same float, not just a close one.
    QCOMPARE(CFieldParse::ParseFloat(text), std::optional<float>(value));
}

// Random bit patterns cover tiny, huge and odd floats: each formats without an exponent
// and reads back as the very same float.
void TestDialogLayer::formatFloatRoundTripsEveryKindOfFloat()
{
    // The fixed seed produces the same patterns in each run, so a failure can be repeated.
    QRandomGenerator random(20261213);
    for (int i = 0; i < 20000; ++i) {
        const quint32 bits = random.generate();
        float f;
        // Copying the bytes is the defined way to see an integer's bits as a float; a pointer cast
        // would break the aliasing rules.
        std::memcpy(&f, &bits, sizeof f);
        // Infinities and NaNs are left out, as no text is accepted for them. They are 1 pattern in
        // 256, about 78 of the 20000.
        if (!std::isfinite(f))
            continue;
        const QString text = CFieldParse::FormatFloat(f);
        QVERIFY2(!text.contains(u'e'), qPrintable(text));
        const std::optional<float> back = CFieldParse::ParseFloat(text);
        QVERIFY2(back.has_value(), qPrintable(text));
        // Comparing the bytes also tells -0 from 0, which == treats as equal.
        QVERIFY2(std::memcmp(&*back, &f, sizeof f) == 0, qPrintable(text));
    }
}

void TestDialogLayer::parseFloat_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<float>("value");
    QTest::newRow("plain") << u"150.5"_s << true << 150.5f;
    QTest::newRow("blanks around") << u"  2.5\t"_s << true << 2.5f;
    // A comma counts as the decimal mark, just like a point.
    QTest::newRow("decimal comma") << u"2,5"_s << true << 2.5f;
    QTest::newRow("plus sign") << u"+3"_s << true << 3.0f;
    QTest::newRow("minus") << u"-0.01"_s << true << -0.01f;
    QTest::newRow("leading point") << u".5"_s << true << 0.5f;
    QTest::newRow("trailing point") << u"5."_s << true << 5.0f;
    QTest::newRow("exponent") << u"1e3"_s << true << 1000.0f;
    QTest::newRow("empty") << u""_s << false << 0.0f;
    QTest::newRow("blank") << u"   "_s << false << 0.0f;
    QTest::newRow("letters") << u"abc"_s << false << 0.0f;
    QTest::newRow("trailing garbage") << u"12kč"_s << false << 0.0f;
    QTest::newRow("two points") << u"1.2.3"_s << false << 0.0f;
    // With both marks present it is unclear which one is decimal, so the text is refused; the same
    // goes for a blank between digits.
    QTest::newRow("comma and point") << u"1,200.5"_s << false << 0.0f;
    QTest::newRow("inner blank") << u"1 000"_s << false << 0.0f;
    QTest::newRow("inf") << u"inf"_s << false << 0.0f;
    QTest::newRow("nan") << u"nan"_s << false << 0.0f;
    QTest::newRow("hex") << u"0x10"_s << false << 0.0f;
    // The largest float is about 3.4 x 10^38; a larger number is refused instead of becoming
    // infinity.
    QTest::newRow("beyond float") << u"1e39"_s << false << 0.0f;
    QTest::newRow("bare sign") << u"-"_s << false << 0.0f;
    QTest::newRow("bare exponent") << u"1e"_s << false << 0.0f;
}

void TestDialogLayer::parseFloat()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(float, value);
    const std::optional<float> parsed = CFieldParse::ParseFloat(text);
    // Validity is compared first, since reading the value of an empty optional is undefined. For
    // refused texts the value column means nothing.
    QCOMPARE(parsed.has_value(), valid);
    if (valid)
        QCOMPARE(*parsed, value);
}

void TestDialogLayer::parseUnsigned_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<quint32>("value");
    QTest::newRow("zero") << u"0"_s << true << 0u;
    QTest::newRow("code") << u"101"_s << true << 101u;
    QTest::newRow("blanks") << u" 42 "_s << true << 42u;
    QTest::newRow("leading zeros") << u"007"_s << true << 7u;
    QTest::newRow("largest") << u"4294967295"_s << true << 4294967295u;
    // One above 2^32 - 1, which would wrap round to 0 in 32 bits.
    QTest::newRow("one too many") << u"4294967296"_s << false << 0u;
    // 20 digits go beyond 64 bits as well, so parsing into a wider integer and checking the range
    // afterwards is not enough unless overflow is noticed.
    QTest::newRow("far too many") << u"99999999999999999999"_s << false << 0u;
    QTest::newRow("negative") << u"-5"_s << false << 0u;
    // Unlike ParseFloat(), which takes "+3", a count allows no sign at all.
    QTest::newRow("plus") << u"+5"_s << false << 0u;
    QTest::newRow("fraction") << u"1.5"_s << false << 0u;
    QTest::newRow("empty") << u""_s << false << 0u;
    QTest::newRow("letters") << u"12a"_s << false << 0u;
    // Arabic-Indic digits are digits to Unicode, but only 0 to 9 are accepted here.
    QTest::newRow("other digits") << u"١٢"_s << false << 0u;
}

void TestDialogLayer::parseUnsigned()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(quint32, value);
    const std::optional<quint32> parsed = CFieldParse::ParseUnsigned(text);
    QCOMPARE(parsed.has_value(), valid);
    if (valid)
        QCOMPARE(*parsed, value);
}

void TestDialogLayer::dialogUnits()
{
    // Base units of 6 x 13 pixels, the classic 8-point dialog font.
    const CDialogUnits units(6, 13);
    // A horizontal unit is a quarter of the base width and a vertical one an eighth of the base
    // height: 4 x 6 / 4 = 6 and 8 x 13 / 8 = 13.
    QCOMPARE(units.XToPixels(4), 6);
    QCOMPARE(units.YToPixels(8), 13);
    // Corners are converted, rounding halves up: 27 -> 40.5 -> 41, 77 -> 115.5 -> 116.
    QCOMPARE(units.ToPixels(QRect(27, 74, 50, 14)), QRect(41, 120, 75, 23));
    // 182 x 6 / 4 = 273 exactly, and 95 x 13 / 8 = 154.375, rounded to 154.
    QCOMPARE(units.ToPixels(QSize(182, 95)), QSize(273, 154));

    // From a font: the average letter width and the line height.
    const QFont font = QApplication::font();
    const QFontMetrics metrics(font);
    const CDialogUnits fromFont(font);
    QVERIFY(fromFont.BaseX() > 0);
    QCOMPARE(fromFont.BaseY(), metrics.height());
    const int nLetters = metrics.horizontalAdvance(u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"_s);
    // The base width is the average of the 52 letters in whole pixels. A difference of up to 52 in
    // the sum means that it may be off by at most one pixel.
    QVERIFY(qAbs(fromFont.BaseX() * 52 - nLetters) <= 52);
}

void TestDialogLayer::controlsFollowTheTemplate()
{
    RecordingMessageSink messages;
    CTestDlg dlg(messages);
    // Expected sizes come from the dialog's own units, because the font, and with it the pixel
    // sizes, differs between systems.
    const CDialogUnits& units = dlg.DialogUnits();
    QCOMPARE(dlg.windowTitle(), u"Zkouška"_s);
    QCOMPARE(dlg.size(), units.ToPixels(QSize(190, 90)));
    QCOMPARE(dlg.GetDlgItem(103)->geometry(), units.ToPixels(QRect(50, 40, 80, 12)));
    QVERIFY(dlg.GetDlgItemAs<QPushButton>(1)->isDefault());
    QVERIFY(!dlg.GetDlgItemAs<QPushButton>(2)->isDefault());
    QVERIFY(Edit(dlg, 104)->isReadOnly());
    QVERIFY(dlg.GetDlgItemAs<QRadioButton>(201));
    // Several labels share -1, so it identifies no control and the lookup yields null, as it does
    // for an ID that is not in the template.
    QCOMPARE(dlg.GetDlgItem(-1), nullptr);
    QCOMPARE(dlg.GetDlgItem(555), nullptr);
}

void TestDialogLayer::tabOrderFollowsTheTemplate()
{
    RecordingMessageSink messages;
    CTestDlg dlg(messages);
    dlg.show();
    // Widgets get the keyboard focus only in an active window, so the test waits before it looks
    // at the focus.
    QVERIFY(QTest::qWaitForWindowActive(&dlg));
    // The first tab stop takes the focus; Tab walks the tab stops in template order and
    // passes over labels and the radio buttons, which are no tab stops.
    const QList<int> expected{1, 2, 101, 102, 103, 104, 1};
    // The list ends with 1 again to show that Tab wraps from the last stop to the first. Edit 104
    // is read-only but remains a stop.
    for (int nID : expected) {
        QTRY_COMPARE(QApplication::focusWidget(), dlg.GetDlgItem(nID));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
}

void TestDialogLayer::enterPressesDefaultButtonUnlessAButtonHasFocus_data()
{
    QTest::addColumn<int>("focusID");
    QTest::addColumn<int>("result");
    QTest::newRow("in an edit") << 101 << int(IDOK);
    QTest::newRow("on the default button") << 1 << int(IDOK);
    QTest::newRow("on Cancel") << 2 << int(IDCANCEL);
}

void TestDialogLayer::enterPressesDefaultButtonUnlessAButtonHasFocus()
{
    QFETCH(int, focusID);
    QFETCH(int, result);
    RecordingMessageSink messages;
    CTestDlg dlg(messages);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowActive(&dlg));
    dlg.GetDlgItem(focusID)->setFocus();
    QTRY_VERIFY(dlg.GetDlgItem(focusID)->hasFocus());
    // Return on a focused button presses that button; anywhere else it goes to the default one.
    // Hence the same key gives IDCANCEL on Cancel and IDOK in an edit.
    QTest::keyClick(dlg.GetDlgItem(focusID), Qt::Key_Return);
    QTRY_VERIFY(!dlg.isVisible());
    QCOMPARE(dlg.result(), result);
    QVERIFY(messages.m_shown.isEmpty());
}

void TestDialogLayer::escapeCancels()
{
    RecordingMessageSink messages;
    CTestDlg dlg(messages);
    // DoModal() blocks in its own event loop, so the key press is queued beforehand and runs once
    // that loop has started.
    QTimer::singleShot(0, &dlg, [&dlg] {
        // A valid new price: if Cancel read the fields, m_fPrice would become 999 and the test
        // would fail.
        Edit(dlg, 102)->setText(u"999"_s);
        QTest::keyClick(Edit(dlg, 102), Qt::Key_Escape);
    });
    QCOMPARE(dlg.DoModal(), int(IDCANCEL));
    QCOMPARE(dlg.m_fPrice, 150.5f); // members are not read on Cancel
}

// What the window system is asked for once the dialog is shown: a title bar and a close
// button, no minimise or maximise button, and a size the user cannot change.
void TestDialogLayer::frameHasTitleAndCloseButtonOnly()
{
    RecordingMessageSink messages;
    QWidget owner;
    CTestDlg dlg(messages);
    // Passing the dialog's own flags keeps it a window of its own; setParent() without them would
    // turn it into a child inside the owner.
    dlg.setParent(&owner, dlg.windowFlags());
    dlg.show();
    // The native window exists only after show(), and its flags are what the window system is
    // really asked for.
    QVERIFY(dlg.windowHandle() != nullptr);
    const Qt::WindowFlags flags = dlg.windowHandle()->flags();
    QCOMPARE(flags & Qt::WindowType_Mask, Qt::Dialog);
    QVERIFY(flags.testFlag(Qt::WindowTitleHint));
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    // Equal minimum and maximum sizes are what keeps the user from resizing the dialog.
    QCOMPARE(dlg.minimumSize(), dlg.maximumSize());
}

void TestDialogLayer::radioGroupCanBeCleared()
{
    RecordingMessageSink messages;
    CTestDlg dlg(messages);
    dlg.show();
    dlg.CheckDlgButton(201, true);
    dlg.CheckDlgButton(202, true);
    QVERIFY(!dlg.IsDlgButtonChecked(201)); // one group: checking one unchecks the other
    QVERIFY(dlg.IsDlgButtonChecked(202));
    // Qt refuses to uncheck the checked button of an exclusive group, so CheckDlgButton() has to
    // get round that, and the clicks below show that the group is exclusive again afterwards.
    dlg.CheckDlgButton(202, false);
    QVERIFY(!dlg.IsDlgButtonChecked(201));
    QVERIFY(!dlg.IsDlgButtonChecked(202));
    // A point near the left edge, on the round mark. The default click position is the widget's
    // centre, which can lie beyond the mark and a short text, where a radio button ignores clicks.
    const QPoint onIndicator(5, dlg.GetDlgItem(201)->height() / 2);
    QTest::mouseClick(dlg.GetDlgItem(201), Qt::LeftButton, {}, onIndicator);
    QVERIFY(dlg.IsDlgButtonChecked(201)); // still exclusive afterwards
    QTest::mouseClick(dlg.GetDlgItem(202), Qt::LeftButton, {}, onIndicator);
    QVERIFY(!dlg.IsDlgButtonChecked(201));
}

void TestDialogLayer::exchangeShowsMembers()
{
    RecordingMessageSink messages;
    CTestDlg dlg(messages);
    dlg.m_strName = "Extrakce zubu \xe8\xe9"; // "čé" in code page 1250
    dlg.show();
    QCOMPARE(Edit(dlg, 101)->text(), u"Extrakce zubu čé"_s);
    QCOMPARE(Edit(dlg, 102)->text(), u"150.5"_s);
    QCOMPARE(Edit(dlg, 103)->text(), u"7"_s);
}

void TestDialogLayer::unchangedConfirmationKeepsValues()
{
    RecordingMessageSink messages;
    CTestDlg dlg(messages);
    dlg.m_strName = "\x8a\x9e\xb9"; // Š ž ą
    dlg.m_fPrice = std::nanf("");    // even a value no text can express stays as it was
    dlg.m_nCount = 4294967295u;
    dlg.show();
    // Must succeed and change nothing, because no field was edited. For the NaN price this cannot
    // come from parsing, as ParseFloat() refuses such texts.
    QVERIFY(dlg.ReadFields());
    QCOMPARE(dlg.m_strName, QByteArray("\x8a\x9e\xb9"));
    QVERIFY(std::isnan(dlg.m_fPrice));
    QCOMPARE(dlg.m_nCount, 4294967295u);
    QVERIFY(messages.m_shown.isEmpty());
}

void TestDialogLayer::badFieldIsReportedAndFocused_data()
{
    QTest::addColumn<int>("editID");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty price") << 102 << u""_s << u"Zadejte prosím číslo, například 150.5."_s;
    QTest::newRow("price with letters") << 102 << u"12 Kč"_s << u"Zadejte prosím číslo, například 150.5."_s;
    QTest::newRow("negative count") << 103 << u"-1"_s << u"Zadejte prosím celé číslo od 0 do 4294967295."_s;
    QTest::newRow("count too large") << 103 << u"4294967296"_s << u"Zadejte prosím celé číslo od 0 do 4294967295."_s;
}

void TestDialogLayer::badFieldIsReportedAndFocused()
{
    QFETCH(int, editID);
    QFETCH(QString, text);
    QFETCH(QString, message);
    RecordingMessageSink messages;
    CTestDlg dlg(messages);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowActive(&dlg));
    Edit(dlg, editID)->setText(text);
    // The other number field gets a valid 8. When the price is bad, this 8 stands in the count
    // field and would show up in m_nCount if reading went on; when the count is bad, the price
    // before it is fine.
    Edit(dlg, 103 == editID ? 102 : 103)->setText(u"8"_s);
    // Return in the name field presses OK, which reads the fields; the bad one keeps the dialog
    // open.
    QTest::keyClick(Edit(dlg, 101), Qt::Key_Return);

    QCOMPARE(messages.Texts(), QStringList{message});
    QVERIFY(dlg.isVisible());
    QTRY_VERIFY(Edit(dlg, editID)->hasFocus());
    // The whole text is selected, so typing replaces it at once.
    QCOMPARE(Edit(dlg, editID)->selectedText(), text);
    // The exchange stops at the bad field: the count after the price is not read.
    QCOMPARE(dlg.m_nCount, 7u);
}

void TestDialogLayer::characterOutsideCodePageIsNamed()
{
    RecordingMessageSink messages;
    CTestDlg dlg(messages);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowActive(&dlg));
    Edit(dlg, 101)->setText(u"Zub α a 🦷"_s);
    QVERIFY(!dlg.ReadFields());
    // Two characters have no place in code page 1250, but reading stops at the first, so there is
    // one message, about α.
    QCOMPARE(messages.m_shown.size(), 1);
    QVERIFY2(messages.m_shown[0].strText.contains(u"„α“ (U+03B1)"_s), qPrintable(messages.m_shown[0].strText));
    // The member keeps its old value when the text cannot be converted; it is not filled with part
    // of it.
    QCOMPARE(dlg.m_strName, QByteArray("Plomba"));
    QTRY_VERIFY(Edit(dlg, 101)->hasFocus());
    QCOMPARE(Edit(dlg, 101)->selectedText(), u"α"_s);

    // A character beyond the basic plane is named whole.
    messages.Clear();
    // The tooth takes two UTF-16 units, so the message has to join the pair to give one code point
    // instead of naming half of it.
    Edit(dlg, 101)->setText(u"Zub 🦷"_s);
    QVERIFY(!dlg.ReadFields());
    QVERIFY2(messages.m_shown[0].strText.contains(u"„🦷“ (U+1F9B7)"_s), qPrintable(messages.m_shown[0].strText));
}

void TestDialogLayer::typedValuesReachMembers()
{
    RecordingMessageSink messages;
    CTestDlg dlg(messages);
    QTimer::singleShot(0, &dlg, [&dlg] {
        Edit(dlg, 101)->setText(u"Korunka čéž"_s);
        // The blanks around are dropped and the comma is read as the decimal mark, giving 1234.5.
        Edit(dlg, 102)->setText(u" 1234,5 "_s);
        Edit(dlg, 103)->setText(u"12"_s);
        // Key_Enter is the key on the numeric keypad; it must confirm just like Return, which the
        // other tests use.
        QTest::keyClick(Edit(dlg, 103), Qt::Key_Enter);
    });
    QCOMPARE(dlg.DoModal(), int(IDOK));
    // The typed text arrives in code page 1250: č is e8, é is e9 and ž is 9e.
    QCOMPARE(dlg.m_strName, QByteArray("Korunka \xe8\xe9\x9e"));
    QCOMPARE(dlg.m_fPrice, 1234.5f);
    QCOMPARE(dlg.m_nCount, 12u);
}

// Supplies main() with an application object, which widgets need before they can be created. The
// included .moc file is needed because the test class is declared in a .cpp file.
QTEST_MAIN(TestDialogLayer)
#include "tst_DialogLayer.moc"
