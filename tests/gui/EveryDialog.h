/*
 * Supplies QTest data rows, each holding a function that builds one dialog. A test's _data
 * function declares a column of type DialogFactory and then calls AddEveryDialogRows; the test
 * body fetches the factory, passes it a message sink and owns the widget that comes back. No
 * dialog exists until the factory is called, so adding the rows builds none.
 */
#pragma once

// Every dialog of the program, made as its command makes it, for the tests that walk them
// all (names for assistive technology, sizes on small screens).

#include "app/AboutDlg.h"
#include "app/HelpWindow.h"
#include "app/RecoveryDlg.h"
#include "doc/CodeListDiff.h"
#include "doc/PriceListPreview.h"
#include "framework/storage/RecoveryCopy.h"
#include "views/CodeListBackupDlg.h"
#include "views/CodeListChangesDlg.h"
#include "views/DeleteItemDlg.h"
#include "views/FillDlg.h"
#include "views/ItemDlg.h"
#include "views/NewItemDlg.h"
#include "views/PracticeDetailsDlg.h"
#include "views/PriceListDlg.h"
#include "views/StatementPropertiesDlg.h"

#include <QTest>

#include <functional>
#include <memory>
#include <optional>

using DialogFactory = std::function<std::unique_ptr<QWidget>(CMessageSink&)>;
// addColumn and QFETCH keep test data by meta-type, so the function type has to be known to Qt's
// meta-type system.
Q_DECLARE_METATYPE(DialogFactory)

inline CCodeTables SmallTables()
{
    CCodeTables tables;
    CCodeItem item;
    item.m_nCode = 101;
    item.m_strName = "A";
    tables.AddItem(ItemCategory::Standard, item);
    return tables;
}

// One row per dialog (column "make", a DialogFactory), named by its caption.
inline void AddEveryDialogRows()
{
    using namespace Qt::StringLiterals;
    // The parameter type turns each lambda, whatever pointer type it returns, into a
    // DialogFactory. Streaming the bare lambda would not match the type of the column.
    const auto row = [](const char* pszName, DialogFactory make) { QTest::newRow(pszName) << make; };
    row("O programu", [](CMessageSink& m) { return std::make_unique<CAboutDlg>(m); });
    row("Položka (počet)", [](CMessageSink& m) { return std::make_unique<CItemDlg>(FigureKind::Count, m); });
    row("Položka (množství)", [](CMessageSink& m) { return std::make_unique<CItemDlg>(FigureKind::Quantity, m); });
    row("Nová položka", [](CMessageSink& m) { return std::make_unique<CNewItemDlg>(m); });
    row("Vymazání položky", [](CMessageSink& m) { return std::make_unique<CDeleteItemDlg>(m); });
    row("Vyplňovačka", [](CMessageSink& m) { return std::make_unique<CFillDlg>(m); });
    row("Vlastnosti výkazu", [](CMessageSink& m) { return std::make_unique<CStatementPropertiesDlg>(m); });
    row("Údaje o ordinaci", [](CMessageSink& m) { return std::make_unique<CPracticeDetailsDlg>(m); });
    row("Načíst ceník", [](CMessageSink& m) -> std::unique_ptr<QWidget> {
        // The preview must outlive the dialog: it lives as long as the test's process.
        static std::optional<CPriceListPreview> preview;
        QString strError;
        // The row uses code 101, the one SmallTables holds. Each call replaces the preview kept
        // before, so a dialog made by an earlier call must be gone by then.
        preview = CPriceListPreview::Start("101;A;160;5\n"_ba, SmallTables(), &strError);
        return std::make_unique<CPriceListDlg>(*preview, u"cenik.csv"_s, m, nullptr);
    });
    row("Změny číselníku", [](CMessageSink&) {
        // Comparing empty tables with SmallTables leaves code 101 as the one difference to show.
        return std::make_unique<CCodeListChangesDlg>(CCodeListDiff::Between(CCodeTables(), SmallTables()), u"/tmp"_s,
                                                     QString(), nullptr);
    });
    row("Zálohy číselníku", [](CMessageSink&) {
        return std::make_unique<CCodeListBackupDlg>(
            QList<CDocumentDialogs::BackupRow>{{u"13. 12. 2026 21:15:00"_s, 3, {u"101 přidán"_s}, QString()}}, u"/tmp"_s,
            nullptr);
    });
    // One default-made copy gives the dialog a list that is not empty.
    row("Obnova", [](CMessageSink&) { return std::make_unique<CRecoveryDlg>(std::vector<CRecoveryCopy>(1), nullptr); });
    row("Nápověda", [](CMessageSink&) { return std::make_unique<CHelpWindow>(); });
}
