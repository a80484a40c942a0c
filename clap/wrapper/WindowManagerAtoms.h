#pragma once

struct _XDisplay;

namespace clapwrapper
{
// Makes sure the window-manager atoms exist on the X server before the framework first
// connects to it. The framework looks them up once, "only if they exist", when it opens its
// connection, and writes its window properties under them; on a server without a window
// manager (a bare Xvfb) they are missing, the property write fails with BadAtom, and Xlib's
// default error handler, which a plug-in must not replace, ends the host's process.
// Interning them is what every window manager does at start-up. The connection is held while
// the GUI exists, so the server cannot reset and forget them before the framework connects.
// Does nothing without an X display or outside Linux.
class WindowManagerAtoms
{
public:
    WindowManagerAtoms();
    ~WindowManagerAtoms();

    WindowManagerAtoms (const WindowManagerAtoms&) = delete;
    WindowManagerAtoms& operator= (const WindowManagerAtoms&) = delete;

private:
    _XDisplay* display = nullptr;
};
} // namespace clapwrapper
