/*
 * Runs the built mekaro executable as a separate process and checks what a script would see of it:
 * the exit code, both output streams and the files left behind. A test fills a temporary folder of
 * its own with inputs, either saved in-process through CMekaro1Doc or written byte by byte, then
 * calls RunMekaro there and compares the outcome. Where the program writes a statement, the test
 * opens it again with CMekaro1Doc and looks at the items. Exit code 0 stands for a finished job, 1
 * for a refused or failed one and 2 for an unknown option. The tests share only the helpers and
 * constants of the unnamed namespace, so they can run in any order.
 */
#include "doc/Mekaro1Doc.h"
#include "framework/text/CodePage1250.h"
#include "support/FileHelpers.h"
#include "support/RecordingMessageSink.h"
#include "support/StatementFixture.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// What one run left behind. A default-constructed value stands for a run that did not end
// normally, and RunMekaro returns it as it is in that case.
struct RunResult
{
    // No test expects -1, so a timeout, a crash or a program that never started fails the exit
    // code comparison instead of passing for a refusal (1).
    int nExitCode = -1;
    // Raw bytes, not text: the CSV tests compare CR LF line ends and the leading byte order mark
    // exactly.
    QByteArray stdOut;
    QString strStdErr;
};

// Starts the program, waits for its end and collects both streams. Relative names in the arguments
// are meant from workingDir, which is why tests can pass plain names such as "out.csv" and find
// the file in their temporary folder. The environment defaults to the test's own; a test that
// needs another passes a changed copy.
RunResult RunMekaro(const QStringList& arguments, const QString& workingDir,
                    const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setWorkingDirectory(workingDir);
    process.setProcessEnvironment(environment);
    // The arguments go to the program as a list without a shell in between, so names with spaces
    // and a lone "-" arrive unchanged. MEKARO_EXECUTABLE has to be a plain string literal, because
    // QStringLiteral turns it into UTF-16 at compile time.
    process.start(QStringLiteral(MEKARO_EXECUTABLE), arguments);
    RunResult result;
    // waitForFinished is false both when the program could not start and when 60 seconds pass; a
    // crash shows only in exitStatus. Either way the untouched result goes back, with -1 and empty
    // streams. A program still running is killed when the QProcess goes out of scope.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return result;
    result.nExitCode = process.exitCode();
    result.stdOut = process.readAllStandardOutput();
    // The program writes its messages into a pipe in UTF-8: the system's encoding here (the
    // tests run under C.UTF-8), and on Windows always, whose ANSI code pages lack Czech letters.
    result.strStdErr = QString::fromUtf8(process.readAllStandardError());
    return result;
}

// A small code list as the definitions update writes it, out of code order.
void WriteCodeList(const QString& dir)
{
    // The title attribute is a zero-based line number in titles.def: title 0 of code 921 is the
    // first line there, "Výplň stálého zubu", and title 1 of code 900 the second. Code 921 stands
    // before 900 on purpose, so that an export in code order differs from one in file order.
    QVERIFY(WriteFile(dir + u"/definice.xml"_s,
              "<?xml version=\"1.0\"?>\r\n<Mekaro names=\"titles.def\">\r\n"
              "<STANDARD>\r\n"
              "<item title=\"0\">\r\n  <code>921</code>\r\n  <charge>890.00</charge>\r\n </item>\r\n"
              "<item title=\"1\">\r\n  <code>900</code>\r\n  <charge>650.50</charge>\r\n </item>\r\n"
              "</STANDARD>\r\n\r\n<PROTETIK>\r\n"
              "<item title=\"2\">\r\n  <code>81132</code>\r\n  <charge>4200.00</charge>\r\n </item>\r\n"
              "</PROTETIK>\r\n\r\n<OTHERS>\r\n"
              "<item title=\"3\">\r\n  <code>1</code>\r\n  <charge>35.00</charge>\r\n </item>\r\n"
              "</OTHERS>\r\n</Mekaro>\r\n"));
    // One title per line, in Windows-1250. The second contains a comma and the third double
    // quotes, the two characters that make a CSV field need quoting; kNewStatementCsv depends on
    // both.
    QVERIFY(WriteFile(dir + u"/titles.def"_s, CCodePage1250::FromUnicode(u"Výplň stálého zubu\r\nKomplexní vyšetření, "
                                                                         u"plán\r\nKorunka \"kovokeramická\"\r\nAnestetikum\r\n"_s)
                                                  .value()));
}

// The export of a new statement made from WriteCodeList's files, so the two must change together.
// Codes are sorted within their category (900 before 921), the name with a comma is put in quotes,
// and quotes inside a name are doubled. Nothing has been performed yet, hence counts, quantities
// and amounts of zero beside the listed prices.
const QByteArray kNewStatementCsv = "category,code,name,count,quantity,price,amount\r\n"
                                    "standard,900,\"Komplexní vyšetření, plán\",0,0.00,650.50,0.00\r\n"
                                    "standard,921,Výplň stálého zubu,0,0.00,890.00,0.00\r\n"
                                    "prosthetics,81132,\"Korunka \"\"kovokeramická\"\"\",0,0.00,4200.00,0.00\r\n"
                                    "others,1,Anestetikum,0,0.00,35.00,0.00\r\n"_ba;

} // namespace

// Qt Test finds the tests through the private slots. A slot whose name ends in _data fills a
// table, and the slot of the same name without the ending then runs once per row, fetching the
// columns by name with QFETCH; the names and types in the two must agree.
class TestCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void exportsANewStatementFromTheCodeList();
    void exportsAStatementFileToStandardOutput();
    void failureWritesNoOutput_data();
    void failureWritesNoOutput();
    void helpAndVersion();
    void unknownOptionIsRefused_data();
    void unknownOptionIsRefused();
    void exportsReportAsPdfWithoutDisplay();
    void importsPricesIntoAStatement();
    void ownCsvExportsReadBackAsPriceLists_data();
    void ownCsvExportsReadBackAsPriceLists();
    void sumsStatements();
    void sumOfTheSameDaysTwiceNeedsTheOption_data();
    void sumOfTheSameDaysTwiceNeedsTheOption();
    void sumRefusalsWriteNothing_data();
    void sumRefusalsWriteNothing();
    void sameFileByAnotherNameIsRefused_data();
    void sameFileByAnotherNameIsRefused();
    void everyReaderNamesAnUnreadBlock_data();
    void everyReaderNamesAnUnreadBlock();
    void exportsSpreadsheetCsv();
    void workingFolderKeepsThePracticesCodeList_data();
    void workingFolderKeepsThePracticesCodeList();
};

