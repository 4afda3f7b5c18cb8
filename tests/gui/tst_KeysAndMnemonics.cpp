// Every key of the program in one place: the underlined letters of each menu bar and the
// accelerator table. A new feature that wants a key or a letter adds a row here, and the
// checks below refuse one that takes a letter a menu already uses or shadows a key the
// program had before.
#include "app/MainFrame.h"
#include "doc/Mekaro1Doc.h"
#include "framework/document/StandardIds.h"
#include "res/AcceleratorTable.h"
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

// Keys the list views and dialogs take for themselves, which no accelerator may shadow.
constexpr const char* kKeysOfTheWindows[] = {"Del", "Ctrl+Del", "Return", "Enter", "Esc", "F1"};

} // namespace

class TestKeysAndMnemonics : public QObject
{
    Q_OBJECT

private slots:
    void menuBarLetters_data();
    void menuBarLetters();
    void noLetterTwiceInAnyMenu();
    void addedEntriesLetters_data();
    void addedEntriesLetters();
    void acceleratorTable();
    void altPThenReturnOpensFilling();
};

// The underlined letter of each top-level menu of each menu bar, in order ("-" for none).
void TestKeysAndMnemonics::menuBarLetters_data()
{
    QTest::addColumn<unsigned>("menu");
    QTest::addColumn<QStringList>("letters");
    const QStringList table{u"s"_s, u"r"_s, u"p"_s, u"-"_s, u"o"_s, u"n"_s};
    QTest::newRow("128 main window") << unsigned(IDR_MAINFRAME) << QStringList{u"s"_s, u"-"_s, u"n"_s};
    QTest::newRow("129 standard") << unsigned(IDR_STANDARD) << table;
    QTest::newRow("130 prosthetics") << unsigned(IDR_PROSTHETICS) << table;
    QTest::newRow("131 others") << unsigned(IDR_OTHERS) << table;
    QTest::newRow("132 report") << unsigned(IDR_REPORT) << table;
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
    for (unsigned nMenu : {IDR_MAINFRAME, IDR_STANDARD, IDR_PROSTHETICS, IDR_OTHERS, IDR_REPORT}) {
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
    for (unsigned nMenu : {IDR_MAINFRAME, IDR_STANDARD, IDR_PROSTHETICS, IDR_OTHERS, IDR_REPORT}) {
        QTest::addRow("%u Sečíst výkazy", nMenu) << nMenu << u"&Soubor"_s << unsigned(ID_FILE_SUM) << u"s"_s;
        if (nMenu != IDR_MAINFRAME) {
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
        QVERIFY2(!table.contains(key), pszKey);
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
