// The three category lists: their rows, column widths, editing by double-click and
// deleting with the Delete key, on a small statement and on a new one from the sample list.

#include "doc/CategoryInfo.h"
#include "doc/Mekaro1Doc.h"
#include "support/ChangeRecorder.h"
#include "support/PaintedArea.h"
#include "support/RecordingMessageSink.h"
#include "support/StatementFixture.h"
#include "views/CategoryListView.h"
#include "views/ItemDlg.h"
#include "views/RowPainter.h"

#include <QAccessible>
#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <QTimer>

#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// What the next modal dialog showed, and whether one came up at all.
struct ModalAnswer
{
    // Stays false when the timer fires and no CDialog is the active modal window, which is what
    // the tests for "nothing happens" check.
    bool bOpened = false;
    // Text of control 1000, read before the action runs, so it shows what the dialog opened with
    // and not what the test typed. In the item dialog that is the item's code, such as "102".
    QString strCode;
};

// Answers the next modal dialog with action; a dialog that is not expected is cancelled,
// so a wrong turn fails the test instead of hanging it.
std::shared_ptr<ModalAnswer> AnswerNextDialog(std::function<void(CDialog&)> action)
{
    // Shared between the caller and the timer's lambda, so the answer still exists if the timer
    // fires after the calling test has returned.
    auto pAnswer = std::make_shared<ModalAnswer>();
    // Call this before the click or key that opens the dialog. The modal dialog blocks the test
    // inside that call, and the zero timer then fires from the dialog's own event loop. If no
    // dialog opens, the timer waits for the next processEvents() and finds nothing to answer.
    QTimer::singleShot(0, [pAnswer, action] {
        auto* pDlg = qobject_cast<CDialog*>(QApplication::activeModalWidget());
        // No modal CDialog is up: bOpened stays false and action is not run.
        if (pDlg == nullptr)
            return;
        pAnswer->bOpened = true;
        pAnswer->strCode = pDlg->GetDlgItemText(1000);
        // An empty function, passed as {}, means the test expects no dialog or wants it cancelled.
        if (action)
            action(*pDlg);
        else
            pDlg->reject();
    });
    return pAnswer;
}

void SetField(CDialog& dlg, int nID, const QString& strText)
{
    // setText() replaces the whole content, so a test need not clear the old value first.
    dlg.GetDlgItemAs<QLineEdit>(nID)->setText(strText);
}

void PressOk(CDialog& dlg)
{
    // Goes through the real button, so whatever the dialog connects to OK runs, just as for a
    // user.
    dlg.GetDlgItemAs<QPushButton>(IDOK)->click();
}

QString Cell(const QTreeView& view, int nRow, int nColumn)
{
    // Reads the display role, the text as the list shows it, with its padding: an amount of 301
    // comes back as "  301.00".
    return view.model()->index(nRow, nColumn).data().toString();
}

QStringList Column(const QTreeView& view, int nColumn)
{
    // One text per row in the order of the model, so a comparison with a list checks the number of
    // rows, their texts and their order together.
    QStringList texts;
    for (int i = 0; i < view.model()->rowCount(); ++i)
        texts.append(Cell(view, i, nColumn));
    return texts;
}

// A small statement, flags clear:
// S: 101 (count 2, 150.5), 102, 103   P: 201   O: 301 (quantity 0.5, 25), 302
class SmallStatement
{
public:
    SmallStatement()
        : m_doc(m_messages, QDir(m_dir.path()))
    {
        // The name is in code page 1250 bytes. The literal is split because a hex escape takes
        // every hex digit that follows it: "\x9aet" would read the "e" as part of the escape.
        // Count 2 at 150.5 gives the amount 301.00.
        PutItem(m_doc, ItemCategory::Standard, 101, "Vy\x9a" "et\xf8" "en\xed", 150.5f, 2);
        PutItem(m_doc, ItemCategory::Standard, 102, "Plomba", 300.0f);
        PutItem(m_doc, ItemCategory::Standard, 103, "Extrakce", 200.0f);
        PutItem(m_doc, ItemCategory::Prosthetics, 201, "Korunka", 2000.0f);
        // Count 0, quantity 0.5 and price 25: the others table multiplies quantity by price, so
        // this row shows 12.50.
        PutItem(m_doc, ItemCategory::Others, 301, "Anestetikum", 25.0f, 0, 0.5f);
        PutItem(m_doc, ItemCategory::Others, 302, "Výplň", 12.0f);
        // Cleared last, after the items are put in, so that a flag found set later in a test comes
        // from the action under test and not from this setup.
        m_doc.SetCodeListChanged(false);
        m_doc.SetModifiedFlag(false);
    }

    // A view on the statement as a child window gets it: attached, sized, updated, shown.
    std::unique_ptr<CCategoryListView> Open(ItemCategory category)
    {
        // The view keeps a pointer to m_doc. Tests declare the SmallStatement before the views
        // they open, so the views are destroyed first; keep that order in new tests.
        auto pView = std::make_unique<CCategoryListView>(category);
        pView->SetDocument(&m_doc);
        pView->resize(400, 300);
        // Comes after SetDocument() because the rows are read from the document, and before show()
        // so that the first paint already has them.
        pView->OnInitialUpdate();
        pView->show();
        // Tests read cell rectangles and grab pixels, which need a window that is laid out. A
        // timeout here only warns, and the test's own checks then decide.
        if (!QTest::qWaitForWindowExposed(pView.get()))
            qWarning("the view was not shown");
        return pView;
    }

    // These three are built in the order of declaration, and m_doc takes the other two in its
    // constructor. The document must stay last, so that its folder and message sink exist before
    // it and outlive it.
    QTemporaryDir m_dir;
    RecordingMessageSink m_messages;
    CMekaro1Doc m_doc;
};

void DoubleClickRow(QTreeView& view, int nRow)
{
    // The rectangle is in viewport coordinates, which is why the clicks go to the viewport and not
    // to the view. The row has to exist, or the rectangle is empty.
    const QRect rc = view.visualRect(view.model()->index(nRow, 1));
    // A real double-click starts with a press and release that make the row current.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, rc.center());
    // Returns after the dialog it opened has closed, since the dialog runs its own loop inside
    // this call. Checks can therefore follow directly after DoubleClickRow().
    QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, rc.center());
    // A dialog that did not come up must not be answered in a later test.
    QCoreApplication::processEvents();
}

void DoubleClickBelowRows(QTreeView& view)
{
    // Five pixels above the bottom edge lies under the last row as long as the rows do not fill
    // the viewport. The few rows of SmallStatement leave that space at a height of 300.
    QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, QPoint(20, view.viewport()->height() - 5));
    QCoreApplication::processEvents();
}

