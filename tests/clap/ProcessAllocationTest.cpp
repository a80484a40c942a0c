#include "AllocationCounter.h"
#include "EventLists.h"
#include "MemoryStreams.h"
#include "StateBlob.h"
#include "WrappedPlugin.h"

#include <gtest/gtest.h>

using namespace clap_test;

namespace
{
class ClapRealtime : public testing::Test
{
protected:
    void SetUp() override
    {
        wrapped.start (48000.0, 512);
        block.fillInput (0.5f);
    }

    allocation_counter::Counts process (const clap_event_transport_t* transport)
    {
        const auto* record = block.process (events.clapEvents(), received.clapEvents(), transport);
        allocation_counter::start();
        const auto status = wrapped.plugin->process (wrapped.plugin, record);
        const auto counts = allocation_counter::stop();
        EXPECT_EQ (status, CLAP_PROCESS_CONTINUE);
        return counts;
    }

    WrappedPlugin wrapped;
    StereoBlock block { 512, true };
    claphost::InputEventList events;
    claphost::OutputEventList received;
};
} // namespace

TEST_F (ClapRealtime, ProcessNeitherAllocatesNorLocksWithoutHostEvents)
{
    const auto playing = transport (CLAP_TRANSPORT_HAS_TEMPO | CLAP_TRANSPORT_IS_PLAYING, 133.0);
    const auto stopped = transport (CLAP_TRANSPORT_HAS_TEMPO, 90.0);
    const clap_event_transport_t* transports[] = { &playing, nullptr, &stopped, &playing };

    for (const auto* t : transports)
    {
        const auto counts = process (t);
        EXPECT_EQ (counts.allocations, 0u);
        EXPECT_EQ (counts.locks, 0u);
    }
}

TEST_F (ClapRealtime, ProcessDoesNotAllocateForHostEventsOrPluginChanges)
{
    const auto playing = transport (CLAP_TRANSPORT_HAS_TEMPO | CLAP_TRANSPORT_IS_PLAYING, 120.0);

    for (int round = 0; round < 4; ++round)
    {
        events.clear();
        received.clear();
        const auto value = 0.2 * round;
        for (const char* id : { "sync", "rateHz", "rateSync", "depth", "shape", "symmetry", "swing", "phase" })
            events.addParamValue (paramId (id), static_cast<uint32_t> (round * 100), value);
        events.addParamValue (0xDEADBEEFu, 5, 0.5);

        // A change from the message thread waits in the queue for this block.
        auto* shape = wrapped.processor().getParameters()[4];
        shape->beginChangeGesture();
        shape->setValueNotifyingHost (0.1f * static_cast<float> (round));
        shape->endChangeGesture();

        const auto counts = process (&playing);
        EXPECT_EQ (counts.allocations, 0u) << round;
        EXPECT_EQ (received.received().size(), 3u) << round;
    }
}

TEST_F (ClapRealtime, HostEventsRepeatingHeldValuesTakeNoLock)
{
    // A changed value goes through the framework's parameter listeners, which lock; automation
    // that repeats the value a parameter already holds must not.
    for (const char* id : { "depth", "rateSync", "sync" })
        events.addParamValue (paramId (id), 0, wrapped.value (id));
    events.addParamValue (paramId ("phase"), 0, 0.5);
    process (nullptr);

    const auto counts = process (nullptr); // the same list again: every value already held
    EXPECT_EQ (counts.allocations, 0u);
    EXPECT_EQ (counts.locks, 0u);
}

TEST_F (ClapRealtime, AnEditOvertakenByAStateLoadGoesOutWithoutAllocatingOrLocking)
{
    editDepth (wrapped.processor(), 0.4f);
    const auto blob = state_blob::frame (state_blob::document ("Parameters", "<PARAM id=\"depth\" value=\"0.1\"/>"));
    claphost::MemoryInputStream stream (blob);
    ASSERT_TRUE (wrapped.extension<clap_plugin_state_t> (CLAP_EXT_STATE).load (wrapped.plugin, stream.clapStream()));

    const auto counts = process (nullptr);
    EXPECT_EQ (counts.allocations, 0u);
    EXPECT_EQ (counts.locks, 0u);
    ASSERT_EQ (received.received().size(), 3u);
    EXPECT_NEAR (received.received()[1].value, 0.1, 1.0e-6) << "the value the plug-in holds after the load";
}
