// Every key of the program in one place: the underlined letters of each menu bar and the
// accelerator table. A new feature that wants a key or a letter adds a row here, and the
// checks below refuse one that takes a letter a menu already uses or shadows a key the
// program had before.
#include "app/MainFrame.h"
#include "doc/CategoryInfo.h"
#include "doc/Mekaro1Doc.h"
#include "framework/document/StandardIds.h"
#include "res/AcceleratorTable.h"
#include "res/DialogControlIds.h"
#include "res/DialogTemplates.h"
#include "support/RecordingMessageSink.h"
#include "framework/ui/Dialog.h"
#include "res/MenuResource.h"
#include "res/ResourceIds.h"
#include "views/FillDlg.h"

#include "ShellTestSupport.h"

#include <QApplication>
#include <QKeySequence>
#include <QMenu>
#include <QSet>
#include <QTest>
#include <QTimer>

#include <span>

using namespace Qt::StringLiterals;

namespace {

// The letter after a single "&" of a menu text, lower case; none when the text has none.
QString Mnemonic(QStringView strText)
{
    for (qsizetype i = 0; i + 1 < strText.size(); ++i) {
        if (strText[i] != u'&')
            continue;
        if (strText[i + 1] == u'&') {
            ++i;
            continue;
        }
        return strText.mid(i + 1, 1).toString().toLower();
    }
    return {};
}

// The keys the program has always had, each with the command it must keep.
struct FixedKey
{
    const char* pszKey;
    unsigned nID;
};

constexpr FixedKey kFixedKeys[] = {
    {"Ctrl+N", ID_FILE_NEW},   {"Ctrl+O", ID_FILE_OPEN},        {"Ctrl+S", ID_FILE_SAVE},
    {"Ctrl+P", ID_FILE_PRINT}, {"Ctrl+Z", ID_EDIT_UNDO},        {"Alt+Backspace", ID_EDIT_UNDO},
    {"Ctrl+X", ID_EDIT_CUT},   {"Shift+Del", ID_EDIT_CUT},      {"Ctrl+C", ID_EDIT_COPY},
    {"Ctrl+Ins", ID_EDIT_COPY}, {"Ctrl+V", ID_EDIT_PASTE},      {"Shift+Ins", ID_EDIT_PASTE},
    {"F6", ID_NEXT_PANE},      {"Shift+F6", ID_PREV_PANE},
};

// Keys the list views, dialogs and child windows take for themselves, which no accelerator
// may shadow: the lists' context menu (Shift+F10, the Menu key) and the child windows' keys
// (Ctrl+F4, Ctrl+F6, Ctrl+Shift+F6, Alt+-) are additions.
constexpr const char* kKeysOfTheWindows[] = {"Del",     "Ctrl+Del", "Return",       "Enter", "Esc", "F1",
                                             "Shift+F10", "Menu",  "Ctrl+F4", "Ctrl+F6", "Ctrl+Shift+F6", "Alt+-"};


// --- Every menu, entry by entry --------------------------------------------------------------

// One line per entry of a menu bar, in order: "&Soubor ▸" for a pop-up, "&Soubor › 57600
// &Nový\tCtrl+N" for a command (" (grayed)" for a place holder), "&Soubor › —" for a
// separator; a nested pop-up's entries carry its whole path.
void Flatten(std::span<const CMenuItemResource> items, const QString& strPath, QStringList& lines)
{
    for (const CMenuItemResource& item : items) {
        switch (item.kind) {
        case CMenuItemResource::Popup:
            lines.append(strPath + item.strText.toString() + u" ▸"_s);
            Flatten(item.children, strPath + item.strText.toString() + u" › "_s, lines);
            break;
        case CMenuItemResource::Separator:
            lines.append(strPath + u"—"_s);
            break;
        case CMenuItemResource::Command:
            lines.append(strPath + QString::number(item.nID) + u' ' + item.strText.toString()
                         + (item.bGrayed ? u" (grayed)"_s : QString()));
            break;
        }
    }
}

QStringList MenuLines(unsigned nMenu)
{
    QStringList lines;
    if (const CMenuResource* pMenu = FindMenuResource(nMenu))
        Flatten(pMenu->popups, {}, lines);
    return lines;
}

// A line of the program's menu: a base entry (' '), an entry added beside the base ones
// ('+'), or a base entry whose text only gained its key after a tab ('~').
struct MenuLine
{
    char mark;
    QString strLine;
};

QString C(const QString& strPath, unsigned nID, const QString& strText)
{
    return strPath + u" › "_s + QString::number(nID) + u' ' + strText;
}

QString Sep(const QString& strPath)
{
    return strPath + u" › —"_s;
}

QString Pop(const QString& strPath)
{
    return strPath + u" ▸"_s;
}

// Every menu bar: the main window's, each category table's window's and the report's.
QList<unsigned> MenuBars()
{
    QList<unsigned> menus{IDR_MAINFRAME};
    for (const CCategoryInfo& row : CCategoryInfo::All())
        menus.append(row.nWindowId);
    menus.append(IDR_REPORT);
    return menus;
}

// The base entries of a menu as they stand in the program's lists of menus.
QStringList BaseLines(unsigned nMenu)
{
    const QString F = u"&Soubor"_s;
    const QString H = u"&Nápověda"_s;
    const QString V = u"Zobraz"_s;
    if (nMenu == IDR_MAINFRAME) {
        return {Pop(F), C(F, 57600, u"&Nový\tCtrl+N"_s), C(F, 57601, u"&Otevři...\tCtrl+O"_s), Sep(F),
                C(F, 57616, u"Recent File (grayed)"_s), Sep(F), C(F, 57665, u"&Konec"_s),
                Pop(V), C(V, 59392, u"&Toolbar"_s), C(V, 59393, u"&Status Bar"_s),
                Pop(H), C(H, 57664, u"&O programu..."_s)};
    }
    QStringList file{Pop(F), C(F, 57600, u"&Nový\tCtrl+N"_s), C(F, 57601, u"&Otevři...\tCtrl+O"_s),
                     C(F, 57603, u"&Ulož\tCtrl+S"_s), C(F, 57604, u"Ulož j&ako..."_s), Sep(F)};
    if (nMenu == IDR_REPORT)
        file += {C(F, 57609, u"Ná&hled"_s), C(F, 57607, u"&Tisk výkazu"_s), Sep(F)};
    file.append(C(F, 57665, u"&Konec"_s));
    const QString P = u"&Položky"_s;
    const QString A = P + u" › Přidat"_s;
    const QString U = P + u" › Ubrat"_s;
    const QString O = u"&Okna"_s;
    return file + QStringList{
        Pop(P), C(P, 32771, u"Vyplňovat"_s),
        Pop(A), C(A, 32774, u"standart"_s), C(A, 32775, u"protetika"_s), C(A, 32776, u"ostatní"_s),
        Pop(U), C(U, 32777, u"standart"_s), C(U, 32778, u"protetika"_s), C(U, 32779, u"ostatní"_s),
        C(P, 32795, u"Aktualizovat"_s),
        Pop(V), C(V, 32789, u"Standart"_s), C(V, 32790, u"Protetika"_s), C(V, 32791, u"Ostatní"_s),
        C(V, 32792, u"Výpis výkazu"_s), Sep(V), C(V, 59392, u"&Toolbar"_s), C(V, 59393, u"&Status Bar"_s),
        Pop(O), C(O, 57650, u"&Kaskáda"_s), C(O, 57651, u"&Dlaždice"_s), C(O, 57649, u"&Ikony"_s),
        Pop(H), C(H, 57664, u"&O programu..."_s)};
}

// The program's menus whole: the base entries and, marked, the additions that
// docs/architecture.md lists ("Added beyond the base behaviour").
QList<MenuLine> ProgramLines(unsigned nMenu)
{
    const QString F = u"&Soubor"_s;
    const QString H = u"&Nápověda"_s;
    const QString V = u"Zobraz"_s;
    const QList<MenuLine> help{{' ', Pop(H)}, {'+', C(H, ID_HELP_CONTENTS, u"Nápověda &Mekaro\tF1"_s)},
                               {' ', C(H, 57664, u"&O programu..."_s)}};
    if (nMenu == IDR_MAINFRAME) {
        return QList<MenuLine>{
                   {' ', Pop(F)}, {' ', C(F, 57600, u"&Nový\tCtrl+N"_s)}, {' ', C(F, 57601, u"&Otevři...\tCtrl+O"_s)},
                   {'+', C(F, ID_FILE_SUM, u"&Sečíst výkazy…"_s)},
                   {'+', C(F, ID_FILE_OVERVIEW, u"&Přehled výkazů…"_s)}, {' ', Sep(F)},
                   {' ', C(F, 57616, u"Recent File (grayed)"_s)}, {' ', Sep(F)},
                   {'+', C(F, ID_PRACTICE_DETAILS, u"Údaje o o&rdinaci…"_s)}, {'+', Sep(F)},
                   {' ', C(F, 57665, u"&Konec"_s)},
                   {' ', Pop(V)}, {' ', C(V, 59392, u"&Toolbar"_s)}, {' ', C(V, 59393, u"&Status Bar"_s)}}
            + help;
    }
    // The report's printing is a base entry of its own menu and added to the tables' menus.
    const char print = nMenu == IDR_REPORT ? ' ' : '+';
    const QString B = F + u" › Podro&bný výkaz"_s;
    const QString E = u"Úp&ravy"_s;
    const QString P = u"&Položky"_s;
    const QString A = P + u" › Přidat"_s;
    const QString U = P + u" › Ubrat"_s;
    const QString O = u"&Okna"_s;
    return QList<MenuLine>{
               {' ', Pop(F)}, {' ', C(F, 57600, u"&Nový\tCtrl+N"_s)}, {' ', C(F, 57601, u"&Otevři...\tCtrl+O"_s)},
               {'+', C(F, ID_FILE_SUM, u"&Sečíst výkazy…"_s)},
               {'+', C(F, ID_FILE_OVERVIEW, u"&Přehled výkazů…"_s)},
               {'+', C(F, ID_FILE_COMPARE, u"Porovnat s výka&zem…"_s)}, {' ', C(F, 57603, u"&Ulož\tCtrl+S"_s)},
               {' ', C(F, 57604, u"Ulož j&ako..."_s)}, {' ', Sep(F)},
               {print, C(F, 57609, u"Ná&hled"_s)}, {print, C(F, 57607, u"&Tisk výkazu"_s)}, {print, Sep(F)},
               {'+', C(F, ID_STATEMENT_PROPERTIES, u"&Vlastnosti výkazu…"_s)},
               {'+', C(F, ID_PRACTICE_DETAILS, u"Údaje o o&rdinaci…"_s)},
               {'+', Pop(B)}, {'+', C(B, ID_DETAILED_PREVIEW, u"&Náhled"_s)}, {'+', C(B, ID_DETAILED_PRINT, u"&Tisk…"_s)},
               {'+', C(B, ID_DETAILED_EXPORT_PDF, u"Exportovat do &PDF…"_s)}, {'+', Sep(F)},
               {'+', C(F, ID_FILE_EXPORT_PDF, u"Exportovat do P&DF…"_s)},
               {'+', C(F, ID_FILE_EXPORT_CSV, u"Exportovat do &CSV…"_s)}, {'+', Sep(F)},
               {' ', C(F, 57665, u"&Konec"_s)},
               {'+', Pop(E)}, {'+', C(E, ID_EDIT_UNDO, u"&Zpět\tCtrl+Z"_s)}, {'+', C(E, ID_EDIT_REDO, u"Z&novu\tCtrl+Y"_s)},
               {' ', Pop(P)}, {'~', C(P, 32771, u"Vyplňovat\tF2"_s)},
               {' ', Pop(A)}, {' ', C(A, 32774, u"standart"_s)}, {' ', C(A, 32775, u"protetika"_s)},
               {' ', C(A, 32776, u"ostatní"_s)},
               {' ', Pop(U)}, {' ', C(U, 32777, u"standart"_s)}, {' ', C(U, 32778, u"protetika"_s)},
               {' ', C(U, 32779, u"ostatní"_s)},
               {' ', C(P, 32795, u"Aktualizovat"_s)}, {'+', Sep(P)},
               {'+', C(P, ID_PRICES_IMPORT, u"Načíst &ceník ze souboru…"_s)},
               {'+', C(P, ID_CODELIST_RESTORE, u"&Obnovit číselník ze zálohy…"_s)},
               {' ', Pop(V)}, {' ', C(V, 32789, u"Standart"_s)}, {' ', C(V, 32790, u"Protetika"_s)},
               {' ', C(V, 32791, u"Ostatní"_s)}, {' ', C(V, 32792, u"Výpis výkazu"_s)}, {' ', Sep(V)},
               {' ', C(V, 59392, u"&Toolbar"_s)}, {' ', C(V, 59393, u"&Status Bar"_s)},
               {' ', Pop(O)}, {' ', C(O, 57650, u"&Kaskáda"_s)}, {' ', C(O, 57651, u"&Dlaždice"_s)},
               {' ', C(O, 57649, u"&Ikony"_s)}}
        + help;
}

} // namespace