// With no statement file among the arguments the program builds an empty statement from the code
// list in its working folder and exports that.
void TestCommandLine::exportsANewStatementFromTheCodeList()
{
    QTemporaryDir dir;
    WriteCodeList(dir.path());

    const RunResult result = RunMekaro({u"--export-csv"_s, u"out.csv"_s}, dir.path());

    QCOMPARE(result.strStdErr, QString());
    QCOMPARE(result.nExitCode, 0);
    QCOMPARE(ReadFile(dir.filePath(u"out.csv"_s)), kNewStatementCsv);
    // The CSV went to a file, so standard output has to stay empty; a script may be reading it.
    QVERIFY(result.stdOut.isEmpty());
}

// An output name of "-" sends the CSV to standard output, where nothing but the CSV may appear.
void TestCommandLine::exportsAStatementFileToStandardOutput()
{
    QTemporaryDir dir; // no code list here: a statement file needs none
    RecordingMessageSink messages;
    CMekaro1Doc doc(messages);
    // The price comes before the count, and the quantity is the last argument. The first item is
    // charged by its count, the second by its quantity with a count of 0, so both ways of reaching
    // an amount are covered.
    PutItem(doc, ItemCategory::Standard, 921, "Plomba", 890.0f, 3);
    PutItem(doc, ItemCategory::Others, 1, CCodePage1250::FromUnicode(u"Anestetikum, ampule"_s).value(), 35.0f, 0, 2.5f);
    const QString statement = dir.filePath(u"leden.mkr"_s);
    QVERIFY(doc.OnSaveDocument(statement));

    const RunResult result = RunMekaro({u"--export-csv"_s, u"-"_s, statement}, dir.path());

    QCOMPARE(result.strStdErr, QString());
    QCOMPARE(result.nExitCode, 0);
    // The amounts follow from the figures above: 3 × 890.00 = 2670.00 and 2.5 × 35.00 = 87.50.
    // Only the name with a comma gets quotes.
    QCOMPARE(result.stdOut, "category,code,name,count,quantity,price,amount\r\n"
                            "standard,921,Plomba,3,0.00,890.00,2670.00\r\n"
                            "others,1,\"Anestetikum, ampule\",0,2.50,35.00,87.50\r\n"_ba);
    // The statement is still the only file, so "-" was not taken for a file name and no working
    // file was left over.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{u"leden.mkr"_s});
}

void TestCommandLine::failureWritesNoOutput_data()
{
    // Names the files the test prepares; the strings are compared literally in
    // failureWritesNoOutput. "nothing" matches no branch there and leaves the folder without a
    // code list.
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");

    // out.csv already exists when the program runs, so these rows also show that a failed export
    // leaves the earlier output as it was.
    const QStringList toOut = {u"--export-csv"_s, u"out.csv"_s};
    QTest::newRow("no code list") << u"nothing"_s << toOut << u"Nemohu otevřít soubor definice2.xml"_s;
    QTest::newRow("no titles file") << u"definitions only"_s << toOut << u"Nemohu otevřít soubor s názvy kódů!"_s;
    QTest::newRow("statement file missing") << u"code list"_s << (toOut + QStringList{u"chybi.mkr"_s}) << u"chybi.mkr"_s;
    QTest::newRow("statement file cut short") << u"short statement"_s << (toOut + QStringList{u"kratky.mkr"_s})
                                              << u"kratky.mkr"_s;
    QTest::newRow("output folder missing") << u"code list"_s
                                           << QStringList{u"--export-csv"_s, u"chybi/out.csv"_s} << u"Nemohu uložit soubor"_s;
    QTest::newRow("output is the statement") << u"short statement"_s
                                             << QStringList{u"--export-csv"_s, u"kratky.mkr"_s, u"kratky.mkr"_s}
                                             << u"CSV do něj nelze zapsat"_s;
    // Neither a.mkr nor b.mkr exists, yet the message expected is the one about the number of
    // statements: that check has to come before the files are opened.
    QTest::newRow("two statements") << u"code list"_s << (toOut + QStringList{u"a.mkr"_s, u"b.mkr"_s})
                                    << u"nejvýše jeden soubor výkazu"_s;
    // The option lacks its value. This ends with 1 like the other rows, unlike an unknown option,
    // which ends with 2. Only the option's name is looked for in the message.
    QTest::newRow("output not given") << u"code list"_s << QStringList{u"--export-csv"_s} << u"export-csv"_s;
    const QStringList toPdf = {u"--export-pdf"_s, u"out.pdf"_s};
    QTest::newRow("pdf: no code list") << u"nothing"_s << toPdf << u"Nemohu otevřít soubor definice2.xml"_s;
    QTest::newRow("pdf: statement file cut short") << u"short statement"_s << (toPdf + QStringList{u"kratky.mkr"_s})
                                                   << u"kratky.mkr"_s;
    QTest::newRow("pdf: output folder missing") << u"code list"_s << QStringList{u"--export-pdf"_s, u"chybi/out.pdf"_s}
                                                << u"Nemohu uložit soubor"_s;
    QTest::newRow("pdf: output is the statement") << u"short statement"_s
                                                  << QStringList{u"--export-pdf"_s, u"kratky.mkr"_s, u"kratky.mkr"_s}
                                                  << u"PDF do něj nelze zapsat"_s;
    QTest::newRow("unknown CSV form") << u"code list"_s << (toOut + QStringList{u"--csv-format"_s, u"ods"_s})
                                      << u"Neznámá podoba CSV „ods“"_s;
    // The switch is valid and so is its value; the combination is refused because a CSV form means
    // nothing for a PDF.
    QTest::newRow("CSV form for a PDF") << u"code list"_s << (toPdf + QStringList{u"--csv-format"_s, u"excel"_s})
                                        << u"--csv-format platí jen s --export-csv"_s;
    QTest::newRow("pdf and csv at once") << u"code list"_s << (toPdf + QStringList{u"--export-csv"_s, u"out.csv"_s})
                                         << u"jen jeden z přepínačů"_s;
}

