#include "app/CommandLine.h"

#include <QCoreApplication>

#include <cstdio>

namespace {

void DescribeApplication()
{
    QCoreApplication::setApplicationName(QStringLiteral("mekaro"));
    QCoreApplication::setApplicationVersion(QStringLiteral(MEKARO_VERSION));
}

} // namespace

int main(int argc, char* argv[])
{
    DescribeApplication();
    const QStringList arguments = CMekaroCommandLine::ArgumentsOf(argc, argv);
    if (CMekaroCommandLine::RequestsNoWindow(arguments)) {
        QCoreApplication app(argc, argv);
        return CMekaroCommandLine::RunWithoutWindow(QCoreApplication::arguments());
    }

    std::fputs("mekaro: okno programu zatím není k dispozici; použijte mekaro --export-csv VÝSTUP [VÝKAZ] "
               "nebo mekaro --help.\n",
               stderr);
    return 1;
}
