// The category tables: guarded insertion and the sort by code.

#include "doc/CodeTables.h"
#include "doc/Mekaro1Doc.h"
#include "support/RecordingMessageSink.h"

#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Leaving out the name gives an item with an empty one, enough for tests that look only at codes,
// counts or results. Tests that check order must pass a name.
CCodeItem MakeItem(qint32 nCode, const QByteArray& strName = {})
{
    CCodeItem item;
    item.SetCode(nCode);
    item.m_strName = strName;
    return item;
}

// Fills a table without checks, as the loaders do, with codes 1000, 1001, ...
void FillTable(CCodeTables& tables, ItemCategory category, int nItems)
{
    // A failed QVERIFY records the failure but returns only from this function, so the calling
    // test runs on with the table as filled so far.
    for (int i = 0; i < nItems; ++i)
        QVERIFY(tables.Append(category, MakeItem(1000 + i)));
}

// The names of a table's items in slot order, one character each.
QByteArray NamesInOrder(const CCodeTables& tables, ItemCategory category)
{
    // An item with an empty name adds nothing here, so slot positions can be read from the result
    // only when every item has a one-letter name.
    QByteArray names;
    for (int i = 0; i < tables.Count(category); ++i)
        names += tables.Item(category, i).m_strName;
    return names;
}

using Insertion = CCodeTables::Insertion;

} // namespace

// Qt Test runs the private slots as separate tests and pairs sortByCode with the rows of
// sortByCode_data through the _data suffix. Each test builds its own tables, so none depends on
// what another left behind.
class TestCodeTables : public QObject
{
    Q_OBJECT

private slots:
    void newDocumentHasCodeListChanged();
    void insertionStoresAtTheEnd();
    void insertionRefusesDuplicateEvenWhenFull();
    void insertionStopsAt99();
    void insertionLooksOnlyAtItsOwnTable();
    void sortByCode_data();
    void sortByCode();
    void sortFullTable();
    void sortRangeLeavesOtherSlots();

private:
    RecordingMessageSink m_messages;
};

void TestCodeTables::newDocumentHasCodeListChanged()
{
    CMekaro1Doc doc(m_messages);
    QVERIFY(doc.IsCodeListChanged());
    for (ItemCategory category : kAllCategories)
        QCOMPARE(doc.Count(category), 0);
}

void TestCodeTables::insertionStoresAtTheEnd()
{
    CCodeTables tables;
    QCOMPARE(tables.AddItem(ItemCategory::Standard, MakeItem(500, "a")), Insertion::Stored);
    QCOMPARE(tables.AddItem(ItemCategory::Standard, MakeItem(100, "b")), Insertion::Stored);
    QCOMPARE(tables.Count(ItemCategory::Standard), 2);
    QCOMPARE(NamesInOrder(tables, ItemCategory::Standard), "ab"); // not sorted by the insertion

    // Each category counts its own slots: after two Standard items, the first item of another
    // category still lands in slot 0.
    QCOMPARE(tables.AddItem(ItemCategory::Prosthetics, MakeItem(7)), Insertion::Stored);
    QCOMPARE(tables.AddItem(ItemCategory::Others, MakeItem(8)), Insertion::Stored);
    QCOMPARE(tables.Count(ItemCategory::Prosthetics), 1);
    QCOMPARE(tables.Count(ItemCategory::Others), 1);
    QCOMPARE(tables.Item(ItemCategory::Prosthetics, 0).GetCode(), 7);
    QCOMPARE(tables.Item(ItemCategory::Others, 0).GetCode(), 8);
}

void TestCodeTables::insertionRefusesDuplicateEvenWhenFull()
{
    // With kInsertLimit items both refusals could apply, as the table is full and code 1000 is
    // already in slot 0. DuplicateCode must win, so the duplicate check has to come before the
    // limit check.
    for (int nItems : {1, CCodeTables::kInsertLimit}) {
        CCodeTables tables;
        FillTable(tables, ItemCategory::Prosthetics, nItems);
        const CCodeTables before = tables;
        QCOMPARE(tables.AddItem(ItemCategory::Prosthetics, MakeItem(1000)), Insertion::DuplicateCode);
        QVERIFY(tables == before);
    }
}

void TestCodeTables::insertionStopsAt99()
{
    CCodeTables tables;
    // The fill uses codes 1000 to 1097, so 5, 6 and 7 below are never duplicates and only the
    // number of items decides the result.
    FillTable(tables, ItemCategory::Others, 98);
    QCOMPARE(tables.AddItem(ItemCategory::Others, MakeItem(5)), Insertion::Stored);
    QCOMPARE(tables.Count(ItemCategory::Others), 99);

    const CCodeTables before = tables;
    QCOMPARE(tables.AddItem(ItemCategory::Others, MakeItem(6)), Insertion::TableFull);
    QVERIFY(tables == before);
    // The unguarded form still fills the hundredth slot, and no more.
    QVERIFY(tables.Append(ItemCategory::Others, MakeItem(6)));
    QVERIFY(!tables.Append(ItemCategory::Others, MakeItem(7)));
    QCOMPARE(tables.Count(ItemCategory::Others), CCodeTables::kTableSize);
}

