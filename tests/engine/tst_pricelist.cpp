// Prices from a spreadsheet: a CSV file in any of the forms spreadsheets save, what it
// would change in a statement, the rows it refuses with their lines, and the import as one
// undo step that undo takes back to the very same tables.

#include "doc/CategoryInfo.h"
#include "doc/CsvExport.h"
#include "doc/Mekaro1Doc.h"
#include "doc/PriceListCsv.h"
#include "doc/PriceListImport.h"
#include "framework/document/CmdUI.h"
#include "framework/text/CodePage1250.h"
#include "framework/document/StandardIds.h"
#include "doc/PriceListPreview.h"
#include "support/ChangeRecorder.h"
#include "support/RecordingMessageSink.h"
#include "support/StatementFixture.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <QTest>
#include "support/FileHelpers.h"

using namespace Qt::StringLiterals;

namespace {

// Runs the price list path from CSV bytes to the statement. CPriceListCsv::Read turns the bytes
// into rows and problems, CPriceListImport::Plan sets those rows against the code tables and gives
// the change lines and the resulting tables, and ReplaceCodeList or the ID_PRICES_IMPORT command
// puts that result into the document. CPriceListPreview sits between reading and planning where
// columns have to be chosen. Qt Test runs a function ending in _data first and then its test once
// per row, with QFETCH taking the columns by name. The helpers here build a statement, answer the
// dialogs and save the document to bytes for comparison.
QByteArray Cp1250(const QString& text)
{
    return CCodePage1250::FromUnicode(text).value();
}

// The expected change lines in the tests rest on these values: 101 and 102 are at index 0 and 1 of
// Standard, 102 costs 80, 301 is the one code in Others, and Prosthetics is empty. Changing an
// item here means going through the expected texts again.
void FillStatement(CMekaro1Doc& doc)
{
    PutItem(doc, ItemCategory::Standard, 101, Cp1250(u"Vyšetření"_s), 150.0f, 4);
    PutItem(doc, ItemCategory::Standard, 102, "Rentgen", 80.0f, 1);
    PutItem(doc, ItemCategory::Others, 301, "Anestetikum", 12.5f, 0, 3.0f);
}

// The file chosen and the preview's answer, as the user would give them.
class ScriptedDialogs : public CDocumentDialogs
{
public:
    // The tests send no command that needs the new item, delete or fill dialog, so these three
    // give empty answers.
    std::optional<NewItemValues> RunNewItemDialog() override { return std::nullopt; }
    std::optional<quint32> RunDeleteItemDialog() override { return std::nullopt; }
    void RunFillDialog(CMekaro1Doc&) override {}
    // The path is returned as a value even when it is empty, so a cancelled file choice is not
    // what these tests play.
    std::optional<QString> ChoosePriceListFile() override { return m_strFile; }
    bool ConfirmPriceList(CPriceListPreview& preview) override
    {
        // Counted at entry and never reset, so a second command that stops before its preview
        // leaves the number as it was.
        ++m_nPreviews;
        if (m_columns)
            preview.ChooseColumns(*m_columns);
        // Read after the column choice, because choosing columns makes the plan anew and can
        // change the answer.
        m_bCouldApply = preview.CanApply();
        return true; // "Použít", also where the preview would not offer it
    }
    // Set before each import command; the file itself may be missing on purpose.
    QString m_strFile;
    std::optional<CPriceListCsv::Columns> m_columns; // chosen in the preview
    int m_nPreviews = 0;
    // What the last preview said about applying. The dialog answers yes regardless, so a refusal
    // has to come from the command itself.
    bool m_bCouldApply = false;
};

// Saves the whole document into memory, so that two states can be compared by what a saved file
// would hold and not field by field. The buffer has to be open for writing before WriteTo is
// called.
QByteArray StatementBytes(CMekaro1Doc& doc)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    doc.WriteTo(buffer, nullptr);
    return bytes;
}

} // namespace

// The private slots are the test functions, found by name through the meta-object. There is no
// init or cleanup slot and no member: a test that needs a document builds its own, so one test's
// changes cannot reach another.
class TestPriceList : public QObject
{
    Q_OBJECT

private slots:
    void csvFormsGiveTheSameChanges_data();
    void csvFormsGiveTheSameChanges();
    void badRowsAreNamedAndNothingApplies_data();
    void badRowsAreNamedAndNothingApplies();
    void categoryOverflowIsRefused();
    void importIsOneUndoStep();
    void commandAppliesOnlyAWholeList();
    void previewOffersTheColumns_data();
    void previewOffersTheColumns();
    void chosenColumnsRemakeThePlan();
    void pricesChangeWithEveryDecimalShown_data();
    void pricesChangeWithEveryDecimalShown();
    void ownExportsReadBack_data();
    void ownExportsReadBack();
    void everyCategoryNameReads();
    void pricesReadOneWay_data();
    void pricesReadOneWay();
    void filesNotReadAsCsvAreNamed_data();
    void filesNotReadAsCsvAreNamed();
    void longListsAreCountedWhole();
    void lateRowsCountAsTheFirst_data();
    void lateRowsCountAsTheFirst();
};

void TestPriceList::csvFormsGiveTheSameChanges_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("description");

    // The three rows cover the three outcomes against FillStatement: 101 goes from 150 to 155,50,
    // 102 keeps its price of 80 but gets another name, and 401 is new. Only 401 fills in a
    // category, since the first two codes already have their table. The blank in "1 200,00" groups
    // thousands.
    const QString strRows = u"101;Vyšetření;155,50;\n102;Rentgen snímek;80;\n401;Nová korunka;1 200,00;protetika\n"_s;
    // The header ends in CR LF and the rows in LF, so this row also covers mixed line ends. The
    // header has its diacritics here and lacks them in the next row.
    QTest::newRow("header, semicolons, decimal comma, UTF-8")
        << (u"Kód;Název;Cena;Kategorie\r\n"_s + strRows).toUtf8()
        << u"kódování UTF-8, oddělovač „;“, desetinná čárka, se záhlavím"_s;
    // The BOM stands directly before "kod". If it were kept as text, the first header cell would
    // no longer match its column name.
    QTest::newRow("UTF-8 with BOM")
        << QByteArray("\xEF\xBB\xBF") + (u"kod;nazev;cena;kategorie\n"_s + strRows).toUtf8()
        << u"kódování UTF-8 s BOM, oddělovač „;“, desetinná čárka, se záhlavím"_s;
    // In code page 1250 the letter š is a single byte that is not valid UTF-8 after "y", which
    // lets the reader tell the two encodings apart without a BOM. With no header the columns have
    // to come from the contents of the cells.
    QTest::newRow("code page 1250, no header")
        << Cp1250(strRows) << u"kódování Windows-1250, oddělovač „;“, desetinná čárka, bez záhlaví"_s;
    // The literal is cut after \xA1 and \x99 because a hex escape takes in every hex digit that
    // follows, and the next letter, "e", is one. The quoted names and the moved columns must still
    // give the same changes as the other rows.
    QTest::newRow("commas, decimal point, quoted fields, other column order")
        << QByteArray("Cena,Kategorie,Kod,Nazev\n155.50,,101,\"Vy\xC5\xA1" "et\xC5\x99" "en\xC3\xAD\"\n80,,102,Rentgen sn\xC3\xADmek\n"
                      "1200,PR,401,\"Nov\xC3\xA1 korunka\"\n")
        << u"kódování UTF-8, oddělovač „,“, desetinná tečka, se záhlavím"_s;
}

