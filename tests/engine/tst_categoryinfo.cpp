// The category table: every category is found again by each of its names and numbers, and
// no two categories share one (a row copied for a new category and not fully changed would
// send one category's items, commands or windows to another).

#include "doc/CategoryInfo.h"

#include <QSet>
#include <QTest>


using namespace Qt::StringLiterals;

class TestCategoryInfo : public QObject
{
    Q_OBJECT

private slots:
    void everyCategoryIsFoundByItsNamesAndNumbers();
    void namesAndNumbersAreNotShared();
    void lookupsCompareExactly();
};

void TestCategoryInfo::everyCategoryIsFoundByItsNamesAndNumbers()
{
    for (ItemCategory category : kAllCategories) {
        const CCategoryInfo& info = CCategoryInfo::Of(category);
        QCOMPARE(info.category, category);
        QVERIFY(CCategoryInfo::FromXmlElement(info.pszXmlElement) == category);
        QVERIFY(CCategoryInfo::FromFillTag(info.pszFillTag, info.figure) == category);
        QVERIFY(CCategoryInfo::FromWindowId(info.nWindowId) == category);
        QVERIFY(CCategoryInfo::FromViewCommand(info.nViewCommand) == category);
    }
}

void TestCategoryInfo::namesAndNumbersAreNotShared()
{
    QSet<QByteArray> elements, textMarkers, csvNames, tags;
    QSet<QString> windowNames, headings;
    QSet<unsigned> numbers;
    for (ItemCategory category : kAllCategories) {
        const CCategoryInfo& info = CCategoryInfo::Of(category);
        QVERIFY2(!elements.contains(info.pszXmlElement), info.pszXmlElement);
        elements.insert(info.pszXmlElement);
        for (const char* pszMarker : {info.pszTextStart, info.pszTextEnd}) {
            QVERIFY2(!textMarkers.contains(pszMarker), pszMarker);
            textMarkers.insert(pszMarker);
        }
        QVERIFY2(!csvNames.contains(info.pszCsvName), info.pszCsvName);
        csvNames.insert(info.pszCsvName);
        QVERIFY2(!tags.contains(info.pszFillTag), info.pszFillTag);
        tags.insert(info.pszFillTag);
        QVERIFY(!windowNames.contains(info.WindowName()));
        windowNames.insert(info.WindowName());
        QVERIFY(!headings.contains(QString::fromUtf16(info.pszReportHeading)));
        headings.insert(QString::fromUtf16(info.pszReportHeading));
        for (unsigned nID : {info.nWindowId, info.nViewCommand, info.nAddCommand, info.nRemoveCommand}) {
            QVERIFY2(!numbers.contains(nID), QByteArray::number(nID));
            numbers.insert(nID);
        }
    }
}

// Element names and tags come from files and callers: compared as they are, case included,
// and a tag names a table only together with the kind of figure it takes.
void TestCategoryInfo::lookupsCompareExactly()
{
    QVERIFY(CCategoryInfo::FromXmlElement("STANDARD") == ItemCategory::Standard);
    QVERIFY(CCategoryInfo::FromXmlElement("standard") == std::nullopt);
    QVERIFY(CCategoryInfo::FromXmlElement("Mekaro") == std::nullopt);
    QVERIFY(CCategoryInfo::FromFillTag("S", FigureKind::Count) == ItemCategory::Standard);
    QVERIFY(CCategoryInfo::FromFillTag("ST", FigureKind::Count) == std::nullopt);
    QVERIFY(CCategoryInfo::FromFillTag("OST", FigureKind::Count) == std::nullopt);
    QVERIFY(CCategoryInfo::FromFillTag("OST", FigureKind::Quantity) == ItemCategory::Others);
    QVERIFY(CCategoryInfo::FromFillTag(nullptr, FigureKind::Count) == std::nullopt);
}

QTEST_APPLESS_MAIN(TestCategoryInfo)
#include "tst_categoryinfo.moc"