// Prepares the folder for the row, notes what is in it, runs the program and then requires exit
// code 1, the message on standard error, an empty standard output and an unchanged folder.
void TestCommandLine::failureWritesNoOutput()
{
    QFETCH(QString, setup);
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);

    QTemporaryDir dir;
    // The short statement gets a code list too, so that the run can fail only over the statement
    // file and not over missing definitions.
    if (setup == u"code list"_s || setup == u"short statement"_s)
        WriteCodeList(dir.path());
    if (setup == u"definitions only"_s) {
        WriteCodeList(dir.path());
        QVERIFY(QFile::remove(dir.filePath(u"titles.def"_s)));
    }
    // Eleven bytes are too few for a statement, so reading ends before the tables are complete.
    if (setup == u"short statement"_s)
        QVERIFY(WriteFile(dir.filePath(u"kratky.mkr"_s), QByteArray(11, '\0')));
    QVERIFY(WriteFile(dir.filePath(u"out.csv"_s), "old output\n"));
    // Taken after the last file is prepared; a list taken earlier would report the test's own
    // files as the program's. QDir sorts by name, so the two lists can be compared directly.
    const QStringList before = QDir(dir.path()).entryList(QDir::Files);

    const RunResult result = RunMekaro(arguments, dir.path());

    QCOMPARE(result.nExitCode, 1);
    QVERIFY2(result.strStdErr.contains(message), qPrintable(result.strStdErr));
    QVERIFY(result.stdOut.isEmpty());
    QCOMPARE(ReadFile(dir.filePath(u"out.csv"_s)), "old output\n"_ba);
    // Comparing names catches a partly written out.pdf or a leftover temporary file, which the
    // check of out.csv alone would miss.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), before);
    // In the rows where the output is the statement itself, the list of names would look the same
    // after an overwrite, so the contents are compared as well.
    if (setup == u"short statement"_s)
        QCOMPARE(ReadFile(dir.filePath(u"kratky.mkr"_s)), QByteArray(11, '\0'));
}

// Both switches work in an empty folder: they answer on standard output with exit code 0 and need
// neither a code list nor a statement.
void TestCommandLine::helpAndVersion()
{
    QTemporaryDir dir;

    const RunResult help = RunMekaro({u"--help"_s}, dir.path());
    QCOMPARE(help.nExitCode, 0);
    QVERIFY(help.stdOut.contains("--export-csv"));
    QVERIFY(help.strStdErr.isEmpty());
    // The embedding switch is listed in the one form the window recognises.
    QVERIFY(help.stdOut.contains("  -Embedding  "));
    QVERIFY(!help.stdOut.contains("--Embedding"));

    const RunResult version = RunMekaro({u"--version"_s}, dir.path());
    QCOMPARE(version.nExitCode, 0);
    // MEKARO_VERSION must be a string literal: the compiler joins the three neighbouring literals,
    // and the _ba suffix then applies to the whole. The comparison is exact, so a single extra
    // line would fail it.
    QCOMPARE(version.stdOut, "mekaro " MEKARO_VERSION "\n"_ba);
}

// A mistyped option is said at once, with the usage, instead of a window opening (a
// script would wait for it) or an export running without it.
void TestCommandLine::unknownOptionIsRefused_data()
{
    QTest::addColumn<QStringList>("arguments");
    // The option as the message quotes it, without a value joined to it: "--csv-fromat=excel" is
    // reported as "--csv-fromat".
    QTest::addColumn<QString>("option");
    QTest::newRow("window: mistyped long option") << QStringList{u"--overveiw"_s, u"x.csv"_s} << u"--overveiw"_s;
    QTest::newRow("window: unknown single dash") << QStringList{u"-x"_s} << u"-x"_s;
    QTest::newRow("export: unknown option beside it")
        << QStringList{u"--export-csv"_s, u"out.csv"_s, u"--nic"_s} << u"--nic"_s;
    QTest::newRow("export: unknown option with a value")
        << QStringList{u"--export-csv"_s, u"out.csv"_s, u"--csv-fromat=excel"_s} << u"--csv-fromat"_s;
}

void TestCommandLine::unknownOptionIsRefused()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, option);
    QTemporaryDir dir;
    WriteCodeList(dir.path());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // With the offscreen platform a window could open even on a machine without a display. The run
    // would then end with 0 and fail the comparison below, instead of failing for lack of a
    // display and hiding the cause.
    environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    environment.insert(u"MEKARO_EXIT_AFTER_SHOW"_s, u"1"_s); // a window shown would end the run with 0

    const RunResult result = RunMekaro(arguments, dir.path(), environment);
    // 2 tells a mistyped command line from a job that was understood but failed, which gives 1.
    QCOMPARE(result.nExitCode, 2);
    QVERIFY2(result.strStdErr.contains(u"mekaro: Neznámý přepínač „%1“.\n"_s.arg(option)), qPrintable(result.strStdErr));
    QVERIFY(result.strStdErr.contains(u"--export-csv"_s)); // the usage follows
    QCOMPARE(result.stdOut, QByteArray());
    // In the export rows the rest of the command line is complete and the code list is there, so a
    // missing out.csv shows that the unknown option stopped the export.
    QVERIFY(!QFile::exists(dir.filePath(u"out.csv"_s)));
}

// Exports a PDF with the display variables removed, then turns the PDF back into text with
// pdftotext and compares the report line by line. Without that tool the test is skipped, not
// failed.
void TestCommandLine::exportsReportAsPdfWithoutDisplay()
{
    const QString pdftotext = QStandardPaths::findExecutable(u"pdftotext"_s);
    if (pdftotext.isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed");
    QTemporaryDir dir; // no code list here: a statement file needs none
    RecordingMessageSink messages;
    CMekaro1Doc doc(messages);
    PutItem(doc, ItemCategory::Standard, 921, "Plomba", 890.0f, 3);
    // Neither count nor quantity: this item must be missing from the report's list and from its
    // number of items.
    PutItem(doc, ItemCategory::Standard, 900, "", 650.5f, 0);
    PutItem(doc, ItemCategory::Others, 1, "", 35.0f, 0, 2.5f);
    const QString statement = dir.filePath(u"leden.mkr"_s);
    QVERIFY(doc.OnSaveDocument(statement));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // QT_QPA_PLATFORM goes as well as the two display variables; left in place, it could choose a
    // platform for the program and hide that it cannot manage alone.
    for (const QString& name : {u"DISPLAY"_s, u"WAYLAND_DISPLAY"_s, u"QT_QPA_PLATFORM"_s})
        environment.remove(name);
    // As in a desktop session (Qt warns on standard error without one).
    QTemporaryDir runtimeDir;
    // A folder apart from the statement's, so that files put there at run time cannot appear in
    // the list compared at the end.
    environment.insert(u"XDG_RUNTIME_DIR"_s, runtimeDir.path());

    const RunResult result = RunMekaro({u"--export-pdf"_s, u"leden.pdf"_s, statement}, dir.path(), environment);

    QCOMPARE(result.strStdErr, QString());
    QCOMPARE(result.nExitCode, 0);
    QVERIFY(ReadFile(dir.filePath(u"leden.pdf"_s)).startsWith("%PDF"));
    QProcess extract;
    // -layout keeps the columns of a report line on one text line, and the final "-" sends the
    // text to standard output.
    extract.start(pdftotext, {u"-layout"_s, u"-enc"_s, u"UTF-8"_s, dir.filePath(u"leden.pdf"_s), u"-"_s});
    QVERIFY(extract.waitForFinished(30000));
    QStringList lines;
    // Blank lines are dropped and runs of spaces shrink to one, so the comparison depends on the
    // words and figures and their order, not on column widths or page margins.
    for (const QString& line : QString::fromUtf8(extract.readAllStandardOutput()).split(u'\n')) {
        if (!line.trimmed().isEmpty())
            lines.append(line.simplified());
    }
    // A line holds the code, the count or quantity, and the amount. "Standartních výkonů: 1"
    // counts listed codes, not the 3 times the work was done. The total is 2670.00 + 87.50 + 0.00
    // for the empty prosthetics category = 2757.50.
    QCOMPARE(lines, (QStringList{u"Standatní výkony"_s, u"921 3 2670.00"_s, u"Protetické výkony"_s,
                                 u"Ostatní výkony"_s, u"1 2.50 87.50"_s, u"Standartních výkonů: 1"_s,
                                 u"Protetických výkonů: 0"_s, u"Ostatních výkonů: 1"_s,
                                 u"Cena standartních výkonů: 2670.00"_s, u"Cena protetických výkonů: 0.00"_s,
                                 u"Cena ostatních výkonů: 87.50"_s, u"Cena všech výkonů celkem: 2757.50"_s}));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), (QStringList{u"leden.mkr"_s, u"leden.pdf"_s}));
}

