/*
 * Runs the document commands' dialogs modally and turns their outcome into plain values. Each
 * dialog lives on the stack for one call; a cancelled one comes back as an empty optional or
 * false, so the caller can tell it from confirmed values. The fill dialog reports nothing back, as
 * it works on the document while it is open. Choosing a price list stores its path, which the
 * later confirmation shows, so the choice has to come first.
 */
#include "views/GuiDocumentDialogs.h"

#include "framework/document/MessageSink.h"
#include "views/CodeListBackupDlg.h"
#include "views/CodeListChangesDlg.h"
#include "views/DeleteItemDlg.h"
#include "views/PriceListDlg.h"
#include "res/ResourceIds.h"
#include "res/StringTable.h"

#include <QDir>
#include <QFileDialog>
#include "views/FillDlg.h"
#include "views/NewItemDlg.h"
#include "views/StatementPropertiesDlg.h"

CGuiDocumentDialogs::CGuiDocumentDialogs(QWidget* pParent, CMessageSink& messages)
    : m_pParent(pParent)
    , m_messages(messages)
{
}

CGuiDocumentDialogs::~CGuiDocumentDialogs() = default;

std::optional<CDocumentDialogs::NewItemValues> CGuiDocumentDialogs::RunNewItemDialog()
{
    CNewItemDlg dlg(m_messages, m_pParent);
    if (dlg.DoModal() == IDCANCEL)
        return std::nullopt;
    // The values are given by position: price, code, name.
    return NewItemValues{dlg.m_fPrice, dlg.m_nCode, dlg.m_strName};
}

std::optional<quint32> CGuiDocumentDialogs::RunDeleteItemDialog()
{
    CDeleteItemDlg dlg(m_messages, m_pParent);
    if (dlg.DoModal() == IDCANCEL)
        return std::nullopt;
    return dlg.m_nCode;
}

void CGuiDocumentDialogs::RunFillDialog(CMekaro1Doc& doc)
{
    CFillDlg dlg(m_messages, m_pParent);
    // The dialog has to know its document before it runs.
    dlg.m_pDoc = &doc;
    dlg.DoModal();
}

bool CGuiDocumentDialogs::ConfirmCodeListUpdate(const CCodeListDiff& diff, const QString& strFolder, const QString& strNote)
{
    CCodeListChangesDlg dlg(diff, strFolder, strNote, m_pParent);
    return dlg.exec() == QDialog::Accepted;
}

std::optional<int> CGuiDocumentDialogs::ChooseBackup(const QList<BackupRow>& backups, const QString& strFolder)
{
    CCodeListBackupDlg dlg(backups, strFolder, m_pParent);
    // Accepting without a chosen row leaves Chosen() negative, which counts as a cancel here.
    if (dlg.exec() != QDialog::Accepted || dlg.Chosen() < 0)
        return std::nullopt;
    return dlg.Chosen();
}

std::optional<QString> CGuiDocumentDialogs::ChoosePriceListFile()
{
    const QString strPath = QFileDialog::getOpenFileName(m_pParent, LoadResourceString(IDS_PRICES_OPEN), QString(),
                                                         LoadResourceString(IDS_PRICES_FILTER));
    // Qt returns an empty path when the user cancels; the path chosen earlier then stays in
    // m_strPriceListFile.
    if (strPath.isEmpty())
        return std::nullopt;
    m_strPriceListFile = strPath;
    return strPath;
}

bool CGuiDocumentDialogs::ConfirmPriceList(CPriceListPreview& preview)
{
    CPriceListDlg dlg(preview, QDir::toNativeSeparators(m_strPriceListFile), m_messages, m_pParent);
    return dlg.DoModal() == IDOK;
}

std::optional<CStatementProperties> CGuiDocumentDialogs::RunPropertiesDialog(const CStatementProperties& current)
{
    CStatementPropertiesDlg dlg(m_messages, m_pParent);
    dlg.m_properties = current;
    // Calling an empty std::function would throw, so without a source the dialog keeps its default
    // practice. The source is asked on each run and so gives the details current at that moment.
    if (m_practice)
        dlg.m_practice = m_practice();
    if (dlg.DoModal() == IDCANCEL)
        return std::nullopt;
    return dlg.m_properties;
}
