#pragma once

#include <QDialog>

class CPriceListCsv;
class CPriceListImport;
class QPushButton;
class QTreeWidget;

// "Načíst ceník": the preview of a price list. It tells how the file was read (encoding,
// separator, decimal mark, header), lists the rows it cannot use with their lines and why,
// the codes it reprices, renames and adds, and how many codes it does not mention (kept).
// "Použít" (Alt+P) applies it and is offered only when no row is refused; "Zrušit" is the
// default.
class CPriceListDlg : public QDialog
{
    Q_OBJECT

public:
    CPriceListDlg(const CPriceListCsv& csv, const CPriceListImport& plan, const QString& strFile, QWidget* pParent);

    QPushButton* ApplyButton() const { return m_pApply; }
    QTreeWidget* Lines() const { return m_pList; }

private:
    QPushButton* m_pApply = nullptr;
    QTreeWidget* m_pList = nullptr;
};
