/*
 * Makes one item's change undoable by keeping whole copies of the item before and after it. The
 * old copy is taken in the constructor, so the step must be built before the document changes.
 */
#include "doc/ItemStep.h"

#include "doc/Mekaro1Doc.h"

CItemStep::CItemStep(CMekaro1Doc& doc, const QString& strText, ItemCategory category, int index,
                     const CCodeItem& after, CodeListEffect effect, CDocView* pSender)
    : QUndoCommand(strText)
    , m_doc(doc)
    , m_category(category)
    , m_nIndex(index)
    , m_before(doc.Tables().Item(category, index))
    , m_after(after)
    , m_effect(effect)
    , m_pFirstSender(pSender)
{
}

void CItemStep::undo()
{
    m_doc.PutItem(m_category, m_nIndex, m_before,
                  m_effect == CodeListEffect::None ? CodeListEffect::None : CodeListEffect::Undone, nullptr);
}

void CItemStep::redo()
{
    m_doc.PutItem(m_category, m_nIndex, m_after, m_effect, m_pFirstSender);
    // Only the first redo, run when the step is pushed, names the sending view.
    m_pFirstSender = nullptr;
}