// A price list applied to a statement file on the command line: the report on standard
// error, the statement saved with the new prices and its counts; a bad row writes nothing.
void TestCommandLine::importsPricesIntoAStatement()
{
    QTemporaryDir dir;
    RecordingMessageSink messages;
    CMekaro1Doc doc(messages);
    PutItem(doc, ItemCategory::Standard, 921, "Plomba", 890.0f, 3);
    QVERIFY(doc.OnSaveDocument(dir.filePath(u"leden.mkr"_s)));
    // Four properties have to be recognised from this single line: Windows-1250, the semicolon,
    // the decimal comma and the missing header. The report's first line below names each of them.
    QVERIFY(WriteFile(dir.filePath(u"cenik.csv"_s), CCodePage1250::FromUnicode(u"921;Plomba světlem tuhnoucí;910,00\r\n"_s).value()));

    RunResult result = RunMekaro({u"--import-prices"_s, u"cenik.csv"_s, u"leden.mkr"_s, u"--output"_s, u"novy.mkr"_s}, dir.path());
    QCOMPARE(result.nExitCode, 0);
    // Compared in full, so the report may contain nothing besides the two changes, the name and
    // the price.
    QCOMPARE(result.strStdErr,
             u"Ceník cenik.csv (kódování Windows-1250, oddělovač „;“, desetinná čárka, bez záhlaví):\n"
             u"Standard: kód 921 nový název: „Plomba“ → „Plomba světlem tuhnoucí“\n"
             u"Standard: kód 921 nová cena: 890,00 → 910,00\n"_s);
    CMekaro1Doc saved(messages);
    QVERIFY(saved.OnOpenDocument(dir.filePath(u"novy.mkr"_s)));
    // The new price is in the output file while the count of 3 comes from leden.mkr, since a price
    // list carries no counts.
    QCOMPARE(saved.Items(ItemCategory::Standard)[0].m_fPrice, 910.0f);
    QCOMPARE(saved.Items(ItemCategory::Standard)[0].m_nCount, 3u);

    QVERIFY(WriteFile(dir.filePath(u"spatny.csv"_s), "kod;nazev;cena\n921;Plomba;zdarma\n"));
    result = RunMekaro({u"--import-prices"_s, u"spatny.csv"_s, u"leden.mkr"_s, u"--output"_s, u"jiny.mkr"_s}, dir.path());
    QCOMPARE(result.nExitCode, 1);
    QVERIFY2(result.strStdErr.contains(u"řádek 2: cena „zdarma“ není číslo\n"_s), qPrintable(result.strStdErr));
    QVERIFY(!QFile::exists(dir.filePath(u"jiny.mkr"_s)));
}

// A statement's CSV, in either form the program writes, is a price list for another
// statement: every code comes back with its price and name, the counts stay; a price that
// could be read two ways refuses the list.
void TestCommandLine::ownCsvExportsReadBackAsPriceLists_data()
{
    // The extra switches for the export. The empty list of the first row adds nothing to the
    // command line and so gives the default form.
    QTest::addColumn<QStringList>("format");
    QTest::newRow("plain") << QStringList();
    QTest::newRow("spreadsheet") << QStringList{u"--csv-format"_s, u"excel"_s};
}

