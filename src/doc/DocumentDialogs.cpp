#include "doc/DocumentDialogs.h"

CDocumentDialogs::~CDocumentDialogs() = default;

std::optional<CStatementProperties> CDocumentDialogs::RunPropertiesDialog(const CStatementProperties&)
{
    return std::nullopt;
}
