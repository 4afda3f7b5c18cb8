#pragma once

#include "framework/ui/WindowKind.h"

#include <vector>

class CFrameResources;

// The statement's windows, one row each: a list per category table, in category order (the
// standard table's first: a new or opened statement shows there), then the report. Each
// row's number is its menu and its caption's and icon's in the resources; its command is
// the "Zobraz" entry that shows it.
std::vector<CWindowKind> StatementWindowKinds(const CFrameResources& resources);
