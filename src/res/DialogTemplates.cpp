#include "res/DialogTemplates.h"

#include "framework/document/IdentifierCheck.h"
#include "res/DialogControlIds.h"

#include <QtGlobal>

#include <array>

// Every dialog of the program as data, in dialog units. The controls stand in tab order.
// Texts are the program's own; buttons and edits are tab stops, labels are not.

namespace {

using K = DialogItemKind;

constexpr unsigned kButton = DS_TabStop;
constexpr unsigned kEdit = DS_TabStop | DS_Border | DS_AutoHScroll;
constexpr unsigned kReadOnlyEdit = kEdit | DS_ReadOnly;

// Where the program's icon and the splash picture live among the compiled-in resources.
#define MEKARO_ICON_RESOURCE u":/mekaro/icon128.png"
#define MEKARO_SPLASH_RESOURCE u":/mekaro/splash167.png"

// 100 "O programu". The parser acknowledgement names the parser's copyright holders and
// needs two lines, so it is 9 units taller than one line and the parser link and the
// dialog's bottom edge move down by the same amount.
constexpr std::array kAboutItems{
    CDialogItemTemplate{IDC_STATIC, K::Icon, MEKARO_ICON_RESOURCE, {11, 11, 21, 20}, DS_None},
    CDialogItemTemplate{IDC_STATIC, K::Label, u"Editor výkazů pro zubní ordinace MFC verze", {40, 11, 119, 19}, DS_NoPrefix},
    CDialogItemTemplate{IDC_STATIC, K::Label, u"Copyright © 2026 Mekaro", {40, 37, 119, 10}, DS_None},
    CDialogItemTemplate{1, K::DefPushButton, u"OK", {177, 7, 32, 14}, kButton | DS_Group},
    CDialogItemTemplate{AboutDlgIds::IDC_LINK_MAIL, K::Label, u"" MEKARO_MAKER_MAIL, {40, 46, 119, 10}, DS_None},
    CDialogItemTemplate{AboutDlgIds::IDC_LINK_WEB, K::Label, u"" MEKARO_MAKER_WEB, {40, 55, 119, 10}, DS_None},
    CDialogItemTemplate{AboutDlgIds::IDC_PARSER_NOTE, K::Label,
                        u"Používá XML parser Expat, © Thai Open Source Software Center Ltd a Clark Cooper",
                        {40, 64, 170, 19}, DS_None},
    CDialogItemTemplate{AboutDlgIds::IDC_LINK_PARSER, K::Label, u"https://libexpat.github.io/", {40, 83, 138, 10}, DS_None},
};

// 130 "Položka" (standard and prosthetics items).
constexpr std::array kItemItems{
    CDialogItemTemplate{1, K::DefPushButton, u"OK", {33, 72, 50, 14}, kButton | DS_Group},
    CDialogItemTemplate{2, K::PushButton, u"Cancel", {111, 72, 50, 14}, kButton},
    CDialogItemTemplate{IDC_STATIC, K::Label, u"Kód", {14, 15, 24, 11}, DS_None},
    CDialogItemTemplate{IDC_STATIC, K::Label, u"Název", {13, 29, 26, 11}, DS_None},
    CDialogItemTemplate{IDC_STATIC, K::Label, u"počet výkonů", {13, 41, 48, 11}, DS_None},
    CDialogItemTemplate{IDC_STATIC, K::Label, u"cena", {13, 53, 28, 11}, DS_None},
    CDialogItemTemplate{ItemDlgIds::IDC_CODE, K::Edit, u"", {64, 13, 66, 13}, kReadOnlyEdit},
    CDialogItemTemplate{ItemDlgIds::IDC_NAME, K::Edit, u"", {64, 26, 66, 13}, kEdit},
    CDialogItemTemplate{ItemDlgIds::IDC_COUNT, K::Edit, u"", {64, 39, 66, 13}, kEdit},
    CDialogItemTemplate{ItemDlgIds::IDC_PRICE, K::Edit, u"", {64, 52, 66, 13}, kEdit},
};

// 131 "Nová položka".
constexpr std::array kNewItemItems{
    CDialogItemTemplate{1, K::DefPushButton, u"OK", {27, 74, 50, 14}, kButton | DS_Group},
    CDialogItemTemplate{2, K::PushButton, u"Cancel", {103, 74, 50, 14}, kButton},
    CDialogItemTemplate{IDC_STATIC, K::Label, u"kód", {13, 14, 17, 10}, DS_None},
    CDialogItemTemplate{IDC_STATIC, K::Label, u"název", {13, 30, 23, 10}, DS_None},
    CDialogItemTemplate{IDC_STATIC, K::Label, u"cena", {13, 48, 23, 10}, DS_None},
    CDialogItemTemplate{NewItemDlgIds::IDC_CODE, K::Edit, u"", {53, 11, 75, 16}, kEdit},
    CDialogItemTemplate{NewItemDlgIds::IDC_NAME, K::Edit, u"", {53, 29, 75, 16}, kEdit},
    CDialogItemTemplate{NewItemDlgIds::IDC_PRICE, K::Edit, u"", {53, 46, 75, 16}, kEdit},
};

// 133 "Vymazání položky".
constexpr std::array kDeleteItemItems{
    CDialogItemTemplate{1, K::DefPushButton, u"OK", {21, 61, 50, 14}, kButton | DS_Group},
    CDialogItemTemplate{2, K::PushButton, u"Cancel", {111, 61, 50, 14}, kButton},
    CDialogItemTemplate{IDC_STATIC, K::Label, u"Kód položky", {23, 25, 47, 12}, DS_None},
    CDialogItemTemplate{DeleteItemDlgIds::IDC_CODE, K::Edit, u"", {83, 23, 84, 15}, kEdit},
};

// 134 "Vyplňovačka". Under the buttons: what the typed code finds, the last confirmations
// and the statement's total. The dialog is wider than the base controls need, so that
// names and the list of codes found by name fit. "Vrátit poslední" is reached with Alt+V,
// not with Tab, so the tab order of the base controls stays as it was.
constexpr std::array kFillItems{
    CDialogItemTemplate{FillDlgIds::IDC_CONFIRM_CODE, K::DefPushButton, u"Potvrď kód", {25, 74, 50, 14}, kButton | DS_Group},
    CDialogItemTemplate{2, K::PushButton, u"Cancel", {106, 74, 50, 14}, kButton},
    CDialogItemTemplate{IDC_STATIC, K::Label, u"kód", {40, 14, 17, 10}, DS_Group},
    CDialogItemTemplate{FillDlgIds::IDC_REPEAT_MODE, K::RadioButton, u"více&krát", {17, 30, 49, 12}, DS_None},
    CDialogItemTemplate{FillDlgIds::IDC_OTHERS_MODE, K::RadioButton, u"&počet u ostatních", {18, 46, 70, 12}, DS_None},
    CDialogItemTemplate{FillDlgIds::IDC_REPEAT, K::Edit, u"", {93, 32, 68, 12}, kEdit},
    CDialogItemTemplate{FillDlgIds::IDC_QUANTITY, K::Edit, u"", {93, 46, 68, 12}, kEdit},
    CDialogItemTemplate{FillDlgIds::IDC_CODE, K::Edit, u"", {59, 13, 85, 12}, kEdit},
    CDialogItemTemplate{FillDlgIds::IDC_CODE_INFO, K::Label, u"", {10, 95, 220, 18}, DS_NoPrefix},
    CDialogItemTemplate{IDC_STATIC, K::Label, u"Poslední potvrzené:", {10, 116, 220, 9}, DS_None},
    CDialogItemTemplate{FillDlgIds::IDC_JOURNAL, K::Label, u"", {10, 126, 220, 42}, DS_NoPrefix},
    CDialogItemTemplate{FillDlgIds::IDC_TOTAL, K::Label, u"", {10, 172, 160, 10}, DS_NoPrefix},
    CDialogItemTemplate{FillDlgIds::IDC_UNDO_LAST, K::PushButton, u"&Vrátit poslední", {170, 169, 60, 14}, DS_None},
};

// 153 "Položka" (items of the others table).
constexpr std::array kQuantityItemItems{
    CDialogItemTemplate{1, K::DefPushButton, u"OK", {31, 74, 50, 14}, kButton | DS_Group},
    CDialogItemTemplate{2, K::PushButton, u"Cancel", {111, 74, 50, 14}, kButton},
    CDialogItemTemplate{QuantityItemDlgIds::IDC_CODE, K::Edit, u"", {64, 13, 66, 13}, kReadOnlyEdit},
    CDialogItemTemplate{QuantityItemDlgIds::IDC_NAME, K::Edit, u"", {64, 26, 66, 13}, kEdit},
    CDialogItemTemplate{QuantityItemDlgIds::IDC_QUANTITY, K::Edit, u"", {64, 39, 66, 13}, kEdit},
    CDialogItemTemplate{QuantityItemDlgIds::IDC_PRICE, K::Edit, u"", {64, 52, 66, 13}, kEdit},
    CDialogItemTemplate{IDC_STATIC, K::Label, u"Kód", {14, 15, 24, 11}, DS_None},
    CDialogItemTemplate{IDC_STATIC, K::Label, u"Název", {13, 29, 26, 11}, DS_None},
    CDialogItemTemplate{IDC_STATIC, K::Label, u"Množství", {13, 41, 48, 11}, DS_None},
    CDialogItemTemplate{IDC_STATIC, K::Label, u"Cena", {13, 53, 28, 11}, DS_None},
};

// 170 "Vlastnosti výkazu": the period (none, a month, or a range of days) and a note. A
// dialog added beyond the base ones: a form (DialogLayout::Form), laid out from its rows.
constexpr std::array kStatementPropertiesItems{
    CDialogItemTemplate{IDC_STATIC, K::Label, u"Období výkazu:", {}, DS_None},
    CDialogItemTemplate{StatementPropertiesDlgIds::IDC_PERIOD_NONE, K::RadioButton, u"&bez období", {},
                        kButton | DS_Group},
    CDialogItemTemplate{StatementPropertiesDlgIds::IDC_PERIOD_MONTH, K::RadioButton, u"&měsíc", {}, DS_None},
    CDialogItemTemplate{StatementPropertiesDlgIds::IDC_MONTH, K::Edit, u"", {}, kEdit},
    CDialogItemTemplate{StatementPropertiesDlgIds::IDC_YEAR, K::Edit, u"", {}, kEdit},
    CDialogItemTemplate{StatementPropertiesDlgIds::IDC_PERIOD_RANGE, K::RadioButton, u"o&d", {}, DS_None},
    CDialogItemTemplate{StatementPropertiesDlgIds::IDC_FROM, K::Edit, u"", {}, kEdit},
    CDialogItemTemplate{IDC_STATIC, K::Label, u"do", {}, DS_InRow},
    CDialogItemTemplate{StatementPropertiesDlgIds::IDC_TO, K::Edit, u"", {}, kEdit},
    CDialogItemTemplate{IDC_STATIC, K::Label, u"&Poznámka:", {}, DS_None},
    CDialogItemTemplate{StatementPropertiesDlgIds::IDC_NOTE, K::Edit, u"", {}, kEdit},
    // Whom the statement is billed to: the insurer's list is made by the dialog.
    CDialogItemTemplate{StatementPropertiesDlgIds::IDC_INSURER_LABEL, K::Label, u"P&ojišťovna:", {}, DS_None},
    CDialogItemTemplate{StatementPropertiesDlgIds::IDC_INSURER, K::Edit, u"", {}, kEdit},
    CDialogItemTemplate{StatementPropertiesDlgIds::IDC_ICZ_LABEL, K::Label, u"IČ&Z:", {}, DS_None},
    CDialogItemTemplate{StatementPropertiesDlgIds::IDC_ICZ, K::Edit, u"", {}, kEdit},
    CDialogItemTemplate{StatementPropertiesDlgIds::IDC_ICP_LABEL, K::Label, u"&IČP:", {}, DS_None},
    CDialogItemTemplate{StatementPropertiesDlgIds::IDC_ICP, K::Edit, u"", {}, kEdit},
    CDialogItemTemplate{StatementPropertiesDlgIds::IDC_SPECIALTY_LABEL, K::Label, u"Odbornos&t:", {}, DS_None},
    CDialogItemTemplate{StatementPropertiesDlgIds::IDC_SPECIALTY, K::Edit, u"", {}, kEdit},
    CDialogItemTemplate{IDC_STATIC, K::Label, u"Prázdná čísla ordinace se doplní z Údajů o ordinaci.", {}, DS_NoPrefix},
    CDialogItemTemplate{1, K::DefPushButton, u"OK", {}, kButton | DS_Group},
    CDialogItemTemplate{2, K::PushButton, u"Zrušit", {}, kButton},
};

// 171 "Údaje o ordinaci": the head of detailed statements; a form as 170.
constexpr std::array kPracticeDetailsItems{
    CDialogItemTemplate{IDC_STATIC, K::Label, u"&Název ordinace:", {}, DS_None},
    CDialogItemTemplate{PracticeDetailsDlgIds::IDC_NAME, K::Edit, u"", {}, kEdit},
    CDialogItemTemplate{IDC_STATIC, K::Label, u"&Adresa:", {}, DS_None},
    CDialogItemTemplate{PracticeDetailsDlgIds::IDC_ADDRESS, K::Edit, u"", {}, kEdit},
    CDialogItemTemplate{IDC_STATIC, K::Label, u"IČ&P:", {}, DS_None},
    CDialogItemTemplate{PracticeDetailsDlgIds::IDC_ICP, K::Edit, u"", {}, kEdit},
    CDialogItemTemplate{IDC_STATIC, K::Label, u"IČ&O:", {}, DS_None},
    CDialogItemTemplate{PracticeDetailsDlgIds::IDC_ICO, K::Edit, u"", {}, kEdit},
    CDialogItemTemplate{IDC_STATIC, K::Label, u"IČ&Z:", {}, DS_None},
    CDialogItemTemplate{PracticeDetailsDlgIds::IDC_ICZ, K::Edit, u"", {}, kEdit},
    CDialogItemTemplate{IDC_STATIC, K::Label, u"Od&bornost:", {}, DS_None},
    CDialogItemTemplate{PracticeDetailsDlgIds::IDC_SPECIALTY, K::Edit, u"", {}, kEdit},
    CDialogItemTemplate{1, K::DefPushButton, u"OK", {}, kButton | DS_Group},
    CDialogItemTemplate{2, K::PushButton, u"Zrušit", {}, kButton},
};

// 172 "Načíst ceník": how the file was read, the columns to choose where its header does
// not name them (code, name, price, category), the rows refused, the changes and the codes
// kept, the verdict; "Zrušit" is the default, "&Použít" applies. The letters k, n, e, g
// and p are the dialog's own. A form as 170.
constexpr std::array kPriceListItems{
    CDialogItemTemplate{PriceListDlgIds::IDC_INTRO, K::Label, u"", {}, DS_NoPrefix},
    CDialogItemTemplate{PriceListDlgIds::IDC_COLUMNS_NOTE, K::Label,
                        u"Záhlaví souboru sloupce nepojmenovává. Zvolte, co který sloupec obsahuje:", {},
                        DS_NoPrefix},
    CDialogItemTemplate{PriceListDlgIds::IDC_CODE_LABEL, K::Label, u"&Kód:", {}, DS_None},
    CDialogItemTemplate{PriceListDlgIds::IDC_CODE_COLUMN, K::Edit, u"", {}, kEdit},
    CDialogItemTemplate{PriceListDlgIds::IDC_NAME_LABEL, K::Label, u"&Název:", {}, DS_None},
    CDialogItemTemplate{PriceListDlgIds::IDC_NAME_COLUMN, K::Edit, u"", {}, kEdit},
    CDialogItemTemplate{PriceListDlgIds::IDC_PRICE_LABEL, K::Label, u"C&ena:", {}, DS_None},
    CDialogItemTemplate{PriceListDlgIds::IDC_PRICE_COLUMN, K::Edit, u"", {}, kEdit},
    CDialogItemTemplate{PriceListDlgIds::IDC_CATEGORY_LABEL, K::Label, u"Kate&gorie:", {}, DS_None},
    CDialogItemTemplate{PriceListDlgIds::IDC_CATEGORY_COLUMN, K::Edit, u"", {}, kEdit},
    CDialogItemTemplate{PriceListDlgIds::IDC_LINES, K::Label, u"", {}, DS_TabStop},
    CDialogItemTemplate{PriceListDlgIds::IDC_VERDICT, K::Label, u"", {}, DS_NoPrefix},
    CDialogItemTemplate{1, K::PushButton, u"&Použít", {}, kButton | DS_Group},
    CDialogItemTemplate{2, K::DefPushButton, u"Zrušit", {}, kButton},
};

// 164: the splash picture, without caption.
constexpr std::array kSplashItems{
    CDialogItemTemplate{IDC_STATIC, K::Picture, MEKARO_SPLASH_RESOURCE, {0, 0, 300, 110},
                        DS_CenterImage | DS_Border | DS_Sunken},
};

constexpr std::array kTemplates{
    CDialogTemplate{IDD_ABOUTBOX, u"O programu", 216, 104, kAboutItems},
    CDialogTemplate{IDD_ITEM, u"Položka", 186, 93, kItemItems},
    CDialogTemplate{IDD_NEW_ITEM, u"Nová položka", 182, 95, kNewItemItems},
    CDialogTemplate{IDD_DELETE_ITEM, u"Vymazání položky", 186, 82, kDeleteItemItems},
    CDialogTemplate{IDD_FILL, u"Vyplňovačka", 240, 188, kFillItems},
    CDialogTemplate{IDD_QUANTITY_ITEM, u"Položka", 186, 95, kQuantityItemItems},
    CDialogTemplate{IDD_STATEMENT_PROPERTIES, u"Vlastnosti výkazu", 0, 0, kStatementPropertiesItems, DialogLayout::Form},
    CDialogTemplate{IDD_PRACTICE_DETAILS, u"Údaje o ordinaci", 0, 0, kPracticeDetailsItems, DialogLayout::Form},
    CDialogTemplate{IDD_PRICE_LIST, u"Načíst ceník", 0, 0, kPriceListItems, DialogLayout::Form},
    CDialogTemplate{164, nullptr, 300, 110, kSplashItems},
};

} // namespace

