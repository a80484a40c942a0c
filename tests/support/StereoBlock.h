#pragma once

#include "EventLists.h"
#include "clap_abi.h"

#include <cstdint>
#include <span>
#include <vector>

// A stereo block of host buffers, the output either the input itself (in place) or separate,
// for tests that call a plug-in's process directly.
class StereoBlock
{
public:
    StereoBlock (std::uint32_t frames, bool inPlace);

    void fillInput (float value);
    void fillOutput (float value);
    std::span<float> input (int channel) { return { inputChannels[channel], frames }; }
    std::span<const float> input (int channel) const { return { inputChannels[channel], frames }; }
    std::span<const float> output (int channel) const { return { outputChannels[channel], frames }; }

    // The process record over these buffers; lists and transport may be null.
    const clap_process_t* process (const clap_input_events_t* in, const clap_output_events_t* out,
                                   const clap_event_transport_t* transport = nullptr);

    // The process record with empty event lists of the block's own and no transport.
    const clap_process_t* process() { return process (noEvents.clapEvents(), sent.clapEvents()); }

    // Offers the host's output port only, as a host does for a plug-in it feeds no input.
    void withoutInputPort() { inputPorts = 0; }

private:
    std::uint32_t frames;
    bool inPlace;
    std::uint32_t inputPorts = 1;
    std::vector<float> inputSamples, outputSamples;
    float* inputChannels[2] {};
    float* outputChannels[2] {};
    clap_audio_buffer_t inputBuffer {};
    clap_audio_buffer_t outputBuffer {};
    clap_process_t record {};
    claphost::InputEventList noEvents;
    claphost::OutputEventList sent;
};
