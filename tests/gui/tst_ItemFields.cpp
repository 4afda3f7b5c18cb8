// The item fields' table drives the lists, the summary report, the CSV export and the
// price-list reader: every row is whole, the lists show the rows' columns, and the header
// of every export form, today's and the earlier ones, reads back as a price list whose
// columns and decimal mark it states (a field added to the export must not make the
// reader forget the files written before it).

#include "doc/CategoryInfo.h"
#include "doc/CsvExport.h"
#include "doc/ItemFields.h"
#include "doc/Mekaro1Doc.h"
#include "doc/PriceListCsv.h"
#include "support/ItemFieldRows.h"
#include "support/RecordingMessageSink.h"
#include "support/StatementFixture.h"
#include "views/CategoryTableModel.h"

#include <QList>
#include <QTest>

using namespace Qt::StringLiterals;
using Field = CItemField::Field;
using Dialect = CCsvExport::Dialect;

Q_DECLARE_METATYPE(CCsvExport::Dialect)

namespace {

// One item of each table, priced 12.50.
void PutOneOfEach(CMekaro1Doc& doc)
{
    PutItem(doc, ItemCategory::Standard, 921, "Plomba", 12.5f, 3);
    PutItem(doc, ItemCategory::Prosthetics, 81132, "Korunka", 12.5f, 1);
    PutItem(doc, ItemCategory::Others, 301, "Anestetikum", 12.5f, 0, 1.5f);
}

// A statement as export form nExport wrote it: its header and the columns it had.
QByteArray ExportOfForm(const CMekaro1Doc& doc, Dialect dialect, int nExport)
{
    if (nExport == ItemFields::NewestExport())
        return CCsvExport(doc, dialect).Text();
    const bool bSpreadsheet = dialect == Dialect::Spreadsheet;
    QByteArray text = (bSpreadsheet ? "\xEF\xBB\xBF"_ba : QByteArray()) + CCsvExport::Header(dialect, nExport).toUtf8()
                      + "\r\n";
    for (ItemCategory category : kAllCategories) {
        for (int i = 0; i < doc.Count(category); ++i) {
            const CCodeItem& item = doc.Items(category)[i];
            const CItemAmount::Line line = CItemAmount::LinesOf(item, category, CItemAmount::CurrentPrice::Always).back();
            QList<QByteArray> cells;
            for (const CItemField& field : ItemFields::All()) {
                const CItemField::CsvCell cell = bSpreadsheet ? field.SpreadsheetCell : field.PlainCell;
                if (cell != nullptr && field.nSinceExport <= nExport)
                    cells.append(cell(item, category, line));
            }
            text += cells.join(bSpreadsheet ? ';' : ',') + "\r\n";
        }
    }
    return text;
}

} // namespace

class TestItemFields : public QObject
{
    Q_OBJECT

private slots:
    void rowsAreWhole();
    void firstExportFormKeepsItsHeader();
    void everyExportFormReadsBackAsAPriceList_data();
    void everyExportFormReadsBackAsAPriceList();
    void listsShowTheFields();
};

// A row copied for a new field and not fully filled in would leave a list column without
// text, a CSV column without a cell, or a price-list column named twice.
void TestItemFields::rowsAreWhole()
{
    QCOMPARE(ItemFields::ListColumnCount(), CCategoryTableModel::kAllColumns);
    QList<Field> fields;
    for (int nColumn = 0; nColumn < ItemFields::ListColumnCount(); ++nColumn) {
        const CItemField& field = ItemFields::ListColumn(nColumn);
        QCOMPARE(field.nListColumn, nColumn);
        QVERIFY(field.ListText != nullptr);
        // Titles of their own, or the category's for the figure columns.
        QVERIFY(field.pszListTitle != nullptr || nColumn < int(CCategoryInfo::Of(ItemCategory::Standard).columnTitles.size()));
    }
    QList<int CPriceListCsv::Columns::*> priceListColumns;
    int nLastReportColumn = -1;
    for (const CItemField& field : ItemFields::All()) {
        QVERIFY2(!fields.contains(field.field), "a field has two rows");
        fields.append(field.field);
        QCOMPARE(field.pszSpreadsheetHeading == nullptr, field.pszPlainHeading == nullptr);
        QCOMPARE(field.SpreadsheetCell == nullptr, field.pszPlainHeading == nullptr);
        QCOMPARE(field.PlainCell == nullptr, field.pszPlainHeading == nullptr);
        QVERIFY(field.nSinceExport >= 1 && field.nSinceExport <= ItemFields::NewestExport());
        QCOMPARE(field.pPriceListColumn == nullptr, field.priceListWords.size() == 0);
        if (field.pPriceListColumn != nullptr) {
            QVERIFY2(!priceListColumns.contains(field.pPriceListColumn), "a price-list column read from two fields");
            priceListColumns.append(field.pPriceListColumn);
            // The export's own headings read back as their columns.
            const QString strHeading = QString::fromLatin1(field.pszPlainHeading);
            QVERIFY2(std::ranges::find(field.priceListWords, QStringView(strHeading)) != field.priceListWords.end(),
                     field.pszPlainHeading);
        }
        QCOMPARE(field.nReportColumn < 0, field.pReportText == nullptr);
        if (field.nReportColumn >= 0) {
            QVERIFY(field.nReportColumn > nLastReportColumn);
            nLastReportColumn = field.nReportColumn;
        }
    }
    // The reader finds code, name, price and category.
    QCOMPARE(priceListColumns.size(), 4);
}

