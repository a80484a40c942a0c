#pragma once

#include "clap_abi.h"

#include <array>
#include <vector>

#include <juce_audio_basics/juce_audio_basics.h>

namespace clapwrapper
{
// Lays the host's port buffers out as the one buffer the processor works on in place:
// each processor channel uses the host's output channel where there is one, the host's
// input copied in where input and output are separate, and a scratch channel otherwise.
class AudioBlockMapper
{
public:
    static constexpr int maxChannels = 32;

    // Main thread, at activation: sizes the scratch channels. False for too many channels.
    bool prepare (int processorInputs, int processorOutputs, uint32_t maxFrames);

    // Audio thread; nothing allocates. The frame count must not exceed the prepared maximum.
    juce::AudioBuffer<float>& map (const clap_process_t& process);

    // Audio thread: silence on every host output channel.
    static void clearOutputs (const clap_process_t& process);

private:
    int inputs = 0;
    int outputs = 0;
    std::vector<float> scratch;
    uint32_t scratchFrames = 0;
    std::array<float*, maxChannels> channels {};
    juce::AudioBuffer<float> buffer;
};
} // namespace clapwrapper
