#include "HostTimers.h"

#include <algorithm>

namespace claphost
{

HostTimers::HostTimers (HostContext& hostContext)
    : context (hostContext)
{
    context.offerExtension (CLAP_EXT_TIMER_SUPPORT, &table, this);
}

bool HostTimers::registerTimer (std::uint32_t periodMs, clap_id& timerId)
{
    if (! context.isMainThread())
    {
        ++offMainThread;
        return false;
    }

    // A zero period would spin the loop; CLAP lets the host pick a sensible one instead.
    const std::chrono::milliseconds period { std::max<std::uint32_t> (periodMs, 1) };
    timerId = nextId++;
    timers.push_back ({ timerId, period, Clock::now() + period });
    return true;
}

bool HostTimers::unregisterTimer (clap_id timerId)
{
    if (! context.isMainThread())
    {
        ++offMainThread;
        return false;
    }

    const auto found = std::find_if (timers.begin(), timers.end(), [timerId] (const Timer& t) { return t.id == timerId; });

    if (found == timers.end())
        return false;

    timers.erase (found);
    return true;
}

std::optional<HostTimers::Clock::time_point> HostTimers::nextDue() const
{
    if (timers.empty())
        return std::nullopt;

    return std::min_element (timers.begin(), timers.end(), [] (const Timer& a, const Timer& b) { return a.due < b.due; })->due;
}

int HostTimers::fireDue (Clock::time_point now)
{
    // The plug-in may register or unregister timers from on_timer, so the due ones are
    // collected first and each is looked up again before its call.
    std::vector<clap_id> due;

    for (auto& timer : timers)
    {
        if (timer.due > now)
            continue;

        due.push_back (timer.id);
        timer.due += timer.period;

        if (timer.due <= now)
            timer.due = now + timer.period;
    }

    const auto* support = clapPlugin != nullptr
                              ? static_cast<const clap_plugin_timer_support_t*> (clapPlugin->get_extension (clapPlugin, CLAP_EXT_TIMER_SUPPORT))
                              : nullptr;
    int calls = 0;

    for (const auto id : due)
    {
        const bool stillRegistered = std::any_of (timers.begin(), timers.end(), [id] (const Timer& t) { return t.id == id; });

        if (! stillRegistered || support == nullptr || support->on_timer == nullptr)
            continue;

        support->on_timer (clapPlugin, id);
        ++calls;
        ++tickCount;
    }

    return calls;
}

HostTimers& HostTimers::from (const clap_host_t* host) noexcept
{
    return *static_cast<HostTimers*> (HostContext::extensionOwner (host, CLAP_EXT_TIMER_SUPPORT));
}

bool CLAP_ABI HostTimers::clapRegister (const clap_host_t* host, uint32_t periodMs, clap_id* timerId)
{
    return timerId != nullptr && from (host).registerTimer (periodMs, *timerId);
}

bool CLAP_ABI HostTimers::clapUnregister (const clap_host_t* host, clap_id timerId)
{
    return from (host).unregisterTimer (timerId);
}

} // namespace claphost