// Every form has to lead to the same plan, so the expected changes are written once here and only
// the description differs between the data rows.
void TestPriceList::csvFormsGiveTheSameChanges()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, description);

    RecordingMessageSink messages;
    CMekaro1Doc doc(messages);
    FillStatement(doc);
    QString strError;
    // A null columns pointer leaves finding the columns to the reader. Its error text becomes the
    // failure message if nothing is read.
    const std::optional<CPriceListCsv> csv = CPriceListCsv::Read(bytes, nullptr, &strError);
    QVERIFY2(csv, qPrintable(strError));
    QCOMPARE(csv->Description(), description);
    const CPriceListImport plan = CPriceListImport::Plan(doc.Tables(), *csv);
    // A row yields a line for what differs and nothing for what is equal: 101 has a new price but
    // the same name, 102 a new name but the same price of 80.
    QCOMPARE(plan.Changes().Lines(),
             (QStringList{u"Standard: kód 101 nová cena: 150,00 → 155,50"_s,
                          u"Standard: kód 102 nový název: „Rentgen“ → „Rentgen snímek“"_s,
                          u"Protetika: kód 401 přibude: „Nová korunka“, 1 200,00"_s}));
    // 301 is in the statement but not in the file. A code the list leaves out is kept and
    // reported, not deleted.
    QCOMPARE(plan.KeptLines(), QStringList{u"Ostatní kódy: kód 301 „Anestetikum“"_s});
    QVERIFY(plan.CanApply());
    // Counts stay with their codes.
    QCOMPARE(plan.Result().Item(ItemCategory::Standard, 0).m_nCount, 4u);
}

void TestPriceList::badRowsAreNamedAndNothingApplies_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("problems");

    const QByteArray header = "kod;nazev;cena;kategorie\n";
    QTest::newRow("price not a number") << header + "101;A;abc;\n" << QStringList{u"řádek 2: cena „abc“ není číslo"_s};
    QTest::newRow("negative price") << header + "101;A;-5;\n" << QStringList{u"řádek 2: cena -5 je záporná"_s};
    QTest::newRow("NaN price") << header + "101;A;nan;\n" << QStringList{u"řádek 2: cena „nan“ není číslo"_s};
    QTest::newRow("duplicate code") << header + "101;A;1;\n\n101;B;2;\n"
                                    << QStringList{u"řádek 4: kód 101 je v ceníku už na řádku 2"_s};
    // The euro sign does exist in code page 1250, the check mark does not. The message must
    // therefore name the second symbol in the cell, not the first one outside ASCII.
    QTest::newRow("name outside code page 1250")
        << header + "101;A \xE2\x82\xAC \xE2\x9C\x93;1;\n"
        << QStringList{u"řádek 2: název obsahuje znak „✓“ (U+2713), který kódování 1250 neumí"_s};
    // In a QString this character is a surrogate pair. The message has to join both halves and
    // show U+1F9B7, not one half.
    QTest::newRow("name with a character past 16 bits")
        << header + "101;Zub \xF0\x9F\xA6\xB7;1;\n"
        << QStringList{u"řádek 2: název obsahuje znak „🦷“ (U+1F9B7), který kódování 1250 neumí"_s};
    // Alpha has to be refused by name and not replaced with a similar Latin letter.
    QTest::newRow("name with a letter outside code page 1250")
        << header + "101;\xCE\xB1;1;\n"
        << QStringList{u"řádek 2: název obsahuje znak „α“ (U+03B1), který kódování 1250 neumí"_s};
    // The cell begins with a digit, so the whole cell has to be a number, not just its start.
    QTest::newRow("code not a number") << header + "1x1;A;1;\n" << QStringList{u"řádek 2: kód „1x1“ není celé číslo"_s};
    // A category is needed only for a code the statement lacks, because nothing else says which
    // table it goes to. The rows for 101 in the other cases leave it empty without being refused
    // for it.
    QTest::newRow("new code without category") << header + "999;A;1;\n"
                                               << QStringList{u"řádek 2: kód 999 ve výkazu není a řádek neuvádí kategorii"_s};
    QTest::newRow("unknown category") << header + "999;A;1;zuby\n"
                                      << QStringList{u"řádek 2: kategorie „zuby“ není standard, protetika ani ostatní"_s};
    QTest::newRow("header only") << header << QStringList{u"řádek 1: ceník nemá žádný použitelný řádek"_s};
    // Our own export lists a summed code once per price, always with the one name.
    QTest::newRow("own export: a code twice with another name")
        << "category,code,name,count,quantity,price,amount\r\nstandard,101,A,1,0.00,10.00,10.00\r\n"
           "standard,101,B,1,0.00,12.00,12.00\r\n"_ba
        << QStringList{u"řádek 3: kód 101 je v ceníku už na řádku 2 s jiným názvem"_s};
}

// The lines are taken from the plan and not from the reader, because some refusals, such as a new
// code without a category, depend on the statement's tables. The lists are compared whole, so an
// extra problem fails the test as well.
void TestPriceList::badRowsAreNamedAndNothingApplies()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, problems);

    RecordingMessageSink messages;
    CMekaro1Doc doc(messages);
    FillStatement(doc);
    QString strError;
    const std::optional<CPriceListCsv> csv = CPriceListCsv::Read(bytes, nullptr, &strError);
    QVERIFY2(csv, qPrintable(strError));
    const CPriceListImport plan = CPriceListImport::Plan(doc.Tables(), *csv);
    QStringList lines;
    for (const CPriceListCsv::Problem& problem : plan.Problems())
        lines.append(CPriceListImport::ProblemLine(problem));
    QCOMPARE(lines, problems);
    QVERIFY(!plan.CanApply());
}

