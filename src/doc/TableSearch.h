#pragma once

#include "doc/Mekaro1Doc.h"

#include <QtGlobal>

// The slot of the last item of a table whose code equals nCode, or -1. The whole table is
// walked and the last match kept, so when a loaded code list holds a code twice the later
// item is the one found. The code is compared as the 32 bits it is.
inline int FindLastItemWithCode(const CMekaro1Doc& doc, ItemCategory category, quint32 nCode)
{
    const CMekaro1Doc::Table& items = doc.Items(category);
    int found = -1;
    for (int i = 0; i < doc.Count(category); ++i) {
        if (static_cast<quint32>(items[i]->m_nCode) == nCode)
            found = i;
    }
    return found;
}
