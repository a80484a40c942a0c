#include "ProcessorTestHelpers.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

using testing_support::ScriptedPlayHead;
using testing_support::rawValue;
using testing_support::setPlainValue;

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 256;

class ProcessBlockTest : public ::testing::Test
{
protected:
    BrindlewaveProcessor processor;
    ScriptedPlayHead playHead;
    juce::MidiBuffer midi;

    void SetUp() override
    {
        processor.setPlayHead (&playHead);
        processor.prepareToPlay (sampleRate, blockSize);
    }

    juce::AudioBuffer<float> runBlock (int numSamples = blockSize, int numChannels = 2, float level = 1.0f)
    {
        juce::AudioBuffer<float> buffer (numChannels, numSamples);
        for (int channel = 0; channel < numChannels; ++channel)
            juce::FloatVectorOperations::fill (buffer.getWritePointer (channel), level, numSamples);
        processor.processBlock (buffer, midi);
        return buffer;
    }

    void runBlocks (int count)
    {
        for (int i = 0; i < count; ++i)
            runBlock();
    }
};
} // namespace

TEST_F (ProcessBlockTest, FirstSampleMatchesTheTremoloFormula)
{
    // Defaults: stopped, synced, so 4 Hz; triangle; depth 0.79999995.
    const auto out = runBlock (1);
    const double depth = static_cast<double> (0.79999995f);
    const double increment = 4.0 / sampleRate;
    const double target = (1.0 - depth) + depth * (2.0 * increment);
    const double gain = (target - 1.0) * (1.0 - std::exp (-1.0 / 960.0)) + 1.0;
    EXPECT_EQ (out.getSample (0, 0), static_cast<float> (gain));
    EXPECT_EQ (out.getSample (1, 0), static_cast<float> (gain));
}

TEST_F (ProcessBlockTest, OutputIsTheEngineGainTimesTheInputInSinglePrecision)
{
    setPlainValue (processor, "phase", 0.3f);
    LfoEngine reference = processor.engine;
    reference.stereoPhase = static_cast<double> (rawValue (processor, "phase"));
    reference.refresh();

    juce::AudioBuffer<float> buffer (2, blockSize);
    for (int i = 0; i < blockSize; ++i)
    {
        buffer.setSample (0, i, std::sin (0.01f * static_cast<float> (i)));
        buffer.setSample (1, i, 0.5f - 0.001f * static_cast<float> (i));
    }
    juce::AudioBuffer<float> input (buffer);
    processor.processBlock (buffer, midi);

    for (int i = 0; i < blockSize; ++i)
    {
        reference.tick();
        ASSERT_EQ (buffer.getSample (0, i), static_cast<float> (reference.gainL) * input.getSample (0, i)) << i;
        ASSERT_EQ (buffer.getSample (1, i), static_cast<float> (reference.gainR) * input.getSample (1, i)) << i;
    }
}

TEST_F (ProcessBlockTest, RateTargetFollowsTransportRules)
{
    struct Case
    {
        const char* description;
        bool hasPosition;
        bool playing;
        std::optional<double> bpm;
        float rateSyncIndex;
        double expectedTargetHz;
    };
    const Case cases[] = {
        { "120 bpm, 1/16", true, true, 120.0, 0.0f, 8.0 },
        { "120 bpm, 1/4T", true, true, 120.0, 3.0f, 3.0 },
        { "120 bpm, 1/4", true, true, 120.0, 4.0f, 2.0 },
        { "120 bpm, 4/1", true, true, 120.0, 9.0f, 0.125 },
        { "90 bpm, 1/16", true, true, 90.0, 0.0f, 6.0 },
        { "20 bpm, 4/1 has no floor while playing", true, true, 20.0, 9.0f, 20.0 / 60.0 / 16.0 },
        { "playing without tempo uses 120 bpm", true, true, std::nullopt, 4.0f, 2.0 },
        { "a tempo of zero counts as none", true, true, 0.0, 4.0f, 2.0 },
        { "a negative tempo counts as none", true, true, -90.0, 4.0f, 2.0 },
        { "a tempo that is not a number counts as none", true, true, std::nan (""), 4.0f, 2.0 },
        { "an infinite tempo counts as none", true, true, HUGE_VAL, 4.0f, 2.0 },
        { "stopped after activation holds 4 Hz", true, false, 120.0, 0.0f, 4.0 },
        { "no position counts as stopped", false, true, 120.0, 0.0f, 4.0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.description);
        processor.prepareToPlay (sampleRate, blockSize);
        setPlainValue (processor, "rateSync", c.rateSyncIndex);
        playHead.hasPosition = c.hasPosition;
        playHead.playing = c.playing;
        playHead.bpm = c.bpm;
        runBlock();
        EXPECT_DOUBLE_EQ (processor.engine.targetHz, c.expectedTargetHz);
    }
}

