/*
 * Ties the printing command numbers to two command objects, one for the detailed statement and one
 * for the report. A handler looks up the active statement when its command arrives and passes it
 * on by reference, or does nothing when there is none.
 */
#include "app/PrintController.h"

#include "doc/Mekaro1Doc.h"
#include "res/ResourceIds.h"

#include <utility>

// The command objects are given m_printDialogs, which is declared before them in the class and so
// is built first and destroyed last.
CPrintController::CPrintController(CWinApp& app, QWidget& window, ActiveStatement activeStatement)
    : CStatementController(std::move(activeStatement))
    , m_detailed(app, &window, m_printDialogs)
    , m_report(app, &window, m_printDialogs)
{
    // No update handler is mapped here: editing the practice details needs no open statement,
    // unlike the four commands below.
    MapCommand(ID_PRACTICE_DETAILS, &CPrintController::OnPracticeDetails);
    MapCommand(ID_DETAILED_PREVIEW, &CPrintController::OnDetailedPreview);
    MapUpdate(ID_DETAILED_PREVIEW, &CPrintController::OnUpdateStatementCommand);
    MapCommand(ID_DETAILED_PRINT, &CPrintController::OnDetailedPrint);
    MapUpdate(ID_DETAILED_PRINT, &CPrintController::OnUpdateStatementCommand);
    MapCommand(ID_FILE_PRINT, &CPrintController::OnReportPrint);
    MapUpdate(ID_FILE_PRINT, &CPrintController::OnUpdateStatementCommand);
    MapCommand(ID_FILE_PRINT_PREVIEW, &CPrintController::OnReportPreview);
    MapUpdate(ID_FILE_PRINT_PREVIEW, &CPrintController::OnUpdateStatementCommand);
}

void CPrintController::OnPracticeDetails()
{
    m_detailed.EditPractice();
}

void CPrintController::OnDetailedPreview()
{
    if (const CMekaro1Doc* pDoc = Active())
        m_detailed.Preview(*pDoc);
}

void CPrintController::OnDetailedPrint()
{
    if (const CMekaro1Doc* pDoc = Active())
        m_detailed.Print(*pDoc);
}

void CPrintController::OnReportPrint()
{
    if (const CMekaro1Doc* pDoc = Active())
        m_report.Print(*pDoc);
}

void CPrintController::OnReportPreview()
{
    if (const CMekaro1Doc* pDoc = Active())
        m_report.Preview(*pDoc);
}
