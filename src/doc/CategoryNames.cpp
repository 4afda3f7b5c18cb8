/*
 * Indexes a fixed list by the category's value, so both orders have to agree.
 */
#include "doc/CategoryNames.h"

#include <array>

using namespace Qt::StringLiterals;

QString CategoryTitle(ItemCategory category)
{
    static const std::array<QString, 3> kTitles{u"Standardní výkony"_s, u"Protetické výkony"_s, u"Ostatní výkony"_s};
    return kTitles[static_cast<size_t>(category)];
}
