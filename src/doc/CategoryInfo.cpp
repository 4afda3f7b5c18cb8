/*
 * Finds rows of the category table by the category's number, by a name, or by a window or command
 * number. The searches share one template that scans kCategoryRows from the first row and gives
 * nothing when no row fits. They return just the category, and Of turns that into its row.
 */
#include "doc/CategoryInfo.h"

#include "doc/CategoryRows.h"

#include <cstring>

namespace {

template <class Predicate>
std::optional<ItemCategory> FindCategory(Predicate matches)
{
    for (const CCategoryInfo& info : kCategoryRows) {
        if (matches(info))
            return info.category;
    }
    return std::nullopt;
}

} // namespace

const CCategoryInfo& CCategoryInfo::Of(ItemCategory category)
{
    return kCategoryRows[static_cast<size_t>(category)];
}

std::span<const CCategoryInfo> CCategoryInfo::All()
{
    return kCategoryRows;
}

QStringList CCategoryInfo::PriceListNames() const
{
    // Repeats are kept: the Others row gives "Ostatní výkony" twice, as title and as report
    // heading.
    QStringList names{QString::fromLatin1(pszCsvName), Title(), QString::fromLatin1(pszFillTag), WindowName(),
                      QString::fromUtf16(pszReportHeading)};
    for (const char16_t* pszWord : priceListWords) {
        // Rows with fewer than four further words fill the array with nullptr.
        if (pszWord != nullptr)
            names.append(QString::fromUtf16(pszWord));
    }
    return names;
}

std::optional<ItemCategory> CCategoryInfo::FromXmlElement(const char* pszElement)
{
    return FindCategory([&](const CCategoryInfo& info) { return std::strcmp(pszElement, info.pszXmlElement) == 0; });
}

std::optional<ItemCategory> CCategoryInfo::FromFillTag(const char* pszTag, FigureKind figure)
{
    if (pszTag == nullptr)
        return std::nullopt;
    // Tag and figure must fit the same row: "S" asked for as a Quantity finds nothing, because the
    // Standard row counts times.
    return FindCategory([&](const CCategoryInfo& info) {
        return info.figure == figure && std::strcmp(pszTag, info.pszFillTag) == 0;
    });
}

std::optional<ItemCategory> CCategoryInfo::FromWindowId(unsigned nWindowId)
{
    return FindCategory([&](const CCategoryInfo& info) { return info.nWindowId == nWindowId; });
}

std::optional<ItemCategory> CCategoryInfo::FromViewCommand(unsigned nCommand)
{
    return FindCategory([&](const CCategoryInfo& info) { return info.nViewCommand == nCommand; });
}
