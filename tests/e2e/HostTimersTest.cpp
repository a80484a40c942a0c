// The host's timer-support on its own, with a stand-in plug-in record and explicit times:
// which timers fire at a given moment, how a late loop catches up, and registration from
// the wrong thread.

#include "HostTimers.h"

#include <gtest/gtest.h>

#include <cstring>
#include <thread>

namespace e2e
{
namespace
{

using namespace std::chrono_literals;
using claphost::HostTimers;

// Records on_timer calls; may unregister a timer from inside its own tick.
struct TimerProbe
{
    std::vector<clap_id> calls;
    HostTimers* timers = nullptr;
    clap_id unregisterOnTick = CLAP_INVALID_ID;
    clap_plugin_t plugin {};

    static void CLAP_ABI onTimer (const clap_plugin_t* p, clap_id id)
    {
        auto& self = *static_cast<TimerProbe*> (p->plugin_data);
        self.calls.push_back (id);
        if (self.unregisterOnTick != CLAP_INVALID_ID)
            self.timers->unregisterTimer (self.unregisterOnTick);
    }

    static const void* CLAP_ABI extension (const clap_plugin_t*, const char* id);

    TimerProbe()
    {
        plugin.plugin_data = this;
        plugin.get_extension = &extension;
    }
};

constexpr clap_plugin_timer_support_t timerTable { &TimerProbe::onTimer };

const void* CLAP_ABI TimerProbe::extension (const clap_plugin_t*, const char* id)
{
    return std::strcmp (id, CLAP_EXT_TIMER_SUPPORT) == 0 ? &timerTable : nullptr;
}

class HostTimersTest : public ::testing::Test
{
protected:
    HostTimersTest() { probe.timers = &timers; timers.attach (&probe.plugin); }

    clap_id add (std::uint32_t periodMs)
    {
        clap_id id = CLAP_INVALID_ID;
        EXPECT_TRUE (timers.registerTimer (periodMs, id));
        return id;
    }

    claphost::HostContext context;
    HostTimers timers { context };
    TimerProbe probe;
};

TEST_F (HostTimersTest, OfferedToThePluginAsTimerSupport)
{
    const auto* table = static_cast<const clap_host_timer_support_t*> (context.clapHost()->get_extension (context.clapHost(), CLAP_EXT_TIMER_SUPPORT));
    ASSERT_NE (table, nullptr);

    clap_id id = CLAP_INVALID_ID;
    ASSERT_TRUE (table->register_timer (context.clapHost(), 20, &id));
    EXPECT_EQ (timers.size(), 1u);
    EXPECT_TRUE (table->unregister_timer (context.clapHost(), id));
    EXPECT_FALSE (table->unregister_timer (context.clapHost(), id)) << "already gone";
    EXPECT_EQ (timers.size(), 0u);
}

TEST_F (HostTimersTest, EachDueTimerFiresOnceAndALateLoopSkipsTheTicksItMissed)
{
    const auto start = HostTimers::Clock::now();
    const auto fast = add (10);
    const auto slow = add (100);

    EXPECT_EQ (timers.fireDue (start), 0);

    // 55 ms late for the fast timer: one call, not five, and its next tick one period from now.
    EXPECT_EQ (timers.fireDue (start + 65ms), 1);
    EXPECT_EQ (probe.calls, (std::vector<clap_id> { fast }));
    ASSERT_TRUE (timers.nextDue().has_value());
    EXPECT_GE (*timers.nextDue(), start + 65ms);

    EXPECT_EQ (timers.fireDue (start + 200ms), 2);
    EXPECT_EQ (probe.calls, (std::vector<clap_id> { fast, fast, slow }));
    EXPECT_EQ (timers.ticks(), 3u);
}

TEST_F (HostTimersTest, ATimerUnregisteredDuringATickIsNotCalledAfterwards)
{
    const auto start = HostTimers::Clock::now();
    const auto first = add (10);
    const auto second = add (10);
    probe.unregisterOnTick = second;

    EXPECT_EQ (timers.fireDue (start + 20ms), 1);
    EXPECT_EQ (probe.calls, (std::vector<clap_id> { first }));
    EXPECT_EQ (timers.size(), 1u);
}

TEST_F (HostTimersTest, RegistrationOffTheMainThreadIsRefused)
{
    bool registered = true;
    std::thread other ([&] {
        clap_id id = CLAP_INVALID_ID;
        registered = timers.registerTimer (10, id);
    });
    other.join();

    EXPECT_FALSE (registered);
    EXPECT_EQ (timers.size(), 0u);
    EXPECT_EQ (timers.wrongThreadCalls(), 1);
}

} // namespace
} // namespace e2e