class TestKeysAndMnemonics : public QObject
{
    Q_OBJECT

private slots:
    void everyMenuEntryByEntry_data();
    void everyMenuEntryByEntry();
    void menuBarLetters_data();
    void menuBarLetters();
    void noLetterTwiceInAnyMenu();
    void addedEntriesLetters_data();
    void addedEntriesLetters();
    void acceleratorTable();
    void dialogButtonsAndLetters_data();
    void dialogButtonsAndLetters();
    void formLettersReachTheirFields_data();
    void formLettersReachTheirFields();
    void altPThenReturnOpensFilling();
};

void TestKeysAndMnemonics::everyMenuEntryByEntry_data()
{
    QTest::addColumn<unsigned>("menu");
    for (unsigned nMenu : MenuBars())
        QTest::addRow("%u", nMenu) << nMenu;
}

// Every entry of every menu stands where it is listed, with its text and letter; taking the
// additions away leaves the base menu, entry for entry, in its order (so the report's
// "Ná&hled" and "&Tisk výkazu" follow "Ulož j&ako..." and its separator straight away).
void TestKeysAndMnemonics::everyMenuEntryByEntry()
{
    QFETCH(unsigned, menu);
    const QList<MenuLine> program = ProgramLines(menu);
    QStringList expected;
    QStringList bases;
    for (const MenuLine& line : program) {
        expected.append(line.strLine);
        if (line.mark == ' ')
            bases.append(line.strLine);
        else if (line.mark == '~')
            bases.append(line.strLine.section(u'\t', 0, 0));
    }
    QCOMPARE(MenuLines(menu), expected);
    QCOMPARE(bases, BaseLines(menu));
}

