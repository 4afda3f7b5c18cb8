#pragma once

#include <optional>

// The lock keys of the keyboard as its indicator lights show them.
struct CKeyLockState
{
    bool bCapsLock = false;
    bool bNumLock = false;
    bool bScrollLock = false;
};

// The current state, or nothing where the platform does not tell it (only X11 does here;
// libX11 is looked up at run time, so nothing extra is needed to build).
std::optional<CKeyLockState> ReadKeyLockState();
