// The category rows drive the shell: every row has its kind of window, its entries in the
// statement menus, its status-bar prompts, its toolbar picture and its price-list words, and
// no two rows share a number or a word (a row copied for a new category and not fully
// changed would send one category's window, command or price to another's).

#include "doc/CategoryInfo.h"
#include "doc/Mekaro1Doc.h"
#include "doc/PriceListCsv.h"
#include "framework/ui/MenuResource.h"
#include "framework/ui/View.h"
#include "res/MekaroResources.h"
#include "res/MenuResource.h"
#include "res/ResourceIds.h"
#include "res/StringTable.h"
#include "res/ToolBarResource.h"
#include "views/CategoryListView.h"

#include "ShellTestSupport.h"

#include <QAction>
#include <QSet>
#include <QTest>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Where a command stands in a menu bar: the text of its pop-up and its own text; empty
// texts when the menu bar lacks it.
struct MenuPlace
{
    QString strPopup;
    QString strText;
};

MenuPlace FindCommand(std::span<const CMenuItemResource> items, unsigned nID, const QString& strPopup = {})
{
    for (const CMenuItemResource& item : items) {
        if (item.kind == CMenuItemResource::Command && item.nID == nID)
            return {strPopup, item.strText.toString()};
        if (item.kind == CMenuItemResource::Popup) {
            MenuPlace place = FindCommand(item.children, nID, item.strText.toString());
            if (!place.strText.isEmpty())
                return place;
        }
    }
    return {};
}

QString Name(const CCategoryInfo& row)
{
    return QString::fromLatin1(row.pszXmlElement);
}

} // namespace

class TestCategoryRows : public QObject
{
    Q_OBJECT

private slots:
    void everyRowHasItsResources();
    void everyRowOpensItsOwnWindow();
    void noTwoRowsShareANumberOrAWord();
};

// The resource tables made from the rows: menus, template strings, icons, prompts, toolbar,
// and the price list's words.
void TestCategoryRows::everyRowHasItsResources()
{
    const CMekaroResources resources;
    const std::span<const unsigned> buttons = MainToolBarButtons();
    for (const CCategoryInfo& row : CCategoryInfo::All()) {
        const QString strRow = Name(row);
        // Every statement window's menu bar, the row's own and the others', offers the row's
        // three commands under the row's texts.
        QList<unsigned> statementMenus{IDR_REPORT};
        for (const CCategoryInfo& other : CCategoryInfo::All())
            statementMenus.append(other.nWindowId);
        for (unsigned nMenu : statementMenus) {
            const CMenuResource* pMenu = resources.FindMenu(nMenu);
            QVERIFY2(pMenu != nullptr, qPrintable(strRow));
            const MenuPlace view = FindCommand(pMenu->popups, row.nViewCommand);
            const MenuPlace add = FindCommand(pMenu->popups, row.nAddCommand);
            const MenuPlace remove = FindCommand(pMenu->popups, row.nRemoveCommand);
            QCOMPARE(view.strPopup, u"Zobraz"_s);
            QCOMPARE(view.strText, QString::fromUtf16(row.pszViewMenuText));
            QCOMPARE(add.strPopup, u"Přidat"_s);
            QCOMPARE(add.strText, QString::fromUtf16(row.pszItemMenuText));
            QCOMPARE(remove.strPopup, u"Ubrat"_s);
            QCOMPARE(remove.strText, QString::fromUtf16(row.pszItemMenuText));
        }

        // The template string: seven fields, its window's title first.
        const QStringList fields = resources.LoadString(row.nWindowId).split(u'\n');
        QCOMPARE(fields.size(), 7);
        QCOMPARE(fields.first(), row.WindowName());

        // The icon of the row's windows.
        QVERIFY2(!QPixmap(IconResourcePath(row.nWindowId)).isNull(), qPrintable(strRow));

        // A prompt for each command; the view command's button has a tooltip too.
        for (unsigned nCommand : {row.nViewCommand, row.nAddCommand, row.nRemoveCommand})
            QVERIFY2(!resources.CommandPrompt(nCommand).isEmpty(), qPrintable(strRow + u" %1"_s.arg(nCommand)));
        QVERIFY2(!resources.CommandTooltip(row.nViewCommand).isEmpty(), qPrintable(strRow));

        // The toolbar button and its picture by the row's name, plain and twice as dense.
        QVERIFY2(std::find(buttons.begin(), buttons.end(), row.nViewCommand) != buttons.end(), qPrintable(strRow));
        QCOMPARE(ToolBarPictureName(row.nViewCommand), QString::fromLatin1(row.pszPicture));
        const QPixmap picture = ToolBarImageFor(row.nViewCommand);
        QVERIFY2(!picture.isNull(), qPrintable(strRow));
        QCOMPARE(picture.size(), QSize(kToolBarImageWidth, kToolBarImageHeight));
        QCOMPARE(QPixmap(ToolBarPicturePath(QString::fromLatin1(row.pszPicture), 2)).size(),
                 QSize(2 * kToolBarImageWidth, 2 * kToolBarImageHeight));
        QVERIFY2(!resources.ToolBarIcon(row.nViewCommand).isNull(), qPrintable(strRow));

        // Every word of the row names its category in a price list, and no other.
        const QStringList words = row.PriceListNames();
        QVERIFY2(!words.isEmpty(), qPrintable(strRow));
        for (const QString& strWord : words)
            QVERIFY2(CPriceListCsv::CategoryNamed(strWord) == row.category, qPrintable(strRow + u": "_s + strWord));
    }
}

