#include "framework/ui/PrintDialogProvider.h"

#include "framework/ui/PreviewPagesAccessible.h"

#include <QAction>
#include <QGraphicsView>
#include <QGuiApplication>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScreen>
#include <QToolButton>

CPrintDialogProvider::~CPrintDialogProvider() = default;

bool CQtPrintDialogProvider::RunPrintDialog(QPrinter& printer, int nMaxPage, QWidget* pParent)
{
    QPrintDialog dialog(&printer, pParent);
    if (nMaxPage > 0)
        dialog.setMinMax(1, nMaxPage);
    return dialog.exec() == QDialog::Accepted;
}

void CQtPrintDialogProvider::RunPrintPreview(QPrinter& printer, QWidget* pParent, const PaintPages& paintPages)
{
    QPrintPreviewDialog dialog(&printer, pParent);
    // Large enough to read a page: most of the main window, but always on its screen.
    QSize wanted = dialog.sizeHint();
    if (pParent != nullptr)
        wanted = wanted.expandedTo(pParent->window()->size() * 4 / 5);
    const QScreen* pScreen = pParent != nullptr ? pParent->screen() : QGuiApplication::primaryScreen();
    if (pScreen != nullptr)
        dialog.setGeometry(PreviewGeometry(wanted, pScreen->availableGeometry()));
    // The page fills the width of the preview, so its text can be read at once.
    if (auto* pFitWidth = dialog.findChild<QAction*>(QStringLiteral("fitWidthAction")))
        pFitWidth->trigger();
    else if (auto* pPreview = dialog.findChild<QPrintPreviewWidget*>())
        pPreview->fitToWidth();
    MakeKeyboardReachable(dialog);
    // The pages are pictures: a screen reader reads their text, line by line, on the view
    // that shows them (the one that takes the focus).
    if (const QString strText = TakePreviewText(); !strText.isEmpty()) {
        if (QWidget* pPages = PagesViewOf(dialog)) {
            pPages->setAccessibleName(dialog.windowTitle());
            CPreviewPagesAccessible::Attach(pPages, strText);
        }
    }
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&paintPages](QPrinter* pPrinter) { paintPages(*pPrinter); });
    dialog.exec();
}

QWidget* CQtPrintDialogProvider::PagesViewOf(QPrintPreviewDialog& dialog)
{
    auto* pPreview = dialog.findChild<QPrintPreviewWidget*>();
    if (pPreview == nullptr)
        return nullptr;
    auto* pView = pPreview->findChild<QGraphicsView*>();
    return pView != nullptr ? static_cast<QWidget*>(pView) : pPreview;
}

QAction* CQtPrintDialogProvider::PrintActionOf(QPrintPreviewDialog& dialog)
{
    // Qt names few of the preview's actions: its print action is the one it makes right
    // after the overview's (and its text is translated), so it is found by that place.
    const QList<QAction*> actions = dialog.findChildren<QAction*>(Qt::FindChildrenRecursively);
    for (qsizetype i = 0; i + 1 < actions.size(); ++i) {
        if (actions[i]->objectName() == QLatin1String("overviewModeAction"))
            return actions[i + 1];
    }
    return nullptr;
}

void CQtPrintDialogProvider::MakeKeyboardReachable(QPrintPreviewDialog& dialog)
{
    // Ctrl+P prints from the preview as from the windows (Esc closes it, as every dialog);
    // the buttons of its bar are reached with Tab.
    if (QAction* pPrint = PrintActionOf(dialog)) {
        pPrint->setShortcuts(QKeySequence::Print);
        pPrint->setShortcutContext(Qt::WindowShortcut);
        dialog.addAction(pPrint);
    }
    for (QToolButton* pButton : dialog.findChildren<QToolButton*>())
        pButton->setFocusPolicy(Qt::TabFocus);
}

QRect CQtPrintDialogProvider::PreviewGeometry(const QSize& wanted, const QRect& available)
{
    // Each side is limited separately: 1200 x 950 wanted on an available 2000 x 1000 gives 1200 x
    // 900.
    QRect geometry(QPoint(), wanted.boundedTo(available.size() * 9 / 10));
    geometry.moveCenter(available.center());
    return geometry;
}