// The underlined letter of each top-level menu of each menu bar, in order ("-" for none).
void TestKeysAndMnemonics::menuBarLetters_data()
{
    QTest::addColumn<unsigned>("menu");
    QTest::addColumn<QStringList>("letters");
    const QStringList table{u"s"_s, u"r"_s, u"p"_s, u"-"_s, u"o"_s, u"n"_s};
    for (unsigned nMenu : MenuBars())
        QTest::addRow("%u", nMenu) << nMenu << (nMenu == IDR_MAINFRAME ? QStringList{u"s"_s, u"-"_s, u"n"_s} : table);
}

void TestKeysAndMnemonics::menuBarLetters()
{
    QFETCH(unsigned, menu);
    QFETCH(QStringList, letters);
    const CMenuResource* pMenu = FindMenuResource(menu);
    QVERIFY(pMenu);
    QStringList shown;
    for (const CMenuItemResource& popup : pMenu->popups) {
        const QString strLetter = Mnemonic(popup.strText);
        shown.append(strLetter.isEmpty() ? u"-"_s : strLetter);
    }
    QCOMPARE(shown, letters);
    QStringList used = shown;
    used.removeAll(u"-"_s);
    QCOMPARE(QSet<QString>(used.begin(), used.end()).size(), used.size());
}

