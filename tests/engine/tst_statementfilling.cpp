/*
 * Checks what the document does when amounts are added to its items, and what it refuses. The
 * table-driven test builds the same eleven items for each row, takes the figures as text by slot,
 * changes the one entry the row names, makes the call and compares the whole map, so growth in a
 * wrong slot fails as well. A result of 1 means accepted and 0 refused, and a recording sink
 * catches the messages. Another test addresses items by table tag and slot, and the last adds a
 * quantity of zero.
 */
#include "doc/Mekaro1Doc.h"
#include "doc/NumberText.h"
#include "support/RecordingMessageSink.h"
#include "support/StatementFixture.h"

#include <QMap>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Picks the call a row makes: FillOne takes the code alone, FillCount also the repeat,
// FillQuantity also the quantity. Rows hold 0 for a value their call does not take.
enum class FillMode { One, Count, Quantity };

// Every figure of the statement by slot ("S3" = standard slot 3), to see what one fill changed.
QMap<QString, QString> Figures(const CMekaro1Doc& doc)
{
    QMap<QString, QString> figures;
    for (ItemCategory category : kAllCategories) {
        for (int i = 0; i < doc.Count(category); ++i) {
            const CCodeItem& item = doc.Items(category)[static_cast<size_t>(i)];
            // Others is represented by its quantity and the other tables by their count, so a row
            // writes "1.50" for the former and "3" for the latter.
            figures[TableLetter(category) + QString::number(i)] =
                category == ItemCategory::Others ? CNumberText::Fixed2Text(item.GetQuantity())
                                                 : QString::number(item.GetCount());
        }
    }
    return figures;
}

} // namespace

// Lets addColumn and QFETCH carry the enum as a test value. The macro specialises a global
// template, so it stands outside the unnamed namespace.
Q_DECLARE_METATYPE(FillMode)

class TestStatementFilling : public QObject
{
    Q_OBJECT

private slots:
    void fill_data();
    void fill();
    void additionsIgnoreUnknownTagsAndSlots();
    void quantityThatChangesNothingLeavesStatementUnmodified();
};

void TestStatementFilling::fill_data()
{
    QTest::addColumn<FillMode>("mode");
    QTest::addColumn<quint32>("code");
    QTest::addColumn<quint32>("repeat");
    QTest::addColumn<float>("quantity");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("changedSlot");
    QTest::addColumn<QString>("newFigure");

    // As a message, empty means that nothing may be shown; as a slot, that no figure may change.
    const QString none;
    QTest::newRow("single: standard count 2 becomes 3") << FillMode::One << 101u << 0u << 0.0f << 1 << none << u"S0"_s << u"3"_s;
    QTest::newRow("single: others quantity 0.5 becomes 1.5") << FillMode::One << 301u << 0u << 0.0f << 1 << none << u"O0"_s << u"1.50"_s;
    QTest::newRow("single: code in standard and prosthetics counts standard") << FillMode::One << 500u << 0u << 0.0f << 1 << none << u"S3"_s << u"1"_s;
    QTest::newRow("single: code twice in a table, the later item grows") << FillMode::One << 102u << 0u << 0.0f << 1 << none << u"S2"_s << u"1"_s;
    QTest::newRow("single: prosthetics code") << FillMode::One << 201u << 0u << 0.0f << 1 << none << u"P0"_s << u"1"_s;
    // -1 and 4294967295 have the same 32 bits, so this finds the third Others item, whose quantity
    // goes from 0 to 1.
    QTest::newRow("single: negative code matched by its 32 bits") << FillMode::One << 4294967295u << 0u << 0.0f << 1 << none << u"O2"_s << u"1.00"_s;
    QTest::newRow("single: code in no table") << FillMode::One << 999u << 0u << 0.0f << 0 << u"Kód neexistuje!"_s << none << none;
    QTest::newRow("repeat: 5 on prosthetics count 0") << FillMode::Count << 201u << 5u << 0.0f << 1 << none << u"P0"_s << u"5"_s;
    QTest::newRow("repeat: code in both tables counts standard") << FillMode::Count << 500u << 3u << 0.0f << 1 << none << u"S3"_s << u"3"_s;
    QTest::newRow("repeat: others code refused") << FillMode::Count << 301u << 3u << 0.0f << 0
                                                 << u"Kód nepatří do standartnich ani protetických kódů!"_s << none << none;
    QTest::newRow("repeat: 0 changes nothing, no message") << FillMode::Count << 101u << 0u << 0.0f << 1 << none << none << none;
    // 4294967290 + 5 is exactly the largest 32-bit count and is accepted. With 6 the sum would
    // wrap to 0, so the next row expects the whole addition to be refused, not cut down to fit.
    QTest::newRow("repeat: up to the largest count") << FillMode::Count << 700u << 5u << 0.0f << 1 << none << u"S4"_s << u"4294967295"_s;
    QTest::newRow("repeat: past the largest count refused")
        << FillMode::Count << 700u << 6u << 0.0f << 0 << u"Počet u kódu 700 by přesáhl 4294967295, nic nebylo přidáno!"_s << none << none;
    QTest::newRow("single: past the largest count refused")
        << FillMode::One << 800u << 0u << 0.0f << 0 << u"Počet u kódu 800 by přesáhl 4294967295, nic nebylo přidáno!"_s << none << none;
    QTest::newRow("others: 2.5 on others code") << FillMode::Quantity << 302u << 0u << 2.5f << 1 << none << u"O1"_s << u"2.50"_s;
    QTest::newRow("others: standard code refused") << FillMode::Quantity << 101u << 0u << 2.5f << 0
                                                   << u"Kód nepatří do ostatních kódů!"_s << none << none;
}

