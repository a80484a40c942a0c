#pragma once

#include "HostDisplay.h"
#include "RgbImage.h"

#include <chrono>
#include <cstdint>
#include <string>

namespace claphost
{

// The host's top-level X11 window that a plug-in's editor is embedded in. It watches its own
// events (exposure, the window manager's close request) and, through the DAMAGE extension,
// every drawing into it or any window inside it: the count shows whether an editor repaints.
// Main thread only; one window per display connection at a time, since it reads all of the
// connection's events.
class HostWindow
{
public:
    HostWindow (HostDisplay& display, int width, int height, const std::string& title, bool resizable);
    ~HostWindow();

    HostWindow (const HostWindow&) = delete;
    HostWindow& operator= (const HostWindow&) = delete;

    unsigned long id() const noexcept { return window; }
    int width() const noexcept { return currentWidth; }
    int height() const noexcept { return currentHeight; }

    // Maps the window and waits for the server to report it mapped; false on timeout.
    bool show (std::chrono::milliseconds timeout);
    void hide();
    void resize (int width, int height);

    // Reads every event waiting on the connection. Returns how many there were.
    int processEvents();

    std::uint64_t damageEvents() const noexcept { return damage; }
    std::uint64_t exposeEvents() const noexcept { return exposes; }
    bool closeRequested() const noexcept { return closeWanted; }
    bool isMapped() const noexcept { return mapped; }

    // The window's pixels, child windows included, as the server shows them.
    RgbImage capture() const;

    // The user's pointer and buttons, through XTEST: the pointer moves to (x, y) in window
    // coordinates; a button goes down or up wherever the pointer is (X reports each wheel step
    // as a press and release of button 4, up, or 5, down).
    void movePointer (int x, int y);
    void pressButton (unsigned int button);
    void releaseButton (unsigned int button);

    // A press and release of `button` at (x, y): the pointer moves there first.
    void click (int x, int y, unsigned int button = 1);

    // Waits until the X server has handled everything sent so far, input through XTEST included.
    void sync();

private:
    void setSizeHints (bool resizable);

    HostDisplay& display;
    unsigned long window = 0;
    unsigned long damageHandle = 0;
    int currentWidth = 0;
    int currentHeight = 0;
    bool isResizable = false;
    bool mapped = false;
    bool closeWanted = false;
    std::uint64_t damage = 0;
    std::uint64_t exposes = 0;
};

} // namespace claphost
