#pragma once

#include "framework/ui/Dialog.h"

#include <array>

class CPriceListPreview;
class QComboBox;
class QPushButton;
class QTreeWidget;

// "Načíst ceník": the preview of a price list. It tells how the file was read (encoding,
// separator, decimal mark, header), lets the user choose the columns of code, name, price
// and category where the header does not name them (the preview made anew on every
// choice), lists the rows it cannot use with their lines and why, the codes it reprices,
// renames and adds, and how many codes it does not mention (kept). "Použít" (Alt+P)
// applies it and is offered only when it can be applied; "Zrušit" is the default.
class CPriceListDlg : public CDialog
{
    Q_OBJECT

public:
    CPriceListDlg(CPriceListPreview& preview, const QString& strFile, CMessageSink& messages, QWidget* pParent);

    QPushButton* ApplyButton() const;
    QTreeWidget* Lines() const { return m_pList; }
    // The list of one column choice (IDC_CODE_COLUMN … IDC_CATEGORY_COLUMN).
    QComboBox* ColumnBox(int nID) const;

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void MakeColumnBoxes();
    void HideColumnChoice();
    void OnColumnsChosen();
    // The lines, the verdict and "Použít" for the preview as it stands.
    void ShowPreview();

    CPriceListPreview& m_preview;
    QString m_strFile;
    QTreeWidget* m_pList = nullptr;
};
