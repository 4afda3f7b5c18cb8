/*
 * Returns the provider that was set, else Qt's own, kept once made; the constructor and destructor
 * stand here because the unique_ptr needs the complete provider type.
 */
#include "app/PrintDialogs.h"

#include "framework/ui/PrintDialogProvider.h"

CPrintDialogs::CPrintDialogs() = default;

CPrintDialogs::~CPrintDialogs() = default;

CPrintDialogProvider& CPrintDialogs::Get()
{
    if (m_pSet != nullptr)
        return *m_pSet;
    if (m_pQtDialogs == nullptr)
        m_pQtDialogs = std::make_unique<CQtPrintDialogProvider>();
    return *m_pQtDialogs;
}
