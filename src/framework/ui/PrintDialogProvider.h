#pragma once

#include <QRect>

#include <QString>

#include <functional>
#include <utility>

class QAction;
class QPrintPreviewDialog;
class QPrinter;
class QWidget;

// The print dialog and the print preview, behind a seam: the window uses Qt's dialogs,
// tests answer them without showing anything.
class CPrintDialogProvider
{
public:
    // Draws every page of the job on the printer it is given.
    using PaintPages = std::function<void(QPrinter&)>;

    virtual ~CPrintDialogProvider();

    // Lets the user choose the printer and its settings (pages 1 to nMaxPage to choose
    // from; 0 when unknown); false when cancelled.
    virtual bool RunPrintDialog(QPrinter& printer, int nMaxPage, QWidget* pParent) = 0;
    // Shows the job's pages as they would be printed on printer; paintPages draws them
    // (again whenever the preview needs it). Printing from the preview prints on printer.
    virtual void RunPrintPreview(QPrinter& printer, QWidget* pParent, const PaintPages& paintPages) = 0;

    // The text of the next preview's pages for assistive technology (the pages are only
    // pictures); taken by that preview.
    void SetPreviewText(const QString& strText) { m_strPreviewText = strText; }

protected:
    QString TakePreviewText() { return std::exchange(m_strPreviewText, QString()); }

private:
    QString m_strPreviewText;
};

// Qt's print dialog and print preview dialog, modal.
class CQtPrintDialogProvider : public CPrintDialogProvider
{
public:
    bool RunPrintDialog(QPrinter& printer, int nMaxPage, QWidget* pParent) override;
    void RunPrintPreview(QPrinter& printer, QWidget* pParent, const PaintPages& paintPages) override;

    // Where the preview opens: the size wanted, at most nine tenths of the screen's available
    // area, centred in it.
    static QRect PreviewGeometry(const QSize& wanted, const QRect& available);
    // Printing with Ctrl+P and the bar's buttons on the Tab key.
    static void MakeKeyboardReachable(QPrintPreviewDialog& dialog);
    static QAction* PrintActionOf(QPrintPreviewDialog& dialog);
    // The view in the preview that shows the pages.
    static QWidget* PagesViewOf(QPrintPreviewDialog& dialog);
};
