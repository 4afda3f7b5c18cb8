#pragma once

#include "doc/ItemCategory.h"

#include <QString>

// The categories' names as a practice reads them ("Standardní výkony", ...), for the texts
// made for people: spreadsheet headings, the detailed statement.
QString CategoryTitle(ItemCategory category);