// Within each menu bar and each pop-up, every underlined letter leads to one entry only.
void TestKeysAndMnemonics::noLetterTwiceInAnyMenu()
{
    std::function<void(std::span<const CMenuItemResource>, const QString&)> check;
    check = [&check](std::span<const CMenuItemResource> items, const QString& strWhere) {
        QHash<QString, QString> owners;
        for (const CMenuItemResource& item : items) {
            const QString strText = item.strText.toString();
            const QString strLetter = Mnemonic(item.strText);
            if (!strLetter.isEmpty()) {
                QVERIFY2(!owners.contains(strLetter),
                         qPrintable(strWhere + u": \""_s + strText + u"\" and \""_s + owners.value(strLetter)
                                    + u"\" share &"_s + strLetter));
                owners.insert(strLetter, strText);
            }
            if (item.kind == CMenuItemResource::Popup)
                check(item.children, strWhere + u" › "_s + strText);
        }
    };
    for (unsigned nMenu : MenuBars()) {
        const CMenuResource* pMenu = FindMenuResource(nMenu);
        QVERIFY(pMenu);
        check(pMenu->popups, u"menu %1"_s.arg(nMenu));
    }
}

// The letters of entries added to the pop-ups: each row names the menu bar, the pop-up, the
// command and its letter.
void TestKeysAndMnemonics::addedEntriesLetters_data()
{
    QTest::addColumn<unsigned>("menu");
    QTest::addColumn<QString>("popup");
    QTest::addColumn<unsigned>("command");
    QTest::addColumn<QString>("letter");
    for (unsigned nMenu : MenuBars()) {
        QTest::addRow("%u Sečíst výkazy", nMenu) << nMenu << u"&Soubor"_s << unsigned(ID_FILE_SUM) << u"s"_s;
        QTest::addRow("%u Přehled výkazů", nMenu) << nMenu << u"&Soubor"_s << unsigned(ID_FILE_OVERVIEW) << u"p"_s;
        if (nMenu != IDR_MAINFRAME) {
            QTest::addRow("%u Porovnat s výkazem", nMenu)
                << nMenu << u"&Soubor"_s << unsigned(ID_FILE_COMPARE) << u"z"_s;
            QTest::addRow("%u Načíst ceník", nMenu) << nMenu << u"&Položky"_s << unsigned(ID_PRICES_IMPORT) << u"c"_s;
            QTest::addRow("%u Obnovit číselník", nMenu)
                << nMenu << u"&Položky"_s << unsigned(ID_CODELIST_RESTORE) << u"o"_s;
        }
    }
}

