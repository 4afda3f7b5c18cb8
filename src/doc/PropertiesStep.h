#pragma once

#include "doc/StatementProperties.h"

#include <QUndoCommand>

class CMekaro1Doc;

// One undo step that changed the statement's period or note: the properties before and after.
class CPropertiesStep : public QUndoCommand
{
public:
    CPropertiesStep(CMekaro1Doc& doc, const CStatementProperties& after);

    void undo() override;
    void redo() override;

private:
    CMekaro1Doc& m_doc;
    const CStatementProperties m_before;
    const CStatementProperties m_after;
};
