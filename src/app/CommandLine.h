#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The program's command line:
//
//   mekaro [STATEMENT.mkr]                 the window, on a new statement or the one named
//   mekaro --export-csv OUT [STATEMENT]    the statement as CSV, no window ("-" = stdout)
//   mekaro --export-pdf OUT [STATEMENT]    its report as PDF, paginated as printed
//   mekaro --import-prices CSV [STATEMENT] --output OUT   a price list applied, saved as OUT
//   mekaro --sum OUT IN1 IN2 …             the statements added up, saved as OUT
//   mekaro --help | --version
//
// Export, help and version run without a window (and without a display); everything else
// is left to the window. An unknown option is refused in either case (exit status 2).
class CMekaroCommandLine
{
public:
    // True when the arguments ask for something that needs no window. Decided before any
    // application object exists, so that no display is opened for it.
    static bool RequestsNoWindow(const QStringList& arguments);
    static QStringList ArgumentsOf(int argc, char* argv[]);
    // True when the windowless run draws (the PDF export): it needs a QGuiApplication,
    // made after SelectWindowlessPlatform so that no display is needed.
    static bool RequestsPainting(const QStringList& arguments);
    static void SelectWindowlessPlatform();

    // Runs export, help or version under an existing QCoreApplication (a QGuiApplication
    // when RequestsPainting) and returns the
    // process's exit status. Messages go to standard error, results to standard output.
    static int RunWithoutWindow(const QStringList& arguments);

    // An option no mode of the program knows (a typo, say): says so with the usage on
    // standard error and gives the exit status 2, before anything is read or shown.
    static int RefuseUnknownOption(const QString& strOption);
};