TEST_F (ProcessBlockTest, WithoutAPlayHeadTheProcessorBehavesAsStopped)
{
    processor.setPlayHead (nullptr);
    processor.prepareToPlay (sampleRate, blockSize);
    runBlock();
    EXPECT_EQ (processor.engine.targetHz, 4.0);
}

TEST_F (ProcessBlockTest, StoppingHoldsTheLastSyncedRateAboveTheFloor)
{
    playHead.playing = true;
    playHead.bpm = 120.0;
    setPlainValue (processor, "rateSync", 4.0f);
    runBlock();
    EXPECT_EQ (processor.engine.targetHz, 2.0);

    playHead.playing = false;
    runBlock();
    EXPECT_EQ (processor.engine.targetHz, 2.0);

    // 20 bpm at "4/1" is below the floor; once stopped the target rises to 0.1 Hz.
    playHead.playing = true;
    playHead.bpm = 20.0;
    setPlainValue (processor, "rateSync", 9.0f);
    runBlock();
    EXPECT_NEAR (processor.engine.targetHz, 0.0208333, 1e-6);
    playHead.playing = false;
    runBlock();
    EXPECT_EQ (processor.engine.targetHz, 0.1);
}

TEST_F (ProcessBlockTest, SyncOffUsesTheFreeRateAndSyncOnWhileStoppedKeepsIt)
{
    setPlainValue (processor, "sync", 0.0f);
    setPlainValue (processor, "rateHz", 1.5f);
    playHead.playing = true;
    playHead.bpm = 140.0;
    runBlock();
    EXPECT_DOUBLE_EQ (processor.engine.targetHz, static_cast<double> (1.5f));
    EXPECT_LT (processor.engine.currentHz, 4.0);
    EXPECT_GT (processor.engine.currentHz, static_cast<double> (1.5f)) << "the rate glides rather than jumps";

    playHead.playing = false;
    setPlainValue (processor, "sync", 1.0f);
    runBlock();
    EXPECT_DOUBLE_EQ (processor.engine.targetHz, static_cast<double> (1.5f));
}

TEST_F (ProcessBlockTest, ParameterChangeAppliesFromTheFirstSampleOfTheNextBlock)
{
    runBlocks (4);
    const double gainBefore = processor.engine.gainL;
    ASSERT_LT (gainBefore, 0.99);

    setPlainValue (processor, "depth", 0.0f);
    const auto out = runBlock();
    // Depth 0 makes the target 1 at once; the gain glides toward it from where it was.
    const double expectedFirst = (1.0 - gainBefore) * processor.engine.smoothGain + gainBefore;
    EXPECT_EQ (out.getSample (0, 0), static_cast<float> (expectedFirst));
    for (int i = 1; i < blockSize; ++i)
        ASSERT_GT (out.getSample (0, i), out.getSample (0, i - 1));
}

TEST_F (ProcessBlockTest, StereoPhaseJumpsTheRightChannelAtTheNextBlock)
{
    runBlocks (3);
    const double phaseL = processor.engine.phaseL;
    setPlainValue (processor, "phase", 0.5f);
    runBlock (0);
    EXPECT_EQ (processor.engine.phaseL, phaseL);
    EXPECT_DOUBLE_EQ (processor.engine.phaseR, std::fmod (phaseL + static_cast<double> (0.5f), 1.0));
}

TEST_F (ProcessBlockTest, ChannelsBeyondTheSecondAreUntouched)
{
    juce::AudioBuffer<float> buffer (4, blockSize);
    for (int channel = 0; channel < 4; ++channel)
        for (int i = 0; i < blockSize; ++i)
            buffer.setSample (channel, i, 0.25f * static_cast<float> (channel + 1) + 0.0001f * static_cast<float> (i));
    const juce::AudioBuffer<float> input (buffer);
    processor.processBlock (buffer, midi);

    for (int channel = 2; channel < 4; ++channel)
        for (int i = 0; i < blockSize; ++i)
            ASSERT_EQ (buffer.getSample (channel, i), input.getSample (channel, i));
    EXPECT_NE (buffer.getSample (0, blockSize - 1), input.getSample (0, blockSize - 1));
}