void TestPriceList::categoryOverflowIsRefused()
{
    RecordingMessageSink messages;
    CMekaro1Doc doc(messages);
    for (int i = 0; i < 99; ++i)
        PutItem(doc, ItemCategory::Others, 1000 + i, "X", 1.0f);
    const std::optional<CPriceListCsv> csv =
        CPriceListCsv::Read("kod;nazev;cena;kategorie\n5000;A;1;OST\n5001;B;1;OST\n5002;C;1;S\n", nullptr, nullptr);
    QVERIFY(csv);
    const CPriceListImport plan = CPriceListImport::Plan(doc.Tables(), *csv);
    QCOMPARE(plan.Problems().size(), 1);
    QCOMPARE(CPriceListImport::ProblemLine(plan.Problems().first()),
             u"řádek 3: kód 5001 se už nevejde: tabulka Ostatní kódy má nejvýše 100 kódů"_s);
    // Two of the three rows fit, yet a single refused row is enough to stop the whole list.
    QVERIFY(!plan.CanApply());

    QString strError;
    // One byte over the limit: 16 × 1024 × 1024 is 16 777 216 bytes, and this array has 16 777
    // 217.
    QVERIFY(!CPriceListCsv::Read(QByteArray(16 * 1024 * 1024 + 1, 'x'), nullptr, &strError));
    QCOMPARE(strError, u"Ceník je větší než povolených 16 MiB."_s);
    // Two columns cannot hold a code, a name and a price, so reading fails as a whole and asks for
    // a choice instead of listing refused rows.
    QVERIFY(!CPriceListCsv::Read("a;b\nc;d\n", nullptr, &strError));
    QCOMPARE(strError, u"V ceníku nelze rozpoznat sloupce s kódem, názvem a cenou; zvolte je prosím."_s);
    // Chosen by hand, the same file reads.
    const CPriceListCsv::Columns columns{2, 0, 1, -1};
    // Columns are given in the order code, name, price, category, counted from 0, with -1 for
    // none. Here {2, 0, 1, -1} takes 101 as the code, the first cell as the name and 12 as the
    // price.
    const std::optional<CPriceListCsv> chosen = CPriceListCsv::Read("Vyšetření;12;101\n", &columns, &strError);
    QVERIFY(chosen);
    QCOMPARE(chosen->Rows().size(), 1);
    QCOMPARE(chosen->Rows().first().nCode, 101);
}

// Applies a plan directly with ReplaceCodeList, without the command or its dialogs, and follows
// the tables, the two changed flags and the undo stack through undo and redo.
void TestPriceList::importIsOneUndoStep()
{
    RecordingMessageSink messages;
    CMekaro1Doc doc(messages);
    FillStatement(doc);
    // Filling the statement may have set the flag. It is cleared first, so that finding it false
    // after the undo shows that the undo restored it.
    doc.SetCodeListChanged(false);
    // A copy, not a reference, because doc.Tables() shows other contents once the list is
    // replaced.
    const CCodeTables before = doc.Tables();
    // Attached after the fixture is filled, so it hears only what the import, the undo and the
    // redo announce.
    CChangeRecorder changes(doc);

    // One existing code changes and two new ones go to two different tables, which makes the
    // single undo step below worth checking.
    const std::optional<CPriceListCsv> csv =
        CPriceListCsv::Read("kod;nazev;cena;kategorie\n101;A;1;\n999;B;2;OST\n402;C;3;PR\n", nullptr, nullptr);
    QVERIFY(csv);
    const CPriceListImport plan = CPriceListImport::Plan(doc.Tables(), *csv);
    QVERIFY(plan.CanApply());
    QVERIFY(doc.ReplaceCodeList(u"načtení ceníku"_s, plan.Result()));
    QVERIFY(doc.Tables() == plan.Result());
    QVERIFY(doc.IsCodeListChanged());
    QVERIFY(doc.IsModified());
    QCOMPARE(doc.GetUndoStack().count(), 1);
    QCOMPARE(doc.GetUndoStack().undoText(), u"načtení ceníku"_s);

    // Undo has to bring back the flags along with the tables: the document counts as unmodified
    // again, although it has been changed and changed back.
    doc.GetUndoStack().undo();
    QVERIFY(doc.Tables() == before);
    QVERIFY(!doc.IsCodeListChanged());
    QVERIFY(!doc.IsModified());
    doc.GetUndoStack().redo();
    QVERIFY(doc.Tables() == plan.Result());
    QVERIFY(changes.Told() > 0);
    // Nothing to change: no step.
    QVERIFY(!doc.ReplaceCodeList(u"načtení ceníku"_s, doc.Tables()));
    // Still the one step from before: replacing the tables with equal ones returns false and adds
    // nothing to the stack.
    QCOMPARE(doc.GetUndoStack().count(), 1);
}