// Exports one statement to CSV, imports that file as a price list into another and compares the
// code lists. It then imports a list with an ambiguous price and expects a refusal.
void TestCommandLine::ownCsvExportsReadBackAsPriceLists()
{
    QFETCH(QStringList, format);
    QTemporaryDir dir;
    RecordingMessageSink messages;
    CMekaro1Doc source(messages);
    // The semicolon in the name is the separator of the spreadsheet form, so it survives only if
    // the field is quoted there. The second item's name starts with "=", which spreadsheets read
    // as the start of a formula.
    PutItem(source, ItemCategory::Standard, 921, CCodePage1250::FromUnicode(u"Plomba; světlem tuhnoucí"_s).value(), 1910.5f, 1);
    PutItem(source, ItemCategory::Prosthetics, 81132, "=Korunka", 4200.0f, 1);
    PutItem(source, ItemCategory::Others, 1, "Anestetikum", 35.25f, 0, 1.0f);
    // Names and prices that come back only when kept byte for byte and digit for digit.
    PutItem(source, ItemCategory::Others, 2, "'=x", 12.345f);
    PutItem(source, ItemCategory::Others, 3, "'-5 %", 1.0f);
    PutItem(source, ItemCategory::Others, 4, "  Plomba\t ", 2.0f);
    PutItem(source, ItemCategory::Others, 5, "\t=1", 3.0f);
    // A price of 0.005 rounded to two decimals would come back as a different number, and so would
    // 12.345 above; the export has to write more digits where the price has them. The name is
    // empty, which must not drop the row.
    PutItem(source, ItemCategory::Others, 6, "", 0.005f);
    QVERIFY(source.OnSaveDocument(dir.filePath(u"zdroj.mkr"_s)));
    CMekaro1Doc target(messages);
    // The target knows only code 921, so the other seven codes have to be added from the list for
    // the code lists to match. Its count of 3 differs from the source's 1, which shows whose count
    // was kept.
    PutItem(target, ItemCategory::Standard, 921, "Plomba", 890.0f, 3);
    QVERIFY(target.OnSaveDocument(dir.filePath(u"leden.mkr"_s)));

    RunResult result = RunMekaro(QStringList{u"--export-csv"_s, u"cenik.csv"_s} + format + QStringList{u"zdroj.mkr"_s}, dir.path());
    QCOMPARE(result.nExitCode, 0);
    result = RunMekaro({u"--import-prices"_s, u"cenik.csv"_s, u"leden.mkr"_s, u"--output"_s, u"novy.mkr"_s}, dir.path());
    QCOMPARE(result.nExitCode, 0);
    QVERIFY2(result.strStdErr.contains(u"se záhlavím"_s), qPrintable(result.strStdErr));
    CMekaro1Doc saved(messages);
    QVERIFY(saved.OnOpenDocument(dir.filePath(u"novy.mkr"_s)));
    QVERIFY(saved.Tables().HasSameCodeList(source.Tables()));
    QCOMPARE(saved.Items(ItemCategory::Standard)[0].m_nCount, 3u);

    // Replaces the good list. In "1,234.50" either sign could be the decimal one, and no other
    // price in the list settles which.
    QVERIFY(WriteFile(dir.filePath(u"cenik.csv"_s), "kod;nazev;cena\n921;Plomba;1,234.50\n"));
    result = RunMekaro({u"--import-prices"_s, u"cenik.csv"_s, u"leden.mkr"_s, u"--output"_s, u"jiny.mkr"_s}, dir.path());
    QCOMPARE(result.nExitCode, 1);
    QVERIFY2(result.strStdErr.contains(u"řádek 2: cena „1,234.50“ má čárku i tečku a ceník neukazuje, která z nich je "
                                       u"desetinná\n"_s),
             qPrintable(result.strStdErr));
    QVERIFY(!QFile::exists(dir.filePath(u"jiny.mkr"_s)));
}

// Two months summed into a new statement file: figures added, the newer month's price, the
// difference told on standard error, the period spanning both.
void TestCommandLine::sumsStatements()
{
    QTemporaryDir dir;
    RecordingMessageSink messages;
    CMekaro1Doc january(messages);
    PutItem(january, ItemCategory::Standard, 921, "Plomba", 890.0f, 3);
    PutItem(january, ItemCategory::Others, 1, "Anestetikum", 35.0f, 0, 2.5f);
    january.SetProperties({CStatementPeriod::Month(2026, 1), {}});
    QVERIFY(january.OnSaveDocument(dir.filePath(u"leden.mkr"_s)));
    CMekaro1Doc february(messages);
    PutItem(february, ItemCategory::Standard, 921, "Plomba", 910.0f, 2);
    PutItem(february, ItemCategory::Prosthetics, 81132, "Korunka", 4200.0f, 1);
    february.SetProperties({CStatementPeriod::Month(2026, 2), {}});
    QVERIFY(february.OnSaveDocument(dir.filePath(u"unor.mkr"_s)));

    // The newer month is given first on purpose: the order of the periods in the messages and the
    // choice of price must follow the dates, not the arguments.
    const RunResult result = RunMekaro({u"--sum"_s, u"soucet.mkr"_s, u"unor.mkr"_s, u"leden.mkr"_s}, dir.path());
    QCOMPARE(result.nExitCode, 0);
    QCOMPARE(result.strStdErr, u"Sečtená období: leden 2026 (leden.mkr), únor 2026 (unor.mkr).\n"
                               u"Výkazy se liší v názvech nebo cenách kódů; číselník součtu má název a cenu z "
                               u"nejnovějšího výkazu, který kód má (nejnovější je unor.mkr), provedené výkony si "
                               u"ponechávají cenu, za kterou byly provedeny:\n"
                               u"Standard: kód 921 cena 890,00 (leden.mkr) → 910,00 (unor.mkr)\n"_s);
    CMekaro1Doc sum(messages);
    QVERIFY(sum.OnOpenDocument(dir.filePath(u"soucet.mkr"_s)));
    QCOMPARE(CodesOf(sum, ItemCategory::Standard), QList<int>{921});
    // 3 from January and 2 from February. The price next to it is February's 910.00, but that is
    // the code list's price, not the one the January work is charged at.
    QCOMPARE(sum.Items(ItemCategory::Standard)[0].m_nCount, 5u);
    QCOMPARE(sum.Items(ItemCategory::Standard)[0].m_fPrice, 910.0f);
    // Code 81132 occurs only in February and code 1 only in January; both have to reach the sum
    // unchanged.
    QCOMPARE(sum.Items(ItemCategory::Prosthetics)[0].m_nCount, 1u);
    QCOMPARE(sum.Items(ItemCategory::Others)[0].m_fQuantity, 2.5f);
    QCOMPARE(sum.Properties().period.Text(), u"1. 1. 2026 – 28. 2. 2026"_s);

    // Work keeps its price: 3 × 890 + 2 × 910, a line per price, as the two months had them.
    const RunResult csv = RunMekaro({u"--export-csv"_s, u"-"_s, u"soucet.mkr"_s}, dir.path());
    QCOMPARE(csv.nExitCode, 0);
    // Code 921 therefore has two lines, 2670.00 and 1820.00, together 4490.00. Charging all five
    // at the code list's price would give 4550.00.
    QCOMPARE(QString::fromUtf8(csv.stdOut), u"category,code,name,count,quantity,price,amount\r\n"
                                            u"standard,921,Plomba,3,0.00,890.00,2670.00\r\n"
                                            u"standard,921,Plomba,2,0.00,910.00,1820.00\r\n"
                                            u"prosthetics,81132,Korunka,1,0.00,4200.00,4200.00\r\n"
                                            u"others,1,Anestetikum,0,2.50,35.00,87.50\r\n"_s);
}

