#pragma once

struct _XDisplay;

namespace clap_test
{
// A top-level X11 window on a connection of its own that interns nothing, as a host on a bare
// X server (no window manager) might make it. Mapped on construction.
class BareXWindow
{
public:
    BareXWindow (int width, int height);
    ~BareXWindow();

    BareXWindow (const BareXWindow&) = delete;
    BareXWindow& operator= (const BareXWindow&) = delete;

    unsigned long id() const noexcept { return window; }

private:
    _XDisplay* display = nullptr;
    unsigned long window = 0;
};

// Whether the X server knows the atom; asks on a short connection of its own.
bool atomExists (const char* name);

// How many child windows the window has, as the X server sees it.
int childWindowCount (unsigned long window);
} // namespace clap_test
