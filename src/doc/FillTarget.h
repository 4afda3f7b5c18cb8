#pragma once

#include "doc/ItemCategory.h"

#include <QString>
#include <QtGlobal>

#include <optional>

class CMekaro1Doc;

// The item that a code confirmed alone changes, found as FillOne finds it: the last item
// with that code in the standard table, else in the prosthetics table, else in the others
// table. The filling dialog shows it before the code is confirmed.
struct CFillTarget
{
    ItemCategory category = ItemCategory::Standard;
    int index = -1;

    static std::optional<CFillTarget> Find(const CMekaro1Doc& doc, quint32 nCode);

    // The table's name as the user knows it: "Standard", "Protetika", "Ostatní kódy".
    static QString TableName(ItemCategory category);
};