void MakeCurrent(QTreeView& view, int nRow)
{
    // Moves the current row and the selection together. Setting the current index without these
    // flags would leave an older selection standing beside it.
    view.selectionModel()->setCurrentIndex(view.model()->index(nRow, 0),
                                           QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

} // namespace

// Qt Test calls the private slots in the order declared here. A slot with the suffix _data fills
// the table for the slot of the same name, which then runs once for each row of the table; init()
// is called before every one of these runs.
class TestCategoryListViews : public QObject
{
    Q_OBJECT

private slots:
    // Needed because column widths are shared between all views of a category. Without the reset,
    // a test that widens a column would change the starting widths of the tests after it.
    void init();

    void columnsAndTitles();
    void newStatementShowsEveryItemWithZeroes();
    void nameColumnTakesTheRest();
    void cellTexts_data();
    void cellTexts();
    void emptyTableShowsNoRowsAndIgnoresEditAndDelete();

    void codeAndNameSeenTogether_data();
    void codeAndNameSeenTogether();
    void figureColumnsFollowTheirTexts();
    void changedRowFitsColumnsToEveryRow();
    void keysScrollSideways();
    void moneyIsRightAligned();
    void headerClickChangesNothing();
    void darkColoursKeepRowsReadable_data();
    void darkColoursKeepRowsReadable();

    void doubleClickEditsAndRefreshesTheOtherViews();
    void doubleClickEditsQuantityInTheOthersView();
    void cancelledEditChangesNothing();
    void doubleClickBelowRowsEditsTheFocusedRow();
    void doubleClickWithoutFocusedRowDoesNothing();
    void enterEditsTheFocusedRow();

    void deleteAsksAndRemoves();
    void deleteAnsweredCancelChangesNothing();
    void onlyTheMainDeleteKeyDownAsks_data();
    void onlyTheMainDeleteKeyDownAsks();
    void deleteWithoutFocusedRowDoesNothing();
    void rowsArePaintedWithThePaletteOfTheMoment();
    void deletingTheOnlyItemEmptiesTheTable();
    void severalSelectedRowsActOnTheFocusedOne();

    void changedItemRepaintsOnlyItsRow_data();
    void changedItemRepaintsOnlyItsRow();

    void currentRowKeepsItsPlace_data();
    void currentRowKeepsItsPlace();
    void keysActOnTheKeptRow();
    void cellsTellTheirColumnTitles_data();
    void cellsTellTheirColumnTitles();
};

void TestCategoryListViews::init()
{
    for (const CCategoryInfo& row : CCategoryInfo::All()) {
        // Cleared before the copy, so an entry beyond the end of the category's own widths becomes
        // zero instead of keeping the value of an earlier test.
        CCategoryListView::SharedWidths(row.category) = {};
        std::ranges::copy(row.columnWidths, CCategoryListView::SharedWidths(row.category).begin());
    }
}

void TestCategoryListViews::columnsAndTitles()
{
    // Declared before the views, so it is destroyed after them.
    SmallStatement s;
    auto p1 = s.Open(ItemCategory::Standard);
    auto p3 = s.Open(ItemCategory::Others);
    const auto titles = [](QTreeView& view) {
        QStringList texts;
        for (int i = 0; i < view.model()->columnCount(); ++i)
            texts.append(view.model()->headerData(i, Qt::Horizontal).toString());
        return texts;
    };
    // The titles belong to the category: the standard list counts procedures where the others list
    // shows a quantity, and even the capital letter in "Cena Práce" differs.
    QCOMPARE(titles(*p1), (QStringList{u"Kód"_s, u"Počet výkonů"_s, u"Cena Práce"_s, u"Název"_s}));
    QCOMPARE(titles(*p3), (QStringList{u"Kód"_s, u"Množství"_s, u"Cena práce"_s, u"Název"_s}));
    QCOMPARE(p1->selectionMode(), QAbstractItemView::ExtendedSelection);
    // The window class name is the row's.
    QCOMPARE(p1->objectName(), u"CVyp1View"_s);
    QCOMPARE(p3->objectName(), u"CVyp3View"_s);
}

void TestCategoryListViews::newStatementShowsEveryItemWithZeroes()
{
    RecordingMessageSink messages;
    // Works on the sample data folder, from which OnNewDocument() fills the tables.
    CMekaro1Doc doc(messages, QDir(QStringLiteral(MEKARO_SAMPLE_DATA)));
    QVERIFY(doc.OnNewDocument());
    // Guards the comparisons below: with empty tables they would compare empty lists and pass
    // without checking a row.
    QVERIFY(doc.Count(ItemCategory::Standard) > 0 && doc.Count(ItemCategory::Others) > 0);

    CCategoryListView standard(ItemCategory::Standard);
    standard.SetDocument(&doc);
    // The views in this test are not shown; OnInitialUpdate() alone is enough to fill the model.
    standard.OnInitialUpdate();
    CCategoryListView others(ItemCategory::Others);
    others.SetDocument(&doc);
    others.OnInitialUpdate();

    QCOMPARE(standard.model()->rowCount(), doc.Count(ItemCategory::Standard));
    QStringList codes;
    // The expected codes are taken from the document in table order, so this also checks that the
    // view does not sort or skip items.
    for (int i = 0; i < doc.Count(ItemCategory::Standard); ++i)
        codes.append(QString::number(doc.Items(ItemCategory::Standard)[size_t(i)].m_nCode));
    QCOMPARE(Column(standard, 0), codes);
    // A count is a plain whole number, while amounts and quantities have two decimals and are
    // padded on the left to eight characters.
    QCOMPARE(Column(standard, 1), QStringList(doc.Count(ItemCategory::Standard), u"0"_s));
    QCOMPARE(Column(standard, 2), QStringList(doc.Count(ItemCategory::Standard), u"    0.00"_s));
    QCOMPARE(others.model()->rowCount(), doc.Count(ItemCategory::Others));
    QCOMPARE(Column(others, 1), QStringList(doc.Count(ItemCategory::Others), u"    0.00"_s));
    QCOMPARE(Column(others, 2), QStringList(doc.Count(ItemCategory::Others), u"    0.00"_s));
    // Opening a list makes no row current, so Delete or Enter has nothing to act on until the user
    // picks a row.
    QVERIFY(!standard.currentIndex().isValid());
}

void TestCategoryListViews::nameColumnTakesTheRest()
{
    SmallStatement s;
    const QByteArray longName(300, 'x');
    // Becomes row 1 of the prosthetics table, after 201. Three hundred characters do not fit into
    // any column width used here, so the tooltip is needed to read the name.
    PutItem(s.m_doc, ItemCategory::Prosthetics, 202, longName, 1.0f);
    auto p1 = s.Open(ItemCategory::Standard);
    auto p2 = s.Open(ItemCategory::Prosthetics);
    // As wide as the narrowest screen the lists are made for, whatever the font (a machine
    // without the desktop's fonts draws wider figures).
    p1->resize(1024, p1->height());
    // Names read from code page 1250; the tooltip holds the whole name however long.
    QCOMPARE(Cell(*p1, 0, CCategoryListView::kNameColumn), u"Vyšetření"_s);
    QCOMPARE(p2->model()->index(1, CCategoryListView::kNameColumn).data(Qt::ToolTipRole).toString(), QString::fromLatin1(longName));
    // Figures are shown in full in their cells, so their columns give no tooltip at all.
    QVERIFY(!p2->model()->index(1, 2).data(Qt::ToolTipRole).isValid());
    // The figure columns are as wide as their titles and texts, never cut; the name column
    // fills the rest of the client width, so nothing scrolls.
    const QFontMetrics metrics = p1->fontMetrics();
    // The first column has a margin of its own, which the painter also uses. Measuring with the
    // wrong margin would allow a width that cuts the text.
    for (int nColumn = 0; nColumn < CCategoryListView::kColumns; ++nColumn) {
        const int nMargin = nColumn == 0 ? CRowPainter::kFirstColumnMargin : CRowPainter::kColumnMargin;
        QVERIFY(p1->columnWidth(nColumn) >= p1->header()->sectionSizeHint(nColumn));
        for (const QString& strText : Column(*p1, nColumn))
            QVERIFY(p1->columnWidth(nColumn) >= metrics.horizontalAdvance(strText) + nMargin);
    }
    // Left edge plus width of the last column has to reach the viewport's right edge exactly. The
    // comparison is retried because the new size may be laid out a few events after resize().
    QTRY_COMPARE(p1->columnViewportPosition(CCategoryListView::kNameColumn) + p1->columnWidth(CCategoryListView::kNameColumn), p1->viewport()->width());
    QCOMPARE(p1->horizontalScrollBar()->maximum(), 0);
    // An edited name shows at once.
    CCodeItem renamed = s.m_doc.Tables().Item(ItemCategory::Standard, 0);
    // Changes a local copy; the document, and with it the view, learns of the new name through
    // EditItemAt().
    renamed.m_strName = "Kontrola";
    s.m_doc.EditItemAt(ItemCategory::Standard, 0, renamed);
    QCOMPARE(Cell(*p1, 0, CCategoryListView::kNameColumn), u"Kontrola"_s);
}

void TestCategoryListViews::cellTexts_data()
{
    QTest::addColumn<int>("category");
    QTest::addColumn<int>("code");
    QTest::addColumn<uint>("count");
    QTest::addColumn<float>("quantity");
    QTest::addColumn<float>("price");
    QTest::addColumn<QStringList>("cells");

    const int s = int(ItemCategory::Standard);
    const int p = int(ItemCategory::Prosthetics);
    const int o = int(ItemCategory::Others);
    // 3 × 125.5 = 376.50, padded to eight characters. The quantity of 0 plays no part in this
    // category.
    QTest::newRow("count 3 at 125.5") << s << 101 << 3u << 0.0f << 125.5f << QStringList{u"101"_s, u"3"_s, u"  376.50"_s};
    // Here the quantity is the factor: 1.25 × 10 = 12.50. The count of 0 does not make the amount
    // zero.
    QTest::newRow("quantity 1.25 at 10") << o << 301 << 0u << 1.25f << 10.0f << QStringList{u"301"_s, u"    1.25"_s, u"   12.50"_s};
    QTest::newRow("negative code") << p << -5 << 1u << 0.0f << 0.5f << QStringList{u"-5"_s, u"1"_s, u"    0.50"_s};
    // 4000000000 is above 2147483647, the largest signed 32-bit value, so a signed conversion on
    // the way would show a negative count. The amount, 4000000000 × 1.5 = 6000000000.00, is wider
    // than eight characters and is shown whole.
    QTest::newRow("count beyond 31 bits, exact") << s << 7 << 4000000000u << 0.0f << 1.5f
                                                 << QStringList{u"7"_s, u"4000000000"_s, u"6000000000.00"_s};
    QTest::newRow("product in double precision") << o << 9 << 0u << 0.1f << 3.0f
                                                 << QStringList{u"9"_s, u"    0.10"_s, u"    0.30"_s};
    // Nine characters in a field padded to eight: the padding is a minimum width, not a limit.
    QTest::newRow("wide quantity is not cut") << o << 9 << 0u << 123456.5f << 0.0f
                                              << QStringList{u"9"_s, u"123456.50"_s, u"    0.00"_s};
}

void TestCategoryListViews::cellTexts()
{
    QFETCH(int, category);
    QFETCH(int, code);
    QFETCH(uint, count);
    QFETCH(float, quantity);
    QFETCH(float, price);
    QFETCH(QStringList, cells);
    RecordingMessageSink messages;
    QTemporaryDir dir;
    CMekaro1Doc doc(messages, QDir(dir.path()));
    // The only item of an otherwise empty document, so it is row 0 in the view whatever its code.
    PutItem(doc, ItemCategory(category), code, "X", price, count, quantity);

    auto pView = std::make_unique<CCategoryListView>(ItemCategory(category));
    pView->SetDocument(&doc);
    pView->OnInitialUpdate();
    QCOMPARE(pView->model()->rowCount(), 1);
    QCOMPARE((QStringList{Cell(*pView, 0, 0), Cell(*pView, 0, 1), Cell(*pView, 0, 2)}), cells);
}

void TestCategoryListViews::emptyTableShowsNoRowsAndIgnoresEditAndDelete()
{
    RecordingMessageSink messages;
    QTemporaryDir dir;
    CMekaro1Doc doc(messages, QDir(dir.path()));
    CCategoryListView view(ItemCategory::Prosthetics);
    view.SetDocument(&doc);
    view.resize(300, 200);
    view.OnInitialUpdate();
    view.show();
    QCOMPARE(view.model()->rowCount(), 0);

    view.setFocus();
    // Armed once for both actions below: the double-click spins the event loop and uses up the
    // timer, and Delete would ask through the message sink, which is checked separately.
    const auto pAnswer = AnswerNextDialog({});
    DoubleClickBelowRows(view);
    QTest::keyClick(&view, Qt::Key_Delete);
    QCoreApplication::processEvents();
    QVERIFY(!pAnswer->bOpened);
    // Delete with no current row must not even ask.
    QVERIFY(messages.m_shown.isEmpty());
    QVERIFY(!doc.IsModified());
}

void TestCategoryListViews::codeAndNameSeenTogether_data()
{
    QTest::addColumn<int>("category");
    QTest::addColumn<int>("width");
    // Each of the three window widths is combined with every category, and the row is named after
    // both, so a failure tells which list and which width went wrong.
    for (int nWidth : {1024, 1366, 1920}) {
        for (ItemCategory category : kAllCategories)
            QTest::addRow("%s, %d px", CCategoryInfo::Of(category).pszXmlElement, nWidth) << int(category) << nWidth;
    }
}

// From 1024 pixels up "Kód" and "Název" lie in the client area side by side, with wide
// figures and long names too; nothing needs scrolling.
void TestCategoryListViews::codeAndNameSeenTogether()
{
    QFETCH(int, category);
    QFETCH(int, width);
    SmallStatement s;
    // Wide values in every column. Where the count is the factor, the amount is 4000000000 ×
    // 99999.5 = 399998000000000.00, eighteen characters; in the others table it is 123456.5 ×
    // 99999.5 = 12345588271.75.
    PutItem(s.m_doc, ItemCategory(category), 99999, QByteArray(200, 'n'), 99999.5f, 4000000000u, 123456.5f);
    auto pView = s.Open(ItemCategory(category));
    pView->resize(width, 400);
    QTRY_COMPARE(pView->width(), width);
    const int nClient = pView->viewport()->width();
    QCOMPARE(pView->columnViewportPosition(0), 0);
    QVERIFY(pView->columnWidth(0) > 0);
    const int nNameLeft = pView->columnViewportPosition(CCategoryListView::kNameColumn);
    // The name column must start early enough to leave room for about twenty average characters.
    // Merely starting inside the window would let a sliver of the name pass.
    QVERIFY2(nNameLeft + 20 * pView->fontMetrics().averageCharWidth() <= nClient,
             qPrintable(u"name at %1 of %2"_s.arg(nNameLeft).arg(nClient)));
    // The name column ends exactly at the client edge, so a long name is cut there and does not
    // widen the list.
    QCOMPARE(nNameLeft + pView->columnWidth(CCategoryListView::kNameColumn), nClient);
    QCOMPARE(pView->horizontalScrollBar()->maximum(), 0);
}

// A figure that grows widens its column at once; the name column gives the room.
void TestCategoryListViews::figureColumnsFollowTheirTexts()
{
    SmallStatement s;
    auto pView = s.Open(ItemCategory::Standard);
    pView->resize(1024, pView->height());
    // Widths for the original texts, "2" and "  301.00", kept to compare with after the edit.
    const int nCountWidth = pView->columnWidth(1);
    const int nAmountWidth = pView->columnWidth(2);
    CCodeItem item = s.m_doc.Tables().Item(ItemCategory::Standard, 0);
    item.m_nCount = 4000000000u;
    item.m_fPrice = 99999.5f;
    s.m_doc.EditItemAt(ItemCategory::Standard, 0, item);
    const QFontMetrics metrics = pView->fontMetrics();
    QVERIFY(pView->columnWidth(1) >= metrics.horizontalAdvance(Cell(*pView, 0, 1)) + CRowPainter::kColumnMargin);
    QVERIFY(pView->columnWidth(2) >= metrics.horizontalAdvance(Cell(*pView, 0, 2)) + CRowPainter::kColumnMargin);
    // The amount column has to grow, from "  301.00" to "399998000000000.00". The count column is
    // only held not to shrink, because its title may already be wider than the ten digits of
    // 4000000000.
    QVERIFY(pView->columnWidth(2) > nAmountWidth);
    QVERIFY(pView->columnWidth(1) >= nCountWidth);
    QTRY_COMPARE(pView->columnViewportPosition(CCategoryListView::kNameColumn) + pView->columnWidth(CCategoryListView::kNameColumn), pView->viewport()->width());
    // The category keeps the widths for its next list.
    QCOMPARE(CCategoryListView::SharedWidths(ItemCategory::Standard)[2], pView->columnWidth(2));
}

// A changed row fits the figure columns to every row's text, not to its own alone: a column
// narrowed by hand grows back to the widest text of any row.
void TestCategoryListViews::changedRowFitsColumnsToEveryRow()
{
    SmallStatement s;
    auto pView = s.Open(ItemCategory::Standard);
    pView->resize(1024, pView->height());
    CCodeItem item = s.m_doc.Tables().Item(ItemCategory::Standard, 0);
    item.m_nCount = 4000000000u;
    item.m_fPrice = 99999.5f;
    s.m_doc.EditItemAt(ItemCategory::Standard, 0, item);
    // Five pixels is too narrow for any text here. The widening caused by the edit above is undone
    // in this way, so only the next change can restore it.
    for (int nColumn = 0; nColumn < CCategoryListView::kColumns; ++nColumn)
        pView->setColumnWidth(nColumn, 5);

    // Row 0 holds the widest figures and row 2 is the one that changes. Fitting to the changed row
    // alone would leave row 0 cut, which the loop below would catch.
    QCOMPARE(s.m_doc.FillOne(103), 1); // the last row, far from the widest texts
    const QFontMetrics metrics = pView->fontMetrics();
    for (int nColumn = 0; nColumn < CCategoryListView::kColumns; ++nColumn) {
        const int nMargin = nColumn == 0 ? CRowPainter::kFirstColumnMargin : CRowPainter::kColumnMargin;
        for (int nRow = 0; nRow < pView->model()->rowCount(); ++nRow)
            QVERIFY2(pView->columnWidth(nColumn) >= metrics.horizontalAdvance(Cell(*pView, nRow, nColumn)) + nMargin,
                     qPrintable(u"row %1, column %2: %3"_s.arg(nRow).arg(nColumn).arg(Cell(*pView, nRow, nColumn))));
    }
}

// Where the window is too narrow for the name, Left and Right scroll sideways a few
// characters at a time, Home goes back to the codes (and the first row), End to the last row
// without scrolling back.
void TestCategoryListViews::keysScrollSideways()
{
    SmallStatement s;
    auto pView = s.Open(ItemCategory::Standard);
    // Narrow enough that the figure columns and the name do not fit side by side, so there is
    // something to scroll.
    pView->resize(160, 300);
    QScrollBar* pBar = pView->horizontalScrollBar();
    QTRY_VERIFY(pBar->maximum() > 0);
    pView->setFocus();
    QCOMPARE(pBar->value(), 0);
    QTest::keyClick(pView.get(), Qt::Key_Right);
    // The step is measured and not assumed, since it depends on the font.
    const int nStep = pBar->value();
    QVERIFY(nStep > 0);
    QTest::keyClick(pView.get(), Qt::Key_Right);
    // The second step may hit the end of the bar. With a step of 20 and a maximum of 30 the bar
    // stops at 30, and Left then goes back a full step to 10.
    QCOMPARE(pBar->value(), std::min(2 * nStep, pBar->maximum()));
    QTest::keyClick(pView.get(), Qt::Key_Left);
    QCOMPARE(pBar->value(), std::min(2 * nStep, pBar->maximum()) - nStep);
    // More presses than the short way needs, so the bar is at its end whatever the step, and
    // further presses there must do no harm.
    for (int i = 0; i < 50; ++i)
        QTest::keyClick(pView.get(), Qt::Key_Right);
    QCOMPARE(pBar->value(), pBar->maximum());
    // Moving between rows keeps the list where it was scrolled.
    QTest::keyClick(pView.get(), Qt::Key_Down);
    QTest::keyClick(pView.get(), Qt::Key_End);
    QCOMPARE(pView->currentIndex().row(), s.m_doc.Count(ItemCategory::Standard) - 1);
    QCOMPARE(pBar->value(), pBar->maximum());
    QTest::keyClick(pView.get(), Qt::Key_Home);
    // Home does two things at once: it scrolls back to the left edge and makes the first row
    // current.
    QCOMPARE(pBar->value(), 0);
    QCOMPARE(pView->currentIndex().row(), 0);
    // The keys scroll; the statement does not change.
    QVERIFY(!s.m_doc.IsModified());
}

// Count and amount stand at their columns' right edges, under right-aligned titles.
void TestCategoryListViews::moneyIsRightAligned()
{
    SmallStatement s;
    auto pView = s.Open(ItemCategory::Standard);
    pView->resize(700, 300);
    QTRY_COMPARE(pView->width(), 700);
    for (int nColumn : {1, 2}) {
        // The role holds horizontal and vertical flags in one number; the mask drops the vertical
        // part.
        QCOMPARE(pView->model()->headerData(nColumn, Qt::Horizontal, Qt::TextAlignmentRole).toInt() & Qt::AlignHorizontal_Mask,
                 int(Qt::AlignRight));
    }
    QCOMPARE(pView->model()->headerData(CCategoryListView::kNameColumn, Qt::Horizontal, Qt::TextAlignmentRole).toInt() & Qt::AlignHorizontal_Mask,
             int(Qt::AlignLeft));
    // The amount of row 0 ("  301.00") ends an inset before the column's right edge.
    const QImage image = pView->viewport()->grab().toImage();
    const QRect rc = pView->visualRect(pView->model()->index(0, 2));
    // One pixel inside the left edge at mid-height is plain background, because the amount stands
    // at the right and its column is wider than the text.
    const QColor back = image.pixelColor(rc.left() + 1, rc.center().y());
    int nRightmostInk = -1;
    // The columns of pixels are scanned from left to right, so the last one that differs from the
    // background is the rightmost ink. It stays -1 for an empty cell, which fails the check below.
    for (int x = rc.left(); x <= rc.right(); ++x) {
        for (int y = rc.top(); y <= rc.bottom(); ++y) {
            if (image.pixelColor(x, y) != back)
                nRightmostInk = x;
        }
    }
    // A few pixels are allowed because the last digit does not fill its advance width and
    // smoothing may spill over by one. With a right edge at 300 and an inset of 5, ink ending at
    // 292 to 296 passes.
    QVERIFY2(nRightmostInk > rc.right() - CRowPainter::kColumnInset - 4 && nRightmostInk <= rc.right() - CRowPainter::kColumnInset + 1,
             qPrintable(u"ink up to %1, cell %2..%3"_s.arg(nRightmostInk).arg(rc.left()).arg(rc.right())));
}

void TestCategoryListViews::headerClickChangesNothing()
{
    SmallStatement s;
    // The codes are put in descending order, because in an ascending table a sort triggered by the
    // click would change nothing and go unseen.
    ChangeTables(s.m_doc, [](CCodeTables& tables) { // 103, 102, 101: table order, not code order
        std::swap(tables.Item(ItemCategory::Standard, 0), tables.Item(ItemCategory::Standard, 2));
    });
    auto pView = s.Open(ItemCategory::Standard);
    const QStringList before = Column(*pView, 0);
    QCOMPARE(before, (QStringList{u"103"_s, u"102"_s, u"101"_s}));
    QHeaderView* pHeader = pView->header();
    // Ten pixels into the first section, away from the border between sections, where a press
    // would begin resizing instead of a click.
    QTest::mouseClick(pHeader->viewport(), Qt::LeftButton, {},
                      QPoint(pHeader->sectionViewportPosition(0) + 10, pHeader->height() / 2));
    QCOMPARE(Column(*pView, 0), before);
    QCOMPARE(CodesOf(s.m_doc, ItemCategory::Standard), (QList<int>{103, 102, 101}));
}

// Relative luminance and contrast ratio as the accessibility guidelines define them.
static double Luminance(const QColor& color)
{
    // Undoes the gamma curve of one colour channel, given from 0 to 1. The weights below add up to
    // 1, so the result runs from 0 for black to 1 for white.
    const auto channel = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(color.redF()) + 0.7152 * channel(color.greenF()) + 0.0722 * channel(color.blueF());
}

static double Contrast(const QColor& a, const QColor& b)
{
    const double la = Luminance(a), lb = Luminance(b);
    // The lighter colour goes on top, so the order of the arguments does not matter. Equal colours
    // give 1, black on white gives 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

void TestCategoryListViews::darkColoursKeepRowsReadable_data()
{
    QTest::addColumn<bool>("bStyleSheet");
    QTest::newRow("dark palette set after the view was made") << false;
    QTest::newRow("dark style sheet") << true;
}

// A row that is not highlighted is painted on the dark base with the light text, whether
// the dark colours come from the palette or from a style sheet applied after the view was
// made; the text stands out from its background.
void TestCategoryListViews::darkColoursKeepRowsReadable()
{
    QFETCH(bool, bStyleSheet);
    // Palette and style sheet belong to the whole application and would reach the tests that
    // follow, so the old palette is kept to be put back.
    const QPalette oldPalette = QApplication::palette();
    SmallStatement s;
    auto pView = s.Open(ItemCategory::Standard);
    if (bStyleSheet) {
        qApp->setStyleSheet(u"QAbstractItemView { background-color: #202020; color: #e0e0e0; }"_s);
    } else {
        QPalette dark = oldPalette;
        dark.setColor(QPalette::Base, QColor(0x20, 0x20, 0x20));
        dark.setColor(QPalette::Text, QColor(0xe0, 0xe0, 0xe0));
        dark.setColor(QPalette::Window, QColor(0x30, 0x30, 0x30));
        QApplication::setPalette(dark);
    }
    // Lets the change of colours reach the view that already exists before its picture is taken.
    QCoreApplication::processEvents();

    const QImage image = pView->viewport()->grab().toImage();
    // Row 1 is neither current nor selected, since a freshly opened view has no such row, so it is
    // painted in the ordinary colours.
    const QRect rcCell = pView->visualRect(pView->model()->index(1, 0));
    const QColor background = image.pixelColor(rcCell.right() - 1, rcCell.top() + 1);
    // Starts as the background and moves to whichever pixel contrasts more, ending at the core of
    // a stroke and not on its smoothed edge. If no text is visible it stays the background, and
    // the contrast of 1 fails.
    QColor ink = background;
    for (int y = rcCell.top(); y <= rcCell.bottom(); ++y) {
        for (int x = rcCell.left(); x < rcCell.right(); ++x) {
            if (Contrast(image.pixelColor(x, y), background) > Contrast(ink, background))
                ink = image.pixelColor(x, y);
        }
    }
    // Restored before the checks, because a failing QVERIFY2 returns from the function at once and
    // would leave the dark colours on for later tests.
    qApp->setStyleSheet(QString());
    QApplication::setPalette(oldPalette);

    QVERIFY2(Luminance(background) < 0.05, qPrintable(background.name()));
    // The two colours set above, #e0e0e0 on #202020, have a ratio of about 12.3, so 7 leaves room
    // for smoothing but not for dark text on the dark base.
    QVERIFY2(Contrast(ink, background) >= 7.0, qPrintable(ink.name() + u" on "_s + background.name()));
}

void TestCategoryListViews::doubleClickEditsAndRefreshesTheOtherViews()
{
    SmallStatement s;
    auto pView = s.Open(ItemCategory::Standard);
    // A second list of the same category, to show that an edit made in one reaches the other.
    auto pOther = s.Open(ItemCategory::Standard);
    CChangeRecorder changes(s.m_doc);

    const auto pAnswer = AnswerNextDialog([](CDialog& dlg) {
        SetField(dlg, CItemDlg::IDC_NAME, u"Plomba světlem tuhnoucí"_s);
        SetField(dlg, CItemDlg::IDC_COUNT, u"3"_s);
        SetField(dlg, CItemDlg::IDC_PRICE, u"125.5"_s);
        PressOk(dlg);
    });
    DoubleClickRow(*pView, 1);
    QVERIFY(pAnswer->bOpened);
    // The dialog opened on the item that was double-clicked, row 1, and not on the first one.
    QCOMPARE(pAnswer->strCode, u"102"_s);

    const CCodeItem& item = s.m_doc.Items(ItemCategory::Standard)[1];
    QCOMPARE(item.m_nCode, 102);
    QCOMPARE(item.m_nCount, 3u);
    QCOMPARE(item.m_fPrice, 125.5f);
    // The name typed as Unicode is stored in code page 1250, where "ě" is the byte 0xEC and "í" is
    // 0xED.
    QCOMPARE(item.m_strName, QByteArray("Plomba sv\xec" "tlem tuhnouc\xed"));
    QCOMPARE((QStringList{Cell(*pView, 1, 0), Cell(*pView, 1, 1), Cell(*pView, 1, 2)}),
             (QStringList{u"102"_s, u"3"_s, u"  376.50"_s}));
    QVERIFY(s.m_doc.IsModified());
    QVERIFY(s.m_doc.IsCodeListChanged());

    // The edited view keeps its rows and focus; the others are told at once.
    QCOMPARE(pView->currentIndex().row(), 1);
    QVERIFY(pView->selectionModel()->isRowSelected(1, {}));
    QCOMPARE(Cell(*pOther, 1, 2), u"  376.50"_s);
    // Exactly one change is reported for the whole edit, and it carries the edited view as its
    // sender.
    QCOMPARE(changes.Changes(), QList{CStatementChange::ItemChanged(ItemCategory::Standard, 1, pView.get())});
}

void TestCategoryListViews::doubleClickEditsQuantityInTheOthersView()
{
    SmallStatement s;
    auto pView = s.Open(ItemCategory::Others);
    const auto pAnswer = AnswerNextDialog([](CDialog& dlg) {
        // The others category opens a dialog of its own, with a quantity field. A failing
        // comparison in here leaves only the lambda, so OK is not pressed.
        QCOMPARE(dlg.GetTemplateID(), 153u);
        SetField(dlg, CItemDlg::IDC_QUANTITY, u"1.25"_s);
        SetField(dlg, CItemDlg::IDC_PRICE, u"10"_s);
        PressOk(dlg);
    });
    DoubleClickRow(*pView, 0);
    QVERIFY(pAnswer->bOpened);
    QCOMPARE(s.m_doc.Items(ItemCategory::Others)[0].m_fQuantity, 1.25f);
    QCOMPARE(Cell(*pView, 0, 1), u"    1.25"_s);
    // 1.25 × 10 = 12.50, worked out from the values just confirmed.
    QCOMPARE(Cell(*pView, 0, 2), u"   12.50"_s);
}

void TestCategoryListViews::cancelledEditChangesNothing()
{
    SmallStatement s;
    auto pView = s.Open(ItemCategory::Prosthetics);
    CChangeRecorder changes(s.m_doc);
    const auto pAnswer = AnswerNextDialog([](CDialog& dlg) {
        // The fields are changed before Cancel, so the checks below prove that typed values are
        // thrown away, not merely that an untouched dialog does nothing.
        SetField(dlg, CItemDlg::IDC_COUNT, u"9"_s);
        SetField(dlg, CItemDlg::IDC_PRICE, u"1"_s);
        dlg.GetDlgItemAs<QPushButton>(IDCANCEL)->click();
    });
    DoubleClickRow(*pView, 0);
    QVERIFY(pAnswer->bOpened);
    QCOMPARE(s.m_doc.Items(ItemCategory::Prosthetics)[0].m_nCount, 0u);
    QCOMPARE(s.m_doc.Items(ItemCategory::Prosthetics)[0].m_fPrice, 2000.0f);
    QCOMPARE(Cell(*pView, 0, 1), u"0"_s);
    QVERIFY(!s.m_doc.IsModified());
    QVERIFY(!s.m_doc.IsCodeListChanged());
    // No notification either: other views are not made to refresh for an edit that did not happen.
    QVERIFY(changes.Changes().isEmpty());
}

void TestCategoryListViews::doubleClickBelowRowsEditsTheFocusedRow()
{
    SmallStatement s;
    auto pView = s.Open(ItemCategory::Standard);
    MakeCurrent(*pView, 2);
    const auto pAnswer = AnswerNextDialog([](CDialog& dlg) { PressOk(dlg); });
    DoubleClickBelowRows(*pView);
    QVERIFY(pAnswer->bOpened);
    // The click hit no item, so the row comes from the current index: row 2, code 103.
    QCOMPARE(pAnswer->strCode, u"103"_s);
    // Confirmed unchanged: values as they were, flags set all the same.
    QCOMPARE(s.m_doc.Items(ItemCategory::Standard)[2].m_fPrice, 200.0f);
    QCOMPARE(s.m_doc.Items(ItemCategory::Standard)[2].m_strName, QByteArray("Extrakce"));
    QVERIFY(s.m_doc.IsModified());
    QVERIFY(s.m_doc.IsCodeListChanged());
}

void TestCategoryListViews::doubleClickWithoutFocusedRowDoesNothing()
{
    SmallStatement s;
    auto pView = s.Open(ItemCategory::Standard);
    // Makes the starting point explicit: with no current row, a double-click on the empty area has
    // no item to edit.
    pView->selectionModel()->clearCurrentIndex();
    const auto pAnswer = AnswerNextDialog({});
    DoubleClickBelowRows(*pView);
    QCoreApplication::processEvents();
    QVERIFY(!pAnswer->bOpened);
    QVERIFY(!s.m_doc.IsModified());
}

void TestCategoryListViews::enterEditsTheFocusedRow()
{
    SmallStatement s;
    auto pView = s.Open(ItemCategory::Others);
    MakeCurrent(*pView, 1);
    const auto pAnswer = AnswerNextDialog([](CDialog& dlg) {
        SetField(dlg, CItemDlg::IDC_QUANTITY, u"2"_s);
        PressOk(dlg);
    });
    // Blocks until the dialog is closed, as the double-click does, so the results can be checked
    // right after.
    QTest::keyClick(pView.get(), Qt::Key_Return);
    QCoreApplication::processEvents();
    QVERIFY(pAnswer->bOpened);
    QCOMPARE(pAnswer->strCode, u"302"_s);
    // Item 302 costs 12, so the quantity 2 typed above gives 24.00.
    QCOMPARE(Cell(*pView, 1, 2), u"   24.00"_s);
    QVERIFY(s.m_doc.IsModified());
}

void TestCategoryListViews::deleteAsksAndRemoves()
{
    SmallStatement s;
    auto pView = s.Open(ItemCategory::Standard);
    auto pReport = s.Open(ItemCategory::Standard);
    // The sink hands this answer to the next question instead of showing a box, so it has to be
    // set before the key is pressed.
    s.m_messages.m_answers = {IDOK};
    MakeCurrent(*pView, 1);
    pView->setFocus();
    QTest::keyClick(pView.get(), Qt::Key_Delete);

    QCOMPARE(s.m_messages.Texts(), QStringList{u"Chcete vymazat položku s kódem 102 ?"_s});
    QCOMPARE(s.m_messages.m_shown[0].icon, MessageIcon::Error);
    QCOMPARE(s.m_messages.m_shown[0].buttons, MessageButtons::OkCancel);
    QCOMPARE(CodesOf(s.m_doc, ItemCategory::Standard), (QList<int>{101, 103}));
    // Both lists are checked: the one that had the keyboard and a second one that merely shows the
    // same table.
    QCOMPARE(Column(*pView, 0), (QStringList{u"101"_s, u"103"_s}));
    QCOMPARE(Column(*pReport, 0), (QStringList{u"101"_s, u"103"_s}));
    // The keyboard stays where it was: on the code after the removed one.
    QCOMPARE(pView->currentIndex().row(), 1);
    // The current row moves on but is not selected, so the next code does not look chosen for
    // deletion.
    QVERIFY(pView->selectionModel()->selectedRows().isEmpty());
    QVERIFY(s.m_doc.IsModified());
    QVERIFY(s.m_doc.IsCodeListChanged());
}

void TestCategoryListViews::deleteAnsweredCancelChangesNothing()
{
    SmallStatement s;
    auto pView = s.Open(ItemCategory::Others);
    s.m_messages.m_answers = {IDCANCEL};
    MakeCurrent(*pView, 0);
    QTest::keyClick(pView.get(), Qt::Key_Delete);
    QCOMPARE(s.m_messages.Texts(), QStringList{u"Chcete vymazat položku s kódem 301 ?"_s});
    QCOMPARE(CodesOf(s.m_doc, ItemCategory::Others), (QList<int>{301, 302}));
    // The row the question was about is still current after Cancel, so the user can go on from the
    // same place.
    QCOMPARE(pView->currentIndex().row(), 0);
    QVERIFY(!s.m_doc.IsModified());
    QVERIFY(!s.m_doc.IsCodeListChanged());
}

void TestCategoryListViews::onlyTheMainDeleteKeyDownAsks_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("autoRepeat");
    QTest::addColumn<bool>("asks");
    QTest::newRow("Delete") << int(Qt::Key_Delete) << int(Qt::NoModifier) << false << true;
    QTest::newRow("Shift+Delete") << int(Qt::Key_Delete) << int(Qt::ShiftModifier) << false << false;
    QTest::newRow("Alt+Delete") << int(Qt::Key_Delete) << int(Qt::AltModifier) << false << false;
    // Control does not stop the question, while Shift and Alt do. The keypad flag does stop it,
    // even together with Control, as the next row shows.
    QTest::newRow("Ctrl+Delete") << int(Qt::Key_Delete) << int(Qt::ControlModifier) << false << true;
    QTest::newRow("Ctrl+keypad Del") << int(Qt::Key_Delete) << int(Qt::ControlModifier | Qt::KeypadModifier) << false
                                     << false;
    QTest::newRow("keypad Del") << int(Qt::Key_Delete) << int(Qt::KeypadModifier) << false << false;
    // A key held down sends further presses marked as repeats. They are ignored, or holding Delete
    // would ask about one item after another.
    QTest::newRow("held Delete repeating") << int(Qt::Key_Delete) << int(Qt::NoModifier) << true << false;
    QTest::newRow("Backspace") << int(Qt::Key_Backspace) << int(Qt::NoModifier) << false << false;
}

void TestCategoryListViews::onlyTheMainDeleteKeyDownAsks()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, autoRepeat);
    QFETCH(bool, asks);
    SmallStatement s;
    auto pView = s.Open(ItemCategory::Standard);
    // Cancel is the answer, so the table keeps its three items in every case and the count below
    // does not depend on whether a question came up.
    s.m_messages.m_answers = {IDCANCEL};
    MakeCurrent(*pView, 0);
    // Built by hand because QTest::keyClick() has no way to mark a press as an automatic repeat.
    QKeyEvent press(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), QString(), autoRepeat);
    QApplication::sendEvent(pView.get(), &press);
    QCOMPARE(s.m_messages.m_shown.size(), asks ? 1 : 0);
    QCOMPARE(s.m_doc.Count(ItemCategory::Standard), 3);
}