// A file given twice under another name (a hard link, a symbolic link) or an output that is
// one of the inputs by another name is refused, and nothing is written.
void TestCommandLine::sameFileByAnotherNameIsRefused_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");

    QTest::newRow("sum: an input and its hard link")
        << QStringList{u"--sum"_s, u"out.mkr"_s, u"leden.mkr"_s, u"odkaz.mkr"_s} << u"odkaz.mkr je zadán dvakrát"_s;
    QTest::newRow("sum: output a hard link of an input")
        << QStringList{u"--sum"_s, u"odkaz.mkr"_s, u"leden.mkr"_s, u"unor.mkr"_s}
        << u"Soubor odkaz.mkr je jeden ze sčítaných výkazů"_s;
    QTest::newRow("prices: output is the price list")
        << QStringList{u"--import-prices"_s, u"cenik.csv"_s, u"leden.mkr"_s, u"--output"_s, u"cenik.csv"_s}
        << u"Soubor cenik.csv je ceník"_s;
    QTest::newRow("prices: output a hard link of the price list")
        << QStringList{u"--import-prices"_s, u"cenik.csv"_s, u"leden.mkr"_s, u"--output"_s, u"cenik-odkaz.csv"_s}
        << u"Soubor cenik-odkaz.csv je ceník"_s;
    QTest::newRow("csv: output a hard link of the statement")
        << QStringList{u"--export-csv"_s, u"odkaz.mkr"_s, u"leden.mkr"_s} << u"CSV do něj nelze zapsat"_s;
    QTest::newRow("pdf: output a hard link of the statement")
        << QStringList{u"--export-pdf"_s, u"odkaz.mkr"_s, u"leden.mkr"_s} << u"PDF do něj nelze zapsat"_s;
}

// Sets up two statements, a price list and a hard link to one of each, then checks that the
// refused run changed neither the list of files nor their contents.
void TestCommandLine::sameFileByAnotherNameIsRefused()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);

    QTemporaryDir dir;
    RecordingMessageSink messages;
    CMekaro1Doc january(messages);
    PutItem(january, ItemCategory::Standard, 921, "Plomba", 890.0f, 3);
    QVERIFY(january.OnSaveDocument(dir.filePath(u"leden.mkr"_s)));
    // The same document under a second name, so unor.mkr equals leden.mkr byte for byte without
    // being the same file. The refusals have to come from the files' identity, not from equal
    // contents.
    QVERIFY(january.OnSaveDocument(dir.filePath(u"unor.mkr"_s)));
    QVERIFY(MakeHardLink(dir.filePath(u"leden.mkr"_s), dir.filePath(u"odkaz.mkr"_s)));
    QVERIFY(WriteFile(dir.filePath(u"cenik.csv"_s), "921;Plomba;910,00\r\n"));
    QVERIFY(MakeHardLink(dir.filePath(u"cenik.csv"_s), dir.filePath(u"cenik-odkaz.csv"_s)));
    const QByteArray statement = ReadFile(dir.filePath(u"leden.mkr"_s));
    const QStringList before = QDir(dir.path()).entryList(QDir::Files);

    const RunResult result = RunMekaro(arguments, dir.path());
    QCOMPARE(result.nExitCode, 1);
    QVERIFY2(result.strStdErr.contains(message), qPrintable(result.strStdErr));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), before);
    // Read through the link: it catches a write into the shared file as well as a link replaced by
    // a new file.
    QCOMPARE(ReadFile(dir.filePath(u"odkaz.mkr"_s)), statement);
    QCOMPARE(ReadFile(dir.filePath(u"cenik-odkaz.csv"_s)), "921;Plomba;910,00\r\n"_ba);
}

// A statement whose block behind the tables comes from a newer version: a price list applied
// on the command line says that the block is not written again.
void TestCommandLine::everyReaderNamesAnUnreadBlock_data()
{
    QTest::addColumn<bool>("newer");           // a block of a newer version, else a damaged one
    QTest::addColumn<QStringList>("arguments"); // run on leden.mkr
    QTest::addColumn<QString>("message");

    const QString strNewer = u"Výkaz leden.mkr: Vlastnosti výkazu z novější verze programu byly přeskočeny. "_s;
    const QString strDamaged = u"Výkaz leden.mkr: Poškozené vlastnosti výkazu byly přeskočeny. "_s;
    // Only the exports add this sentence, since they go on with the tables alone; the import says
    // instead that the block will not be written to the new file.
    const QString strExport = u"Export uvádí čísla a ceny tabulek výkazu; období, poznámka a ceny, za které byly "
                              u"sečtené výkony provedeny, v něm chybí.\n"_s;
    QTest::newRow("import, newer block")
        << true << QStringList{u"--import-prices"_s, u"cenik.csv"_s, u"leden.mkr"_s, u"--output"_s, u"novy.mkr"_s}
        << strNewer + u"Do novy.mkr se nezapíší.\n"_s;
    QTest::newRow("csv export, damaged block")
        << false << QStringList{u"--export-csv"_s, u"out.csv"_s, u"leden.mkr"_s} << strDamaged + strExport;
    QTest::newRow("pdf export, newer block")
        << true << QStringList{u"--export-pdf"_s, u"out.pdf"_s, u"leden.mkr"_s} << strNewer + strExport;
    QTest::newRow("detailed pdf export, damaged block")
        << false << QStringList{u"--export-pdf"_s, u"out.pdf"_s, u"--detailed"_s, u"leden.mkr"_s}
        << strDamaged + strExport;
}

// A block behind the tables that cannot be read is named by every reader of the command
// line, as the window names it; the exports go on with the tables' figures.
void TestCommandLine::everyReaderNamesAnUnreadBlock()
{
    QFETCH(bool, newer);
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);

    QTemporaryDir dir;
    RecordingMessageSink messages;
    CMekaro1Doc doc(messages);
    PutItem(doc, ItemCategory::Standard, 921, "Plomba", 890.0f, 3);
    // The period is kept in the block behind the tables, the part of the file that is damaged
    // below.
    doc.SetProperties({CStatementPeriod::Month(2026, 1), {}});
    QVERIFY(doc.OnSaveDocument(dir.filePath(u"leden.mkr"_s)));
    QByteArray bytes = ReadFile(dir.filePath(u"leden.mkr"_s));
    // The block is found by its four-letter mark. indexOf gives -1 when the mark is missing, and 0
    // would put the block where the tables belong, so only a position above 0 will do.
    const qsizetype nBlock = bytes.indexOf("MKRV");
    QVERIFY(nBlock > 0);
    // The byte after the four letters holds the version. In the other branch, XOR with a value
    // other than zero is certain to change the byte, whatever it was before.
    if (newer)
        bytes[nBlock + 4] = char(9); // a version this program does not know
    else
        bytes[bytes.size() - 3] = char(bytes[bytes.size() - 3] ^ 0x5A); // its one section's checksum no longer fits
    QVERIFY(WriteFile(dir.filePath(u"leden.mkr"_s), bytes));
    QVERIFY(WriteFile(dir.filePath(u"cenik.csv"_s), "921;Plomba;910,00\r\n"));

    const RunResult result = RunMekaro(arguments, dir.path());
    // A block that cannot be read is worth a message but is not a failure, so the job is finished
    // and the code is 0.
    QCOMPARE(result.nExitCode, 0);
    // Looked for within the output, since the import also reports the price going from 890,00 to
    // 910,00.
    QVERIFY2(result.strStdErr.contains(message), qPrintable(result.strStdErr));
}

