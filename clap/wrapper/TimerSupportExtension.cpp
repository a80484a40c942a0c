#include "TimerSupportExtension.h"

#include "ClapPluginInstance.h"
#include "MessageThread.h"

#if JUCE_LINUX || JUCE_BSD
namespace juce
{
// The framework's Linux message queue: one round of whatever its run loop has ready (posted
// messages, window-system events); false when nothing was. Not in its public headers; its own
// plug-in clients declare it the same way.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce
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
    for (int i = 0; i < maxDispatchesPerTick && juce::dispatchNextMessageOnSystemQueue (true); ++i)
    {
    }
#endif
}
} // namespace clapwrapper
