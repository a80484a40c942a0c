#include "WindowManagerAtoms.h"

// Kept apart from the framework's headers: Xlib's macros clash with its names.
#if defined(__linux__)
    #include <X11/Xlib.h>
#endif

namespace clapwrapper
{
#if defined(__linux__)
WindowManagerAtoms::WindowManagerAtoms() : display (XOpenDisplay (nullptr))
{
    if (display == nullptr)
        return;

    // The atoms the framework looks up only if they exist and then writes or reads properties with.
    char wmProtocols[] = "WM_PROTOCOLS", wmTakeFocus[] = "WM_TAKE_FOCUS", wmDeleteWindow[] = "WM_DELETE_WINDOW",
         wmState[] = "WM_STATE", wmChangeState[] = "WM_CHANGE_STATE", netWmPing[] = "_NET_WM_PING";
    char* names[] = { wmProtocols, wmTakeFocus, wmDeleteWindow, wmState, wmChangeState, netWmPing };
    Atom atoms[sizeof (names) / sizeof (names[0])] {};
    XInternAtoms (display, names, static_cast<int> (sizeof (names) / sizeof (names[0])), False, atoms);
    XSync (display, False);
}

WindowManagerAtoms::~WindowManagerAtoms()
{
    if (display != nullptr)
        XCloseDisplay (display);
}
#else
WindowManagerAtoms::WindowManagerAtoms() = default;
WindowManagerAtoms::~WindowManagerAtoms() = default;
#endif
} // namespace clapwrapper
