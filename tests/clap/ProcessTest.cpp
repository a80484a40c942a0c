#include "EventLists.h"
#include "WrappedPlugin.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

using namespace clap_test;

namespace
{
constexpr uint32_t blockFrames = 512;

bool allEqual (std::span<const float> samples, float value)
{
    return std::all_of (samples.begin(), samples.end(), [value] (float s) { return s == value; });
}

float smallest (std::span<const float> samples)
{
    return *std::min_element (samples.begin(), samples.end());
}

class ClapProcess : public testing::Test
{
protected:
    void SetUp() override { wrapped.start (48000.0, blockFrames); }

    clap_process_status run (StereoBlock& block, const clap_event_transport_t* transport = nullptr)
    {
        return wrapped.plugin->process (wrapped.plugin, block.process (events.clapEvents(), received.clapEvents(), transport));
    }

    WrappedPlugin wrapped;
    claphost::InputEventList events;
    claphost::OutputEventList received;
};
} // namespace

TEST_F (ClapProcess, DefaultSettingsModulateTheFirstBlock)
{
    // Baseline for the tests below: without any event the tremolo moves within one block.
    StereoBlock block (blockFrames, true);
    block.fillInput (1.0f);
    EXPECT_EQ (run (block), CLAP_PROCESS_CONTINUE);
    EXPECT_LT (smallest (block.output (0)), 0.99f);
}

TEST_F (ClapProcess, EventAtTheLastFrameAppliesFromTheFirstSample)
{
    // Depth 0 keeps every gain at exactly 1, so the output equals the input from sample 0
    // only when the event reached the processor before the block.
    events.addParamValue (paramId ("depth"), blockFrames - 1, 0.0);
    StereoBlock block (blockFrames, true);
    block.fillInput (1.0f);

    EXPECT_EQ (run (block), CLAP_PROCESS_CONTINUE);
    EXPECT_TRUE (allEqual (block.output (0), 1.0f));
    EXPECT_TRUE (allEqual (block.output (1), 1.0f));
    EXPECT_EQ (wrapped.value ("depth"), 0.0);
}

TEST_F (ClapProcess, OddEventsAreSkippedOrClamped)
{
    struct Case
    {
        const char* label;
        clap_event_param_value_t event;
        double depthAfter;
    };

    const auto depthEvent = [] (double value) {
        clap_event_param_value_t event {};
        event.header.size = sizeof (event);
        event.header.space_id = CLAP_CORE_EVENT_SPACE_ID;
        event.header.type = CLAP_EVENT_PARAM_VALUE;
        event.param_id = paramId ("depth");
        event.note_id = -1;
        event.port_index = event.channel = event.key = -1;
        event.value = value;
        return event;
    };
    const auto withSpace = [] (clap_event_param_value_t event, uint16_t space) {
        event.header.space_id = space;
        return event;
    };
    const auto withSize = [] (clap_event_param_value_t event, uint32_t size) {
        event.header.size = size;
        return event;
    };
    const auto withId = [] (clap_event_param_value_t event, clap_id id) {
        event.param_id = id;
        return event;
    };
    const auto withTime = [] (clap_event_param_value_t event, uint32_t time) {
        event.header.time = time;
        return event;
    };

    const double unchanged = static_cast<double> (0.79999995f);
    const Case cases[] = {
        { "NaN", depthEvent (std::nan ("")), unchanged },
        { "+inf", depthEvent (std::numeric_limits<double>::infinity()), unchanged },
        { "-inf", depthEvent (-std::numeric_limits<double>::infinity()), unchanged },
        { "below range", depthEvent (-5.0), 0.0 },
        { "above range", depthEvent (7.0), 1.0 },
        { "unknown id", withId (depthEvent (0.0), 0x12345678u), unchanged },
        { "other event space", withSpace (depthEvent (0.0), 7), unchanged },
        { "record too short", withSize (depthEvent (0.0), sizeof (clap_event_header_t) + 4), unchanged },
        { "past the block end", withTime (depthEvent (0.25), blockFrames + 100), 0.25 },
    };

    for (const auto& c : cases)
    {
        WrappedPlugin fresh;
        fresh.start (48000.0, blockFrames);
        claphost::InputEventList list;
        list.addParamEvent (c.event);
        StereoBlock block (blockFrames, true);
        EXPECT_EQ (fresh.plugin->process (fresh.plugin, block.process (list.clapEvents(), nullptr)), CLAP_PROCESS_CONTINUE);
        EXPECT_NEAR (fresh.value ("depth"), c.depthAfter, 1.0e-7) << c.label;
    }
}

TEST_F (ClapProcess, LaterEventsOfTheSameParameterWin)
{
    events.addParamValue (paramId ("depth"), 0, 1.0);
    events.addParamValue (paramId ("depth"), 10, 0.3);
    events.addParamValue (paramId ("shape"), 20, 0.0);
    StereoBlock block (blockFrames, true);
    run (block);
    EXPECT_NEAR (wrapped.value ("depth"), 0.3, 1.0e-7);
    EXPECT_EQ (wrapped.value ("shape"), 0.0);
}

