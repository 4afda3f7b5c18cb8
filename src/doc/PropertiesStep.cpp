/*
 * Takes the old properties from the document on construction, so a step must be built before they
 * change; pushing it on a QUndoStack calls redo, which applies the new ones.
 */
#include "doc/PropertiesStep.h"

#include "doc/Mekaro1Doc.h"

using namespace Qt::StringLiterals;

CPropertiesStep::CPropertiesStep(CMekaro1Doc& doc, const CStatementProperties& after)
    : QUndoCommand(u"Vlastnosti výkazu"_s), m_doc(doc), m_before(doc.Properties()), m_after(after)
{
}

void CPropertiesStep::undo()
{
    m_doc.PutProperties(m_before);
}

void CPropertiesStep::redo()
{
    m_doc.PutProperties(m_after);
}
