#pragma once

#include "doc/CodeItem.h"
#include "doc/CodeListEffect.h"
#include "doc/ItemCategory.h"

#include <QUndoCommand>

class CDocView;
class CMekaro1Doc;

// One undo step that changed the values of one item in its slot (a filling confirmation,
// a confirmed edit): the item before and after, and whether the change is one of the code
// list (an edit) or of a figure alone (filling), which leaves the code-list flag alone.
class CItemStep : public QUndoCommand
{
public:
    // pSender, the view that made the change, is spared the first notification only.
    CItemStep(CMekaro1Doc& doc, const QString& strText, ItemCategory category, int index, const CCodeItem& after,
              CodeListEffect effect, CDocView* pSender);

    void undo() override;
    void redo() override;

private:
    CMekaro1Doc& m_doc;
    const ItemCategory m_category;
    const int m_nIndex;
    const CCodeItem m_before;
    const CCodeItem m_after;
    const CodeListEffect m_effect;
    CDocView* m_pFirstSender;
};
