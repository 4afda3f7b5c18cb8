#pragma once

// The three category tables of a statement, always taken in this order.
enum class ItemCategory { Standard = 0, Prosthetics = 1, Others = 2 };

inline constexpr ItemCategory kAllCategories[] = {ItemCategory::Standard, ItemCategory::Prosthetics,
                                                  ItemCategory::Others};
