/*
 * Calls the stored function anew at every update, so no statement pointer is kept here.
 */
#include "app/StatementController.h"

#include <utility>

CStatementController::CStatementController(ActiveStatement activeStatement)
    : m_activeStatement(std::move(activeStatement))
{
}

void CStatementController::OnUpdateStatementCommand(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(Active() != nullptr);
}
