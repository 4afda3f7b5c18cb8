#include "app/CommandLine.h"

#include "app/CommandLineExport.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

const QString kExportOption = u"export-csv"_s;

void Print(std::FILE* pStream, const QString& text)
{
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), pStream);
    std::fflush(pStream);
}

// The parser's own words ("Usage:", "Options:", its errors) in Czech, like the rest.
void InstallCzechQtTranslation(QTranslator& translator)
{
    if (translator.load(u"qtbase_cs"_s, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&translator);
}

void DescribeOptions(QCommandLineParser& parser)
{
    parser.setApplicationDescription(u"Mekaro – editor výkazů provedených výkonů pro zubní ordinace."_s);
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOption(QCommandLineOption(
        kExportOption,
        u"Zapíše výkaz jako CSV do souboru <výstup> („-“ = standardní výstup) a skončí bez okna. Bez souboru "
        u"výkazu se výkaz založí z číselníku (definice.xml, titles.def) v aktuální složce."_s,
        u"výstup"_s));
    parser.addOption(QCommandLineOption({u"h"_s, u"help"_s}, u"Vypíše tuto nápovědu a skončí."_s));
    parser.addOption(QCommandLineOption({u"v"_s, u"version"_s}, u"Vypíše verzi programu a skončí."_s));
    parser.addPositionalArgument(u"výkaz"_s, u"Soubor výkazu (.mkr), který se má otevřít."_s, u"[výkaz.mkr]"_s);
}

} // namespace

QStringList CMekaroCommandLine::ArgumentsOf(int argc, char* argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

bool CMekaroCommandLine::RequestsNoWindow(const QStringList& arguments)
{
    for (const QString& argument : arguments.mid(1)) {
        if (argument == u"--"_s)
            break;
        if (argument == u"-h"_s || argument == u"--help"_s || argument == u"-help"_s
            || argument == u"-v"_s || argument == u"--version"_s || argument == u"-version"_s
            || argument == u"--export-csv"_s || argument.startsWith(u"--export-csv="_s)
            || argument == u"-export-csv"_s || argument.startsWith(u"-export-csv="_s))
            return true;
    }
    return false;
}

int CMekaroCommandLine::RunWithoutWindow(const QStringList& arguments)
{
    QTranslator translator;
    InstallCzechQtTranslation(translator);

    QCommandLineParser parser;
    DescribeOptions(parser);
    if (!parser.parse(arguments)) {
        Print(stderr, u"mekaro: %1\nNápověda: mekaro --help\n"_s.arg(parser.errorText()));
        return 1;
    }
    if (parser.isSet(u"help"_s)) {
        Print(stdout, parser.helpText());
        return 0;
    }
    if (parser.isSet(u"version"_s)) {
        Print(stdout, u"%1 %2\n"_s.arg(QCoreApplication::applicationName(), QCoreApplication::applicationVersion()));
        return 0;
    }

    const QStringList statements = parser.positionalArguments();
    if (statements.size() > 1) {
        Print(stderr, u"mekaro: Zadejte nejvýše jeden soubor výkazu.\nNápověda: mekaro --help\n"_s);
        return 1;
    }
    CCommandLineExport exporter(parser.value(kExportOption), statements.value(0), QDir::current());
    return exporter.Run() ? 0 : 1;
}
