/*
 * Reads the keyboard's indicator lights from the X server through a libX11 function looked up at
 * run time. Every missing piece, from the platform to the function, ends in an empty result.
 */
#include "framework/ui/KeyLockState.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>
#include <QLibrary>

using namespace Qt::StringLiterals;

namespace {

// XkbGetIndicatorState(Display*, unsigned int deviceSpec, unsigned int* state) -> Status
using GetIndicatorStateFn = int (*)(void*, unsigned int, unsigned int*);
constexpr unsigned int kUseCoreKeyboard = 0x0100;

GetIndicatorStateFn ResolveGetIndicatorState()
{
    // Looked up once; a failure is remembered too.
    static GetIndicatorStateFn pfn = [] {
        // Destroying the QLibrary object does not unload the library, so the pointer stays usable.
        QLibrary library(u"X11"_s, 6);
        return reinterpret_cast<GetIndicatorStateFn>(library.resolve("XkbGetIndicatorState"));
    }();
    return pfn;
}

} // namespace

std::optional<CKeyLockState> ReadKeyLockState()
{
#if QT_CONFIG(xcb)
    // The interface is null when Qt runs on another platform plugin, such as Wayland.
    auto* pX11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (pX11 == nullptr || pX11->display() == nullptr)
        return std::nullopt;
    const GetIndicatorStateFn pfnGetState = ResolveGetIndicatorState();
    unsigned int nState = 0;
    // X11 reports success as 0. A state of 3 then means Caps Lock and Num Lock on, Scroll Lock
    // off.
    if (pfnGetState == nullptr || pfnGetState(pX11->display(), kUseCoreKeyboard, &nState) != 0)
        return std::nullopt;
    // The usual order of the core keyboard's indicators: Caps Lock, Num Lock, Scroll Lock.
    return CKeyLockState{(nState & 0x1) != 0, (nState & 0x2) != 0, (nState & 0x4) != 0};
#else
    return std::nullopt;
#endif
}