void TestCategoryListViews::deleteWithoutFocusedRowDoesNothing()
{
    SmallStatement s;
    auto pView = s.Open(ItemCategory::Standard);
    // Taking the focus (as when a dialog closes) focuses no row.
    pView->clearFocus();
    // Qt's item views by default make a row current when they gain the focus by other means than
    // the mouse. Here that would let Delete act on a row the user did not pick.
    pView->setFocus(Qt::ActiveWindowFocusReason);
    QTRY_VERIFY(pView->hasFocus());
    QVERIFY(!pView->currentIndex().isValid());
    QTest::keyClick(pView.get(), Qt::Key_Delete);
    QVERIFY(s.m_messages.m_shown.isEmpty());
    QCOMPARE(s.m_doc.Count(ItemCategory::Standard), 3);
    // The arrow keys still reach the rows.
    QTest::keyClick(pView.get(), Qt::Key_Down);
    QCOMPARE(pView->currentIndex().row(), 0);
}

void TestCategoryListViews::rowsArePaintedWithThePaletteOfTheMoment()
{
    const QPalette oldPalette = QApplication::palette();
    SmallStatement s;
    auto pView = s.Open(ItemCategory::Standard);
    MakeCurrent(*pView, 0);
    // Samples the background one pixel inside the cell's left edge. Used with column 2, whose text
    // stands at the right, so no digit lies under the sample. Every call grabs the viewport
    // afresh.
    const auto pixelOf = [&](int nRow, int nColumn) {
        const QRect rc = pView->visualRect(pView->model()->index(nRow, nColumn));
        return pView->viewport()->grab().toImage().pixelColor(rc.left() + 1, rc.center().y());
    };
    // Row 0 is selected through MakeCurrent() and shows the highlight colour; row 1 shows the
    // plain base.
    QCOMPARE(pixelOf(0, 2), pView->palette().color(QPalette::Active, QPalette::Highlight));
    QCOMPARE(pixelOf(1, 2), pView->palette().color(QPalette::Active, QPalette::Base));

    QPalette palette = oldPalette;
    palette.setColor(QPalette::Highlight, QColor(200, 30, 30));
    palette.setColor(QPalette::Base, QColor(20, 20, 20));
    QApplication::setPalette(palette);
    // Retried because the new palette may take a few events to reach the view. Colours remembered
    // from before the change would keep this from ever matching.
    QTRY_COMPARE(pixelOf(0, 2), QColor(200, 30, 30));
    QCOMPARE(pixelOf(1, 2), QColor(20, 20, 20));
    QApplication::setPalette(oldPalette);
}

