#pragma once

#include "doc/ReportTable.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QLabel;
class QTableWidget;

// A report table in a window of its own (the year's overview, a comparison): its title and
// head above, the table (read only, walked with the arrow keys, each cell read by a screen
// reader with its column's name), the notes below, and the buttons to print it, preview
// it, and save it as PDF or CSV. Marked cells stand out by a colour and bold type and say
// why in their tooltip. A comparison adds a check box that lists every code or only those
// that differ; the table is then made again by the given function.
class CReportTableDlg : public QDialog
{
    Q_OBJECT

public:
    enum class Action { Print, Preview, SavePdf, SaveCsv };
    // Does what a button asks with the table shown.
    using ActionHandler = std::function<void(Action action, const CReportTable& table)>;
    // The table for the check box's state (true: only the differing lines).
    using TableMaker = std::function<CReportTable(bool bOnlyDiffering)>;

    CReportTableDlg(CReportTable table, ActionHandler handler, QWidget* pParent = nullptr);
    // With the check box "Jen kódy s rozdílem", checked at first.
    CReportTableDlg(TableMaker makeTable, ActionHandler handler, QWidget* pParent = nullptr);

    const CReportTable& Table() const { return m_table; }
    QTableWidget* TableWidget() const { return m_pTable; }
    QCheckBox* OnlyDifferingBox() const { return m_pOnlyDiffering; }

private:
    void Build(ActionHandler handler);
    void ShowTable();
    void FitToTable();

    CReportTable m_table;
    TableMaker m_makeTable;
    QLabel* m_pHead = nullptr;
    QLabel* m_pNotes = nullptr;
    QTableWidget* m_pTable = nullptr;
    QCheckBox* m_pOnlyDiffering = nullptr;
};