void TestCommandLine::sumOfTheSameDaysTwiceNeedsTheOption_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");

    // The same notice opens both October rows; what follows it differs, a refusal in one and the
    // list of summed periods in the other. The option lifts the refusal but does not silence the
    // notice.
    const QString strTwice = u"Výkazy rijen.mkr a kopie.mkr mají stejné období říjen 2026."_s;
    QTest::newRow("October twice, by another name")
        << QStringList{u"--sum"_s, u"out.mkr"_s, u"rijen.mkr"_s, u"kopie.mkr"_s, u"listopad.mkr"_s} << 1
        << strTwice + u"\nVýkony těchto dnů by se sečetly dvakrát. Nic nebylo zapsáno; sečíst je přesto lze s "
                      u"přepínačem --allow-overlap.\n"_s;
    QTest::newRow("October twice, allowed")
        << QStringList{u"--sum"_s, u"out.mkr"_s, u"--allow-overlap"_s, u"rijen.mkr"_s, u"kopie.mkr"_s} << 0
        << strTwice + u"\nSečtená období: říjen 2026 (rijen.mkr), říjen 2026 (kopie.mkr).\n"_s;
    // A gap between the periods is only mentioned: the sum is written and the exit code is 0.
    QTest::newRow("a month missing between")
        << QStringList{u"--sum"_s, u"out.mkr"_s, u"rijen.mkr"_s, u"prosinec.mkr"_s} << 0
        << u"Mezi sečtenými obdobími chybí: listopad 2026."_s;
    QTest::newRow("the option without a sum")
        << QStringList{u"--export-csv"_s, u"out.csv"_s, u"--allow-overlap"_s, u"rijen.mkr"_s} << 1
        << u"--allow-overlap platí jen s --sum"_s;
}

// Saves four statements, runs the row's arguments and checks that a sum exists exactly when the
// run succeeded.
void TestCommandLine::sumOfTheSameDaysTwiceNeedsTheOption()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, message);

    QTemporaryDir dir;
    RecordingMessageSink messages;
    // rijen.mkr and kopie.mkr are separate files with the same month, so the overlap has to be
    // found from the periods. sameFileByAnotherNameIsRefused covers one file under two names.
    for (const auto& [strName, nMonth] : {std::pair(u"rijen.mkr"_s, 10), std::pair(u"kopie.mkr"_s, 10),
                                          std::pair(u"listopad.mkr"_s, 11), std::pair(u"prosinec.mkr"_s, 12)}) {
        CMekaro1Doc month(messages);
        PutItem(month, ItemCategory::Standard, 901, "Kontrola", 480.0f, 10);
        month.SetProperties({CStatementPeriod::Month(2026, nMonth), {}});
        QVERIFY(month.OnSaveDocument(dir.filePath(strName)));
    }

    const RunResult result = RunMekaro(arguments, dir.path());
    QCOMPARE(result.nExitCode, exitCode);
    QVERIFY2(result.strStdErr.contains(message), qPrintable(result.strStdErr));
    // Holds for the row without --sum too: it ends with 1 and never names out.mkr.
    QCOMPARE(QFile::exists(dir.filePath(u"out.mkr"_s)), exitCode == 0);
}

void TestCommandLine::sumRefusalsWriteNothing_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");

    QTest::newRow("damaged input") << QStringList{u"--sum"_s, u"out.mkr"_s, u"leden.mkr"_s, u"kratky.mkr"_s}
                                   << u"Výkaz kratky.mkr nelze sečíst: soubor končí dříve, než je výkaz úplný"_s;
    QTest::newRow("missing input") << QStringList{u"--sum"_s, u"out.mkr"_s, u"leden.mkr"_s, u"chybi.mkr"_s}
                                   << u"Výkaz chybi.mkr nelze sečíst"_s;
    // Here the output already exists as an input, so the refusal has to come before anything is
    // written; the test compares the bytes of leden.mkr afterwards.
    QTest::newRow("output is an input") << QStringList{u"--sum"_s, u"leden.mkr"_s, u"leden.mkr"_s, u"plny.mkr"_s}
                                        << u"Soubor leden.mkr je jeden ze sčítaných výkazů"_s;
    // leden.mkr has code 1 and plny.mkr the codes 2 to 101, which is 100 codes. Each fits a table
    // alone; together they make 101, one over the limit.
    QTest::newRow("table over 100 codes") << QStringList{u"--sum"_s, u"out.mkr"_s, u"leden.mkr"_s, u"plny.mkr"_s}
                                          << u"v tabulce standardních výkonů by bylo 101 kódů"_s;
    QTest::newRow("one input") << QStringList{u"--sum"_s, u"out.mkr"_s, u"leden.mkr"_s} << u"aspoň dva výkazy"_s;
    QTest::newRow("with an export") << QStringList{u"--sum"_s, u"out.mkr"_s, u"leden.mkr"_s, u"plny.mkr"_s,
                                                   u"--export-csv"_s, u"out.csv"_s}
                                    << u"--sum nelze spojit"_s;
}

void TestCommandLine::sumRefusalsWriteNothing()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);

    QTemporaryDir dir;
    RecordingMessageSink messages;
    CMekaro1Doc january(messages);
    PutItem(january, ItemCategory::Standard, 1, "Jedna", 1.0f, 1);
    QVERIFY(january.OnSaveDocument(dir.filePath(u"leden.mkr"_s)));
    CMekaro1Doc full(messages);
    // Code 1 is left out because leden.mkr has it; with a shared code the sum would have only 100
    // codes and would be accepted.
    for (int nCode = 2; nCode <= 101; ++nCode)
        PutItem(full, ItemCategory::Standard, nCode, "X", 1.0f, 1);
    QVERIFY(full.OnSaveDocument(dir.filePath(u"plny.mkr"_s)));
    QVERIFY(WriteFile(dir.filePath(u"kratky.mkr"_s), QByteArray(11, '\0')));
    const QByteArray januaryBytes = ReadFile(dir.filePath(u"leden.mkr"_s));

    const RunResult result = RunMekaro(arguments, dir.path());
    QCOMPARE(result.nExitCode, 1);
    QVERIFY2(result.strStdErr.contains(message), qPrintable(result.strStdErr));
    QVERIFY(!QFile::exists(dir.filePath(u"out.mkr"_s)));
    QCOMPARE(ReadFile(dir.filePath(u"leden.mkr"_s)), januaryBytes);
}

