// processBlock throughput at 48 kHz, 512-frame stereo blocks, for each wave shape, free and synced,
// beside two baselines of the same run: the bare LfoEngine::tick loop (the cost the DSP arithmetic
// sets) and a constant-gain multiply of the same buffer.
#include "BrindlewaveProcessor.h"
#include "PlayingAt120.h"
#include "RatioReporter.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;

struct ShapeCase
{
    const char* name;
    float shape;
};

const ShapeCase shapes[] = { { "square", 0.0f }, { "triangle", 1.0f }, { "morph1.5", 1.5f }, { "sine", 2.0f } };

void setPlain (BrindlewaveProcessor& processor, const char* id, float value)
{
    auto* parameter = processor.apvts.getParameter (id);
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
}

juce::AudioBuffer<float> makeBuffer()
{
    juce::AudioBuffer<float> buffer (2, blockSize);
    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < blockSize; ++i)
            buffer.setSample (channel, i, 0.25f + 0.0001f * static_cast<float> (i));
    return buffer;
}

void processBlockBench (benchmark::State& state, float shape, bool synced)
{
    BrindlewaveProcessor processor;
    PlayingAt120 playHead;
    processor.setPlayHead (&playHead);
    setPlain (processor, "shape", shape);
    setPlain (processor, "sync", synced ? 1.0f : 0.0f);
    setPlain (processor, "rateHz", 5.0f);
    processor.prepareToPlay (sampleRate, blockSize);

    auto buffer = makeBuffer();
    juce::MidiBuffer midi;
    for (auto _ : state)
    {
        processor.processBlock (buffer, midi);
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed (state.iterations() * blockSize);
}

// The same engine state the processor runs, ticked for one block with nothing else around it.
void tickLoopBench (benchmark::State& state, float shape, bool synced)
{
    LfoEngine engine;
    engine.shape = static_cast<double> (shape);
    engine.depth = static_cast<double> (0.79999995f);
    engine.sync = synced ? 1.0 : 0.0;
    engine.prepare (sampleRate);
    engine.targetHz = synced ? 3.0 : 5.0;

    for (auto _ : state)
    {
        for (int i = 0; i < blockSize; ++i)
            engine.tick();
        benchmark::DoNotOptimize (engine.gainL);
        benchmark::DoNotOptimize (engine.gainR);
    }
    state.SetItemsProcessed (state.iterations() * blockSize);
}

void constantGainBench (benchmark::State& state)
{
    auto buffer = makeBuffer();
    // Unity gain, hidden from the optimiser: repeated attenuation would sink the buffer into
    // denormals and time those instead of the multiply.
    float gain = 1.0f;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize (gain);
        for (int channel = 0; channel < 2; ++channel)
        {
            auto* samples = buffer.getWritePointer (channel);
            for (int i = 0; i < blockSize; ++i)
                samples[i] = gain * samples[i];
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed (state.iterations() * blockSize);
}
} // namespace

int main (int argc, char** argv)
{
    const juce::ScopedJuceInitialiser_GUI juceRuntime;

    std::vector<RatioReporter::Pairing> pairings;
    benchmark::RegisterBenchmark ("constantGain", constantGainBench);

    for (const auto& shape : shapes)
    {
        for (bool synced : { false, true })
        {
            const std::string suffix = std::string (shape.name) + (synced ? "/synced" : "/free");
            const std::string processName = "processBlock/" + suffix;
            const std::string tickName = "tickLoop/" + suffix;
            benchmark::RegisterBenchmark (tickName.c_str(), tickLoopBench, shape.shape, synced);
            benchmark::RegisterBenchmark (processName.c_str(), processBlockBench, shape.shape, synced);
            pairings.push_back ({ processName, tickName });
            pairings.push_back ({ processName, "constantGain" });
        }
    }

    auto arguments = RatioReporter::withDefaultRepetitions (argc, argv);
    int argumentCount = static_cast<int> (arguments.size());
    benchmark::Initialize (&argumentCount, arguments.data());
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks (&reporter);
    reporter.printRatios (pairings);
    benchmark::Shutdown();
    return 0;
}
