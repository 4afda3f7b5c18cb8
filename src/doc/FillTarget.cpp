#include "doc/FillTarget.h"

#include "doc/Mekaro1Doc.h"
#include "doc/TableSearch.h"

using namespace Qt::StringLiterals;

std::optional<CFillTarget> CFillTarget::Find(const CMekaro1Doc& doc, quint32 nCode)
{
    for (ItemCategory category : kAllCategories) {
        const int index = FindLastItemWithCode(doc, category, nCode);
        if (index >= 0)
            return CFillTarget{category, index};
    }
    return std::nullopt;
}

QString CFillTarget::TableName(ItemCategory category)
{
    switch (category) {
    case ItemCategory::Standard:
        return u"Standard"_s;
    case ItemCategory::Prosthetics:
        return u"Protetika"_s;
    case ItemCategory::Others:
        break;
    }
    return u"Ostatní kódy"_s;
}
