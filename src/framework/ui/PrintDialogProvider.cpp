#include "framework/ui/PrintDialogProvider.h"

#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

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
    // Large enough to read a whole page: most of the main window.
    if (pParent != nullptr)
        dialog.resize(dialog.sizeHint().expandedTo(pParent->window()->size() * 4 / 5));
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&paintPages](QPrinter* pPrinter) { paintPages(*pPrinter); });
    dialog.exec();
}