void TestStatementFilling::fill()
{
    QFETCH(FillMode, mode);
    QFETCH(quint32, code);
    QFETCH(quint32, repeat);
    QFETCH(float, quantity);
    QFETCH(int, result);
    QFETCH(QString, message);
    QFETCH(QString, changedSlot);
    QFETCH(QString, newFigure);

    RecordingMessageSink messages;
    CMekaro1Doc doc(messages);
    PutItem(doc, ItemCategory::Standard, 101, "a", 10.0f, 2);
    PutItem(doc, ItemCategory::Standard, 102, "b", 10.0f);
    PutItem(doc, ItemCategory::Standard, 102, "b again", 10.0f);
    PutItem(doc, ItemCategory::Standard, 500, "c", 10.0f);
    PutItem(doc, ItemCategory::Standard, 700, "d", 10.0f, 4294967290u);
    PutItem(doc, ItemCategory::Standard, 800, "e", 10.0f, 4294967295u);
    PutItem(doc, ItemCategory::Prosthetics, 201, "f", 10.0f);
    PutItem(doc, ItemCategory::Prosthetics, 500, "g", 10.0f);
    PutItem(doc, ItemCategory::Others, 301, "h", 10.0f, 0, 0.5f);
    PutItem(doc, ItemCategory::Others, 302, "i", 10.0f);
    PutItem(doc, ItemCategory::Others, -1, "j", 10.0f);
    // Gives the flag a known value, so that the check after the call can tell whether filling set
    // it. The modified flag gets no such reset, so its check relies on PutItem leaving it clear.
    doc.SetCodeListChanged(false);

    QMap<QString, QString> expected = Figures(doc);
    if (!changedSlot.isEmpty())
        expected[changedSlot] = newFigure;

    // No row expects -1, so a mode without a case would fail the comparison below.
    int actual = -1;
    switch (mode) {
    case FillMode::One:
        actual = doc.FillOne(code);
        break;
    case FillMode::Count:
        actual = doc.FillCount(code, repeat);
        break;
    case FillMode::Quantity:
        actual = doc.FillQuantity(code, quantity);
        break;
    }

    QCOMPARE(actual, result);
    QCOMPARE(messages.Texts(), message.isEmpty() ? QStringList() : QStringList{message});
    if (!message.isEmpty())
        QCOMPARE(messages.m_shown.first().icon, MessageIcon::Error);
    QCOMPARE(Figures(doc), expected);
    // A filled figure is an unsaved change; the code list itself is untouched and unsorted.
    QCOMPARE(doc.IsModified(), !changedSlot.isEmpty());
    QCOMPARE(doc.IsCodeListChanged(), false);
    QCOMPARE(CodesOf(doc, ItemCategory::Standard), (QList<int>{101, 102, 102, 500, 700, 800}));
}

void TestStatementFilling::additionsIgnoreUnknownTagsAndSlots()
{
    RecordingMessageSink messages;
    CMekaro1Doc doc(messages);
    PutItem(doc, ItemCategory::Standard, 101);
    PutItem(doc, ItemCategory::Others, 301);

    QCOMPARE(doc.AddCountAt("ST", 0, 1), 0);   // the standard tag is "S", compared exactly
    // Others items are reached through AddQuantityAt and standard ones through AddCountAt; each
    // refuses the other's tag even where the slot exists.
    QCOMPARE(doc.AddCountAt("OST", 0, 1), 0);
    QCOMPARE(doc.AddCountAt(nullptr, 0, 1), 0);
    QCOMPARE(doc.AddQuantityAt("S", 0, 1.0f), 0);
    QCOMPARE(doc.AddCountAt("S", 1, 1), 0);    // past the last item
    QCOMPARE(doc.AddCountAt("PR", 0, 1), 0);   // empty table
    QCOMPARE(doc.AddQuantityAt("OST", -1, 1.0f), 0);
    QCOMPARE(doc.Items(ItemCategory::Standard)[0].GetCount(), 0u);
    QCOMPARE(doc.Items(ItemCategory::Others)[0].GetQuantity(), 0.0f);
    QVERIFY(!doc.IsModified());

    // The same document with valid tags and slots: the refusals above came from the arguments, not
    // from the items.
    QCOMPARE(doc.AddCountAt("S", 0, 2), 1);
    // A negative amount is accepted and may take the quantity below zero. 0.25 is exact in binary,
    // so the result can be compared directly.
    QCOMPARE(doc.AddQuantityAt("OST", 0, -0.25f), 1);
    QCOMPARE(doc.Items(ItemCategory::Standard)[0].GetCount(), 2u);
    QCOMPARE(doc.Items(ItemCategory::Others)[0].GetQuantity(), -0.25f);
    QVERIFY(messages.m_shown.isEmpty());
}

void TestStatementFilling::quantityThatChangesNothingLeavesStatementUnmodified()
{
    RecordingMessageSink messages;
    CMekaro1Doc doc(messages);
    PutItem(doc, ItemCategory::Others, 301, "x", 1.0f, 0, 1.5f);

    // The code is found, so the result is 1, although 1.5 + 0 leaves the figure as it was.
    QCOMPARE(doc.FillQuantity(301, 0.0f), 1);
    QCOMPARE(doc.Items(ItemCategory::Others)[0].GetQuantity(), 1.5f);
    QVERIFY(!doc.IsModified());
}

QTEST_GUILESS_MAIN(TestStatementFilling)
#include "tst_statementfilling.moc"
