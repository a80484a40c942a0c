#include "TimerSupportExtension.h"

#include "ClapPluginInstance.h"
#include "FrameworkDisplay.h"
#include "MessageThread.h"

#include <utility>

#if JUCE_LINUX || JUCE_BSD
#include <juce_events/native/juce_linux_EventLoopInternal.h>

#include <poll.h>
#endif

namespace clapwrapper
{
namespace
{
void CLAP_ABI timerOnTimer (const clap_plugin_t* plugin, clap_id timerId)
{
    if (auto* instance = ClapPluginInstance::from (plugin))
        instance->timerSupport().onTimer (timerId);
}

const clap_plugin_timer_support_t timerSupportTable { timerOnTimer };

#if JUCE_LINUX || JUCE_BSD
// Unwinds out of the framework's message queue when a tick's marker comes up; caught in the tick.
struct TickShareDelivered
{
};

// Posted at the start of a tick, behind everything queued so far. The framework's queue delivers
// until it is empty, which it never is while other threads keep posting (audio threads do, for
// every host automation change that reaches the editor's attachments, as fast as an offline
// bounce runs). Unwinding is the one way out of that loop that leaves it sound: nothing is held
// while a message runs, and the rest stays queued for the next tick.
class EndOfTickMarker : public juce::MessageManager::MessageBase
{
public:
    void messageCallback() override
    {
        if (std::exchange (tickOpen, false))
            throw TickShareDelivered {};
    }

    // After its tick: if it is still queued, it is only a message that does nothing.
    void close() noexcept { tickOpen = false; }

private:
    bool tickOpen = true;
};

bool hasInput (int fd)
{
    pollfd descriptor { fd, POLLIN, 0 };
    return ::poll (&descriptor, 1, 0) > 0;
}

// One tick's share of the framework's work: the message queue delivers what was queued when the
// tick began, and the display connection every X event it holds. Its turn comes whether or not
// its socket is readable: each round trip the editor makes to the X server (painting waits for
// the shared-memory completion, a sync likewise) leaves the events that came meanwhile in Xlib's
// own queue, where no poll sees them. Its callback returns at once when nothing is pending.
// Any other descriptor is served only when it has something to read, as the framework expects.
void dispatchOneTick()
{
    const juce::MessageManager::MessageBase::Ptr marker = new EndOfTickMarker();
    if (! marker->post())
        return;

    const auto displayFd = frameworkDisplayDescriptor();

    for (const auto fd : juce::LinuxEventLoopInternal::getRegisteredFds())
    {
        if (fd != displayFd && ! hasInput (fd))
            continue;

        try
        {
            juce::LinuxEventLoopInternal::invokeEventLoopCallbackForFd (fd);
        }
        catch (const TickShareDelivered&)
        {
        }
    }

    static_cast<EndOfTickMarker*> (marker.get())->close();
}
#endif
} // namespace

const clap_plugin_timer_support_t* TimerSupportExtension::table()
{
    return &timerSupportTable;
}

TimerSupportExtension::TimerSupportExtension (const HostServices& hostServices) : host (hostServices)
{
}

void TimerSupportExtension::start()
{
    if (! isRunning() && ! host.registerTimer (periodMs, timerId))
        timerId = CLAP_INVALID_ID;
}

void TimerSupportExtension::stop()
{
    if (isRunning())
        host.unregisterTimer (timerId);
    timerId = CLAP_INVALID_ID;
}

void TimerSupportExtension::onTimer (clap_id id)
{
    if (! onMessageThread (host, "timer-support.on_timer"))
        return;

    if (id == CLAP_INVALID_ID || id != timerId)
    {
        host.reportMisuse ("timer-support.on_timer called with a timer the plug-in has not registered");
        return;
    }

#if JUCE_LINUX || JUCE_BSD
    dispatchOneTick();
#endif
}
} // namespace clapwrapper