// The spreadsheet form differs from the plain one in its byte order mark, Czech headings,
// semicolons, decimal commas and four more columns at the end.
void TestCommandLine::exportsSpreadsheetCsv()
{
    QTemporaryDir dir;
    RecordingMessageSink messages;
    CMekaro1Doc doc(messages);
    PutItem(doc, ItemCategory::Standard, 921, "Plomba", 890.0f, 3);
    PutItem(doc, ItemCategory::Others, 1, CCodePage1250::FromUnicode(u"Anestetikum; ampule"_s).value(), 35.0f, 0, 2.5f);
    const QString statement = dir.filePath(u"leden.mkr"_s);
    QVERIFY(doc.OnSaveDocument(statement));

    const RunResult result = RunMekaro({u"--export-csv"_s, u"-"_s, u"--csv-format"_s, u"excel"_s, statement}, dir.path());

    QCOMPARE(result.strStdErr, QString());
    QCOMPARE(result.nExitCode, 0);
    // The UTF-8 byte order mark, by which spreadsheet programs recognise the encoding. It takes
    // three bytes, which mid(3) below skips before the text is compared.
    QVERIFY(result.stdOut.startsWith("\xEF\xBB\xBF"));
    // The name is quoted here for its semicolon. Items without an insurer say so in the eighth
    // column, and the three columns after it stay empty but keep their separators.
    QCOMPARE(QString::fromUtf8(result.stdOut.mid(3)), u"Kategorie;Kód;Název;Počet;Množství;Cena za jednotku;Částka;Pojišťovna;IČZ;IČP;Odbornost\r\n"
                                               u"Standardní výkony;921;Plomba;3;0,00;890,00;2670,00;bez pojišťovny / samoplátci;;;\r\n"
                                               u"Ostatní výkony;1;\"Anestetikum; ampule\";0;2,50;35,00;87,50;bez pojišťovny / samoplátci;;;\r\n"_s);
    // "plain" is the form without the switch.
    const RunResult plain = RunMekaro({u"--export-csv"_s, u"-"_s, u"--csv-format=plain"_s, statement}, dir.path());
    // The value is joined with "=" in this run and was a separate argument in the one above; the
    // program has to take both.
    QCOMPARE(plain.nExitCode, 0);
    QVERIFY(plain.stdOut.startsWith("category,code,name,count,quantity,price,amount\r\n"));
}

// "--workdir DIR" runs the program in the practice's folder: made on first use with the
// sample code list, never touching the practice's own files; names given on the command line
// mean what they meant where the program was started.
void TestCommandLine::workingFolderKeepsThePracticesCodeList_data()
{
    QTest::addColumn<QString>("folder");  // relative to the start folder
    QTest::addColumn<bool>("ownCodeList"); // the practice's code list already there
    QTest::addColumn<bool>("danglingLink"); // "titles.def" a link pointing nowhere
    QTest::addColumn<int>("exitCode");
    // Neither folder of this path exists beforehand, so the parent has to be made as well.
    QTest::newRow("first start: made, sample copied") << u"Dokumenty/Mekaro"_s << false << false << 0;
    QTest::newRow("practice's own code list kept") << u"ordinace"_s << true << false << 0;
#if !defined(Q_OS_WIN)
    // On Windows QFile::link makes a shortcut, a plain file that stands for the practice's own.
    QTest::newRow("a link in place of a file is not written through")
        << u"ordinace"_s << false << true << 1;
#endif
    // The test writes a plain file called "soubor" in each row; only this row uses its name as the
    // working folder, which then cannot be made.
    QTest::newRow("a file in place of the folder") << u"soubor"_s << false << false << 1;
}

// Prepares the start folder for the row and runs an export with --workdir. A failed row has to
// leave a message and no output; a successful one is checked for where the output went and which
// code list is in the folder.
void TestCommandLine::workingFolderKeepsThePracticesCodeList()
{
    QFETCH(QString, folder);
    QFETCH(bool, ownCodeList);
    QFETCH(bool, danglingLink);
    QFETCH(int, exitCode);
    QTemporaryDir start;
    const QDir work(start.filePath(folder));
    QVERIFY(WriteFile(start.filePath(u"soubor"_s), "not a folder"));
    if (ownCodeList || danglingLink)
        QVERIFY(QDir().mkpath(work.path()));
    if (ownCodeList)
        WriteCodeList(work.path());
    // Lies outside the working folder and is never created by the test. Copying the sample through
    // the dangling link would create it, so its absence afterwards shows that the link was not
    // followed.
    const QString strTarget = start.filePath(u"mimo.txt"_s);
    if (danglingLink)
        QVERIFY(QFile::link(strTarget, work.filePath(u"titles.def"_s)));

    const RunResult result =
        RunMekaro({u"--workdir"_s, folder, u"--export-csv"_s, u"out.csv"_s}, start.path());

    QCOMPARE(result.nExitCode, exitCode);
    QVERIFY(!QFile::exists(strTarget));
    if (exitCode != 0) {
        QVERIFY(!result.strStdErr.isEmpty());
        QVERIFY(!QFile::exists(start.filePath(u"out.csv"_s)));
        // The checks below are for successful rows only.
        return;
    }
    QCOMPARE(result.strStdErr, QString());
    // The output lands where the program was started, the code list stays in the folder.
    QVERIFY(QFile::exists(start.filePath(u"out.csv"_s)));
    QVERIFY(!work.exists(u"out.csv"_s));
    // The practice's own list is recognised by its export, which differs from the sample's.
    // Otherwise both files have to be exact copies of the sample data.
    if (ownCodeList) {
        QCOMPARE(ReadFile(start.filePath(u"out.csv"_s)), kNewStatementCsv);
    } else {
        for (const QString& strName : {u"definice.xml"_s, u"titles.def"_s})
            QCOMPARE(ReadFile(work.filePath(strName)), ReadFile(QStringLiteral(MEKARO_SAMPLE_DATA "/") + strName));
    }
}

// Gives the tests a QCoreApplication only, so the test program itself needs no display; the mekaro
// processes it starts get their platform from their own environment. The moc file is included
// below because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
