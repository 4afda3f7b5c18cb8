#include "app/CommandLine.h"
#include "app/MekaroGui.h"

#include <QCoreApplication>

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
    return RunMekaroWindow(argc, argv);
}
