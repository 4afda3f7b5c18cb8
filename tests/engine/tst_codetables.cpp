// The category tables: guarded insertion and the sort by code.

#include "doc/Mekaro1Doc.h"
#include "support/RecordingMessageSink.h"

#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

std::unique_ptr<CCodeItem> MakeItem(qint32 nCode, const QByteArray& strName = {})
{
    auto pItem = std::make_unique<CCodeItem>();
    pItem->SetCode(nCode);
    pItem->m_strName = strName;
    return pItem;
}

// Fills a table directly, as the loaders do, with codes 1000, 1001, ...
void FillTable(CMekaro1Doc& doc, ItemCategory category, int nItems)
{
    for (int i = 0; i < nItems; ++i)
        doc.Items(category)[i] = MakeItem(1000 + i);
    doc.Count(category) = nItems;
}

// The names of a table's items in slot order, one character each.
QByteArray NamesInOrder(const CMekaro1Doc& doc, ItemCategory category)
{
    QByteArray names;
    for (int i = 0; i < doc.Count(category); ++i)
        names += doc.Items(category)[i]->m_strName;
    return names;
}

} // namespace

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
    QVERIFY(doc.m_bCodeListChanged);
    for (ItemCategory category : kAllCategories)
        QCOMPARE(doc.Count(category), 0);
}

void TestCodeTables::insertionStoresAtTheEnd()
{
    m_messages.Clear();
    CMekaro1Doc doc(m_messages);
    doc.SetCodeListChanged(false);
    std::unique_ptr<CCodeItem> pFirst = MakeItem(500, "a");
    std::unique_ptr<CCodeItem> pSecond = MakeItem(100, "b");
    QCOMPARE(doc.AddStandardItem(pFirst), 1);
    QCOMPARE(doc.AddStandardItem(pSecond), 1);
    QVERIFY(!pFirst && !pSecond); // the document owns them now
    QCOMPARE(doc.m_nStandard, 2);
    QCOMPARE(NamesInOrder(doc, ItemCategory::Standard), "ab"); // not sorted by the insertion
    QVERIFY(doc.m_bCodeListChanged);
    QVERIFY(m_messages.m_shown.isEmpty());

    std::unique_ptr<CCodeItem> pProsthetic = MakeItem(7);
    std::unique_ptr<CCodeItem> pOther = MakeItem(8);
    QCOMPARE(doc.AddProstheticsItem(pProsthetic), 1);
    QCOMPARE(doc.AddOthersItem(pOther), 1);
    QCOMPARE(doc.m_nProsthetics, 1);
    QCOMPARE(doc.m_nOthers, 1);
    QCOMPARE(doc.m_apProsthetics[0]->GetCode(), 7);
    QCOMPARE(doc.m_apOthers[0]->GetCode(), 8);
}

void TestCodeTables::insertionRefusesDuplicateEvenWhenFull()
{
    for (int nItems : {1, CMekaro1Doc::kInsertLimit}) {
        m_messages.Clear();
        CMekaro1Doc doc(m_messages);
        FillTable(doc, ItemCategory::Prosthetics, nItems);
        doc.SetCodeListChanged(false);
        std::unique_ptr<CCodeItem> pItem = MakeItem(1000);
        QCOMPARE(doc.AddProstheticsItem(pItem), -1);
        QVERIFY(pItem); // a refused item stays with the caller
        QCOMPARE(doc.m_nProsthetics, nItems);
        QVERIFY(!doc.m_bCodeListChanged);
        QCOMPARE(m_messages.Texts(), QStringList{u"kód již existuje!"_s});
        QCOMPARE(m_messages.m_shown.first().icon, MessageIcon::Error);
    }
}

void TestCodeTables::insertionStopsAt99()
{
    m_messages.Clear();
    CMekaro1Doc doc(m_messages);
    FillTable(doc, ItemCategory::Others, 98);
    std::unique_ptr<CCodeItem> pAccepted = MakeItem(5);
    QCOMPARE(doc.AddOthersItem(pAccepted), 1);
    QCOMPARE(doc.m_nOthers, 99);
    QVERIFY(m_messages.m_shown.isEmpty());

    doc.SetCodeListChanged(false);
    std::unique_ptr<CCodeItem> pRefused = MakeItem(6);
    QCOMPARE(doc.AddOthersItem(pRefused), -1);
    QVERIFY(pRefused);
    QCOMPARE(doc.m_nOthers, 99);
    QVERIFY(!doc.m_apOthers[99]);
    QVERIFY(!doc.m_bCodeListChanged);
    QCOMPARE(m_messages.Texts(), QStringList{u"již nelze přidat další kód!!"_s});
    QCOMPARE(m_messages.m_shown.first().icon, MessageIcon::Error);
}

