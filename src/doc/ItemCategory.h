#pragma once

#include <cstddef>

// The category tables of a statement, always taken in this order. What differs between
// them is in their rows of the category table (doc/CategoryRows.h).
enum class ItemCategory { Standard = 0, Prosthetics = 1, Others = 2 };

inline constexpr ItemCategory kAllCategories[] = {ItemCategory::Standard, ItemCategory::Prosthetics,
                                                  ItemCategory::Others};
inline constexpr std::size_t kCategoryCount = sizeof kAllCategories / sizeof kAllCategories[0];
