#pragma once

#include "framework/ui/AcceleratorResource.h"

#include <span>

// Accelerator table 128, used by every window.
std::span<const CAcceleratorResource> MainAccelerators();
