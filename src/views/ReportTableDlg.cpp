/*
 * Shows a report table in a dialog and passes the table on display to the caller's handler when an
 * action button is pressed. Both constructors fill m_table before calling Build, which creates the
 * widgets once; ShowTable then copies m_table into them and FitToTable sizes the window from the
 * resulting columns. When a table maker was given, toggling the check box replaces m_table and
 * repeats those last two steps, so what is shown and what the buttons act on stay the same table.
 */
#include "views/ReportTableDlg.h"

#include "framework/ui/HelpPage.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// The colour of a marked cell: a light amber that dark text stays readable on.
const QColor kMarkedBackground(255, 224, 140);

} // namespace

CReportTableDlg::CReportTableDlg(CReportTable table, ActionHandler handler, QWidget* pParent)
    : QDialog(pParent), m_table(std::move(table))
{
    Build(std::move(handler));
}

CReportTableDlg::CReportTableDlg(TableMaker makeTable, ActionHandler handler, QWidget* pParent)
    : QDialog(pParent), m_makeTable(std::move(makeTable))
{
    // True matches the check box's first state. The table must exist before Build, which reads its
    // title.
    m_table = m_makeTable(true);
    Build(std::move(handler));
}

void CReportTableDlg::Build(ActionHandler handler)
{
    setWindowTitle(m_table.strTitle);
    CHelpPage::Set(*this, u"rok"_s);
    setSizeGripEnabled(true);
    auto* pLayout = new QVBoxLayout(this);
    m_pHead = new QLabel(this);
    m_pHead->setWordWrap(true);
    m_pHead->setTextInteractionFlags(Qt::TextSelectableByMouse);
    pLayout->addWidget(m_pHead);
    // The constructor that takes a finished table leaves m_makeTable empty, so m_pOnlyDiffering
    // stays null and OnlyDifferingBox() returns null for such a dialog.
    if (m_makeTable) {
        m_pOnlyDiffering = new QCheckBox(u"&Jen kódy s rozdílem"_s, this);
        // Checked before the signal is connected: otherwise the lambda would run here, while
        // m_pTable and m_pNotes are still null.
        m_pOnlyDiffering->setChecked(true);
        connect(m_pOnlyDiffering, &QCheckBox::toggled, this, [this](bool bOnly) {
            m_table = m_makeTable(bOnly);
            ShowTable();
            FitToTable();
        });
        pLayout->addWidget(m_pOnlyDiffering);
    }
    auto* pTableLabel = new QLabel(u"&Tabulka:"_s, this);
    pLayout->addWidget(pTableLabel);
    m_pTable = new QTableWidget(this);
    m_pTable->setObjectName(u"reportTable"_s);
    m_pTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_pTable->setSelectionMode(QAbstractItemView::SingleSelection);
    // Tab then leaves the table for the next widget instead of stepping through the cells, so the
    // buttons can be reached from the keyboard.
    m_pTable->setTabKeyNavigation(false);
    m_pTable->verticalHeader()->hide();
    m_pTable->setAccessibleName(m_table.strTitle);
    pTableLabel->setBuddy(m_pTable);
    pLayout->addWidget(m_pTable, 1);
    m_pNotes = new QLabel(this);
    m_pNotes->setWordWrap(true);
    pLayout->addWidget(m_pNotes);

    auto* pButtons = new QDialogButtonBox(this);
    const std::pair<QString, Action> actions[] = {{u"Ti&sk…"_s, Action::Print},
                                                  {u"&Náhled"_s, Action::Preview},
                                                  {u"Uložit jako &PDF…"_s, Action::SavePdf},
                                                  {u"Uložit jako &CSV…"_s, Action::SaveCsv}};
    for (const auto& [strText, action] : actions) {
        QPushButton* pButton = pButtons->addButton(strText, QDialogButtonBox::ActionRole);
        // Push buttons in a dialog are auto-default, so without this Enter pressed elsewhere in
        // the window could start a print or a save.
        pButton->setAutoDefault(false);
        // The handler is copied into each connection, but m_table is read through this at the
        // click, so a table remade by the check box is the one passed on.
        connect(pButton, &QPushButton::clicked, this, [this, handler, action = action] { handler(action, m_table); });
    }
    QPushButton* pClose = pButtons->addButton(QDialogButtonBox::Close);
    pClose->setText(u"&Zavřít"_s);
    connect(pButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    pLayout->addWidget(pButtons);
    // The order matters: FitToTable adds up the column widths that ShowTable has just fitted to
    // the contents.
    ShowTable();
    FitToTable();
    m_pTable->setFocus();
}

void CReportTableDlg::FitToTable()
{
    // As wide as the table, so that the totals at its right are in sight, within the screen;
    // never narrower than it is.
    int nTableWidth = 2 * m_pTable->frameWidth() + m_pTable->verticalScrollBar()->sizeHint().width();
    for (int c = 0; c < m_pTable->columnCount(); ++c)
        nTableWidth += m_pTable->columnWidth(c);
    const QRect available = screen() != nullptr ? screen()->availableGeometry() : QRect(0, 0, 1024, 768);
    const QMargins margins = layout()->contentsMargins();
    // On a screen 1920 wide the limits are 600 and 1728: a table needing 422 with its margins gets
    // 600, one needing 2000 gets 1728 and scrolls.
    const int nWidth = std::clamp(nTableWidth + margins.left() + margins.right(), 600, available.width() * 9 / 10);
    // Once the window is visible its width can only grow and its height is kept, so toggling the
    // check box does not undo a size the user has set.
    resize(std::max(nWidth, isVisible() ? width() : 0), isVisible() ? height() : std::min(600, available.height() * 9 / 10));
}

void CReportTableDlg::ShowTable()
{
    m_pHead->setText(m_table.head.join(u'\n'));
    m_pNotes->setText(m_table.notes.join(u'\n'));
    m_pNotes->setVisible(!m_table.notes.isEmpty());
    // Clearing drops the items and header labels but keeps the dimensions, so both counts are set
    // again. The labels come after the column count because they apply only to existing columns.
    m_pTable->clear();
    m_pTable->setColumnCount(int(m_table.columns.size()));
    m_pTable->setHorizontalHeaderLabels(m_table.columns);
    m_pTable->setRowCount(int(m_table.rows.size()));
    for (size_t r = 0; r < m_table.rows.size(); ++r) {
        const CReportTable::Row& row = m_table.rows[r];
        for (size_t c = 0; c < row.cells.size(); ++c) {
            const CReportTable::Cell& cell = row.cells[c];
            auto* pItem = new QTableWidgetItem(CReportTable::DisplayText(cell));
            pItem->setTextAlignment(int((cell.IsNumber() ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter));
            QFont font = pItem->font();
            font.setBold(row.bTotal || cell.IsMarked());
            pItem->setFont(font);
            if (cell.IsMarked()) {
                pItem->setBackground(kMarkedBackground);
                // Black is set explicitly because a dark theme's light text would be hard to read
                // on the amber.
                pItem->setForeground(QColor(Qt::black));
                pItem->setToolTip(cell.strMark);
                pItem->setData(Qt::AccessibleDescriptionRole, cell.strMark);
            }
            m_pTable->setItem(int(r), int(c), pItem);
        }
    }
    m_pTable->resizeColumnsToContents();
    if (m_pTable->rowCount() > 0)
        m_pTable->setCurrentCell(0, 0);
}
