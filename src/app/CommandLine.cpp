/*
 * Decides whether a command line asks for work without a window, and does that work.
 * RequestsNoWindow and RequestsPainting only scan the raw arguments, while RunWithoutWindow parses
 * them in full, refuses combinations that make no sense, enters the working folder and hands over
 * to one worker: table report, sum, price import or export. Both the scan and the parser use the
 * option names defined at the top. The exit code is 0 for success, 1 for a refused combination or
 * failed work, and 2 for an unknown option.
 */
#include "app/CommandLine.h"

#include "app/CommandLineExport.h"
#include "app/CommandLinePriceImport.h"
#include "app/CommandLineSum.h"
#include "app/CommandLineTableReport.h"
#include "framework/text/StandardStream.h"
#include "app/Mekaro1App.h"
#include "app/WorkingFolder.h"
#include "doc/PracticeDetails.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QSettings>
#include <QTranslator>

#include <cstdio>
#include <initializer_list>

using namespace Qt::StringLiterals;

namespace {

// The names carry no dashes: the parser wants them bare, and IsOption puts the dashes in front
// itself.
const QString kExportOption = u"export-csv"_s;
const QString kExportPdfOption = u"export-pdf"_s;
const QString kImportPricesOption = u"import-prices"_s;
const QString kSumOption = u"sum"_s;
const QString kOverviewOption = u"overview"_s;
const QString kCompareOption = u"compare"_s;
const QString kAllLinesOption = u"all-lines"_s;
const QString kMixedInsurersOption = u"mixed-insurers"_s;
const QString kAllowOverlapOption = u"allow-overlap"_s;
const QString kOutputOption = u"output"_s;
const QString kCsvFormatOption = u"csv-format"_s;
const QString kDetailedOption = u"detailed"_s;
// The values of --csv-format: a spreadsheet set to Czech, or the plain form (the default).
const QString kSpreadsheetCsv = u"excel"_s;
const QString kPlainCsv = u"plain"_s;

// The option as given on the command line: "--name", "-name", or either with "=value".
bool IsOption(const QString& argument, const QString& strName)
{
    // After the name only the end of the argument or "=" may follow, so "--sum" and "-sum=c.mkr"
    // both match "sum", but "--summary" does not.
    for (const QString& strForm : {u"--"_s + strName, u"-"_s + strName}) {
        if (argument == strForm || argument.startsWith(strForm + u'='))
            return true;
    }
    return false;
}

// With --workdir, the names given on the command line are first made absolute (they keep
// their meaning), then the working folder is entered. False, after saying why, when it
// cannot be; without --workdir nothing changes.
bool EnterWorkingFolder(const std::optional<QString>& folder, const std::initializer_list<QString*> paths)
{
    // The paths come as pointers because the callers' own strings are rewritten. This must happen
    // before the folder is entered: afterwards a relative name would be looked up in the new
    // folder.
    if (!folder)
        return true;
    for (QString* pPath : paths)
        *pPath = CWorkingFolder::Absolute(*pPath);
    QString strError;
    if (CWorkingFolder::Enter(*folder, &strError))
        return true;
    WriteToStream(stderr, u"mekaro: %1\n"_s.arg(strError));
    return false;
}

// The parser's own words ("Usage:", "Options:", its errors) in Czech, like the rest.
void InstallCzechQtTranslation(QTranslator& translator)
{
    // A missing translation file is no error: the parser's own words then stay in English. The
    // caller owns the translator and must keep it alive while texts are made, because a destroyed
    // QTranslator no longer translates.
    if (translator.load(u"qtbase_cs"_s, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&translator);
}

// The one list of options, used by the windowless run and by the refusal of an unknown option, so
// both show the same help. An option declared with a value name as its last argument takes a
// value; one without it is a plain switch. A new option that works without a window must also be
// added to RequestsNoWindow.
void DescribeOptions(QCommandLineParser& parser)
{
    parser.setApplicationDescription(u"Mekaro – editor výkazů provedených výkonů pro zubní ordinace."_s);
    // With this mode "-sum" means the option "sum", as IsOption also reads it, and not the three
    // short options s, u and m.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOption(QCommandLineOption(
        kExportOption,
        u"Zapíše výkaz jako CSV do souboru <výstup> („-“ = standardní výstup) a skončí bez okna. Bez souboru "
        u"výkazu se výkaz založí z číselníku (definice.xml, titles.def) v aktuální složce."_s,
        u"výstup"_s));
    parser.addOption(QCommandLineOption(
        kExportPdfOption,
        u"Zapíše výpis výkazu do PDF <výstup> („-“ = standardní výstup), stránkovaný jako při tisku, a skončí bez "
        u"okna. Soubor výkazu se volí stejně jako u --export-csv."_s,
        u"výstup"_s));
    parser.addOption(QCommandLineOption(
        kImportPricesOption,
        u"Použije ceník ze souboru CSV <ceník> (kód, název, cena, případně kategorie) na výkaz a uloží ho jako "
        u"--output; bez souboru výkazu na nový výkaz z číselníku. Co se změní a které řádky nelze použít, "
        u"vypíše na standardní chybový výstup; s chybným řádkem nezapíše nic."_s,
        u"ceník"_s));
    // Only the result is the option's value; the statements to add are positional. In "--sum c.mkr
    // a.mkr b.mkr" the value is c.mkr and the inputs are a.mkr and b.mkr.
    parser.addOption(QCommandLineOption(
        kSumOption,
        u"Sečte výkazy zadané za přepínačem (aspoň dva) do nového výkazu <součet>: všechny kódy, počty a množství "
        u"sečtené, název a cena z nejnovějšího výkazu, období od prvního do posledního. Rozdíly v názvech a cenách "
        u"vypíše na standardní chybový výstup; vstupní výkazy nikdy nepřepíše."_s,
        u"součet"_s));
    parser.addOption(QCommandLineOption(
        kOverviewOption,
        u"Přehled výkazů zadaných za přepínačem (soubory nebo složky s výkazy): řádky jsou období, sloupce "
        u"pojišťovny, v buňce částka a počet výkonů, se součty řádků a sloupců; chybějící a zdvojená období "
        u"označí. Zapíše ho do <výstup> jako CSV nebo PDF podle přípony. Poškozený výkaz: nic nezapíše, "
        u"skončí s kódem 1."_s,
        u"výstup"_s));
    parser.addOption(QCommandLineOption(
        kCompareOption,
        u"Porovná dva výkazy zadané za přepínačem (A.mkr B.mkr; B může být i CSV s kódem a počtem na řádku): "
        u"u každého kódu počet a částka na obou stranách a rozdíl B − A, jen kódy, které se liší, a součty "
        u"rozdílů. Zapíše do <výstup> jako CSV nebo PDF podle přípony."_s,
        u"výstup"_s));
    parser.addOption(QCommandLineOption(kAllLinesOption, u"S --compare uvede i kódy bez rozdílu."_s));
    parser.addOption(QCommandLineOption(
        kMixedInsurersOption,
        u"S --sum sečte i výkazy různých pojišťoven nebo ordinací (jiné IČZ, IČP); součet pak není pro žádnou "
        u"pojišťovnu a jeho poznámka je vyjmenuje. Bez tohoto přepínače --sum takové výkazy odmítne."_s));
    parser.addOption(QCommandLineOption(
        kAllowOverlapOption,
        u"S --sum sečte i výkazy, jejichž období se překrývají nebo jsou stejná (bez něj je --sum odmítne, protože "
        u"by se výkony těchto dnů sečetly dvakrát)."_s));
    parser.addOption(QCommandLineOption(kOutputOption, u"Soubor výkazu, který --import-prices zapíše."_s, u"výstup"_s));
    parser.addOption(QCommandLineOption(
        kCsvFormatOption,
        u"Podoba CSV pro --export-csv: „excel“ pro tabulkový procesor (středník, desetinná čárka, UTF-8 s BOM, "
        u"české nadpisy), nebo „plain“ (čárka, desetinná tečka; výchozí)."_s,
        u"formát"_s));
    parser.addOption(QCommandLineOption(
        kDetailedOption,
        u"S --export-pdf zapíše místo výpisu podrobný výkaz: hlavička s ordinací (Soubor › Údaje o ordinaci…), "
        u"obdobím a datem, u každého provedeného kódu název, počet, cena za jednotku a částka, mezisoučty a součet."_s));
    // The window's own switches, listed here so that --help tells of them too.
    parser.addOption(QCommandLineOption(
        u"workdir"_s,
        u"Pracuje ve složce <složka> (číselník definice.xml a titles.def); chybějící složku vytvoří a doplní do "
        u"ní vzorový číselník, soubory, které v ní už jsou, nikdy nepřepíše."_s,
        u"složka"_s));
    parser.addOption(QCommandLineOption(u"no-splash"_s, u"Spustí okno bez úvodního obrázku a bez čekání na něj."_s));
    parser.addOption(QCommandLineOption(u"Embedding"_s, u"Spustí jen prázdné hlavní okno, bez výkazu."_s));
    // Help and version are declared as ordinary options, so the parser only records them;
    // RunWithoutWindow prints the texts and picks the exit code.
    parser.addOption(QCommandLineOption({u"h"_s, u"help"_s}, u"Vypíše tuto nápovědu a skončí."_s));
    parser.addOption(QCommandLineOption({u"v"_s, u"version"_s}, u"Vypíše verzi programu a skončí."_s));
    parser.addPositionalArgument(u"výkaz"_s, u"Soubor výkazu (.mkr), který se má otevřít."_s, u"[výkaz.mkr]"_s);
}