// Runs the import as the menu would, through OnCmdMsg, with one document for three files in turn:
// one with a refused row, one that does not exist and one that is accepted. The undo stack and
// preview counts therefore carry over from step to step.
void TestPriceList::commandAppliesOnlyAWholeList()
{
    QTemporaryDir dir;
    RecordingMessageSink messages;
    CMekaro1Doc doc(messages);
    ScriptedDialogs dialogs;
    doc.SetDialogs(&dialogs);
    FillStatement(doc);
    // Taken after the fixture is filled, and the reference for both the refused import and the
    // undone one.
    const QByteArray before = StatementBytes(doc);

    // A refused row: previewed, nothing applied even when "Použít" is answered.
    dialogs.m_strFile = dir.filePath(u"spatny.csv"_s);
    QVERIFY(WriteFile(dialogs.m_strFile, "kod;nazev;cena\n101;A;1\n102;B;x\n"));
    // With a null second argument OnCmdMsg carries the command out. With a CCmdUI, as for undo
    // further down, it fills in the state of the menu item instead.
    QVERIFY(doc.OnCmdMsg(ID_PRICES_IMPORT, nullptr));
    QCOMPARE(dialogs.m_nPreviews, 1);
    QVERIFY(!dialogs.m_bCouldApply);
    // The row for 101 is valid by itself, so equal bytes show that it was not applied without its
    // refused neighbour.
    QCOMPARE(StatementBytes(doc), before);
    QCOMPARE(doc.GetUndoStack().count(), 0);

    // A file that cannot be read is named; no preview.
    dialogs.m_strFile = dir.filePath(u"chybi.csv"_s);
    // The file was never written, so opening it fails. The command still counts as handled, and
    // the user is told through the message sink.
    QVERIFY(doc.OnCmdMsg(ID_PRICES_IMPORT, nullptr));
    QCOMPARE(dialogs.m_nPreviews, 1);
    QCOMPARE(messages.m_shown.size(), 1);
    // Only the beginning is compared, because the reason after the colon is not fixed by this
    // test.
    QVERIFY(messages.Texts().first().startsWith(u"Ceník %1 nelze načíst:"_s.arg(QDir::toNativeSeparators(dialogs.m_strFile))));

    // A good one: one step; undo gives back the statement byte for byte.
    dialogs.m_strFile = dir.filePath(u"dobry.csv"_s);
    QVERIFY(WriteFile(dialogs.m_strFile, "kod;nazev;cena;kategorie\n101;A;1;\n555;Nový;2;PR\n"));
    QVERIFY(doc.OnCmdMsg(ID_PRICES_IMPORT, nullptr));
    QCOMPARE(doc.GetUndoStack().count(), 1);
    // Makes sure the import did change the saved form. Without this the equality after the undo
    // would prove nothing.
    QVERIFY(StatementBytes(doc) != before);
    CCmdUI undo(ID_EDIT_UNDO);
    // This call asks for the label only and undoes nothing; the call with nullptr below does the
    // undo.
    QVERIFY(doc.OnCmdMsg(ID_EDIT_UNDO, &undo));
    QCOMPARE(undo.m_strText, std::optional<QString>(u"&Zpět: načtení ceníku"_s));
    QVERIFY(doc.OnCmdMsg(ID_EDIT_UNDO, nullptr));
    QCOMPARE(StatementBytes(doc), before);
}

// Whether the preview offers the columns, and which it chooses first.
void TestPriceList::previewOffersTheColumns_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("choosable");
    QTest::addColumn<QList<int>>("columns"); // code, name, price, category
    QTest::addColumn<QStringList>("labels");

    // All three required columns are named, so there is nothing to choose. The positions count
    // from 0 and follow the header: code 1, name 2, price 0, and -1 for the missing category.
    QTest::newRow("header names them") << "cena;kod;nazev\n120;101;A\n"_ba << false << QList<int>{1, 2, 0, -1}
                                       << QStringList{u"1: cena"_s, u"2: kod"_s, u"3: nazev"_s};
    // "popisek" is not taken as a name for the name column, so the columns are guessed and the
    // user may change them. The guess still arrives at 0, 1, 2.
    QTest::newRow("header without a name column: guessed")
        << "kod;popisek;cena\n101;A;120\n"_ba << true << QList<int>{0, 1, 2, -1}
        << QStringList{u"1: kod"_s, u"2: popisek"_s, u"3: cena"_s};
    // Without a header the labels show the cells of the first row. They count from 1 for the
    // reader of the dialog, while the column positions count from 0.
    QTest::newRow("no header: guessed") << "A;101;120;S\n"_ba << true << QList<int>{1, 0, 2, 3}
                                        << QStringList{u"1: A"_s, u"2: 101"_s, u"3: 120"_s, u"4: S"_s};
    // No cell is a number, so nothing points to a code or a price. The choice starts at the first
    // three columns instead of failing.
    QTest::newRow("nothing to guess from: the first three") << "A;B;C\n"_ba << true << QList<int>{0, 1, 2, -1}
                                                            << QStringList{u"1: A"_s, u"2: B"_s, u"3: C"_s};
}

void TestPriceList::previewOffersTheColumns()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, choosable);
    QFETCH(QList<int>, columns);
    QFETCH(QStringList, labels);
    QString strError;
    // Empty tables are enough here, since the expected columns and labels follow from the file
    // alone.
    const std::optional<CPriceListPreview> preview = CPriceListPreview::Start(file, CCodeTables(), &strError);
    QVERIFY2(preview, qPrintable(strError));
    QCOMPARE(preview->CanChooseColumns(), choosable);
    const CPriceListCsv::Columns& chosen = preview->Columns();
    QCOMPARE((QList<int>{chosen.nCode, chosen.nName, chosen.nPrice, chosen.nCategory}), columns);
    QCOMPARE(preview->ColumnLabels(), labels);
}

// A file without a header whose last column is a number too: the guess takes it for the
// price. Choosing the right column makes the plan anew; columns that cannot be used say
// why and offer nothing; the command applies the plan of the columns chosen.
void TestPriceList::chosenColumnsRemakeThePlan()
{
    RecordingMessageSink messages;
    CMekaro1Doc doc(messages);
    FillStatement(doc);
    // The fourth column holds 5 and 7, which are as good a price as 160 and 90 to a reader that
    // has no header to go by.
    const QByteArray file = "101;Vyšetření;160;5\n102;Rentgen;90;7\n"_ba;
    QString strError;
    std::optional<CPriceListPreview> preview = CPriceListPreview::Start(file, doc.Tables(), &strError);
    QVERIFY2(preview, qPrintable(strError));
    // This is the plan from the wrong guess, with 5 and 7 as prices. It shows why the columns must
    // stay open to choice.
    QCOMPARE(preview->Plan()->Changes().Lines(),
             (QStringList{u"Standard: kód 101 nová cena: 150,00 → 5,00"_s, u"Standard: kód 102 nová cena: 80,00 → 7,00"_s}));

    preview->ChooseColumns({0, 1, 2, -1});
    QVERIFY(preview->ColumnsProblem().isEmpty());
    // The old prices are still 150 and 80, so the first plan left no trace in the document: each
    // choice is planned from the same tables.
    QCOMPARE(preview->Plan()->Changes().Lines(),
             (QStringList{u"Standard: kód 101 nová cena: 150,00 → 160,00"_s,
                          u"Standard: kód 102 nová cena: 80,00 → 90,00"_s}));
    QVERIFY(preview->CanApply());

    preview->ChooseColumns({0, 0, 2, -1});
    QCOMPARE(preview->ColumnsProblem(), u"Zvolte prosím tři různé sloupce pro kód, název a cenu."_s);
    // An unusable choice drops the earlier plan. If it stayed, the preview could apply changes
    // that belong to columns no longer chosen.
    QVERIFY(!preview->Plan());
    QVERIFY(!preview->CanApply());
    // The category may be missing, but if it is given it needs a column of its own; here it shares
    // column 2 with the price.
    preview->ChooseColumns({0, 1, 2, 2});
    QCOMPARE(preview->ColumnsProblem(), u"Zvolte prosím pro kategorii jiný sloupec než pro kód, název a cenu."_s);
    QVERIFY(!preview->CanApply());

    // Through the command, with the columns chosen in its preview.
    QTemporaryDir dir;
    // The command opens a preview of its own, so the choice made above does not reach it and has
    // to be given again through m_columns.
    ScriptedDialogs dialogs;
    doc.SetDialogs(&dialogs);
    dialogs.m_strFile = dir.filePath(u"bez-zahlavi.csv"_s);
    dialogs.m_columns = CPriceListCsv::Columns{0, 1, 2, -1};
    QVERIFY(WriteFile(dialogs.m_strFile, file));
    QVERIFY(doc.OnCmdMsg(ID_PRICES_IMPORT, nullptr));
    // 160 comes from the chosen third column; the guess would have given 5. Code 301 is not in the
    // file and keeps its 12.5.
    QCOMPARE(doc.Items(ItemCategory::Standard)[0].m_fPrice, 160.0f);
    QCOMPARE(doc.Items(ItemCategory::Standard)[1].m_fPrice, 90.0f);
    QCOMPARE(doc.Items(ItemCategory::Others)[0].m_fPrice, 12.5f);
}

