#pragma once

#include "framework/ui/MenuResource.h"

// The menu bar resource of that identifier (128 to 132), or null.
const CMenuResource* FindMenuResource(unsigned nID);