// The parser lists every long option with two dashes, but the window knows the embedding
// switch only with one ("-Embedding"): list it as it works, keeping the columns aligned.
QString HelpText(const QCommandLineParser& parser)
{
    QString strText = parser.helpText();
    // Both strings are 12 characters long: the dash taken from the front is made up by a second
    // space at the end, so the description does not move.
    strText.replace(u"--Embedding "_s, u"-Embedding  "_s);
    return strText;
}

// The argument that named an unknown option, as the user wrote it ("--overveiw", not
// "overveiw").
QString UnknownOptionAsGiven(const QStringList& arguments, const QString& strName)
{
    // The first argument is the program itself, so the search starts after it.
    for (const QString& strArgument : arguments.mid(1)) {
        if (IsOption(strArgument, strName))
            return strArgument.section(u'=', 0, 0);
    }
    // Reached when no argument matches the name the parser reported; the two-dash form is then the
    // best that can be shown.
    return u"--"_s + strName;
}

// --overview and --compare: the one report asked for, alone.
int RunTableReport(const QCommandLineParser& parser, const std::optional<QString>& folder)
{
    // When both reports are asked for, this picks the overview, and the loop below then finds
    // --compare among the others and refuses the pair.
    const bool bOverview = parser.isSet(kOverviewOption);
    const QString strOption = bOverview ? kOverviewOption : kCompareOption;
    // The list holds both report options, so the chosen one is skipped by name. --all-lines is
    // left out because it belongs to --compare; the next check refuses it for an overview.
    for (const QString& strOther : {kOverviewOption, kCompareOption, kSumOption, kExportOption, kExportPdfOption,
                                    kImportPricesOption, kCsvFormatOption, kDetailedOption, kOutputOption,
                                    kMixedInsurersOption, kAllowOverlapOption}) {
        if (strOther != strOption && parser.isSet(strOther)) {
            WriteToStream(stderr, u"mekaro: --%1 nelze spojit s jinými přepínači.\nNápověda: mekaro --help\n"_s.arg(strOption));
            return 1;
        }
    }
    if (bOverview && parser.isSet(kAllLinesOption)) {
        WriteToStream(stderr, u"mekaro: Přepínač --all-lines platí jen s --compare.\nNápověda: mekaro --help\n"_s);
        return 1;
    }
    QStringList inputs = parser.positionalArguments();
    // An overview takes one or more files or folders, a comparison exactly two statements, since A
    // and B have different roles.
    if (bOverview ? inputs.isEmpty() : inputs.size() != 2) {
        WriteToStream(stderr, (bOverview ? u"mekaro: --overview potřebuje aspoň jeden výkaz nebo složku.\n"_s
                                         : u"mekaro: --compare potřebuje právě dva výkazy: A a B.\n"_s)
                                  + u"Nápověda: mekaro --help\n"_s);
        return 1;
    }
    QString strOutput = parser.value(strOption);
    // The inputs are a list of any length, so they are made absolute here and not by
    // EnterWorkingFolder, which takes a fixed set of strings. It has to come before that call,
    // which changes the current folder.
    if (folder) {
        for (QString& strInput : inputs)
            strInput = CWorkingFolder::Absolute(strInput);
    }
    if (!EnterWorkingFolder(folder, {&strOutput}))
        return 1;
    const CCommandLineTableReport report(strOutput);
    // The order of the inputs matters: the first is A and the second is B, and the difference is
    // reported as B − A.
    const bool bDone = bOverview ? report.RunOverview(inputs)
                                 : report.RunComparison(inputs[0], inputs[1], parser.isSet(kAllLinesOption));
    return bDone ? 0 : 1;
}

} // namespace