void TestCategoryListViews::deletingTheOnlyItemEmptiesTheTable()
{
    SmallStatement s;
    auto pView = s.Open(ItemCategory::Prosthetics);
    // Code 201 is the only prosthetics item, so accepting the question removes the last row, after
    // which no neighbour is left to become current.
    s.m_messages.m_answers = {IDOK};
    MakeCurrent(*pView, 0);
    QTest::keyClick(pView.get(), Qt::Key_Delete);
    QCOMPARE(s.m_doc.Count(ItemCategory::Prosthetics), 0);
    QCOMPARE(pView->model()->rowCount(), 0);
    QVERIFY(s.m_doc.IsModified());
}

void TestCategoryListViews::severalSelectedRowsActOnTheFocusedOne()
{
    SmallStatement s;
    auto pView = s.Open(ItemCategory::Standard);
    pView->setFocus();
    // Click row 0, Shift+click row 2: three rows selected, the focus on row 2; Ctrl+Up
    // moves the focus to row 1 and keeps the selection.
    const auto rowPoint = [&](int nRow) { return pView->visualRect(pView->model()->index(nRow, 0)).center(); };
    QTest::mouseClick(pView->viewport(), Qt::LeftButton, {}, rowPoint(0));
    QTest::mouseClick(pView->viewport(), Qt::LeftButton, Qt::ShiftModifier, rowPoint(2));
    QTest::keyClick(pView.get(), Qt::Key_Up, Qt::ControlModifier);
    QCOMPARE(pView->selectionModel()->selectedRows().size(), 3);
    QCOMPARE(pView->currentIndex().row(), 1);

    // The empty action cancels the dialog after its code has been read, so the statement is
    // unchanged when the deletion is tried below.
    const auto pAnswer = AnswerNextDialog({});
    DoubleClickBelowRows(*pView);
    QVERIFY(pAnswer->bOpened);
    QCOMPARE(pAnswer->strCode, u"102"_s);

    s.m_messages.m_answers = {IDOK};
    MakeCurrent(*pView, 1);
    // Adds rows 0 and 2 to the selection without moving the current index. All three rows are then
    // selected, yet only row 1, code 102, may be deleted.
    pView->selectionModel()->select(pView->model()->index(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    pView->selectionModel()->select(pView->model()->index(2, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QTest::keyClick(pView.get(), Qt::Key_Delete);
    QCOMPARE(CodesOf(s.m_doc, ItemCategory::Standard), (QList<int>{101, 103}));
}

void TestCategoryListViews::changedItemRepaintsOnlyItsRow_data()
{
    QTest::addColumn<int>("nCategory");
    QTest::addColumn<int>("nRow");
    QTest::addColumn<bool>("bUndo");
    // SmallStatement: 102 is row 1 of the standard table, 302 row 1 of the others.
    QTest::newRow("count filled") << int(ItemCategory::Standard) << 1 << false;
    QTest::newRow("quantity filled") << int(ItemCategory::Others) << 1 << false;
    QTest::newRow("filling undone") << int(ItemCategory::Standard) << 1 << true;
}

// A confirmed code (or its undo) repaints the changed item's row in its table's list and
// nothing in the other lists, however many rows they show.
void TestCategoryListViews::changedItemRepaintsOnlyItsRow()
{
    QFETCH(int, nCategory);
    QFETCH(int, nRow);
    QFETCH(bool, bUndo);
    const auto category = static_cast<ItemCategory>(nCategory);
    SmallStatement s;
    // A list of every category (the rows fill one of them).
    std::vector<std::unique_ptr<CCategoryListView>> views;
    for (ItemCategory listed : kAllCategories)
        views.push_back(s.Open(listed));
    const quint32 nCode = s.m_doc.Tables().Item(category, nRow).m_nCode;
    // The filling to be undone is done before the painting is watched, so that just the undo is
    // measured.
    if (bUndo)
        QCOMPARE(s.m_doc.FillOne(nCode), 1);
    // Whatever showing the windows left to paint is painted before watching.
    QCoreApplication::processEvents();
    // Held by pointer so that a recorder stays at one address while the vector grows. Each watches
    // the viewport, where the rows are drawn, and not the frame or header.
    std::vector<std::unique_ptr<PaintedArea>> painted;
    for (const auto& pView : views)
        painted.push_back(std::make_unique<PaintedArea>(pView->viewport()));

    if (bUndo)
        s.m_doc.GetUndoStack().undo();
    else
        QCOMPARE(s.m_doc.FillOne(nCode), 1);
    // Waits for the expected repaint first. Checking the other lists straight away would pass
    // simply because no painting had happened yet.
    QTRY_VERIFY(!painted[size_t(nCategory)]->m_region.isEmpty());
    // Gives any further, unwanted paint the chance to arrive before the regions are judged.
    QCoreApplication::processEvents();

    for (size_t i = 0; i < views.size(); ++i) {
        const QRegion& region = painted[i]->m_region;
        if (i != size_t(nCategory)) {
            QVERIFY2(region.isEmpty(), qPrintable(u"list %1 was repainted"_s.arg(i)));
            continue;
        }
        QTreeView& view = *views[i];
        const QRect rcCell = view.visualRect(view.model()->index(nRow, 0));
        // The whole width of the viewport at the height of the row: every cell of the row may be
        // repainted, but not a pixel above or below it.
        const QRect rcRow(0, rcCell.top(), view.viewport()->width(), rcCell.height());
        QVERIFY2(rcRow.contains(region.boundingRect()),
                 qPrintable(u"painted %1,%2 %3x%4 beyond the row"_s.arg(region.boundingRect().x())
                                .arg(region.boundingRect().y()).arg(region.boundingRect().width())
                                .arg(region.boundingRect().height())));
        QCOMPARE(Cell(view, nRow, 0), QString::number(nCode));
    }
}

// A change of the statement, made while the list's current row shows a code.
using StatementChange = std::function<void(CMekaro1Doc&)>;
// Lets Qt carry the function type in a QVariant, which a column of test data and QFETCH need.
Q_DECLARE_METATYPE(StatementChange)

void TestCategoryListViews::currentRowKeepsItsPlace_data()
{
    QTest::addColumn<int>("currentCode");
    QTest::addColumn<StatementChange>("change");
    QTest::addColumn<int>("expectedCode");
    // Returns a function and changes nothing yet: the addition happens when the test calls it on
    // its own document. The code is captured by value, so it outlives this data function.
    const auto add = [](int nCode) {
        return [nCode](CMekaro1Doc& doc) { doc.AddNewItem(ItemCategory::Standard, {10.0f, quint32(nCode), "Nov\xfd"}); };
    };
    const auto removeCode = [](int nCode) {
        return [nCode](CMekaro1Doc& doc) { doc.RemoveItemByCode(ItemCategory::Standard, quint32(nCode)); };
    };
    // S: 101, 102, 103
    QTest::newRow("its code filled") << 102 << StatementChange([](CMekaro1Doc& doc) { doc.FillOne(102); }) << 102;
    QTest::newRow("another code filled") << 102 << StatementChange([](CMekaro1Doc& doc) { doc.FillOne(101); }) << 102;
    QTest::newRow("another item edited") << 103 << StatementChange([](CMekaro1Doc& doc) {
        CCodeItem item = doc.Tables().Item(ItemCategory::Standard, 0);
        item.m_nCount = 7;
        doc.EditItemAt(ItemCategory::Standard, 0, item);
    }) << 103;
    QTest::newRow("a code added before it") << 102 << StatementChange(add(100)) << 102;
    QTest::newRow("a code added after it") << 102 << StatementChange(add(150)) << 102;
    // With 101 gone, 103 moves from row 2 to row 1. A view that kept the row number instead of the
    // code would have no row 2 left to show.
    QTest::newRow("another code removed") << 103 << StatementChange(removeCode(101)) << 103;
    // The current code itself goes: the one that takes its place, 103, becomes current. In the
    // next case nothing follows 103, so the choice falls back to 102.
    QTest::newRow("its code removed: the next") << 102 << StatementChange(removeCode(102)) << 103;
    QTest::newRow("the last code removed: the one before") << 103 << StatementChange(removeCode(103)) << 102;
    // The removal and its undo both move the rows, and 102 has to be followed through each: from
    // row 1 to 0 and back to 1.
    QTest::newRow("a removal undone") << 102 << StatementChange([](CMekaro1Doc& doc) {
        doc.RemoveItemByCode(ItemCategory::Standard, 101);
        doc.GetUndoStack().undo();
    }) << 102;
    QTest::newRow("an addition redone") << 103 << StatementChange([add](CMekaro1Doc& doc) {
        add(100)(doc);
        doc.GetUndoStack().undo();
        doc.GetUndoStack().redo();
    }) << 103;
    // The whole table is exchanged in one step: 103 gets a new price and a code 99 is added. Code
    // 102 is not touched itself, but it must be found again in the new table.
    QTest::newRow("a price list") << 102 << StatementChange([](CMekaro1Doc& doc) {
        CCodeTables after = doc.Tables();
        after.Item(ItemCategory::Standard, 2).m_fPrice = 999.0f;
        CCodeItem added;
        added.m_nCode = 99;
        after.AddItem(ItemCategory::Standard, added);
        after.SortTable(ItemCategory::Standard);
        QVERIFY(doc.ReplaceCodeList(u"načtení ceníku"_s, after));
    }) << 102;
}

void TestCategoryListViews::currentRowKeepsItsPlace()
{
    QFETCH(int, currentCode);
    QFETCH(StatementChange, change);
    QFETCH(int, expectedCode);
    SmallStatement s;
    // An OK is ready in case the change asks for confirmation.
    s.m_messages.m_answers = {IDOK};
    auto pView = s.Open(ItemCategory::Standard);
    auto pOther = s.Open(ItemCategory::Standard);
    pView->setFocus();
    // Turns the code into its row, because the test data speak of codes while the view counts
    // rows.
    MakeCurrent(*pView, CodesOf(s.m_doc, ItemCategory::Standard).indexOf(currentCode));
    change(s.m_doc);
    // The same code (or its neighbour) is current, nothing selected, and the row is painted
    // with its focus frame.
    QVERIFY(pView->currentIndex().isValid());
    QCOMPARE(Cell(*pView, pView->currentIndex().row(), 0), QString::number(expectedCode));
    QVERIFY(pView->selectionModel()->selectedRows().isEmpty());
    // A list that had no current row gets none.
    QVERIFY(!pOther->currentIndex().isValid());
}

void TestCategoryListViews::keysActOnTheKeptRow()
{
    SmallStatement s;
    auto pView = s.Open(ItemCategory::Standard);
    pView->setFocus();
    QTRY_VERIFY(pView->hasFocus());
    // Row 1 is code 102.
    MakeCurrent(*pView, 1);
    // Changes the statement between picking the row and pressing the key. If the refresh lost the
    // current row, Down would start again at row 0 and land on 101 instead of 103.
    s.m_doc.FillOne(102);
    QTest::keyClick(pView.get(), Qt::Key_Down);
    QCOMPARE(Cell(*pView, pView->currentIndex().row(), 0), u"103"_s);
    s.m_doc.FillOne(101);
    QTest::keyClick(pView.get(), Qt::Key_Home);
    QCOMPARE(pView->currentIndex().row(), 0);
    s.m_doc.FillOne(101);
    QTest::keyClick(pView.get(), Qt::Key_End);
    QCOMPARE(pView->currentIndex().row(), 2);
    // Delete asks about the row the keyboard is on.
    s.m_messages.m_answers = {IDCANCEL};
    QTest::keyClick(pView.get(), Qt::Key_Delete);
    // End left the keyboard on row 2, so the question names 103, although the last code filled was
    // 101.
    QCOMPARE(s.m_messages.Texts(), QStringList{u"Chcete vymazat položku s kódem 103 ?"_s});
}

void TestCategoryListViews::cellsTellTheirColumnTitles_data()
{
    QTest::addColumn<int>("category");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("spoken");
    const int s = int(ItemCategory::Standard);
    const int o = int(ItemCategory::Others);
    QTest::newRow("code") << s << 0 << 0 << u"Kód 101"_s;
    QTest::newRow("count") << s << 0 << 1 << u"Počet výkonů 2"_s;
    // The spoken figure has a decimal comma and no padding, while the cell shows "  301.00" for
    // the same 2 × 150.5.
    QTest::newRow("amount") << s << 0 << 2 << u"Cena Práce 301,00"_s;
    QTest::newRow("name") << s << 1 << 3 << u"Název Plomba"_s;
    QTest::newRow("quantity") << o << 0 << 1 << u"Množství 0,50"_s;
    QTest::newRow("amount of a quantity") << o << 0 << 2 << u"Cena práce 12,50"_s;
}

void TestCategoryListViews::cellsTellTheirColumnTitles()
{
    QFETCH(int, category);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, spoken);
    SmallStatement s;
    auto pView = s.Open(ItemCategory(category));
    // Asks for the same interface a screen reader would get, so the test covers what is really
    // announced for the list and its cells.
    QAccessibleInterface* pList = QAccessible::queryAccessibleInterface(pView.get());
    QVERIFY(pList != nullptr && pList->tableInterface() != nullptr);
    QCOMPARE(pList->text(QAccessible::Name), QString::fromUtf16(CCategoryInfo::Of(ItemCategory(category)).pszTitle));
    // Takes the row first and the column second; nothing needs to be current or selected for a
    // cell to be described.
    QAccessibleInterface* pCell = pList->tableInterface()->cellAt(row, column);
    QVERIFY(pCell != nullptr);
    QCOMPARE(pCell->text(QAccessible::Name), spoken);
    // The eye sees the figure as before.
    QVERIFY(!Cell(*pView, row, column).startsWith(spoken.section(u' ', 0, 0)));
}

// Supplies main() with a QApplication and runs the class. As the class is declared with Q_OBJECT
// in a source file, the generated .moc file has to be included after it, or the slots would not be
// found.
QTEST_MAIN(TestCategoryListViews)
#include "tst_CategoryListViews.moc"
