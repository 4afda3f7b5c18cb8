/*
 * Names the bundled help pages in contents order and maps dialog template numbers to them by
 * scanning a small table. The names are bare, without folder or extension.
 */
#include "res/HelpPages.h"

#include "res/DialogTemplates.h"

#include <array>

using namespace Qt::StringLiterals;

namespace {

struct DialogPage
{
    unsigned nTemplateID;
    const char16_t* pszPage;
};

// Several dialogs may share a page; each page named here is also one of Names().
constexpr std::array kDialogPages{
    DialogPage{IDD_FILL, u"vyplnovani"},
    DialogPage{IDD_ITEM, u"seznamy"},
    DialogPage{IDD_QUANTITY_ITEM, u"seznamy"},
    DialogPage{IDD_NEW_ITEM, u"seznamy"},
    DialogPage{IDD_DELETE_ITEM, u"seznamy"},
    DialogPage{IDD_STATEMENT_PROPERTIES, u"obdobi"},
    DialogPage{IDD_PRACTICE_DETAILS, u"obdobi"},
};

} // namespace

QString HelpPages::Folder()
{
    return u":/mekaro/help"_s;
}

QStringList HelpPages::Names()
{
    return {u"index"_s, u"vyplnovani"_s, u"seznamy"_s, u"ciselnik"_s, u"obdobi"_s, u"rok"_s, u"obnova"_s, u"soubory"_s};
}

// For example, IDD_ITEM gives "seznamy", while IDD_PRICE_LIST has no row and gives "index".
QString HelpPages::ForDialog(unsigned nTemplateID)
{
    for (const DialogPage& page : kDialogPages) {
        if (page.nTemplateID == nTemplateID)
            return QString::fromUtf16(page.pszPage);
    }
    return u"index"_s;
}
