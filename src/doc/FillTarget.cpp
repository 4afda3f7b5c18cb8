#include "doc/FillTarget.h"

#include "doc/Mekaro1Doc.h"

using namespace Qt::StringLiterals;

std::optional<CFillTarget> CFillTarget::Find(const CMekaro1Doc& doc, quint32 nCode)
{
    for (ItemCategory category : kAllCategories) {
        const int index = doc.Tables().FindLastItemWithCode(category, nCode);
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
