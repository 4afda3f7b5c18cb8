// The toolkit's floor for the start-up benchmark: the least a Qt Widgets program with the
// same kind of window needs to show it (a main window with an MDI area, menus, a toolbar,
// a status bar and one child window holding a list). It ends itself as soon as its first
// window is exposed, exactly as mekaro does under MEKARO_EXIT_AFTER_SHOW=1 (src/app/ExitAfterFirstShow).
#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QWindow>

namespace {

class QuitWhenExposed : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override
    {
        auto* pWindow = qobject_cast<QWindow*>(pWatched);
        if (pEvent->type() == QEvent::Expose && pWindow != nullptr && pWindow->isExposed() && !m_bQuitting) {
            m_bQuitting = true;
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return false;
    }

private:
    bool m_bQuitting = false;
};

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    app.installEventFilter(new QuitWhenExposed(&app));

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Floor"));
    for (const char* pszMenu : {"&File", "&Edit", "&View", "&Window", "&Help"}) {
        QMenu* pMenu = window.menuBar()->addMenu(QString::fromLatin1(pszMenu));
        for (int i = 0; i < 5; ++i)
            pMenu->addAction(QStringLiteral("Item %1").arg(i));
    }
    QToolBar* pToolBar = window.addToolBar(QStringLiteral("Main"));
    for (int i = 0; i < 8; ++i)
        pToolBar->addAction(QStringLiteral("T%1").arg(i));
    window.statusBar()->showMessage(QStringLiteral("Ready"));

    auto* pMdi = new QMdiArea(&window);
    window.setCentralWidget(pMdi);
    auto* pList = new QTreeWidget;
    pList->setHeaderLabels({QStringLiteral("Code"), QStringLiteral("Name"), QStringLiteral("Price")});
    for (int i = 0; i < 40; ++i)
        new QTreeWidgetItem(pList, {QString::number(100 + i), QStringLiteral("Item %1").arg(i), QStringLiteral("100.00")});
    QMdiSubWindow* pChild = pMdi->addSubWindow(pList);
    pChild->setWindowTitle(QStringLiteral("Child"));
    pChild->showMaximized();

    // The program's own window size: three quarters of the screen, centred, so both show
    // the same number of pixels.
    if (const QScreen* pScreen = window.screen()) {
        QRect frame(QPoint(), pScreen->availableGeometry().size() * 3 / 4);
        frame.moveCenter(pScreen->availableGeometry().center());
        window.setGeometry(frame);
    }
    window.show();
    return QApplication::exec();
}
