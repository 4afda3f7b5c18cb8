#pragma once

// The control identifiers of the program's dialogs, one set per dialog. The dialog
// templates (res/DialogTemplates.cpp) place the controls under these names and the dialog
// classes find them by the same names (each class brings its set into its own scope with
// `using enum`), so an identifier is written once.

namespace AboutDlgIds {
enum Control : int {
    IDC_LINK_WEB = 1011,
    IDC_LINK_MAIL = 1012,
    IDC_PARSER_NOTE = 1013,
    IDC_LINK_PARSER = 1014,
};
} // namespace AboutDlgIds

// 130 "Položka" (standard and prosthetics items).
namespace ItemDlgIds {
enum Control : int { IDC_CODE = 1000, IDC_NAME = 1001, IDC_COUNT = 1002, IDC_PRICE = 1003 };
} // namespace ItemDlgIds

// 131 "Nová položka".
namespace NewItemDlgIds {
enum Control : int { IDC_CODE = 1001, IDC_NAME = 1002, IDC_PRICE = 1003 };
} // namespace NewItemDlgIds

// 133 "Vymazání položky".
namespace DeleteItemDlgIds {
enum Control : int { IDC_CODE = 1002 };
} // namespace DeleteItemDlgIds

// 134 "Vyplňovačka".
namespace FillDlgIds {
enum Control : int {
    IDC_CONFIRM_CODE = 1003,
    IDC_REPEAT_MODE = 1004,
    IDC_OTHERS_MODE = 1005,
    IDC_QUANTITY = 1006,
    IDC_CODE = 1008,
    IDC_REPEAT = 1009,
    IDC_CODE_INFO = 1015,  // what the typed code finds: name, table, price
    IDC_JOURNAL = 1016,    // the last confirmations of this dialog, newest first
    IDC_TOTAL = 1017,      // the statement's grand total
    IDC_UNDO_LAST = 1018,  // "Vrátit poslední"
};
} // namespace FillDlgIds

// 170 "Vlastnosti výkazu". The month, year and date fields are placed by the template and
// made into a list, a number field and date fields by the dialog.
namespace StatementPropertiesDlgIds {
enum Control : int {
    IDC_PERIOD_NONE = 1100,
    IDC_PERIOD_MONTH = 1101,
    IDC_MONTH = 1102,
    IDC_YEAR = 1103,
    IDC_PERIOD_RANGE = 1104,
    IDC_FROM = 1105,
    IDC_TO = 1106,
    IDC_NOTE = 1107,
    IDC_INSURER_LABEL = 1130,
    IDC_INSURER = 1131,
    IDC_ICZ_LABEL = 1132,
    IDC_ICZ = 1133,
    IDC_ICP_LABEL = 1134,
    IDC_ICP = 1135,
    IDC_SPECIALTY_LABEL = 1136,
    IDC_SPECIALTY = 1137,
};
} // namespace StatementPropertiesDlgIds

// 171 "Údaje o ordinaci".
namespace PracticeDetailsDlgIds {
enum Control : int { IDC_NAME = 1110, IDC_ADDRESS = 1111, IDC_ICP = 1112, IDC_ICO = 1113, IDC_ICZ = 1114, IDC_SPECIALTY = 1115 };
} // namespace PracticeDetailsDlgIds

// 153 "Položka" (items of the others table).
namespace QuantityItemDlgIds {
enum Control : int { IDC_CODE = 1000, IDC_NAME = 1001, IDC_PRICE = 1003, IDC_QUANTITY = 1010 };
} // namespace QuantityItemDlgIds

// 172 "Načíst ceník": the preview of a price list. The column fields are placed by the
// template and made into lists by the dialog, the lines' field into a tree of sections.
namespace PriceListDlgIds {
enum Control : int {
    IDC_INTRO = 1120,
    IDC_COLUMNS_NOTE = 1121,
    IDC_CODE_LABEL = 1122,
    IDC_CODE_COLUMN = 1123,
    IDC_NAME_LABEL = 1124,
    IDC_NAME_COLUMN = 1125,
    IDC_PRICE_LABEL = 1126,
    IDC_PRICE_COLUMN = 1127,
    IDC_CATEGORY_LABEL = 1128,
    IDC_CATEGORY_COLUMN = 1129,
    IDC_LINES = 1130,
    IDC_VERDICT = 1131,
};
} // namespace PriceListDlgIds
