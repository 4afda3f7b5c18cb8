// The year's commands run as the practice runs them from a script: --overview and --compare
// write their CSV or PDF, a damaged input writes nothing and ends with 1 and a message, and
// --sum refuses statements of several insurers without --mixed-insurers.

#include "doc/Mekaro1Doc.h"
#include "framework/text/CodePage1250.h"
#include "support/FileHelpers.h"
#include "support/RecordingMessageSink.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Runs the built program as a separate process, once for each data row, and checks its standard
// error, its exit code and the output file, in that order. Before the rows, initTestCase saves
// three small statements, a damaged file and a CSV into a temporary folder, which is then the
// working folder of the runs. The rows share that folder and nothing empties it between them, so a
// row that expects no output must name a file that no other row writes.
struct RunResult
{
    int nExitCode = -1;
    QString strStdErr;
};

// Starts from a copy of the tests' own environment and changes only the variables below. File
// names in the arguments may be relative, since they resolve against workingDir.
RunResult RunMekaro(const QStringList& arguments, const QString& workingDir)
{
    // The PDF's painting needs a runtime folder of its own, which the tests do not have.
    static QTemporaryDir runtimeDir;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The program chooses its own windowless platform, as when a user runs it (on Windows
    // its own, whose fonts the PDF needs; the tests' offscreen platform has none there).
    for (const QString& name : {u"DISPLAY"_s, u"WAYLAND_DISPLAY"_s, u"QT_QPA_PLATFORM"_s})
        environment.remove(name);
    // Wine's answer to the Windows platform's DPI call is no message of the program's.
    environment.insert(u"QT_LOGGING_RULES"_s, u"qt.qpa.*=false"_s);
    environment.insert(u"XDG_RUNTIME_DIR"_s, runtimeDir.path());
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(workingDir);
    process.start(QStringLiteral(MEKARO_EXECUTABLE), arguments);
    RunResult result;
    // A program that does not start, crashes or runs past 60 seconds leaves the result at -1 with
    // no text; the rows expect 0 or 1, so they fail. On a timeout the QProcess destructor ends the
    // program.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return result;
    result.nExitCode = process.exitCode();
    result.strStdErr = QString::fromUtf8(process.readAllStandardError());
    return result;
}

// A file that cannot be opened gives the same empty array as an empty file, so commands() tests a
// missing output with QFile::exists instead.
QByteArray ReadAll(const QString& strPath)
{
    QFile file(strPath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestYearCommands : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void commands_data();
    void commands();

private:
    // Saves a statement of a month and insurer: code 101 at 150.50, nCount times.
    void Save(const QString& strName, int nMonth, int nInsurer, quint32 nCount);

    QTemporaryDir m_dir;
    RecordingMessageSink m_messages;
};

// A failed QVERIFY leaves only this helper, and initTestCase goes on to its next line; the failure
// still counts, and then no row runs.
void TestYearCommands::Save(const QString& strName, int nMonth, int nInsurer, quint32 nCount)
{
    CCodeTables tables;
    CCodeItem item;
    item.m_nCode = 101;
    item.m_strName = CCodePage1250::FromUnicodeLossy(u"Vyšetření"_s);
    // 150.5 is exact in a float, so the sums the rows expect, 2 x 150.50 = 301.00 and 3 x 150.50 =
    // 451.50, carry no rounding.
    item.m_fPrice = 150.5f;
    item.m_nCount = nCount;
    tables.Append(ItemCategory::Standard, item);
    CStatementProperties properties;
    properties.period = CStatementPeriod::Month(2026, nMonth);
    properties.identity.nInsurer = nInsurer;
    CMekaro1Doc doc(m_messages);
    doc.ResetStatement(tables, properties);
    QVERIFY(doc.OnSaveDocument(m_dir.filePath(strName)));
}

void TestYearCommands::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // January and March without February make the gap that an overview row looks for. The counts 2
    // and 3 give the comparison a difference of 1.
    Save(u"1-vzp.mkr"_s, 1, 111, 2);
    Save(u"3-vzp.mkr"_s, 3, 111, 3);
    Save(u"1-ozp.mkr"_s, 1, 207, 1);
    QVERIFY(WriteFile(m_dir.filePath(u"poskozeny.mkr"_s), QByteArray::fromHex("09000000")));
    // The CSV has no price, so the 150,50 expected for its one piece has to come from the
    // statement it is compared with.
    QVERIFY(WriteFile(m_dir.filePath(u"prijato.csv"_s), "kód;počet\n101;1\n"));
}

void TestYearCommands::commands_data()
{
    // The column names and types must match the QFETCH lines of commands().
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("output");      // the file written, or that must not be
    QTest::addColumn<QByteArray>("contains"); // what the output holds; empty: no output
    QTest::addColumn<QString>("stdErr");      // what standard error says (a part of it)

    // The literal is split after \x99 because a hex escape takes in every hex digit that follows,
    // and the "e" of "ehled" is one. The same holds for the other split literals.
    QTest::newRow("overview CSV") << QStringList{u"--overview"_s, u"rok.csv"_s, u"1-vzp.mkr"_s, u"3-vzp.mkr"_s,
                                                 u"1-ozp.mkr"_s}
                                  << 0 << u"rok.csv"_s
                                  << QByteArray("\xEF\xBB\xBF" "P\xC5\x99" "ehled v\xC3\xBDkaz\xC5\xAF\r\n") << QString();
    QTest::newRow("overview marks the gap") << QStringList{u"--overview"_s, u"mezera.csv"_s, u"1-vzp.mkr"_s,
                                                           u"3-vzp.mkr"_s}
                                            << 0 << u"mezera.csv"_s
                                            << QByteArray("\xC3\xBAnor 2026;chyb\xC3\xAD;;111 VZP \xC4\x8CR: chyb\xC3\xAD")
                                            << QString();
    // Only the PDF's signature is looked for, not the page content.
    QTest::newRow("overview PDF") << QStringList{u"--overview"_s, u"rok.pdf"_s, u"1-vzp.mkr"_s} << 0 << u"rok.pdf"_s
                                  << QByteArray("%PDF-") << QString();
    // The sound statement comes first, so the row also shows that nothing is written for the
    // inputs before the damaged one.
    QTest::newRow("overview, a damaged input") << QStringList{u"--overview"_s, u"zle.csv"_s, u"1-vzp.mkr"_s,
                                                              u"poskozeny.mkr"_s}
                                               << 1 << u"zle.csv"_s << QByteArray() << u"poskozeny.mkr"_s;
    QTest::newRow("overview, output of no kind") << QStringList{u"--overview"_s, u"rok.txt"_s, u"1-vzp.mkr"_s} << 1
                                                 << u"rok.txt"_s << QByteArray() << u".csv nebo .pdf"_s;
    // Differences are the second statement less the first: 3 - 2 = 1 and 451,50 - 301,00 = 150,50.
    QTest::newRow("compare two statements") << QStringList{u"--compare"_s, u"rozdil.csv"_s, u"1-vzp.mkr"_s,
                                                           u"3-vzp.mkr"_s}
                                            << 0 << u"rozdil.csv"_s
                                            << QByteArray("Standardn\xC3\xAD v\xC3\xBDkony;101;Vy\xC5\xA1" "et\xC5\x99" "en\xC3\xAD;2;301,00;3;451,50;1;150,50")
                                            << QString();
    // One piece against two gives 1 - 2 = -1 and 150,50 - 301,00 = -150,50.
    QTest::newRow("compare with a CSV") << QStringList{u"--compare"_s, u"prijato-rozdil.csv"_s, u"1-vzp.mkr"_s,
                                                       u"prijato.csv"_s}
                                        << 0 << u"prijato-rozdil.csv"_s
                                        << QByteArray(";2;301,00;1;150,50;-1;-150,50") << QString();
    QTest::newRow("compare, one statement only") << QStringList{u"--compare"_s, u"x.csv"_s, u"1-vzp.mkr"_s} << 1
                                                 << u"x.csv"_s << QByteArray() << u"právě dva"_s;
    // The output column is empty because prijato.csv exists already as an input, so a check that
    // the file is missing could not pass.
    QTest::newRow("compare, output is an input") << QStringList{u"--compare"_s, u"prijato.csv"_s, u"1-vzp.mkr"_s,
                                                                u"prijato.csv"_s}
                                                 << 1 << QString() << QByteArray() << u"jeden ze vstupů"_s;
    QTest::newRow("sum of two insurers refused") << QStringList{u"--sum"_s, u"soucet.mkr"_s, u"1-vzp.mkr"_s,
                                                                u"1-ozp.mkr"_s}
                                                 << 1 << u"soucet.mkr"_s << QByteArray() << u"--mixed-insurers"_s;
    // The sum succeeds with exit code 0 and still writes to standard error, naming each period
    // with its source file.
    QTest::newRow("sum of two insurers on purpose") << QStringList{u"--sum"_s, u"smiseny.mkr"_s, u"--mixed-insurers"_s,
                                                                   u"1-vzp.mkr"_s, u"1-ozp.mkr"_s}
                                                    << 0 << u"smiseny.mkr"_s
                                                    << QByteArray("v\xC3\xAD" "ce poji\xC5\xA1\xC5\xA5oven")
                                                    << u"Sečtená období: leden 2026 (1-vzp.mkr), leden 2026 (1-ozp.mkr)."_s;
    QTest::newRow("mixed insurers without --sum") << QStringList{u"--mixed-insurers"_s, u"--export-csv"_s, u"-"_s}
                                                  << 1 << QString() << QByteArray() << u"jen s --sum"_s;
}

void TestYearCommands::commands()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, output);
    QFETCH(QByteArray, contains);
    QFETCH(QString, stdErr);
    const RunResult result = RunMekaro(arguments, m_dir.path());
    // Every text contains the empty string, so this passes for rows that expect silence; the next
    // check then demands that nothing was said.
    QVERIFY2(result.strStdErr.contains(stdErr), qPrintable(result.strStdErr));
    if (stdErr.isEmpty())
        QCOMPARE(result.strStdErr, QString());
    QCOMPARE(result.nExitCode, exitCode);
    if (output.isEmpty())
        return;
    const QByteArray written = ReadAll(m_dir.filePath(output));
    // Rows with an output name but no expected content are the refusals: the file must not exist
    // at all, not even empty.
    if (contains.isEmpty()) {
        QVERIFY2(!QFile::exists(m_dir.filePath(output)), qPrintable(output));
        return;
    }
    QVERIFY2(written.contains(contains), written.left(600).constData());
}

QTEST_GUILESS_MAIN(TestYearCommands)
#include "tst_yearcommands.moc"