TEST_F (ProcessBlockTest, EmptyBlockPullsParametersButMovesNothing)
{
    runBlocks (2);
    const LfoEngine before = processor.engine;
    setPlainValue (processor, "depth", 0.25f);
    setPlainValue (processor, "sync", 0.0f);
    setPlainValue (processor, "rateHz", 7.0f);
    runBlock (0);

    EXPECT_EQ (processor.engine.depthNow, static_cast<double> (0.25f));
    EXPECT_EQ (processor.engine.targetHz, static_cast<double> (rawValue (processor, "rateHz")));
    EXPECT_NEAR (processor.engine.targetHz, 7.0, 1e-6);
    EXPECT_EQ (processor.engine.phaseL, before.phaseL);
    EXPECT_EQ (processor.engine.phaseR, before.phaseR);
    EXPECT_EQ (processor.engine.gainL, before.gainL);
    EXPECT_EQ (processor.engine.currentHz, before.currentHz);
}

TEST_F (ProcessBlockTest, HostResetDoesNotRestartTheLfo)
{
    BrindlewaveProcessor untouched;
    untouched.setPlayHead (&playHead);
    untouched.prepareToPlay (sampleRate, blockSize);

    for (int block = 0; block < 6; ++block)
    {
        juce::AudioBuffer<float> a (2, blockSize);
        juce::AudioBuffer<float> b (2, blockSize);
        for (auto* buffer : { &a, &b })
            for (int channel = 0; channel < 2; ++channel)
                juce::FloatVectorOperations::fill (buffer->getWritePointer (channel), 1.0f, blockSize);

        processor.reset();
        processor.processBlock (a, midi);
        untouched.processBlock (b, midi);
        for (int i = 0; i < blockSize; ++i)
            ASSERT_EQ (a.getSample (0, i), b.getSample (0, i));
    }
}

TEST_F (ProcessBlockTest, SecondActivationRestartsTheEngineAndPullsNothingNew)
{
    setPlainValue (processor, "phase", 0.25f);
    runBlocks (5);
    ASSERT_NE (processor.engine.phaseL, 0.0);

    const auto pulled = processor.lastParamValues;
    processor.prepareToPlay (sampleRate, blockSize);

    EXPECT_EQ (processor.lastParamValues, pulled);
    EXPECT_EQ (processor.engine.phaseL, 0.0);
    EXPECT_EQ (processor.engine.phaseR, static_cast<double> (0.25f));
    EXPECT_EQ (processor.engine.currentHz, 4.0);
    EXPECT_EQ (processor.engine.gainL, 1.0);
    EXPECT_EQ (processor.engine.gainR, 1.0);
}

TEST (ProcessorActivation, FirstActivationPullsEveryParameter)
{
    BrindlewaveProcessor processor;
    setPlainValue (processor, "shape", 0.4f);
    processor.prepareToPlay (44100.0, 64);

    EXPECT_EQ (processor.lastParamValues[0], 1.0f);
    EXPECT_EQ (processor.lastParamValues[1], 3.9999998f);
    const float shape = rawValue (processor, "shape");
    EXPECT_NEAR (shape, 0.4f, 1e-6f);
    EXPECT_EQ (processor.lastParamValues[4], shape);
    EXPECT_EQ (processor.engine.rateHz, static_cast<double> (3.9999998f));
    EXPECT_EQ (processor.engine.depthNow, static_cast<double> (0.79999995f));
    EXPECT_EQ (processor.engine.shapeNow, static_cast<double> (shape));
    EXPECT_EQ (processor.engine.beatsPerCycle, 2.0 / 3.0);
}

TEST (ProcessorPull, BitwiseComparisonTreatsSignedZerosAsDifferent)
{
    BrindlewaveProcessor processor;
    processor.prepareToPlay (44100.0, 64);
    processor.engine.symmetry = 0.5; // would be overwritten only if the pull sees a change
    processor.symmetryParam->store (-0.0f);
    processor.pullParameters();
    EXPECT_EQ (processor.engine.symmetry, 0.0);
    EXPECT_TRUE (std::signbit (processor.lastParamValues[5]));

    processor.engine.symmetry = 0.5;
    processor.pullParameters();
    EXPECT_EQ (processor.engine.symmetry, 0.5) << "unchanged bits are skipped";
}
