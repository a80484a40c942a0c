#include "AudioThread.h"
#include "BrindlewaveModuleTest.h"
#include "SignalAnalysis.h"
#include "StereoBlock.h"

#include <cmath>

namespace e2e
{
namespace
{

using claphost::TransportSettings;

constexpr double sampleRate = 48000.0;

// ---------------------------------------------------------------------------------------------
// Automation: the wrapper applies a block's events before processing it, so a change anywhere
// inside a block is heard from that block's first sample on.

class MidBlockAutomationTest : public BrindlewaveModuleTest, public ::testing::WithParamInterface<std::uint32_t>
{
};

TEST_P (MidBlockAutomationTest, ChangeInsideABlockAppliesFromThatBlocksFirstSample)
{
    constexpr std::uint32_t blockSize = 256;
    constexpr std::uint64_t blockStart = 3 * blockSize;
    const auto input = constantSignal (6 * blockSize, 0.5f);

    claphost::RenderSettings settings;
    settings.sampleRate = sampleRate;
    settings.blockSize = blockSize;
    settings.transport.mode = TransportSettings::Mode::stopped;

    // Depth 0 keeps the gain at exactly 1 until the change arrives.
    claphost::AutomationSchedule atOffset;
    atOffset.add ({ depthId, blockStart + GetParam(), 1.0 });
    const auto moved = render ({ { depthId, 0.0 } }, settings, input, atOffset);

    claphost::AutomationSchedule atBlockStart;
    atBlockStart.add ({ depthId, blockStart, 1.0 });
    const auto reference = render ({ { depthId, 0.0 } }, settings, input, atBlockStart);

    ASSERT_EQ (moved.output.size(), 2u);

    for (std::size_t channel = 0; channel < 2; ++channel)
    {
        for (std::size_t i = 0; i < blockStart; ++i)
            ASSERT_EQ (moved.output[channel][i], 0.5f) << "channel " << channel << " frame " << i;

        EXPECT_LT (moved.output[channel][blockStart], 0.5f) << "the new depth is not heard at the block's first sample";
        EXPECT_EQ (moved.output[channel], reference.output[channel]);
    }
}

INSTANTIATE_TEST_SUITE_P (OffsetsInBlock, MidBlockAutomationTest, ::testing::Values (0u, 1u, 100u, 255u));

TEST_F (BrindlewaveModuleTest, ChangeInTheNextBlockLeavesThisBlockAlone)
{
    claphost::RenderSettings settings;
    settings.sampleRate = sampleRate;
    settings.blockSize = 256;
    settings.transport.mode = TransportSettings::Mode::stopped;

    claphost::AutomationSchedule automation;
    automation.add ({ depthId, 4 * 256, 1.0 });
    const auto result = render ({ { depthId, 0.0 } }, settings, constantSignal (6 * 256, 0.5f), automation);

    ASSERT_EQ (result.output.size(), 2u);
    for (std::size_t i = 0; i < 4 * 256; ++i)
        ASSERT_EQ (result.output[0][i], 0.5f) << i;
    EXPECT_LT (result.output[0][4 * 256], 0.5f);
}

// ---------------------------------------------------------------------------------------------
// LFO rate as the host's transport sets it. Depth 1 with the square wave on a constant input makes
// the output swing between 0 and 1, so its rising crossings of 0.5 mark the LFO's periods.

struct RateCase
{
    const char* name;
    TransportSettings transport;
    int rateSyncIndex;
    double expectedPeriodSeconds;
};

void PrintTo (const RateCase& c, std::ostream* os) { *os << c.name; }

class LfoRateTest : public BrindlewaveModuleTest, public ::testing::WithParamInterface<RateCase>
{
};

TEST_P (LfoRateTest, RenderedPeriodMatchesTheRate)
{
    const auto& c = GetParam();
    // Long enough for the 20 ms rate glide to settle and then at least four periods.
    const double settleSeconds = 0.5;
    const double seconds = settleSeconds + 4.5 * c.expectedPeriodSeconds;
    const auto frames = static_cast<std::size_t> (seconds * sampleRate);

    claphost::RenderSettings settings;
    settings.sampleRate = sampleRate;
    settings.blockSize = 512;
    settings.transport = c.transport;

    const auto result = render ({ { syncId, 1.0 }, { rateSyncId, rateSyncChoice (c.rateSyncIndex) }, { depthId, 1.0 }, { shapeId, 0.0 } },
                                settings, constantSignal (frames, 1.0f));
    ASSERT_EQ (result.output.size(), 2u);

    for (const auto& channel : result.output)
    {
        const auto crossings = risingCrossings (channel, 0.5f, static_cast<std::size_t> (settleSeconds * sampleRate));
        ASSERT_GE (crossings.size(), 4u);
        // Edges fall on whole samples, so each crossing may be up to a sample off.
        EXPECT_NEAR (meanInterval (crossings) / sampleRate, c.expectedPeriodSeconds, 2.0 / sampleRate / 3.0 + 1e-6);
    }
}

constexpr TransportSettings playingAt (double bpm) { return { TransportSettings::Mode::playing, bpm }; }

INSTANTIATE_TEST_SUITE_P (
    TempoSync, LfoRateTest,
    ::testing::Values (RateCase { "sixteenth_120bpm", playingAt (120.0), 0, 0.125 },
                       RateCase { "eighth_triplet_120bpm", playingAt (120.0), 1, 1.0 / 6.0 },
                       RateCase { "quarter_triplet_120bpm", playingAt (120.0), 3, 1.0 / 3.0 },
                       RateCase { "quarter_120bpm", playingAt (120.0), 4, 0.5 },
                       RateCase { "half_120bpm", playingAt (120.0), 6, 1.0 },
                       RateCase { "whole_120bpm", playingAt (120.0), 7, 2.0 },
                       RateCase { "sixteenth_90bpm", playingAt (90.0), 0, 1.0 / 6.0 },
                       // Playing without a tempo: the synced rate assumes 120 bpm.
                       RateCase { "quarter_playing_without_tempo", { TransportSettings::Mode::playing, std::nullopt }, 4, 0.5 }),
    [] (const auto& testCase) { return std::string (testCase.param.name); });

// Stopped, or no transport at all: sync holds the rate it had, 4 Hz right after activation.
INSTANTIATE_TEST_SUITE_P (
    NotPlaying, LfoRateTest,
    ::testing::Values (RateCase { "no_transport", { TransportSettings::Mode::none, std::nullopt }, 0, 0.25 },
                       RateCase { "no_transport_whole_note", { TransportSettings::Mode::none, std::nullopt }, 7, 0.25 },
                       RateCase { "stopped_120bpm", { TransportSettings::Mode::stopped, 120.0 }, 0, 0.25 }),
    [] (const auto& testCase) { return std::string (testCase.param.name); });

// ---------------------------------------------------------------------------------------------
// Buffers: a host may give separate input and output buffers or share them.

TEST_F (BrindlewaveModuleTest, SeparateBuffersCopyTheInputAndLeaveItUntouched)
{
    const auto instance = openPlugin();
    ASSERT_NE (instance, nullptr);
    // Depth 0: the plug-in passes the audio through unchanged, so the output must be the input.
    ASSERT_TRUE (instance->flushParams (std::vector<claphost::ParamChange> { { depthId, 0.0 } }));

    constexpr uint32_t frames = 64;
    StereoBlock block (frames, false);
    block.fillOutput (7.0f);
    for (int channel = 0; channel < 2; ++channel)
        for (uint32_t i = 0; i < frames; ++i)
            block.input (channel)[i] = std::sin (0.1f * static_cast<float> (i) + static_cast<float> (channel));
    const auto samples = [] (std::span<const float> channel) { return std::vector<float> (channel.begin(), channel.end()); };
    const std::vector<std::vector<float>> originalInput { samples (block.input (0)), samples (block.input (1)) };

    ASSERT_TRUE (instance->activate (sampleRate, 1, frames));
    claphost::AudioThread audioThread;
    instance->host().setAudioThread (audioThread.id());
    clap_process_status status = CLAP_PROCESS_ERROR;
    audioThread.run ([&] {
        if (instance->startProcessing())
        {
            status = instance->process (*block.process());
            instance->stopProcessing();
        }
    });

    EXPECT_EQ (status, CLAP_PROCESS_CONTINUE);
    const std::vector<std::vector<float>> input { samples (block.input (0)), samples (block.input (1)) };
    const std::vector<std::vector<float>> output { samples (block.output (0)), samples (block.output (1)) };
    EXPECT_EQ (input, originalInput) << "the plug-in wrote into the host's input buffers";
    EXPECT_EQ (output, originalInput);
    EXPECT_EQ (instance->host().logSize(), 0u);
}

TEST_F (BrindlewaveModuleTest, SharedAndSeparateBuffersGiveTheSameOutput)
{
    claphost::RenderSettings settings;
    settings.sampleRate = sampleRate;
    settings.blockSize = 128;

    std::vector<std::vector<float>> input (2, std::vector<float> (4096));
    for (std::size_t i = 0; i < input[0].size(); ++i)
    {
        input[0][i] = std::sin (0.03f * static_cast<float> (i));
        input[1][i] = std::cos (0.05f * static_cast<float> (i));
    }

    const auto separate = render ({}, settings, input);
    settings.inPlace = true;
    const auto shared = render ({}, settings, input);

    ASSERT_EQ (separate.output.size(), 2u);
    EXPECT_EQ (separate.output, shared.output);
    EXPECT_NE (separate.output, input) << "the default depth should modulate the signal";
}

TEST_F (BrindlewaveModuleTest, OfflineRenderingRunsTheSameCodeAsRealTime)
{
    claphost::RenderSettings settings;
    settings.sampleRate = sampleRate;
    settings.blockSize = 300;
    const auto input = constantSignal (9000, 0.75f);

    const auto realTime = render ({ { shapeId, 0.8 } }, settings, input);
    settings.offline = true;
    const auto offline = render ({ { shapeId, 0.8 } }, settings, input);

    ASSERT_EQ (realTime.output.size(), 2u);
    EXPECT_EQ (offline.output, realTime.output);
}

TEST_F (BrindlewaveModuleTest, ProcessingAnswersContinueAndSendsNoEventsOfItsOwn)
{
    claphost::RenderSettings settings;
    settings.blockSize = 100;
    claphost::AutomationSchedule automation;
    automation.add ({ depthId, 250, 0.3 });

    const auto result = render ({}, settings, constantSignal (1000, 0.25f), automation);
    EXPECT_EQ (result.blocks, 10u);
    EXPECT_EQ (result.errorBlocks, 0u);
    EXPECT_TRUE (result.outputEvents.empty()) << "host automation must not echo back as plug-in changes";
}

} // namespace
} // namespace e2e
