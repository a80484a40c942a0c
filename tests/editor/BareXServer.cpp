#include "BareXServer.h"

// Kept apart from JUCE: Xlib's macros clash with JUCE's names.
#include <X11/Xlib.h>

#include <initializer_list>

bool internWindowManagerAtoms()
{
    // The connection stays open for the process's lifetime: when its last client leaves, the
    // X server resets and forgets every atom interned since it started.
    static Display* const display = [] {
        auto* d = XOpenDisplay (nullptr);

        if (d != nullptr)
        {
            for (const char* name : { "WM_PROTOCOLS", "WM_TAKE_FOCUS", "WM_DELETE_WINDOW", "WM_STATE", "WM_CHANGE_STATE", "_NET_WM_PING" })
                XInternAtom (d, name, False);

            XSync (d, False);
        }

        return d;
    }();

    return display != nullptr;
}
