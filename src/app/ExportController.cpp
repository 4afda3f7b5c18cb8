/*
 * Ties three export commands to one handler, told apart by the output format. The base class
 * supplies the active statement, CWindowExport runs the export, and the detailed commands object,
 * which must outlive this one, supplies the practice.
 */
#include "app/ExportController.h"

#include "app/DetailedStatementCommands.h"
#include "framework/ui/WinApp.h"
#include "res/ResourceIds.h"

#include <utility>

CExportController::CExportController(CWinApp& app, QWidget& window, ActiveStatement activeStatement,
                                     const CDetailedStatementCommands& detailed, CWindowExport::Notice notice)
    : CStatementController(std::move(activeStatement))
    , m_detailed(detailed)
    , m_export(window, app.Messages(), app.FileDialogs(), std::move(notice))
{
    // The CSV export offers the spreadsheet's form first; the file type chosen decides.
    for (const auto& command : {std::pair{ID_FILE_EXPORT_PDF, CStatementExport::Format::Pdf},
                                std::pair{ID_FILE_EXPORT_CSV, CStatementExport::Format::SpreadsheetCsv},
                                std::pair{ID_DETAILED_EXPORT_PDF, CStatementExport::Format::DetailedPdf}}) {
        // A copy for the lambda, which runs long after the loop's pair is gone.
        const CStatementExport::Format format = command.second;
        MapCommandFunction(command.first, [this, format] { Export(format); });
        MapUpdate(command.first, &CExportController::OnUpdateStatementCommand);
    }
}

void CExportController::Export(CStatementExport::Format format)
{
    // The practice is read at each export, so an edit confirmed meanwhile counts.
    m_export.Run(Active(), format, m_detailed.Practice());
}