void TestCodeTables::insertionLooksOnlyAtItsOwnTable()
{
    CCodeTables tables;
    QCOMPARE(tables.AddItem(ItemCategory::Prosthetics, MakeItem(81132)), Insertion::Stored);
    // The same code may stand once in each category, so the duplicate check must not search across
    // tables.
    QCOMPARE(tables.AddItem(ItemCategory::Standard, MakeItem(81132)), Insertion::Stored);
    QCOMPARE(tables.Count(ItemCategory::Standard), 1);
}

// Item i of a row is named by the i-th letter, so the expected order of names also shows
// where items of equal codes end up: the sort decides that, and statements rely on it.
void TestCodeTables::sortByCode_data()
{
    QTest::addColumn<QList<int>>("codes");
    QTest::addColumn<QByteArray>("namesAfter");

    QTest::newRow("two in order") << QList<int>{1, 2} << QByteArray("ab");
    QTest::newRow("two reversed") << QList<int>{2, 1} << QByteArray("ba");
    QTest::newRow("three distinct") << QList<int>{3, 1, 2} << QByteArray("bca");
    // Compared as unsigned numbers, -5 would sort last and give "acb".
    QTest::newRow("negative before zero") << QList<int>{0, -5, 7} << QByteArray("bac");
    // Comparing by subtraction would overflow here, as INT_MIN - INT_MAX does not fit in an int.
    QTest::newRow("signed extremes") << QList<int>{INT_MAX, 0, INT_MIN} << QByteArray("cba");
    QTest::newRow("ten distinct") << QList<int>{9, 3, 7, 1, 8, 2, 6, 4, 5, 0} << QByteArray("jdfbhigcea");
    QTest::newRow("two equal are swapped") << QList<int>{5, 5} << QByteArray("ba");
    QTest::newRow("three equal") << QList<int>{5, 5, 5} << QByteArray("bac");
    // Equal codes neither keep nor reverse their order as a rule: the two 1s (b, d) come out as d,
    // b, while the two 2s (a, c) stay a, c. A stable sort would give "bdac" and fail this row.
    QTest::newRow("equal pairs") << QList<int>{2, 1, 2, 1} << QByteArray("dbac");
}

void TestCodeTables::sortByCode()
{
    QFETCH(QList<int>, codes);
    QFETCH(QByteArray, namesAfter);

    for (ItemCategory category : kAllCategories) {
        CCodeTables tables;
        for (int i = 0; i < codes.size(); ++i)
            tables.Append(category, MakeItem(codes[i], QByteArray(1, char('a' + i))));
        // Both bounds are slot numbers and the last is included, hence Count - 1: two items are
        // sorted as slots 0 to 1.
        tables.Sort(category, 0, tables.Count(category) - 1);
        QCOMPARE(NamesInOrder(tables, category), namesAfter);
    }
}

// A whole table of 100 slots, the largest there is: reversed codes and all-equal codes
// keep every read inside the table and end in ascending order.
void TestCodeTables::sortFullTable()
{
    for (bool bAllEqual : {false, true}) {
        CCodeTables tables;
        // Append is needed here, as AddItem refuses equal codes and stops before the hundredth
        // slot. The reversed run stores 100 down to 1.
        for (int i = 0; i < CCodeTables::kTableSize; ++i)
            tables.Append(ItemCategory::Standard, MakeItem(bAllEqual ? 7 : CCodeTables::kTableSize - i));
        tables.SortTable(ItemCategory::Standard);
        for (int i = 1; i < CCodeTables::kTableSize; ++i)
            QVERIFY(tables.Item(ItemCategory::Standard, i - 1).GetCode() <= tables.Item(ItemCategory::Standard, i).GetCode());
        // Ascending order alone would also hold if items had been overwritten by copies of others;
        // the smallest code in slot 0 shows that at least this one survived.
        if (!bAllEqual)
            QCOMPARE(tables.Item(ItemCategory::Standard, 0).GetCode(), 1);
    }
}

void TestCodeTables::sortRangeLeavesOtherSlots()
{
    CCodeTables tables;
    const QList<int> codes{9, 8, 7, 6, 5, 4};
    for (int i = 0; i < codes.size(); ++i)
        tables.Append(ItemCategory::Others, MakeItem(codes[i], QByteArray(1, char('a' + i))));
    // Slots 2 to 4 hold c, d, e with codes 7, 6, 5 and come out as e, d, c. Slots 0, 1 and 5 keep
    // a, b and f, though their codes are out of order with the sorted part.
    tables.Sort(ItemCategory::Others, 2, 4);
    QCOMPARE(NamesInOrder(tables, ItemCategory::Others), "abedcf");
    tables.SortTable(ItemCategory::Others);
    QCOMPARE(NamesInOrder(tables, ItemCategory::Others), "fedcba");
}

// The guiless main creates a QCoreApplication, so the test runs without a display. The moc include
// after it is needed because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestCodeTables)
#include "tst_codetables.moc"
