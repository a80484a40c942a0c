#include "AudioBlockMapper.h"

#include <algorithm>
#include <cstring>

namespace clapwrapper
{
namespace
{
// Channel n counted across all ports in order, or null when the host has no such channel.
float* hostChannel (const clap_audio_buffer_t* ports, uint32_t portCount, int channel)
{
    if (ports == nullptr)
        return nullptr;

    auto remaining = static_cast<uint32_t> (channel);
    for (uint32_t port = 0; port < portCount; ++port)
    {
        const auto& buffers = ports[port];
        if (remaining < buffers.channel_count)
            return buffers.data32 != nullptr ? buffers.data32[remaining] : nullptr;
        remaining -= buffers.channel_count;
    }
    return nullptr;
}
} // namespace

bool AudioBlockMapper::prepare (int processorInputs, int processorOutputs, uint32_t maxFrames)
{
    inputs = processorInputs;
    outputs = processorOutputs;
    const auto total = std::max (inputs, outputs);
    if (total > maxChannels)
        return false;

    scratchFrames = maxFrames;
    scratch.assign (static_cast<size_t> (total) * maxFrames, 0.0f);
    return true;
}

juce::AudioBuffer<float>& AudioBlockMapper::map (const clap_process_t& process)
{
    const auto frames = process.frames_count;
    const auto total = std::max (inputs, outputs);

    for (int channel = 0; channel < total; ++channel)
    {
        const auto* input = channel < inputs ? hostChannel (process.audio_inputs, process.audio_inputs_count, channel)
                                             : nullptr;
        auto* output = channel < outputs ? hostChannel (process.audio_outputs, process.audio_outputs_count, channel)
                                         : nullptr;
        if (output == nullptr)
            output = scratch.data() + static_cast<size_t> (channel) * scratchFrames;

        if (input == nullptr)
            std::fill_n (output, frames, 0.0f);
        else if (input != output)
            std::memcpy (output, input, frames * sizeof (float));

        channels[static_cast<size_t> (channel)] = output;
    }

    buffer.setDataToReferTo (channels.data(), total, static_cast<int> (frames));
    return buffer;
}

void AudioBlockMapper::clearOutputs (const clap_process_t& process)
{
    if (process.audio_outputs == nullptr)
        return;

    for (uint32_t port = 0; port < process.audio_outputs_count; ++port)
    {
        const auto& buffers = process.audio_outputs[port];
        if (buffers.data32 == nullptr)
            continue;
        for (uint32_t channel = 0; channel < buffers.channel_count; ++channel)
            if (buffers.data32[channel] != nullptr)
                std::fill_n (buffers.data32[channel], process.frames_count, 0.0f);
    }
}
} // namespace clapwrapper
