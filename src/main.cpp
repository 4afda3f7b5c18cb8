/*
 * Chooses from the arguments, before any Qt application object exists, between painting without a
 * window, other windowless work and the full window.
 */
#include "app/CommandLine.h"
#include "app/MekaroGui.h"

#include <QCoreApplication>
#include <QGuiApplication>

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
    if (CMekaroCommandLine::RequestsPainting(arguments)) {
        // This must precede QGuiApplication, whose constructor loads the platform plugin.
        CMekaroCommandLine::SelectWindowlessPlatform();
        QGuiApplication app(argc, argv);
        return CMekaroCommandLine::RunWithoutWindow(QCoreApplication::arguments());
    }
    // Painting is tested first, so arguments matching both tests still get a QGuiApplication.
    if (CMekaroCommandLine::RequestsNoWindow(arguments)) {
        QCoreApplication app(argc, argv);
        return CMekaroCommandLine::RunWithoutWindow(QCoreApplication::arguments());
    }
    return RunMekaroWindow(argc, argv);
}
