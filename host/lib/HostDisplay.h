#pragma once

#include <string>

struct _XDisplay;

namespace claphost
{

// The host's own connection to the X server, opened from $DISPLAY like the plug-in's.
// Open it before creating the plug-in: it interns the window-manager atoms that a desktop
// session always has, which a bare X server (Xvfb) lacks and toolkits look up only "if they
// exist". The connection keeps them alive while it lasts.
class HostDisplay
{
public:
    // Throws HostError without a display, or without the XTEST and DAMAGE extensions.
    HostDisplay();
    ~HostDisplay();

    HostDisplay (const HostDisplay&) = delete;
    HostDisplay& operator= (const HostDisplay&) = delete;

    _XDisplay* get() const noexcept { return display; }
    int fileDescriptor() const noexcept;
    int damageEventBase() const noexcept { return damageEvents; }
    unsigned long deleteWindowAtom() const noexcept { return wmDeleteWindow; }
    unsigned long protocolsAtom() const noexcept { return wmProtocols; }

    std::string name() const;

private:
    _XDisplay* display = nullptr;
    int damageEvents = 0;
    unsigned long wmProtocols = 0;
    unsigned long wmDeleteWindow = 0;
};

} // namespace claphost
