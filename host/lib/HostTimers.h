#pragma once

#include "HostContext.h"
#include "clap_abi.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

namespace claphost
{

// The host side of timer-support: the plug-in registers periodic timers, and the host's main
// loop calls the plug-in's on_timer for each one that is due. Main thread only.
class HostTimers
{
public:
    using Clock = std::chrono::steady_clock;

    // Offers clap.timer-support on `context`; call before the plug-in's init.
    explicit HostTimers (HostContext& context);

    HostTimers (const HostTimers&) = delete;
    HostTimers& operator= (const HostTimers&) = delete;

    // Tells the plug-in where to send the ticks; until then due timers are only rescheduled.
    void attach (const clap_plugin_t* plugin) noexcept { clapPlugin = plugin; }

    bool registerTimer (std::uint32_t periodMs, clap_id& timerId);
    bool unregisterTimer (clap_id timerId);

    std::size_t size() const noexcept { return timers.size(); }

    // When the earliest timer is due next; nothing without timers.
    std::optional<Clock::time_point> nextDue() const;

    // Calls on_timer for every timer due at `now`, each at most once, and schedules its next
    // tick one period later (a loop that fell behind skips the ticks it missed rather than
    // bursting). Returns the number of calls.
    int fireDue (Clock::time_point now);

    // on_timer calls so far, and calls made off the main thread into register/unregister.
    std::uint64_t ticks() const noexcept { return tickCount; }
    int wrongThreadCalls() const noexcept { return offMainThread; }

private:
    struct Timer
    {
        clap_id id = CLAP_INVALID_ID;
        std::chrono::milliseconds period {};
        Clock::time_point due {};
    };

    static HostTimers& from (const clap_host_t* host) noexcept;
    static bool CLAP_ABI clapRegister (const clap_host_t*, uint32_t periodMs, clap_id* timerId);
    static bool CLAP_ABI clapUnregister (const clap_host_t*, clap_id timerId);
    static constexpr clap_host_timer_support_t table { &clapRegister, &clapUnregister };

    HostContext& context;
    const clap_plugin_t* clapPlugin = nullptr;
    std::vector<Timer> timers;
    clap_id nextId = 1;
    std::uint64_t tickCount = 0;
    int offMainThread = 0;
};

} // namespace claphost
