#pragma once

#include "doc/CodeTables.h"

#include <QUndoCommand>

class CMekaro1Doc;

// One undo step that changed a whole category table (an item added or removed, and the
// re-sort that followed): the table before and after, so that undo and redo give back
// exactly the same slots in the same order. Every such step changes the code list.
class CTableStep : public QUndoCommand
{
public:
    CTableStep(CMekaro1Doc& doc, const QString& strText, ItemCategory category,
               const CCodeTables::CategoryTable& after);

    void undo() override;
    void redo() override;

private:
    CMekaro1Doc& m_doc;
    const ItemCategory m_category;
    const CCodeTables::CategoryTable m_before;
    const CCodeTables::CategoryTable m_after;
};