void TestPriceList::pricesChangeWithEveryDecimalShown_data()
{
    QTest::addColumn<float>("before");
    QTest::addColumn<QByteArray>("price"); // in the price list
    QTest::addColumn<QStringList>("changes");

    // At two decimals both prices would read 12,35, because 12.345 rounds up, and the line would
    // seem to change nothing. The third decimal has to be shown.
    QTest::newRow("below a haléř, down") << 12.345f << "12,35"_ba << QStringList{u"Standard: kód 101 nová cena: 12,345 → 12,35"_s};
    // The new price needs four decimals, while the old one stays at two: each side gets as many as
    // it needs.
    QTest::newRow("below a haléř, up") << 12.35f << "12,3456"_ba << QStringList{u"Standard: kód 101 nová cena: 12,35 → 12,3456"_s};
    // The text reads to the same float that the statement holds, so there is no change to report.
    QTest::newRow("the same price") << 12.345f << "12,345"_ba << QStringList{};
    // A whole number in the file is still shown with two decimals and its thousands grouped.
    QTest::newRow("thousands") << 1000.0f << "1320"_ba << QStringList{u"Standard: kód 101 nová cena: 1 000,00 → 1 320,00"_s};
}

// The price list's price is applied as it is: a change below a haléř is a change, and its
// line shows it with every decimal applied.
void TestPriceList::pricesChangeWithEveryDecimalShown()
{
    QFETCH(float, before);
    QFETCH(QByteArray, price);
    QFETCH(QStringList, changes);

    RecordingMessageSink messages;
    CMekaro1Doc doc(messages);
    PutItem(doc, ItemCategory::Standard, 101, "A", before, 1);
    const std::optional<CPriceListCsv> csv = CPriceListCsv::Read("kod;nazev;cena\n101;A;" + price + "\n", nullptr, nullptr);
    QVERIFY(csv);
    const CPriceListImport plan = CPriceListImport::Plan(doc.Tables(), *csv);
    QCOMPARE(plan.Changes().Lines(), changes);
    // The expected price is worked out here from the text, apart from the reader. QCOMPARE allows
    // floats a relative difference of about 1 in 100 000, far less than the step from 12.345 to
    // 12.35. The replace changes the local price in place, so it has to come after the file was
    // built from it.
    QCOMPARE(plan.Result().Item(ItemCategory::Standard, 0).m_fPrice, price.replace(',', '.').toFloat());
}

// Both CSV forms the program exports are price lists: read without a choice, every code of
// the statement back with its price and name (the formula apostrophe taken off), in a
// statement that lacked some of them and priced the others differently.
void TestPriceList::ownExportsReadBack_data()
{
    QTest::addColumn<int>("dialect");
    QTest::addColumn<QString>("description");
    // The dialect travels through the data table as an int and is cast back where the export is
    // made.
    QTest::newRow("plain") << int(CCsvExport::Dialect::Plain)
                           << u"kódování UTF-8, oddělovač „,“, desetinná tečka, se záhlavím"_s;
    QTest::newRow("spreadsheet") << int(CCsvExport::Dialect::Spreadsheet)
                                 << u"kódování UTF-8 s BOM, oddělovač „;“, desetinná čárka, se záhlavím"_s;
}

void TestPriceList::ownExportsReadBack()
{
    QFETCH(int, dialect);
    QFETCH(QString, description);

    RecordingMessageSink messages;
    CMekaro1Doc source(messages);
    // The name holds a semicolon, double quotes and letters with diacritics, so it needs quoting
    // and the right encoding to come back unchanged.
    PutItem(source, ItemCategory::Standard, 101, Cp1250(u"Vyšetření; kontrola, \"dospělí\""_s), 150.5f, 4);
    PutItem(source, ItemCategory::Standard, 901, "Kontrola", 500.0f, 4);
    PutItem(source, ItemCategory::Standard, 902, "Sanace", 520.0f, 3);
    // This name, "-sleva" and "@Anestetikum" begin with characters a spreadsheet could take for a
    // formula. They test that the added apostrophe is taken off again.
    PutItem(source, ItemCategory::Standard, 1234, "=1+1", 1234.0f, 1);
    PutItem(source, ItemCategory::Prosthetics, 401, Cp1250(u"Korunka – celokeramická"_s), 12345.6f, 2);
    PutItem(source, ItemCategory::Prosthetics, 402, "-sleva", 0.1f, 1);
    PutItem(source, ItemCategory::Others, 301, "@Anestetikum", 12.25f, 0, 3.0f);
    // Summed work at several prices is exported a line per price: 901 with work at its
    // current price too, 902 repriced after the sum (no work at its current price yet).
    ChangeTables(source, [](CCodeTables& tables) {
        tables.Item(ItemCategory::Standard, 1).m_segments = {{480.0f, 2, 0.0}};
        tables.Item(ItemCategory::Standard, 2).m_segments = {{480.0f, 2, 0.0}, {500.0f, 1, 0.0}};
    });
    const QByteArray bytes = CCsvExport(source, CCsvExport::Dialect(dialect)).Text();
    // 901 has 4 pieces of work, 2 of them summed at 480, so the other 2 stand at the current 500:
    // two lines. 902 has all 3 summed, 2 at 480 and 1 at 500, and gets a third line for its
    // current price of 520.
    QCOMPARE(bytes.count("901"), 2);
    QCOMPARE(bytes.count("902"), 3);

    CMekaro1Doc target(messages);
    // The target has two of the seven codes, both with another name and price, so the import has
    // to change these and add the other five.
    PutItem(target, ItemCategory::Standard, 101, "Stary nazev", 99.0f, 7);
    PutItem(target, ItemCategory::Others, 301, "Anestetikum", 10.0f, 0, 1.0f);
    QString strError;
    const std::optional<CPriceListCsv> csv = CPriceListCsv::Read(bytes, nullptr, &strError);
    QVERIFY2(csv, qPrintable(strError));
    QCOMPARE(csv->Description(), description);
    QVERIFY(csv->ColumnsNamedByHeader());
    const CPriceListImport plan = CPriceListImport::Plan(target.Tables(), *csv);
    QVERIFY2(plan.Problems().isEmpty(), qPrintable(plan.ReportLines().join(u'\n')));
    QVERIFY(plan.CanApply());
    // The match holds although 101 has a count of 7 here and 4 in the source, so counts are no
    // part of this comparison.
    QVERIFY(plan.Result().HasSameCodeList(source.Tables()));
    QCOMPARE(plan.Result().Item(ItemCategory::Standard, 0).m_nCount, 7u); // counts stay
    // Index 2 of Standard is 902. The file gives it at 480, 500 and 520, and the import must take
    // the current price, not one of the summed ones.
    QCOMPARE(plan.Result().Item(ItemCategory::Standard, 2).m_fPrice, 520.0f);
}

