#include "AllocationCounter.h"
#include "ProcessorTestHelpers.h"

#include <memory>
#include <mutex>

#include <gtest/gtest.h>

using testing_support::ScriptedPlayHead;
using testing_support::setPlainValue;

TEST (RealtimeSafety, CounterSeesAllocationsAndLocks)
{
    std::mutex mutex;
    allocation_counter::start();
    auto allocated = std::make_unique<int[]> (64);
    {
        const std::lock_guard<std::mutex> guard (mutex);
    }
    const auto counts = allocation_counter::stop();
    EXPECT_GE (counts.allocations, 1u);
    EXPECT_GE (counts.locks, 1u);
}

TEST (RealtimeSafety, ProcessBlockNeitherAllocatesNorLocks)
{
    BrindlewaveProcessor processor;
    ScriptedPlayHead playHead;
    playHead.bpm = 128.0;
    processor.setPlayHead (&playHead);
    processor.prepareToPlay (48000.0, 512);

    juce::AudioBuffer<float> buffer (2, 512);
    juce::MidiBuffer midi;

    struct Settings
    {
        float sync, shape, swing, symmetry, phase, rateSync;
        bool playing, hasPosition;
    };
    const Settings settingsPerBlock[] = {
        { 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 3.0f, true, true },
        { 1.0f, 1.0f, 0.5f, -0.3f, 0.25f, 0.0f, true, true },
        { 0.0f, 1.5f, 1.0f, 0.9f, 0.5f, 9.0f, false, true },
        { 1.0f, 2.0f, 0.2f, 0.0f, 1.0f, 5.0f, true, false },
        { 0.0f, 0.7f, 0.0f, -1.0f, 0.1f, 7.0f, true, true },
    };

    for (const auto& settings : settingsPerBlock)
    {
        // Parameter changes arrive from outside the audio callback, as they do from a host or the editor.
        setPlainValue (processor, "sync", settings.sync);
        setPlainValue (processor, "shape", settings.shape);
        setPlainValue (processor, "swing", settings.swing);
        setPlainValue (processor, "symmetry", settings.symmetry);
        setPlainValue (processor, "phase", settings.phase);
        setPlainValue (processor, "rateSync", settings.rateSync);
        playHead.playing = settings.playing;
        playHead.hasPosition = settings.hasPosition;
        for (int channel = 0; channel < 2; ++channel)
            juce::FloatVectorOperations::fill (buffer.getWritePointer (channel), 0.5f, 512);

        allocation_counter::start();
        processor.processBlock (buffer, midi);
        const auto counts = allocation_counter::stop();

        EXPECT_EQ (counts.allocations, 0u);
        EXPECT_EQ (counts.locks, 0u);
    }
}
