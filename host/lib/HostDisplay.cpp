#include "HostDisplay.h"

#include "HostError.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>

namespace claphost
{

HostDisplay::HostDisplay()
    : display (XOpenDisplay (nullptr))
{
    if (display == nullptr)
        throw HostError ("cannot open the X display '" + std::string (XDisplayName (nullptr)) + "' (is DISPLAY set?)");

    int eventBase = 0, errorBase = 0, major = 0, minor = 0;
    const bool hasTest = XTestQueryExtension (display, &eventBase, &errorBase, &major, &minor);
    const bool hasDamage = XDamageQueryExtension (display, &damageEvents, &errorBase);

    if (! hasTest || ! hasDamage)
    {
        XCloseDisplay (display);
        throw HostError ("the X server lacks the XTEST or DAMAGE extension");
    }

    wmProtocols = XInternAtom (display, "WM_PROTOCOLS", False);
    wmDeleteWindow = XInternAtom (display, "WM_DELETE_WINDOW", False);

    for (const char* name : { "WM_TAKE_FOCUS", "WM_STATE", "WM_CHANGE_STATE", "_NET_WM_PING" })
        XInternAtom (display, name, False);

    XSync (display, False);
}

HostDisplay::~HostDisplay()
{
    XCloseDisplay (display);
}

int HostDisplay::fileDescriptor() const noexcept
{
    return XConnectionNumber (display);
}

std::string HostDisplay::name() const
{
    return XDisplayString (display);
}

} // namespace claphost
