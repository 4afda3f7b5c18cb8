#pragma once

#include "framework/ui/DialogTemplate.h"

// Dialog resource identifiers.
enum : unsigned {
    IDD_ABOUTBOX = 100,
    IDD_ITEM = 130,
    IDD_NEW_ITEM = 131,
    IDD_DELETE_ITEM = 133,
    IDD_FILL = 134,
    IDD_QUANTITY_ITEM = 153,
    IDD_STATEMENT_PROPERTIES = 170,
    IDD_PRACTICE_DETAILS = 171,
    IDD_PRICE_LIST = 172,
};
// The splash dialog's identifier, 164, stands with the application's resources.

// Controls without identifier carry this one.
inline constexpr int IDC_STATIC = -1;

// The program's dialog templates.
class CDialogTemplates
{
public:
    // The template with that identifier, or nullptr.
    static const CDialogTemplate* Find(unsigned nID);
    // The template with that identifier; it must exist.
    static const CDialogTemplate& Get(unsigned nID);
};
