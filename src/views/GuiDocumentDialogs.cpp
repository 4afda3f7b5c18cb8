#include "views/GuiDocumentDialogs.h"

#include "framework/core/MessageSink.h"
#include "views/DeleteItemDlg.h"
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
    dlg.m_pDoc = &doc;
    dlg.DoModal();
}

std::optional<CStatementProperties> CGuiDocumentDialogs::RunPropertiesDialog(const CStatementProperties& current)
{
    CStatementPropertiesDlg dlg(m_messages, m_pParent);
    dlg.m_properties = current;
    if (dlg.DoModal() == IDCANCEL)
        return std::nullopt;
    return dlg.m_properties;
}