const CDialogTemplate* CDialogTemplates::Find(unsigned nID)
{
    for (const CDialogTemplate& dialogTemplate : kTemplates) {
        if (dialogTemplate.nID == nID)
            return &dialogTemplate;
    }
    return nullptr;
}

const CDialogTemplate& CDialogTemplates::Get(unsigned nID)
{
    const CDialogTemplate* pTemplate = Find(nID);
    Q_ASSERT_X(pTemplate, "CDialogTemplates::Get", "no dialog template with that identifier");
    return pTemplate ? *pTemplate : kTemplates.front();
}

namespace {

// The first control number that repeats within one dialog, or kNoOffendingId. Dialogs reuse
// each other's control numbers; within one, a repeat makes the dialog find the wrong control.
constexpr long long FirstRepeatedControlId()
{
    for (const CDialogTemplate& dialogTemplate : kTemplates) {
        const long long nRepeated = FirstRepeatedId(dialogTemplate.items, &CDialogItemTemplate::nID);
        if (nRepeated != kNoOffendingId)
            return nRepeated;
    }
    return kNoOffendingId;
}

} // namespace

static_assert(FirstRepeatedId(kTemplates, &CDialogTemplate::nID) == kNoOffendingId,
              "two dialog templates share a number");
static_assert(FirstRepeatedControlId() == kNoOffendingId, "two controls of one dialog share a number");
