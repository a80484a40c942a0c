#pragma once

#include "LfoEngine.h"
#include "ParameterLayout.h"

#include <array>
#include <atomic>

#include <juce_audio_processors/juce_audio_processors.h>

// The plug-in instance: a stereo tremolo whose LFO runs free or follows the host's tempo.
class BrindlewaveProcessor : public juce::AudioProcessor
{
public:
    BrindlewaveProcessor();
    ~BrindlewaveProcessor() override = default;

    const juce::String getName() const override;
    void prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock) override;
    void releaseResources() override;
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midiMessages) override;
    using juce::AudioProcessor::processBlock;
    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;
    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;
    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int index, const juce::String& newName) override;
    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    // setStateInformation that says whether the blob was taken: false when it was refused, and
    // then nothing changed.
    bool loadState (const void* data, int sizeInBytes);

    juce::AudioProcessorValueTreeState apvts;

    // The DSP state and the parameter cache are public for inspection by tests only;
    // nothing outside the processor's own audio callbacks writes them.
    LfoEngine engine;

    std::atomic<float>* syncParam = nullptr;
    std::atomic<float>* rateHzParam = nullptr;
    std::atomic<float>* rateSyncParam = nullptr;
    std::atomic<float>* depthParam = nullptr;
    std::atomic<float>* shapeParam = nullptr;
    std::atomic<float>* symmetryParam = nullptr;
    std::atomic<float>* swingParam = nullptr;
    std::atomic<float>* phaseParam = nullptr;

    // Outside every parameter's range, so the first pull takes every value.
    static constexpr float notYetPulled = -1.0e9f;
    std::array<float, 8> lastParamValues;

    void pullParameters();

private:
    bool parsedStateIsSafeToRead (const juce::XmlElement& root) const;
    void keepParametersTheStateDoesNotName (juce::ValueTree& newState);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BrindlewaveProcessor)
};

// The framework's creation hook: a new processor, owned by the caller.
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter();
