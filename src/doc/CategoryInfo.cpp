#include "doc/CategoryInfo.h"

#include "doc/CommandIds.h"

#include <cstring>
#include <iterator>

namespace {

constexpr CCategoryInfo kCategories[] = {
    {
        ItemCategory::Standard, FigureKind::Count,
        "STANDARD", "STANDART", "KONECST", "S", "standard",
        u"Standard", u"standardních výkonů", u"Standardní výkony",
        u"Standatní výkony", u"Standartních výkonů:", u"Cena standartních výkonů:",
        {u"Kód", u"Počet výkonů", u"Cena Práce"},
        IDR_STANDARD, ID_VIEW_STANDARD, ID_ADD_STANDARD, ID_REMOVE_STANDARD,
        {u"standart", u"st", u"standardní", nullptr},
    },
    {
        ItemCategory::Prosthetics, FigureKind::Count,
        "PROTETIK", "PROTETIKA", "KONECPR", "PR", "prosthetics",
        u"Protetika", u"protetických výkonů", u"Protetické výkony",
        u"Protetické výkony", u"Protetických výkonů:", u"Cena protetických výkonů:",
        {u"Kód", u"Počet výkonů", u"Cena Práce"},
        IDR_PROSTHETICS, ID_VIEW_PROSTHETICS, ID_ADD_PROSTHETICS, ID_REMOVE_PROSTHETICS,
        {u"protetik", u"protetické", nullptr, nullptr},
    },
    {
        ItemCategory::Others, FigureKind::Quantity,
        "OTHERS", "OSTATNI", "KONECKV", "OST", "others",
        u"Ostatní kódy", u"ostatních výkonů", u"Ostatní výkony",
        u"Ostatní výkony", u"Ostatních výkonů:", u"Cena ostatních výkonů:",
        {u"Kód", u"Množství", u"Cena práce"},
        IDR_OTHERS, ID_VIEW_OTHERS, ID_ADD_OTHERS, ID_REMOVE_OTHERS,
        {u"ostatní", u"ot", nullptr, nullptr},
    },
};

static_assert(std::size(kCategories) == kCategoryCount, "one row for every category");

constexpr bool RowsInCategoryOrder()
{
    for (size_t i = 0; i < kCategoryCount; ++i) {
        if (kCategories[i].category != kAllCategories[i])
            return false;
    }
    return true;
}
static_assert(RowsInCategoryOrder(), "the rows stand in the categories' order");

template <class Predicate>
std::optional<ItemCategory> FindCategory(Predicate matches)
{
    for (const CCategoryInfo& info : kCategories) {
        if (matches(info))
            return info.category;
    }
    return std::nullopt;
}

} // namespace

const CCategoryInfo& CCategoryInfo::Of(ItemCategory category)
{
    return kCategories[static_cast<size_t>(category)];
}

QStringList CCategoryInfo::PriceListNames() const
{
    QStringList names{QString::fromLatin1(pszCsvName), Title(), QString::fromLatin1(pszFillTag), WindowName(),
                      QString::fromUtf16(pszReportHeading)};
    for (const char16_t* pszWord : priceListWords) {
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
    return FindCategory([&](const CCategoryInfo& info) {
        return info.figure == figure && std::strcmp(pszTag, info.pszFillTag) == 0;
    });
}

std::optional<ItemCategory> CCategoryInfo::FromTemplateId(unsigned nTemplateId)
{
    return FindCategory([&](const CCategoryInfo& info) { return info.nTemplateId == nTemplateId; });
}

std::optional<ItemCategory> CCategoryInfo::FromViewCommand(unsigned nCommand)
{
    return FindCategory([&](const CCategoryInfo& info) { return info.nViewCommand == nCommand; });
}
