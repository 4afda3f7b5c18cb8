/*
 * Gives the optional dialogs the answer of a user who cancels, false or nothing, so an
 * implementation has to override only the pure virtual ones and those it really shows.
 */
#include "doc/DocumentDialogs.h"

CDocumentDialogs::~CDocumentDialogs() = default;

bool CDocumentDialogs::ConfirmCodeListUpdate(const CCodeListDiff&, const QString&, const QString&)
{
    return false;
}

std::optional<int> CDocumentDialogs::ChooseBackup(const QList<BackupRow>&, const QString&)
{
    return std::nullopt;
}

std::optional<QString> CDocumentDialogs::ChoosePriceListFile()
{
    return std::nullopt;
}

bool CDocumentDialogs::ConfirmPriceList(CPriceListPreview&)
{
    return false;
}

std::optional<CStatementProperties> CDocumentDialogs::RunPropertiesDialog(const CStatementProperties&)
{
    return std::nullopt;
}