void TestKeysAndMnemonics::addedEntriesLetters()
{
    QFETCH(unsigned, menu);
    QFETCH(QString, popup);
    QFETCH(unsigned, command);
    QFETCH(QString, letter);
    const CMenuResource* pMenu = FindMenuResource(menu);
    QVERIFY(pMenu);
    for (const CMenuItemResource& top : pMenu->popups) {
        if (top.strText != popup)
            continue;
        for (const CMenuItemResource& item : top.children) {
            if (item.kind == CMenuItemResource::Command && item.nID == command) {
                QCOMPARE(Mnemonic(item.strText), letter);
                return;
            }
        }
    }
    QFAIL("the entry is not in that pop-up");
}

// The whole accelerator table, the program's own keys first; a key leads to one command.
void TestKeysAndMnemonics::acceleratorTable()
{
    QHash<QKeySequence, unsigned> table;
    for (const CAcceleratorResource& accelerator : MainAccelerators()) {
        const QKeySequence key(accelerator.strKey.toString(), QKeySequence::PortableText);
        QVERIFY2(!key.isEmpty(), qPrintable(accelerator.strKey.toString()));
        QVERIFY2(!table.contains(key) || table.value(key) == accelerator.nID,
                 qPrintable(accelerator.strKey.toString() + u" leads to two commands"_s));
        table.insert(key, accelerator.nID);
    }
    for (const FixedKey& fixed : kFixedKeys) {
        const QKeySequence key(QString::fromLatin1(fixed.pszKey), QKeySequence::PortableText);
        QVERIFY2(table.value(key) == fixed.nID, fixed.pszKey);
    }
    for (const char* pszKey : kKeysOfTheWindows) {
        const QKeySequence key(QString::fromLatin1(pszKey), QKeySequence::PortableText);
        QVERIFY2(!key.isEmpty() && !table.contains(key), pszKey);
    }
    // The keys added beside them, each for a reason told in the architecture notes.
    const QHash<QKeySequence, unsigned> added{
        {QKeySequence(u"Ctrl+Y"_s), ID_EDIT_REDO},
        {QKeySequence(u"Ctrl+Shift+Z"_s), ID_EDIT_REDO},
        {QKeySequence(u"F2"_s), ID_FILL},
    };
    for (const FixedKey& fixed : kFixedKeys)
        table.remove(QKeySequence(QString::fromLatin1(fixed.pszKey), QKeySequence::PortableText));
    QCOMPARE(table, added);
}

