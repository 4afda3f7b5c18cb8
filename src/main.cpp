#include "app/CommandLine.h"
#include "app/MekaroGui.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTimer>
#include <QWindow>

namespace {

// For start-up measurements (bench/startup): with MEKARO_EXIT_AFTER_SHOW=1 the program ends
// as soon as its first window has been exposed on screen.
class QuitWhenFirstWindowShown : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override
    {
        auto* pWindow = qobject_cast<QWindow*>(pWatched);
        if (pEvent->type() == QEvent::Expose && pWindow != nullptr && pWindow->isExposed()) {
            QCoreApplication::instance()->removeEventFilter(this);
            QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
        }
        return false;
    }
};

void QuitWhenFirstWindowShownIfAsked()
{
    if (qEnvironmentVariableIntValue("MEKARO_EXIT_AFTER_SHOW") == 1)
        QCoreApplication::instance()->installEventFilter(new QuitWhenFirstWindowShown(QCoreApplication::instance()));
}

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
        CMekaroCommandLine::SelectWindowlessPlatform();
        QGuiApplication app(argc, argv);
        return CMekaroCommandLine::RunWithoutWindow(QCoreApplication::arguments());
    }
    if (CMekaroCommandLine::RequestsNoWindow(arguments)) {
        QCoreApplication app(argc, argv);
        return CMekaroCommandLine::RunWithoutWindow(QCoreApplication::arguments());
    }
    qAddPreRoutine(&QuitWhenFirstWindowShownIfAsked); // runs once the application exists
    return RunMekaroWindow(argc, argv);
}
