#pragma once

#include "HostServices.h"
#include "clap_abi.h"

namespace clapwrapper
{
// Timer-support: while the plug-in's GUI exists, a timer of the host's drives the framework's
// message loop on the host's main thread. Each tick dispatches the messages pending when it
// began (the editor's timer callbacks, repaints, asynchronous updates) and every window-system
// event the framework's display connection holds; messages posted meanwhile wait for the next
// tick, so a tick's work stays bounded however busy the other threads are. Nothing else runs that
// loop, so without the host's ticks (or without timer-support) the editor stands still.
class TimerSupportExtension
{
public:
    explicit TimerSupportExtension (const HostServices& hostServices);

    static const clap_plugin_timer_support_t* table();

    // Registers the tick with the host (if it offers timer-support), or unregisters it.
    void start();
    void stop();
    bool isRunning() const noexcept { return timerId != CLAP_INVALID_ID; }

    void onTimer (clap_id id);

    // Often enough for smooth repaints; the editor's own timers run at 50 ms.
    static constexpr uint32_t periodMs = 16;

private:
    const HostServices& host;
    clap_id timerId = CLAP_INVALID_ID;
};
} // namespace clapwrapper
