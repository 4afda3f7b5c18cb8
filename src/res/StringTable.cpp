#include "res/StringTable.h"

#include <QStringView>

#include <array>

namespace {

struct StringEntry
{
    unsigned nID;
    QStringView strText;
};

constexpr std::array kStrings{
    // Main window and document templates: window title, document name, file-new name,
    // filter name, filter extension, file-type identifier, file-type name.
    StringEntry{128, u"Mekaro\n\nMekaro\n\n\nMekaro.Document\nMekaro Document"},
    StringEntry{129, u"Standard\nvýkaz\nvýkaz\nSoubor výkazu (*.mkr)\n.mkr\nSoubor typu výkaz\nSoubory aplikace mekaro"},
    StringEntry{130, u"Protetika\nvýkaz\n\n\n\nSoubor typu výkaz\nSoubory aplikace mekaro"},
    StringEntry{131, u"Ostatní kódy\nvýkaz\n\n\n\nSoubor typu výkaz\nSoubory aplikace mekaro"},
    StringEntry{132, u"Výpis výkazu\nvýkaz\n\n\n\nSoubor typu výkaz\nSoubory aplikace mekaro"},

    // The statement's commands.
    StringEntry{32771, u"Vyplňování výkazu\nVyplňovat"},
    StringEntry{32774, u"Přidej položku ke standartním výkonům"},
    StringEntry{32775, u"Přidej položku k protetickým výkonům"},
    StringEntry{32776, u"Přidej položku k ostatním výkonům"},
    StringEntry{32777, u"Odstaňj položku ze standartních výkonů"},
    StringEntry{32778, u"Odstaňj položku z protetických výkonů"},
    StringEntry{32779, u"Odstaňj položku z ostatních výkonů"},
    StringEntry{32789, u"Zobraz tabulku standartních výkonů\nStandart"},
    StringEntry{32790, u"Zobraz tabulku protetických výkonů\nProtetika"},
    StringEntry{32791, u"Zobraz tabulku ostatních výkonů\nOstatní"},
    StringEntry{32792, u"Zobraz výpis celého výkazu\nVýpis výkazu"},
    StringEntry{32795, u"Aktualizace definic výkazu "},
    StringEntry{32796, u"Zapiš výpis výkazu do souboru PDF\nExport do PDF"},
    StringEntry{32797, u"Zapiš výkaz do souboru CSV\nExport do CSV"},
    StringEntry{32810, u"Vrať číselník ve složce do stavu některé jeho zálohy"},
    StringEntry{32811, u"Načti ceny a názvy kódů z ceníku v souboru CSV"},
    StringEntry{32820, u"Nastav období výkazu a poznámku k němu\nVlastnosti výkazu"},
    StringEntry{32821, u"Nastav název, adresu, IČP a IČO ordinace pro záhlaví podrobného výkazu\nÚdaje o ordinaci"},
    StringEntry{32822, u"Zobraz podrobný výkaz tak, jak se vytiskne\nNáhled podrobného výkazu"},
    StringEntry{32823, u"Vytiskni podrobný výkaz s názvy, cenami a mezisoučty\nTisk podrobného výkazu"},
    StringEntry{32824, u"Zapiš podrobný výkaz do souboru PDF\nPodrobný výkaz do PDF"},
    StringEntry{32825, u"Otevři nápovědu programu\nNápověda"},

    // Recovery of unsaved work at start.
    StringEntry{240, u"Obnovení neuložené práce"},
    StringEntry{241, u"Program minule neskončil řádně. Tyto výkazy měly neuložené změny, které lze obnovit:"},
    StringEntry{242, u"Výkaz\nPůvodní soubor\nPoslední změna"},
    StringEntry{243, u"neuložený výkaz"},
    StringEntry{244, u"poškozená kopie, nelze obnovit"},
    StringEntry{245, u"Obnovit"},
    StringEntry{246, u"Zahodit"},
    StringEntry{247, u"Později"},
    StringEntry{248, u"Opravdu zahodit neuložené změny všech nabízených výkazů? Potom je již nelze obnovit."},
    StringEntry{270, u"%1 (soubor byl mezitím změněn)"},
    StringEntry{271, u"%1 (obnoveno)"},
    StringEntry{272, u"Obnova po pádu nefunguje: %1"},

    // Application name and idle text.
    StringEntry{57344, u"Mekaro"},
    StringEntry{57345, u"Připraven"},

    // File commands.
    StringEntry{57600, u"Vytvoř nový prázdný výkaz\nNový"},
    StringEntry{57601, u"Otevři existující výkaz\nOtevři"},
    StringEntry{57602, u"Zavři aktivní výkaz\nZavři"},
    StringEntry{57603, u"Ulož aktivní výkaz\nUlož"},
    StringEntry{57604, u"Ulož aktivní výkaz pod novým jménem\nUlož jako"},
    StringEntry{57605, u"Change the printing options\nPage Setup"},
    StringEntry{57606, u"Change the printer and printing options\nPrint Setup"},
    StringEntry{57607, u"Print the active document\nPrint"},
    StringEntry{57609, u"Display full pages\nPrint Preview"},
    StringEntry{57616, u"Otevři tento výkaz"},
    StringEntry{57617, u"Otevři tento výkaz"},
    StringEntry{57618, u"Otevři tento výkaz"},
    StringEntry{57619, u"Open this document"},
    StringEntry{57620, u"Open this document"},
    StringEntry{57621, u"Open this document"},
    StringEntry{57622, u"Open this document"},
    StringEntry{57623, u"Open this document"},
    StringEntry{57624, u"Open this document"},
    StringEntry{57625, u"Open this document"},
    StringEntry{57626, u"Open this document"},
    StringEntry{57627, u"Open this document"},
    StringEntry{57628, u"Open this document"},
    StringEntry{57629, u"Open this document"},
    StringEntry{57630, u"Open this document"},
    StringEntry{57631, u"Open this document"},

    // Edit commands (no handler in this program).
    StringEntry{57632, u"Erase the selection\nErase"},
    StringEntry{57633, u"Erase everything\nErase All"},
    StringEntry{57634, u"Copy the selection and put it on the Clipboard\nCopy"},
    StringEntry{57635, u"Cut the selection and put it on the Clipboard\nCut"},
    StringEntry{57636, u"Find the specified text\nFind"},
    StringEntry{57637, u"Insert Clipboard contents\nPaste"},
    StringEntry{57640, u"Repeat the last action\nRepeat"},
    StringEntry{57641, u"Replace specific text with different text\nReplace"},
    StringEntry{57642, u"Select the entire document\nSelect All"},
    StringEntry{57643, u"Vrátí poslední změnu výkazu\nZpět"},
    StringEntry{57644, u"Provede znovu vrácenou změnu\nZnovu"},

    // Window commands.
    StringEntry{57649, u"Zarovnej ikony k dolnímu okraji okna"},
    StringEntry{57650, u"Zarovnej okna do kaskády"},
    StringEntry{57651, u"Zarovnej okna jako dlaždice"},
    StringEntry{57653, u"Split the active window into panes\nSplit"},

    StringEntry{57664, u"Zobraz informace o programu\nO programu"},
    StringEntry{57665, u"Ukonči program; zobraz dialog o uložení výkazu\nKonec"},

    StringEntry{57680, u"Switch to the next window pane\nNext Pane"},
    StringEntry{57681, u"Switch back to the previous window pane\nPrevious Pane"},

    // Status-bar indicators.
    StringEntry{59136, u"EXT"},
    StringEntry{59137, u"CAP"},
    StringEntry{59138, u"NUM"},
    StringEntry{59139, u"SCRL"},
    StringEntry{59140, u"OVR"},
    StringEntry{59141, u"REC"},

    StringEntry{59392, u"Zobraz nebo skryj toolbar \nToggle ToolBar"},
    StringEntry{59393, u"Zobraz nebo skryj status bar\nToggle StatusBar"},

    // Window system menu.
    StringEntry{61184, u"Change the window size"},
    StringEntry{61185, u"Change the window position"},
    StringEntry{61186, u"Reduce the window to an icon"},
    StringEntry{61187, u"Enlarge the window to full size"},
    StringEntry{61188, u"Switch to the next document window"},
    StringEntry{61189, u"Switch to the previous document window"},
    StringEntry{61190, u"Close the active window and prompts to save the documents"},
    StringEntry{61202, u"Restore the window to normal size"},
    StringEntry{61203, u"Activate Task List"},

    // The code list's update and its backups.
    StringEntry{300, u"Aktualizace číselníku"},
    StringEntry{301, u"Aktualizace zapíše číselník výkazu do složky %1 a změní v něm toto:"},
    StringEntry{302, u"Přibude %1, ubude %2, přejmenováno %3, nová cena %4. Stávající číselník se nejprve uloží do zálohy."},
    StringEntry{303, u"&Zapsat"},
    StringEntry{304, u"Zrušit"},
    StringEntry{305, u"Obnovit číselník ze zálohy"},
    StringEntry{306, u"Zálohy číselníku ve složce %1. Obnovení vrátí číselník do stavu vybrané zálohy; ten dnešní se předtím také zazálohuje."},
    StringEntry{307, u"Záloha z\nKódů\nZměny proti dnešnímu číselníku"},
    StringEntry{308, u"&Obnovit"},
    StringEntry{309, u"nelze přečíst"},
    StringEntry{310, u"stejný jako dnešní"},
    StringEntry{311, u"Načíst ceník"},
    StringEntry{312, u"Ceník %1 (%2) změní ve výkazu toto:"},
    StringEntry{313, u"Řádky, které nelze použít (%1)\nZměny (%1)\nKódy, které ceník neuvádí a zůstanou beze změny (%1)"},
    StringEntry{314, u"&Použít"},
    StringEntry{315, u"Použít lze vrátit příkazem Úpravy › Zpět."},
    StringEntry{316, u"Ceník nelze použít, dokud obsahuje chybné řádky. Opravte je prosím a načtěte ceník znovu."},
    StringEntry{317, u"Ceník ve výkazu nic nemění."},
    StringEntry{318, u"Načíst ceník ze souboru"},
    StringEntry{319, u"Ceník CSV (*.csv *.txt);;Všechny soubory (*)"},

    // The framework's open and save dialogs and its message when a window cannot be made.
    StringEntry{61440, u"Otevřít výkaz"},
    StringEntry{61441, u"Uložit výkaz jako"},
    StringEntry{61442, u"Nepodařilo se otevřít okno výkazu."},

    StringEntry{61445, u"Close print preview mode\nCancel Preview"},
};

} // namespace

QString LoadResourceString(unsigned nID)
{
    for (const StringEntry& entry : kStrings) {
        if (entry.nID == nID)
            return entry.strText.toString();
    }
    return {};
}