// The first form's header is a fact of the files written since: it never changes.
void TestItemFields::firstExportFormKeepsItsHeader()
{
    QCOMPARE(CCsvExport::Header(Dialect::Plain, 1), u"category,code,name,count,quantity,price,amount"_s);
    QCOMPARE(CCsvExport::Header(Dialect::Spreadsheet, 1),
             u"Kategorie;Kód;Název;Počet;Množství;Cena za jednotku;Částka"_s);
}

void TestItemFields::everyExportFormReadsBackAsAPriceList_data()
{
    QTest::addColumn<Dialect>("dialect");
    QTest::addColumn<int>("exportForm");
    QTest::addColumn<CPriceListCsv::DecimalMark>("decimals");
    for (int nExport = 1; nExport <= ItemFields::NewestExport(); ++nExport) {
        QTest::addRow("form %d, plain", nExport) << Dialect::Plain << nExport << CPriceListCsv::DecimalMark::Point;
        QTest::addRow("form %d, spreadsheet", nExport)
            << Dialect::Spreadsheet << nExport << CPriceListCsv::DecimalMark::Comma;
    }
}

void TestItemFields::everyExportFormReadsBackAsAPriceList()
{
    QFETCH(Dialect, dialect);
    QFETCH(int, exportForm);
    QFETCH(CPriceListCsv::DecimalMark, decimals);
    RecordingMessageSink messages;
    CMekaro1Doc doc(messages);
    PutOneOfEach(doc);
    QString strError;
    const std::optional<CPriceListCsv> csv = CPriceListCsv::Read(ExportOfForm(doc, dialect, exportForm), nullptr, &strError);
    QVERIFY2(csv.has_value(), qPrintable(strError));
    QVERIFY(csv->ColumnsNamedByHeader());
    QCOMPARE(csv->Decimals(), decimals);
    QCOMPARE(csv->Problems().size(), 0);
    QCOMPARE(csv->Rows().size(), 3);
    QCOMPARE(csv->Rows()[0].nCode, 921);
    QCOMPARE(csv->Rows()[0].strName, "Plomba"_ba);
    QCOMPARE(csv->Rows()[2].category, std::optional(ItemCategory::Others));
    for (const CPriceListCsv::Row& row : csv->Rows())
        QCOMPARE(row.fPrice, 12.5f);
}

// Each list shows an item's fields in the rows' columns, titled and aligned by them.
void TestItemFields::listsShowTheFields()
{
    RecordingMessageSink messages;
    CMekaro1Doc doc(messages);
    PutOneOfEach(doc);
    const struct
    {
        ItemCategory category;
        ItemFieldRows::Cells<QString> cells;
    } expected[] = {
        {ItemCategory::Standard, {{Field::Code, u"921"_s}, {Field::Figure, u"3"_s}, {Field::Amount, u"   37.50"_s},
                                  {Field::Name, u"Plomba"_s}}},
        {ItemCategory::Prosthetics, {{Field::Code, u"81132"_s}, {Field::Figure, u"1"_s}, {Field::Amount, u"   12.50"_s},
                                     {Field::Name, u"Korunka"_s}}},
        {ItemCategory::Others, {{Field::Code, u"301"_s}, {Field::Figure, u"    1.50"_s}, {Field::Amount, u"   18.75"_s},
                                {Field::Name, u"Anestetikum"_s}}},
    };
    for (const auto& [category, cells] : expected) {
        CCategoryTableModel model(category);
        model.SetDocument(&doc);
        QStringList shown;
        for (int nColumn = 0; nColumn < model.columnCount(); ++nColumn)
            shown.append(model.index(0, nColumn).data().toString());
        QCOMPARE(shown, ItemFieldRows::ListRow(cells, doc.Items(category)[0], category));
        const auto titles = CCategoryInfo::Of(category).columnTitles;
        QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QString::fromUtf16(titles[0]));
        QCOMPARE(model.headerData(CCategoryTableModel::kNameColumn, Qt::Horizontal).toString(), u"Název"_s);
        for (int nColumn = 0; nColumn < model.columnCount(); ++nColumn) {
            const auto alignment = Qt::Alignment(model.headerData(nColumn, Qt::Horizontal, Qt::TextAlignmentRole).toInt());
            QCOMPARE(alignment.testFlag(Qt::AlignRight), CCategoryTableModel::IsNumberColumn(nColumn));
            // The figure and the amount stand right-aligned, the code and the name left.
            const Field field = ItemFields::ListColumn(nColumn).field;
            if (field == Field::Figure || field == Field::Amount)
                QVERIFY(CCategoryTableModel::IsNumberColumn(nColumn));
            if (field == Field::Code || field == Field::Name)
                QVERIFY(!CCategoryTableModel::IsNumberColumn(nColumn));
        }
    }
}

QTEST_MAIN(TestItemFields)
#include "tst_ItemFields.moc"