// In the running program each row's view command opens a window of the row's kind, found
// again by that kind, showing the row's table.
void TestCategoryRows::everyRowOpensItsOwnWindow()
{
    ShellFixture fixture;
    QVERIFY(fixture.Start());
    CMainFrame* pMain = fixture.Main();
    CDocument* pDoc = fixture.ActiveDoc();
    QVERIFY(pDoc != nullptr);
    for (const CCategoryInfo& row : CCategoryInfo::All()) {
        const QString strRow = Name(row);
        QVERIFY2(fixture.App().FindWindowKind(row.nWindowId) != nullptr, qPrintable(strRow));

        QAction* pAction = pMain->GetCommandAction(row.nViewCommand);
        QVERIFY2(pAction != nullptr && pAction->isEnabled(), qPrintable(strRow));
        pAction->trigger();
        QCOMPARE(fixture.ActiveChild()->GetKindID(), row.nWindowId);
        QCOMPARE(fixture.ActiveChild()->windowTitle(), row.WindowName());
        QCOMPARE(pMain->GetCurrentMenuID(), row.nWindowId);
        CView* pView = fixture.App().FindView(row.nWindowId, pDoc);
        QCOMPARE(pView, fixture.ActiveChild()->GetActiveView());
        auto* pList = dynamic_cast<CCategoryListView*>(pView);
        QVERIFY2(pList != nullptr && pList->Category() == row.category, qPrintable(strRow));
        QCOMPARE(pList->objectName(), QString::fromLatin1(row.pszViewName));
        for (int nColumn = 0; nColumn < int(row.columnTitles.size()); ++nColumn) {
            QCOMPARE(pList->model()->headerData(nColumn, Qt::Horizontal).toString(),
                     QString::fromUtf16(row.columnTitles[size_t(nColumn)]));
        }
        QVERIFY2(!fixture.ActiveChild()->windowIcon().isNull(), qPrintable(strRow));
    }
    // Each kind's window is there once: asking again activates it, and no table's window
    // counts as the report's.
    const int nWindows = int(pMain->GetChildFrames().size());
    for (const CCategoryInfo& row : CCategoryInfo::All()) {
        pMain->GetCommandAction(row.nViewCommand)->trigger();
        QCOMPARE(fixture.ActiveChild()->GetKindID(), row.nWindowId);
    }
    QCOMPARE(int(pMain->GetChildFrames().size()), nWindows);
    QCOMPARE(fixture.App().FindView(IDR_REPORT, pDoc), nullptr);
}

void TestCategoryRows::noTwoRowsShareANumberOrAWord()
{
    QSet<unsigned> numbers{IDR_MAINFRAME, IDR_REPORT, ID_VIEW_REPORT};
    QSet<QString> menuTexts, itemTexts, prompts, pictures, viewNames;
    for (const CCategoryInfo& row : CCategoryInfo::All()) {
        const QString strRow = Name(row);
        for (unsigned nID : {row.nWindowId, row.nViewCommand, row.nAddCommand, row.nRemoveCommand}) {
            QVERIFY2(!numbers.contains(nID), qPrintable(strRow + u" %1"_s.arg(nID)));
            numbers.insert(nID);
        }
        const auto isNew = [](QSet<QString>& seen, const QString& strWord) {
            if (strWord.isEmpty() || seen.contains(strWord))
                return false;
            seen.insert(strWord);
            return true;
        };
        QVERIFY2(isNew(menuTexts, QString::fromUtf16(row.pszViewMenuText)), qPrintable(strRow));
        QVERIFY2(isNew(itemTexts, QString::fromUtf16(row.pszItemMenuText)), qPrintable(strRow));
        for (const char16_t* pszPrompt : {row.pszViewPrompt, row.pszAddPrompt, row.pszRemovePrompt})
            QVERIFY2(isNew(prompts, QString::fromUtf16(pszPrompt)), qPrintable(strRow));
        QVERIFY2(isNew(pictures, QString::fromLatin1(row.pszPicture)), qPrintable(strRow));
        QVERIFY2(isNew(viewNames, QString::fromLatin1(row.pszViewName)), qPrintable(strRow));
    }
}

QTEST_MAIN(TestCategoryRows)
#include "tst_CategoryRows.moc"