void TestKeysAndMnemonics::dialogButtonsAndLetters_data()
{
    QTest::addColumn<unsigned>("dialog");
    QTest::addColumn<QString>("cancel");    // the text of button 2
    QTest::addColumn<QStringList>("letters"); // the underlined letters, in template order
    // The base dialogs keep their English "Cancel"; the added ones speak Czech.
    QTest::newRow("130 Položka") << unsigned(IDD_ITEM) << u"Cancel"_s << QStringList();
    QTest::newRow("131 Nová položka") << unsigned(IDD_NEW_ITEM) << u"Cancel"_s << QStringList();
    QTest::newRow("133 Vymazání položky") << unsigned(IDD_DELETE_ITEM) << u"Cancel"_s << QStringList();
    QTest::newRow("153 Položka") << unsigned(IDD_QUANTITY_ITEM) << u"Cancel"_s << QStringList();
    QTest::newRow("170 Vlastnosti výkazu") << unsigned(IDD_STATEMENT_PROPERTIES) << u"Zrušit"_s
                                           << QStringList{u"b"_s, u"m"_s, u"d"_s, u"p"_s, u"o"_s, u"z"_s, u"i"_s, u"t"_s};
    QTest::newRow("171 Údaje o ordinaci") << unsigned(IDD_PRACTICE_DETAILS) << u"Zrušit"_s
                                          << QStringList{u"n"_s, u"a"_s, u"p"_s, u"o"_s, u"z"_s, u"b"_s};
}

void TestKeysAndMnemonics::dialogButtonsAndLetters()
{
    QFETCH(unsigned, dialog);
    QFETCH(QString, cancel);
    QFETCH(QStringList, letters);
    const CDialogTemplate* pTemplate = CDialogTemplates::Find(dialog);
    QVERIFY(pTemplate);
    QString strCancel;
    QStringList shown;
    for (const CDialogItemTemplate& item : pTemplate->items) {
        const QString strText = QString::fromUtf16(item.pszText);
        if (item.nID == 2)
            strCancel = strText;
        if (const QString strLetter = Mnemonic(strText); !strLetter.isEmpty())
            shown.append(strLetter);
    }
    QCOMPARE(strCancel, cancel);
    QCOMPARE(shown, letters);
}