// Every name the category table gives a category reads as that category, also in capitals
// and without diacritics, and as no other.
void TestPriceList::everyCategoryNameReads()
{
    // Goes through the table itself, so a name added to a category later is tested without a
    // change here. A name given to two categories would fail for one of them.
    for (ItemCategory category : kAllCategories) {
        for (const QString& strName : CCategoryInfo::Of(category).PriceListNames()) {
            QString strPlain;
            // Form D splits a letter such as ý into y and a separate accent. Leaving out the
            // nonspacing marks then gives the plain spelling.
            for (QChar ch : strName.normalized(QString::NormalizationForm_D)) {
                if (ch.category() != QChar::Mark_NonSpacing)
                    strPlain += ch;
            }
            for (const QString& strCell : {strName, strName.toUpper(), strPlain})
                QVERIFY2(CPriceListCsv::CategoryNamed(strCell) == category, qPrintable(strCell));
        }
    }
    QVERIFY(!CPriceListCsv::CategoryNamed(u"výkony"_s));
}

// A price × how the file shows its decimal mark → the price read, or the row refused.
void TestPriceList::pricesReadOneWay_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("expected"); // the price with two decimals, or the reason

    // These are the ends of the problem texts, without the quoted price before them; the test cuts
    // the real messages at the same place.
    const QString ambiguous = u"může znamenat tisíce i desetinná místa a ceník neukazuje, zda má desetinnou čárku, nebo tečku"_s;
    const QString mixed = u"má čárku i tečku a ceník neukazuje, která z nich je desetinná"_s;
    const QString commaNotPoint = u"má desetinnou čárku, ceník ale desetinnou tečku"_s;
    const QString pointNotComma = u"má desetinnou tečku, ceník ale desetinnou čárku"_s;
    const QString pointGroups = u"odděluje tisíce tečkou, ta je ale v ceníku desetinná"_s;
    const QString notNumber = u"není číslo"_s;
    // The conventions: stated by the exports' headers, shown by another row, or not shown.
    const QStringList conventions{u"comma header"_s, u"point header"_s, u"comma rows"_s, u"point rows"_s, u"unknown"_s};
    // Builds a file with the tested price at code 101. The first two conventions use an export
    // header, which states the decimal mark by itself. The others add a row for code 100 that
    // shows a comma with 12,50, a point with 12.50, or nothing with 12. In the comma-separated
    // form the price is quoted, as a decimal comma would otherwise split it into two fields.
    const auto fileFor = [](const QString& strConvention, const QString& strPrice) {
        if (strConvention == u"comma header"_s)
            return CCsvExport::Header(CCsvExport::Dialect::Spreadsheet) + u"\nS;101;A;1;0,00;%1;0,00\n"_s.arg(strPrice);
        if (strConvention == u"point header"_s)
            return CCsvExport::Header(CCsvExport::Dialect::Plain) + u"\nstandard,101,A,1,0.00,\"%1\",0.00\n"_s.arg(strPrice);
        const QString strOther = strConvention == u"comma rows"_s ? u"12,50"_s
                                 : strConvention == u"point rows"_s ? u"12.50"_s
                                                                    : u"12"_s;
        return u"kod;nazev;cena\n100;B;%1\n101;A;%2\n"_s.arg(strOther, strPrice);
    };
    const QString nbsp(QChar(0x00A0));
    struct Case
    {
        QString strPrice;
        QStringList expected; // one per convention
    };
    // The same text can read differently in different files. "1.234" is 1234 where the comma is
    // decimal, 1.234 (shown as 1.23) where the point is, and is refused where the file shows
    // neither. "0,500" is not ambiguous even then, because a group of thousands does not begin
    // with a lone zero. Where an export header states the point, a decimal comma is refused and
    // not reinterpreted.
    const Case cases[] = {
        {u"1,234.50"_s, {pointNotComma, u"1234.50"_s, pointNotComma, u"1234.50"_s, mixed}},
        {u"1.234,50"_s, {u"1234.50"_s, commaNotPoint, u"1234.50"_s, commaNotPoint, mixed}},
        {u"1.234"_s, {u"1234.00"_s, u"1.23"_s, u"1234.00"_s, u"1.23"_s, ambiguous}},
        {u"12,345"_s, {u"12.35"_s, u"12345.00"_s, u"12.35"_s, u"12345.00"_s, ambiguous}},
        // Beside "12.50" a decimal comma makes the file's mark unknown: each reads by itself.
        {u"1 320,00"_s, {u"1320.00"_s, commaNotPoint, u"1320.00"_s, u"1320.00"_s, u"1320.00"_s}},
        {u"1"_s + nbsp + u"320"_s, {u"1320.00"_s, u"1320.00"_s, u"1320.00"_s, u"1320.00"_s, u"1320.00"_s}},
        {u"0,500"_s, {u"0.50"_s, commaNotPoint, u"0.50"_s, u"0.50"_s, u"0.50"_s}},
        {u"1.234.567"_s, {u"1234567.00"_s, pointGroups, u"1234567.00"_s, pointGroups, u"1234567.00"_s}},
        {u"12 50"_s, {notNumber, notNumber, notNumber, notNumber, notNumber}},
        {u"1,2.3,4"_s, {notNumber, notNumber, notNumber, notNumber, notNumber}},
        // A spreadsheet's currency format: the koruna's sign before or after, blanks or none.
        {u"697,40 Kč"_s, {u"697.40"_s, commaNotPoint, u"697.40"_s, u"697.40"_s, u"697.40"_s}},
        {u"Kč 697,40"_s, {u"697.40"_s, commaNotPoint, u"697.40"_s, u"697.40"_s, u"697.40"_s}},
        {u"1"_s + nbsp + u"320,00"_s + nbsp + u"Kč"_s, {u"1320.00"_s, commaNotPoint, u"1320.00"_s, u"1320.00"_s, u"1320.00"_s}},
        {u"697.40CZK"_s, {pointNotComma, u"697.40"_s, u"697.40"_s, u"697.40"_s, u"697.40"_s}},
        {u"CZK 1 320"_s, {u"1320.00"_s, u"1320.00"_s, u"1320.00"_s, u"1320.00"_s, u"1320.00"_s}},
        {u"697,40 €"_s, QStringList(5, u"je v jiné měně (€), ceník musí být v korunách"_s)},
        {u"EUR 697,40"_s, QStringList(5, u"je v jiné měně (EUR), ceník musí být v korunách"_s)},
        {u"Kč"_s, QStringList(5, notNumber)},
    };
    // Eighteen prices under five conventions give 90 rows. The expected values are taken by index,
    // so each list must have five entries in the order of the conventions.
    for (const Case& c : cases) {
        for (qsizetype i = 0; i < conventions.size(); ++i) {
            QTest::addRow("%s, %s", qPrintable(c.strPrice), qPrintable(conventions[i]))
                << fileFor(conventions[i], c.strPrice).toUtf8() << c.expected[i];
        }
    }
}