// Tells the user which option is unknown, followed by the whole help, all on the error stream so
// that standard output stays empty. The exit code 2 sets this case apart from the other refusals,
// which give 1.
int CMekaroCommandLine::RefuseUnknownOption(const QString& strOption)
{
    // The window's start has not set the streams up as the windowless run does.
    UseBinaryStandardStreams();
    QTranslator translator;
    InstallCzechQtTranslation(translator);
    QCommandLineParser parser;
    DescribeOptions(parser);
    // Both values go into one arg() call, which replaces the markers in a single pass; with two
    // chained calls a "%2" typed by the user in the option would be replaced as well.
    WriteToStream(stderr, u"mekaro: Neznámý přepínač „%1“.\n\n%2"_s.arg(strOption, HelpText(parser)));
    return 2;
}

QStringList CMekaroCommandLine::ArgumentsOf(int argc, char* argv[])
{
    QStringList arguments;
    // The program's own name stays at index 0, as in argv; the scans below count on it and start
    // from the second entry.
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

// Scans the raw strings without a parser, so it also says yes to command lines that
// RunWithoutWindow will refuse, such as --all-lines alone; the user then gets the message on the
// console. --workdir by itself does not count, because it is also a switch of the window.
bool CMekaroCommandLine::RequestsNoWindow(const QStringList& arguments)
{
    for (const QString& argument : arguments.mid(1)) {
        // After a bare "--" everything is a file name, even if it looks like an option.
        if (argument == u"--"_s)
            break;
        if (argument == u"-h"_s || argument == u"--help"_s || argument == u"-help"_s
            || argument == u"-v"_s || argument == u"--version"_s || argument == u"-version"_s
            || IsOption(argument, kExportOption) || IsOption(argument, kExportPdfOption)
            || IsOption(argument, kImportPricesOption) || IsOption(argument, kSumOption)
            || IsOption(argument, kOverviewOption) || IsOption(argument, kCompareOption)
            || IsOption(argument, kAllLinesOption) || IsOption(argument, kMixedInsurersOption)
            || IsOption(argument, kAllowOverlapOption)
            || IsOption(argument, kCsvFormatOption)
            || IsOption(argument, kDetailedOption))
            return true;
    }
    return false;
}

// True for work that may have to draw a PDF. --overview and --compare choose CSV or PDF by the
// output's extension, which is not looked at here, so they count in both cases. --detailed needs
// no entry of its own, as it is valid only together with --export-pdf.
bool CMekaroCommandLine::RequestsPainting(const QStringList& arguments)
{
    for (const QString& argument : arguments.mid(1)) {
        if (argument == u"--"_s)
            break;
        if (IsOption(argument, kExportPdfOption) || IsOption(argument, kOverviewOption)
            || IsOption(argument, kCompareOption))
            return true;
    }
    return false;
}

// Must run before the application object is made, because Qt reads QT_QPA_PLATFORM while
// constructing it. A variable that is set but empty counts as not chosen.
void CMekaroCommandLine::SelectWindowlessPlatform()
{
    // No window is ever shown, so no display is needed, nor used when one is there; a
    // platform the user chose explicitly is kept. Windows keeps its own platform: it needs
    // no display, and its fonts (for the PDF) come only through it.
#if !defined(Q_OS_WIN)
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
}

// Each kind of work is a branch that returns, so a later check may assume that the earlier kinds
// were not asked for. Keep that order when adding an option: help and version first, then the
// reports, the sum, the price import and last the export.
int CMekaroCommandLine::RunWithoutWindow(const QStringList& givenArguments)
{
    // Comes before the first output, so that every message and any result sent to standard output
    // goes through streams already set up.
    UseBinaryStandardStreams();
    // The outputs and the statement keep meaning what they meant where the program started.
    QStringList arguments = givenArguments;
    const std::optional<QString> folder = CWorkingFolder::TakeOption(arguments);

    QTranslator translator;
    InstallCzechQtTranslation(translator);

    QCommandLineParser parser;
    DescribeOptions(parser);
    // parse() only reports errors, whereas process() would print them and end the program itself,
    // with no chance to choose the message or the exit code.
    if (!parser.parse(arguments)) {
        if (!parser.unknownOptionNames().isEmpty())
            return RefuseUnknownOption(UnknownOptionAsGiven(arguments, parser.unknownOptionNames().first()));
        WriteToStream(stderr, u"mekaro: %1\nNápověda: mekaro --help\n"_s.arg(parser.errorText()));
        return 1;
    }
    // Checked before any combination, so --help gives the help even beside options that would
    // otherwise be refused.
    if (parser.isSet(u"help"_s)) {
        WriteToStream(stdout, HelpText(parser));
        return 0;
    }
    if (parser.isSet(u"version"_s)) {
        WriteToStream(stdout, u"%1 %2\n"_s.arg(QCoreApplication::applicationName(), QCoreApplication::applicationVersion()));
        return 0;
    }

    const QStringList statements = parser.positionalArguments();
    if (parser.isSet(kOverviewOption) || parser.isSet(kCompareOption))
        return RunTableReport(parser, folder);
    // Both reports have returned by now, so --all-lines here has no comparison to belong to.
    if (parser.isSet(kAllLinesOption)) {
        WriteToStream(stderr, u"mekaro: Přepínač --all-lines platí jen s --compare.\nNápověda: mekaro --help\n"_s);
        return 1;
    }
    if (parser.isSet(kMixedInsurersOption) && !parser.isSet(kSumOption)) {
        WriteToStream(stderr, u"mekaro: Přepínač --mixed-insurers platí jen s --sum.\nNápověda: mekaro --help\n"_s);
        return 1;
    }
    if (parser.isSet(kSumOption)) {
        // --mixed-insurers and --allow-overlap are missing from this list on purpose: they adjust
        // the sum and are passed to it below.
        if (parser.isSet(kExportOption) || parser.isSet(kExportPdfOption) || parser.isSet(kImportPricesOption)
            || parser.isSet(kCsvFormatOption) || parser.isSet(kDetailedOption) || parser.isSet(kOutputOption)) {
            WriteToStream(stderr, u"mekaro: --sum nelze spojit s jinými přepínači.\nNápověda: mekaro --help\n"_s);
            return 1;
        }
        if (statements.size() < 2) {
            WriteToStream(stderr, u"mekaro: --sum potřebuje aspoň dva výkazy k sečtení.\nNápověda: mekaro --help\n"_s);
            return 1;
        }
        QString strOutput = parser.value(kSumOption);
        QStringList inputs = statements;
        // As with the reports, the inputs must be made absolute while the starting folder is still
        // the current one.
        if (folder) {
            for (QString& strInput : inputs)
                strInput = CWorkingFolder::Absolute(strInput);
        }
        if (!EnterWorkingFolder(folder, {&strOutput}))
            return 1;
        CCommandLineSum commandLineSum(strOutput, inputs);
        commandLineSum.SetOverlapAllowed(parser.isSet(kAllowOverlapOption));
        commandLineSum.SetMixedAllowed(parser.isSet(kMixedInsurersOption));
        return commandLineSum.Run() ? 0 : 1;
    }
    // No look at --sum is needed here, because the branch above always returns when it is set.
    if (parser.isSet(kAllowOverlapOption)) {
        WriteToStream(stderr, u"mekaro: --allow-overlap platí jen s --sum.\nNápověda: mekaro --help\n"_s);
        return 1;
    }
    // Only the reports and the sum take several statements; the price import and the exports below
    // work on one or none.
    if (statements.size() > 1) {
        WriteToStream(stderr, u"mekaro: Zadejte nejvýše jeden soubor výkazu.\nNápověda: mekaro --help\n"_s);
        return 1;
    }
    if (parser.isSet(kImportPricesOption)) {
        // The result needs a name of its own, so --output is required here, and an import cannot
        // be combined with an export or its options.
        if (parser.isSet(kExportOption) || parser.isSet(kExportPdfOption) || parser.isSet(kCsvFormatOption)
            || parser.isSet(kDetailedOption) || !parser.isSet(kOutputOption)) {
            WriteToStream(stderr, u"mekaro: --import-prices potřebuje --output a nelze ho spojit s exportem.\n"
                          u"Nápověda: mekaro --help\n"_s);
            return 1;
        }
        QString strPriceList = parser.value(kImportPricesOption);
        QString strOutput = parser.value(kOutputOption);
        // Without a statement on the command line value(0) gives an empty string instead of
        // failing; the import then starts from a new statement made from the code list.
        QString strStatement = statements.value(0);
        if (!EnterWorkingFolder(folder, {&strPriceList, &strOutput, &strStatement}))
            return 1;
        // QDir::current() is already the working folder here, because EnterWorkingFolder has run;
        // taken earlier, it would name the folder the program was started in.
        CCommandLinePriceImport import(strPriceList, strStatement, strOutput, QDir::current());
        return import.Run() ? 0 : 1;
    }
    if (parser.isSet(kExportOption) && parser.isSet(kExportPdfOption)) {
        WriteToStream(stderr, u"mekaro: Zadejte jen jeden z přepínačů --export-csv a --export-pdf.\nNápověda: mekaro --help\n"_s);
        return 1;
    }
    const bool bPdf = parser.isSet(kExportPdfOption);
    // Starts from the plain form of the chosen kind; --csv-format and --detailed below can each
    // change it, and each is refused with the wrong kind of export.
    CCommandLineExport::Format format = bPdf ? CCommandLineExport::Format::Pdf : CCommandLineExport::Format::Csv;
    if (parser.isSet(kCsvFormatOption)) {
        const QString strCsvFormat = parser.value(kCsvFormatOption);
        // Also catches --csv-format given with no export at all.
        if (!parser.isSet(kExportOption)) {
            WriteToStream(stderr, u"mekaro: Přepínač --csv-format platí jen s --export-csv.\nNápověda: mekaro --help\n"_s);
            return 1;
        }
        if (strCsvFormat != kSpreadsheetCsv && strCsvFormat != kPlainCsv) {
            WriteToStream(stderr, u"mekaro: Neznámá podoba CSV „%1“; zadejte „excel“ nebo „plain“.\nNápověda: mekaro --help\n"_s
                              .arg(strCsvFormat));
            return 1;
        }
        // "plain" needs no branch, since it is the format already chosen above.
        if (strCsvFormat == kSpreadsheetCsv)
            format = CCommandLineExport::Format::SpreadsheetCsv;
    }
    if (parser.isSet(kDetailedOption)) {
        if (!bPdf) {
            WriteToStream(stderr, u"mekaro: Přepínač --detailed platí jen s --export-pdf.\nNápověda: mekaro --help\n"_s);
            return 1;
        }
        format = CCommandLineExport::Format::DetailedPdf;
    }
    QString strOutput = parser.value(bPdf ? kExportPdfOption : kExportOption);
    // Empty when no statement was named; the export then makes one from the code list in the
    // current folder.
    QString strStatement = statements.value(0);
    // Both names are made absolute before the folder changes, and the exporter below gets the new
    // current folder.
    if (!EnterWorkingFolder(folder, {&strOutput, &strStatement}))
        return 1;
    CCommandLineExport exporter(strOutput, strStatement, QDir::current(), format);
    // The practice as the window keeps it in the settings.
    QSettings settings(CMekaro1App::RegistryKey(), u"Mekaro"_s);
    exporter.SetPractice(CPracticeDetails::Read(settings));
    return exporter.Run() ? 0 : 1;
}