// In the dialogs laid out as forms, each label's letter takes the focus to its field.
void TestKeysAndMnemonics::formLettersReachTheirFields_data()
{
    QTest::addColumn<unsigned>("dialog");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("field");
    QTest::newRow("170 Poznámka") << unsigned(IDD_STATEMENT_PROPERTIES) << int(Qt::Key_P)
                                  << int(StatementPropertiesDlgIds::IDC_NOTE);
    QTest::newRow("171 Název ordinace") << unsigned(IDD_PRACTICE_DETAILS) << int(Qt::Key_N)
                                        << int(PracticeDetailsDlgIds::IDC_NAME);
    QTest::newRow("171 Adresa") << unsigned(IDD_PRACTICE_DETAILS) << int(Qt::Key_A)
                                << int(PracticeDetailsDlgIds::IDC_ADDRESS);
    QTest::newRow("171 IČP") << unsigned(IDD_PRACTICE_DETAILS) << int(Qt::Key_P) << int(PracticeDetailsDlgIds::IDC_ICP);
    QTest::newRow("171 IČO") << unsigned(IDD_PRACTICE_DETAILS) << int(Qt::Key_O) << int(PracticeDetailsDlgIds::IDC_ICO);
    QTest::newRow("172 Kód") << unsigned(IDD_PRICE_LIST) << int(Qt::Key_K) << int(PriceListDlgIds::IDC_CODE_COLUMN);
    QTest::newRow("172 Název") << unsigned(IDD_PRICE_LIST) << int(Qt::Key_N) << int(PriceListDlgIds::IDC_NAME_COLUMN);
    QTest::newRow("172 Cena") << unsigned(IDD_PRICE_LIST) << int(Qt::Key_E) << int(PriceListDlgIds::IDC_PRICE_COLUMN);
    QTest::newRow("172 Kategorie") << unsigned(IDD_PRICE_LIST) << int(Qt::Key_G)
                                   << int(PriceListDlgIds::IDC_CATEGORY_COLUMN);
}

void TestKeysAndMnemonics::formLettersReachTheirFields()
{
    QFETCH(unsigned, dialog);
    QFETCH(int, key);
    QFETCH(int, field);
    RecordingMessageSink messages;
    CDialog dlg(CDialogTemplates::Get(dialog), messages);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowActive(&dlg));
    QWidget* pField = dlg.GetDlgItem(field);
    QVERIFY(pField != nullptr);
    // From the OK button, away from the first field, which has the focus at first.
    dlg.GetDlgItem(1)->setFocus();
    QTRY_VERIFY(!pField->hasFocus());
    QTest::keyClick(&dlg, Qt::Key(key), Qt::AltModifier);
    QTRY_VERIFY(pField->hasFocus());
    // Sized from its contents: every control within the dialog.
    for (QWidget* pChild : dlg.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (pChild->isVisible())
            QVERIFY2(dlg.rect().contains(pChild->geometry()), qPrintable(pChild->objectName()));
    }
}

// "&Položky" opens from the keyboard and its first entry, "Vyplňovat", runs with Return.
void TestKeysAndMnemonics::altPThenReturnOpensFilling()
{
    ShellFixture fixture;
    QVERIFY(fixture.Start());
    CMainFrame* pMain = fixture.Main();
    pMain->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(pMain));

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_P, Qt::AltModifier);
    QTRY_VERIFY(qobject_cast<QMenu*>(QApplication::activePopupWidget()));
    auto* pMenu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QCOMPARE(pMenu->title(), u"&Položky"_s);

    QString strTitle;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&answer, &strTitle] {
        if (auto* pDlg = qobject_cast<CFillDlg*>(QApplication::activeModalWidget())) {
            answer.stop();
            strTitle = pDlg->windowTitle();
            pDlg->reject();
        }
    });
    answer.start(10);
    QTest::keyClick(pMenu, Qt::Key_Return);
    QTRY_COMPARE(strTitle, u"Vyplňovačka"_s);
    QTRY_VERIFY(!QApplication::activeModalWidget());
}

QTEST_MAIN(TestKeysAndMnemonics)
#include "tst_KeysAndMnemonics.moc"
