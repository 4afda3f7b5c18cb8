/*
 * Swaps one category's whole table in the document for a stored copy. The constructor takes the
 * table before the change from the document itself, so the step must be made before the document
 * is changed; pushing it on a QUndoStack calls redo.
 */
#include "doc/TableStep.h"

#include "doc/Mekaro1Doc.h"

CTableStep::CTableStep(CMekaro1Doc& doc, const QString& strText, ItemCategory category,
                       const CCodeTables::CategoryTable& after)
    : QUndoCommand(strText)
    , m_doc(doc)
    , m_category(category)
    , m_before(doc.Tables().Category(category))
    , m_after(after)
{
}

void CTableStep::undo()
{
    m_doc.PutCategory(m_category, m_before, CodeListEffect::Undone);
}

void CTableStep::redo()
{
    m_doc.PutCategory(m_category, m_after, CodeListEffect::Changed);
}