void TestCodeTables::insertionLooksOnlyAtItsOwnTable()
{
    m_messages.Clear();
    CMekaro1Doc doc(m_messages);
    std::unique_ptr<CCodeItem> pProsthetic = MakeItem(81132);
    QCOMPARE(doc.AddItem(ItemCategory::Prosthetics, pProsthetic), 1);
    std::unique_ptr<CCodeItem> pStandard = MakeItem(81132);
    QCOMPARE(doc.AddItem(ItemCategory::Standard, pStandard), 1);
    QCOMPARE(doc.m_nStandard, 1);
    QVERIFY(m_messages.m_shown.isEmpty());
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
    QTest::newRow("negative before zero") << QList<int>{0, -5, 7} << QByteArray("bac");
    QTest::newRow("signed extremes") << QList<int>{INT_MAX, 0, INT_MIN} << QByteArray("cba");
    QTest::newRow("ten distinct") << QList<int>{9, 3, 7, 1, 8, 2, 6, 4, 5, 0} << QByteArray("jdfbhigcea");
    QTest::newRow("two equal are swapped") << QList<int>{5, 5} << QByteArray("ba");
    QTest::newRow("three equal") << QList<int>{5, 5, 5} << QByteArray("bac");
    QTest::newRow("equal pairs") << QList<int>{2, 1, 2, 1} << QByteArray("dbac");
}

void TestCodeTables::sortByCode()
{
    QFETCH(QList<int>, codes);
    QFETCH(QByteArray, namesAfter);

    for (ItemCategory category : kAllCategories) {
        CMekaro1Doc doc(m_messages);
        for (int i = 0; i < codes.size(); ++i)
            doc.Items(category)[i] = MakeItem(codes[i], QByteArray(1, char('a' + i)));
        doc.Count(category) = static_cast<int>(codes.size());
        switch (category) {
        case ItemCategory::Standard:
            doc.SortStandard(0, doc.m_nStandard - 1);
            break;
        case ItemCategory::Prosthetics:
            doc.SortProsthetics(0, doc.m_nProsthetics - 1);
            break;
        case ItemCategory::Others:
            doc.SortOthers(0, doc.m_nOthers - 1);
            break;
        }
        QCOMPARE(NamesInOrder(doc, category), namesAfter);
    }
}

// A whole table of 100 slots, the largest there is: reversed codes and all-equal codes
// keep every read inside the table and end in ascending order.
void TestCodeTables::sortFullTable()
{
    for (bool bAllEqual : {false, true}) {
        CMekaro1Doc doc(m_messages);
        for (int i = 0; i < CMekaro1Doc::kTableSize; ++i)
            doc.m_apStandard[i] = MakeItem(bAllEqual ? 7 : CMekaro1Doc::kTableSize - i);
        doc.m_nStandard = CMekaro1Doc::kTableSize;
        doc.SortTable(ItemCategory::Standard);
        for (int i = 1; i < CMekaro1Doc::kTableSize; ++i)
            QVERIFY(doc.m_apStandard[i - 1]->GetCode() <= doc.m_apStandard[i]->GetCode());
        if (!bAllEqual)
            QCOMPARE(doc.m_apStandard[0]->GetCode(), 1);
    }
}

void TestCodeTables::sortRangeLeavesOtherSlots()
{
    CMekaro1Doc doc(m_messages);
    const QList<int> codes{9, 8, 7, 6, 5, 4};
    for (int i = 0; i < codes.size(); ++i)
        doc.m_apOthers[i] = MakeItem(codes[i], QByteArray(1, char('a' + i)));
    doc.m_nOthers = static_cast<int>(codes.size());
    doc.SortOthers(2, 4);
    QCOMPARE(NamesInOrder(doc, ItemCategory::Others), "abedcf");
    doc.SortTable(ItemCategory::Others);
    QCOMPARE(NamesInOrder(doc, ItemCategory::Others), "fedcba");
}

QTEST_GUILESS_MAIN(TestCodeTables)
#include "tst_codetables.moc"
