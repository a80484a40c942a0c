#include "BareXWindow.h"

// Kept apart from JUCE: Xlib's macros clash with its names.
#include <X11/Xlib.h>

#include <stdexcept>

namespace clap_test
{
namespace
{
// A connection for one question; the window's own keeps the server from resetting meanwhile.
class Connection
{
public:
    Connection() : display (XOpenDisplay (nullptr))
    {
        if (display == nullptr)
            throw std::runtime_error ("no X display");
    }
    ~Connection() { XCloseDisplay (display); }

    Connection (const Connection&) = delete;
    Connection& operator= (const Connection&) = delete;

    Display* const display;
};
} // namespace

BareXWindow::BareXWindow (int width, int height) : display (XOpenDisplay (nullptr))
{
    if (display == nullptr)
        throw std::runtime_error ("no X display");

    const auto screen = DefaultScreen (display);
    window = XCreateSimpleWindow (display, RootWindow (display, screen), 0, 0, static_cast<unsigned int> (width),
                                  static_cast<unsigned int> (height), 0, BlackPixel (display, screen), BlackPixel (display, screen));
    XMapWindow (display, window);
    XSync (display, False);
}

BareXWindow::~BareXWindow()
{
    XDestroyWindow (display, window);
    XCloseDisplay (display);
}

bool atomExists (const char* name)
{
    const Connection connection;
    return XInternAtom (connection.display, name, True) != None;
}

int childWindowCount (unsigned long window)
{
    const Connection connection;
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;

    if (XQueryTree (connection.display, window, &root, &parent, &children, &count) == 0)
        return -1;
    if (children != nullptr)
        XFree (children);
    return static_cast<int> (count);
}
} // namespace clap_test