TEST_F (ClapProcess, HostChangesAreNotSentBack)
{
    events.addParamValue (paramId ("depth"), 0, 0.1);
    events.addParamValue (paramId ("sync"), 3, 0.0);
    StereoBlock block (blockFrames, true);
    run (block);
    EXPECT_TRUE (received.received().empty());
}

TEST_F (ClapProcess, SeparateBuffersCopyTheInputAndLeaveItAlone)
{
    events.addParamValue (paramId ("depth"), 0, 0.0);
    StereoBlock block (blockFrames, false);
    block.fillInput (0.5f);
    block.fillOutput (9.0f);

    EXPECT_EQ (run (block), CLAP_PROCESS_CONTINUE);
    for (int channel = 0; channel < 2; ++channel)
    {
        EXPECT_TRUE (allEqual (block.output (channel), 0.5f)) << channel;
        EXPECT_TRUE (allEqual (block.input (channel), 0.5f)) << channel;
    }
}

TEST_F (ClapProcess, SeparateBuffersAreModulatedLikeInPlaceOnes)
{
    WrappedPlugin other;
    other.start (48000.0, blockFrames);

    StereoBlock inPlace (blockFrames, true);
    StereoBlock separate (blockFrames, false);
    inPlace.fillInput (0.75f);
    separate.fillInput (0.75f);

    run (inPlace);
    other.plugin->process (other.plugin, separate.process (nullptr, nullptr));

    for (int channel = 0; channel < 2; ++channel)
        EXPECT_TRUE (std::equal (inPlace.output (channel).begin(), inPlace.output (channel).end(),
                                 separate.output (channel).begin()))
            << channel;
}

TEST_F (ClapProcess, NoInputPortProcessesSilence)
{
    StereoBlock block (blockFrames, false);
    block.withoutInputPort();
    block.fillOutput (9.0f);
    EXPECT_EQ (run (block), CLAP_PROCESS_CONTINUE);
    EXPECT_TRUE (allEqual (block.output (0), 0.0f));
    EXPECT_TRUE (allEqual (block.output (1), 0.0f));
}

TEST_F (ClapProcess, SuspendedProcessorGivesSilence)
{
    wrapped.processor().suspendProcessing (true);

    for (const bool inPlace : { true, false })
    {
        StereoBlock block (blockFrames, inPlace);
        block.fillInput (0.5f);
        if (! inPlace)
            block.fillOutput (9.0f);
        EXPECT_EQ (run (block), CLAP_PROCESS_CONTINUE);
        EXPECT_TRUE (allEqual (block.output (0), 0.0f)) << inPlace;
        EXPECT_TRUE (allEqual (block.output (1), 0.0f)) << inPlace;
    }

    wrapped.processor().suspendProcessing (false);
    StereoBlock block (blockFrames, true);
    block.fillInput (0.5f);
    run (block);
    EXPECT_GT (block.output (0)[0], 0.0f);
}

TEST_F (ClapProcess, TransportReachesThePlayHeadForTheBlock)
{
    struct Case
    {
        const char* label;
        bool withTransport;
        uint32_t flags;
        double tempo;
        bool expectPosition, expectBpm, expectPlaying;
    };
    const Case cases[] = {
        { "no transport", false, 0, 0.0, false, false, false },
        { "playing with tempo", true, CLAP_TRANSPORT_HAS_TEMPO | CLAP_TRANSPORT_IS_PLAYING, 97.0, true, true, true },
        { "stopped with tempo", true, CLAP_TRANSPORT_HAS_TEMPO, 97.0, true, true, false },
        { "playing, tempo not marked", true, CLAP_TRANSPORT_IS_PLAYING, 97.0, true, false, true },
    };

    // After the block the play head still answers with that block's transport.
    for (const auto& c : cases)
    {
        const auto record = transport (c.flags, c.tempo);
        StereoBlock block (16, true);
        run (block, c.withTransport ? &record : nullptr);

        const auto position = wrapped.processor().getPlayHead()->getPosition();
        ASSERT_EQ (position.hasValue(), c.expectPosition) << c.label;
        if (! position.hasValue())
            continue;
        EXPECT_EQ (position->getIsPlaying(), c.expectPlaying) << c.label;
        EXPECT_EQ (position->getBpm().hasValue(), c.expectBpm) << c.label;
        if (c.expectBpm)
        {
            EXPECT_EQ (*position->getBpm(), 97.0) << c.label;
        }
    }
}

TEST_F (ClapProcess, ResetKeepsProcessing)
{
    StereoBlock block (blockFrames, true);
    block.fillInput (1.0f);
    run (block);
    wrapped.plugin->reset (wrapped.plugin);
    EXPECT_EQ (run (block), CLAP_PROCESS_CONTINUE);
    EXPECT_EQ (wrapped.host.logSize(), 0u);
}

TEST_F (ClapProcess, EmptyBlockIsFine)
{
    StereoBlock block (0, true);
    EXPECT_EQ (run (block), CLAP_PROCESS_CONTINUE);
    EXPECT_EQ (wrapped.host.logSize(), 0u);
}