// One string stands for either outcome: the price with two decimals, or the reason for the
// refusal. A row that is read where it should be refused therefore fails as clearly as a wrong
// price.
void TestPriceList::pricesReadOneWay()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, expected);

    QString strError;
    const std::optional<CPriceListCsv> csv = CPriceListCsv::Read(file, nullptr, &strError);
    QVERIFY2(csv, qPrintable(strError));
    QString strRead;
    for (const CPriceListCsv::Row& row : csv->Rows()) {
        // Code 100 is there only to show a decimal mark, so its price is passed over.
        if (row.nCode == 101)
            strRead = QString::number(row.fPrice, 'f', 2);
    }
    for (const CPriceListCsv::Problem& problem : csv->Problems()) {
        QVERIFY2(problem.strWhy.startsWith(u"cena „"_s), qPrintable(problem.strWhy));
        // Skips the closing quote and the blank after it: of "cena „12 50“ není číslo" it leaves
        // "není číslo".
        strRead = problem.strWhy.mid(problem.strWhy.indexOf(u"“ "_s) + 2);
    }
    QCOMPARE(csv->ProblemCount(), csv->Problems().size());
    QCOMPARE(strRead, expected);
}

// Files that are no CSV text this reader takes say what they are; a line break inside
// quotes is read as part of its field and refused only in a name.
void TestPriceList::filesNotReadAsCsvAreNamed_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QStringList>("problems");
    QTest::addColumn<QList<qint32>>("codes");

    const QString strText = u"kod;nazev;cena\r\n101;Vyšetření;150\r\n"_s;
    // utf16() gives the code units in the machine's own byte order, which is little-endian on the
    // usual desktop processors. Two bytes per unit, and no BOM is added.
    const QByteArray utf16le(reinterpret_cast<const char*>(strText.utf16()), strText.size() * 2);
    QByteArray utf16be = utf16le;
    // Swapping the bytes of each pair turns the little-endian text into the big-endian one.
    for (qsizetype i = 0; i + 1 < utf16be.size(); i += 2)
        std::swap(utf16be[i], utf16be[i + 1]);
    const QString strSaveAs = u" Uložte jej prosím jako CSV v kódování UTF-8 nebo Windows-1250."_s;
    QTest::newRow("UTF-16 LE with BOM") << "\xFF\xFE"_ba + utf16le << u"Ceník je v kódování UTF-16 LE (s BOM)."_s + strSaveAs
                                        << QStringList() << QList<qint32>();
    QTest::newRow("UTF-16 BE with BOM") << "\xFE\xFF"_ba + utf16be << u"Ceník je v kódování UTF-16 BE (s BOM)."_s + strSaveAs
                                        << QStringList() << QList<qint32>();
    // Most of the text is ASCII, whose high bytes are zero. š (U+0161) and ř (U+0159) have a high
    // byte of 1, so the detection must not insist that every second byte is zero.
    QTest::newRow("UTF-16 LE without BOM")
        << utf16le << u"Ceník je zřejmě v kódování UTF-16 LE bez BOM (každý druhý bajt je nulový)."_s + strSaveAs
        << QStringList() << QList<qint32>();
    QTest::newRow("CR only") << "kod;nazev;cena\r101;A;150\r102;B;80\r"_ba
                             << u"Ceník má konce řádků jen znakem CR (bez LF), takže by se četl jako jediný řádek. "
                                u"Uložte jej prosím s konci řádků CR LF nebo LF."_s
                             << QStringList() << QList<qint32>();
    QTest::newRow("line break quoted in a name")
        << "kod;nazev;cena\n101;\"Vy\r\nsetreni\";150\n102;B;80\n"_ba << QString()
        << QStringList{u"řádek 2: název v uvozovkách obsahuje zalomení řádku (pokračuje až na řádku 3); název musí "
                       u"být na jednom řádku"_s}
        << QList<qint32>{102};
    // The break is in a column the import does not use, so it does no harm and both codes are
    // read.
    QTest::newRow("line break quoted in another column")
        << "kod;nazev;cena;poznamka\n101;A;150;\"dva\nradky\"\n102;B;80;\n"_ba << QString() << QStringList()
        << QList<qint32>{101, 102};
    // The open quote takes in the rest of the file, including the row for 103, so only 101
    // remains. The message names the line where the quote was opened, not the end of the file.
    QTest::newRow("quote left open") << "kod;nazev;cena\n101;A;150\n102;\"B;80\n103;C;90\n"_ba << QString()
                                     << QStringList{u"řádek 3: uvozovky otevřené na tomto řádku se do konce souboru "
                                                    u"neuzavřou"_s}
                                     << QList<qint32>{101};
}

