/*
 * Holds the keyboard shortcuts as a compile-time table, hands it out as a read-only view, and has
 * the compiler check its commands against kCommandIds.
 */
#include "res/AcceleratorTable.h"

#include "res/ResourceIds.h"

#include <array>

namespace {

// Several keys may name one command: Ctrl+Z and Alt+Backspace both carry ID_EDIT_UNDO.
constexpr std::array kAccelerators{
    CAcceleratorResource{u"Ctrl+N", ID_FILE_NEW},
    CAcceleratorResource{u"Ctrl+O", ID_FILE_OPEN},
    CAcceleratorResource{u"Ctrl+S", ID_FILE_SAVE},
    CAcceleratorResource{u"Ctrl+P", ID_FILE_PRINT},
    CAcceleratorResource{u"Ctrl+Z", ID_EDIT_UNDO},
    CAcceleratorResource{u"Alt+Backspace", ID_EDIT_UNDO},
    CAcceleratorResource{u"Ctrl+Y", ID_EDIT_REDO},
    CAcceleratorResource{u"Ctrl+Shift+Z", ID_EDIT_REDO},
    CAcceleratorResource{u"Ctrl+X", ID_EDIT_CUT},
    CAcceleratorResource{u"Shift+Del", ID_EDIT_CUT},
    CAcceleratorResource{u"Ctrl+C", ID_EDIT_COPY},
    CAcceleratorResource{u"Ctrl+Ins", ID_EDIT_COPY},
    CAcceleratorResource{u"Ctrl+V", ID_EDIT_PASTE},
    CAcceleratorResource{u"Shift+Ins", ID_EDIT_PASTE},
    CAcceleratorResource{u"F6", ID_NEXT_PANE},
    CAcceleratorResource{u"Shift+F6", ID_PREV_PANE},
    CAcceleratorResource{u"F2", ID_FILL},
};

} // namespace

std::span<const CAcceleratorResource> MainAccelerators()
{
    // The span copies nothing and stays valid for the whole run, as the array has static storage.
    return kAccelerators;
}

// This compares command numbers alone; the key texts are not looked at.
static_assert(FirstUnlistedId(kAccelerators, kCommandIds, &CAcceleratorResource::nID) == kNoOffendingId,
              "a key names a command missing from kCommandIds (doc/CommandIds.h)");