// Separates two kinds of failure: a file that is refused whole gives an error and no result, while
// a file with bad rows gives a result that lists them beside the rows it could read.
void TestPriceList::filesNotReadAsCsvAreNamed()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, error);
    QFETCH(QStringList, problems);
    QFETCH(QList<qint32>, codes);

    QString strError;
    const std::optional<CPriceListCsv> csv = CPriceListCsv::Read(file, nullptr, &strError);
    // Also checked on success, where the error text has to stay empty.
    QCOMPARE(strError, error);
    QCOMPARE(csv.has_value(), error.isEmpty());
    if (!csv)
        return;
    QStringList lines;
    for (const CPriceListCsv::Problem& problem : csv->Problems())
        lines.append(CPriceListImport::ProblemLine(problem));
    QCOMPARE(lines, problems);
    QList<qint32> read;
    for (const CPriceListCsv::Row& row : csv->Rows())
        read.append(row.nCode);
    QCOMPARE(read, codes);
}

// More rows than the tables hold: every refused row is counted, the first ones listed by
// line, the rest in one line.
void TestPriceList::longListsAreCountedWhole()
{
    QByteArray file = "kod;nazev;cena;kategorie\n";
    for (int i = 0; i < 1500; ++i)
        file += QByteArray::number(10000 + i) + ";Vykon;" + QByteArray::number(i) + ",50;" + "PR\n";
    file += "10000;Znovu;1;PR\n";
    const std::optional<CPriceListCsv> csv = CPriceListCsv::Read(file, nullptr, nullptr);
    QVERIFY(csv);
    const CPriceListImport plan = CPriceListImport::Plan(CCodeTables(), *csv);
    QCOMPARE(plan.ProblemCount(), 1401);
    QCOMPARE(plan.Problems().size(), CPriceListCsv::kListedProblems);
    QCOMPARE(CPriceListImport::ProblemLine(plan.Problems().first()),
             u"řádek 102: kód 10100 se už nevejde: tabulka Protetika má nejvýše 100 kódů"_s);
    QCOMPARE(plan.Problems().last().nLine, 1101);
    QCOMPARE(plan.UnlistedLine(), u"Dalších řádků, které nelze použít (neuvedeny jednotlivě): 401"_s);
    QVERIFY(plan.ReportLines().contains(plan.UnlistedLine()));
    QVERIFY(!plan.CanApply());
}

// Past its first rows a file is surveyed line by line where it has no quotes: what the
// later rows show (the decimal mark, the widest row, quoted line breaks, rows of blanks)
// counts as it does in the first rows.
void TestPriceList::lateRowsCountAsTheFirst_data()
{
    QTest::addColumn<QByteArray>("early");
    QTest::addColumn<QByteArray>("late");
    QTest::addColumn<QString>("decimals");
    QTest::addColumn<int>("columns");
    QTest::addColumn<QStringList>("rows");     // "line: code price" of the rows not of the padding
    QTest::addColumn<QStringList>("problems"); // ProblemLine

    QTest::newRow("decimal comma shown late") << "999;B;1,234;S\n"_ba << "2000;A;12,50;S\n"_ba << u"desetinná čárka"_s << 4
                                              << QStringList{u"2: 999 1.234"_s, u"33: 2000 12.5"_s} << QStringList();
    QTest::newRow("quoted line break late")
        << QByteArray() << "2000;\"A;\nB\";5;S\n2001;C;7,5;S\n"_ba << u"desetinná čárka"_s << 4
        << QStringList{u"34: 2001 7.5"_s}
        << QStringList{u"řádek 32: název v uvozovkách obsahuje zalomení řádku (pokračuje až na řádku 33); název musí "
                       u"být na jednom řádku"_s};
    QTest::newRow("wider row late") << QByteArray() << "2000;A;5;S;navic\r\n"_ba << u"desetinná čárka ani tečka"_s << 5
                                    << QStringList{u"32: 2000 5"_s} << QStringList();
    QTest::newRow("rows of blanks late") << QByteArray() << "\xC2\xA0;\xC2\xA0;\n;;;\n \n2000;A;5.5;S"_ba
                                         << u"desetinná tečka"_s << 4 << QStringList{u"35: 2000 5.5"_s} << QStringList();
}

void TestPriceList::lateRowsCountAsTheFirst()
{
    QFETCH(QByteArray, early);
    QFETCH(QByteArray, late);
    QFETCH(QString, decimals);
    QFETCH(int, columns);
    QFETCH(QStringList, rows);
    QFETCH(QStringList, problems);

    QByteArray file = "kod;nazev;cena;kategorie\n"_ba + early;
    // Enough rows to push the late part past the reader's first rows. Their price is a plain 5, so
    // they show no decimal mark of their own and cannot settle the question before the late rows
    // do.
    for (int i = 0; i < 30; ++i)
        file += QByteArray::number(1000 + i) + ";Vykon;5;S\n";
    file += late;
    QString strError;
    const std::optional<CPriceListCsv> csv = CPriceListCsv::Read(file, nullptr, &strError);
    QVERIFY2(csv, qPrintable(strError));
    QVERIFY2(csv->Description().contains(decimals), qPrintable(csv->Description()));
    QCOMPARE(csv->ColumnCount(), columns);
    QStringList read;
    for (const CPriceListCsv::Row& row : csv->Rows()) {
        // The padding uses codes 1000 to 1029. The tested rows use 999 or 2000 and above, so this
        // range separates the two.
        if (row.nCode < 1000 || row.nCode >= 2000)
            read.append(u"%1: %2 %3"_s.arg(row.nLine).arg(row.nCode).arg(double(row.fPrice), 0, 'g', 5));
    }
    QCOMPARE(read, rows);
    QStringList lines;
    for (const CPriceListCsv::Problem& problem : csv->Problems())
        lines.append(CPriceListImport::ProblemLine(problem));
    QCOMPARE(lines, problems);
}

// Runs with a QCoreApplication, so the tests need no display. The moc file is included below
// because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestPriceList)
#include "tst_pricelist.moc"
