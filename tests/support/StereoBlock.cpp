#include "StereoBlock.h"

#include <algorithm>

StereoBlock::StereoBlock (std::uint32_t frameCount, bool processInPlace)
    : frames (frameCount), inPlace (processInPlace), inputSamples (2 * frameCount, 0.0f),
      outputSamples (2 * frameCount, 0.0f)
{
    for (int channel = 0; channel < 2; ++channel)
    {
        const auto offset = static_cast<std::size_t> (channel) * frames;
        inputChannels[channel] = inputSamples.data() + offset;
        outputChannels[channel] = inPlace ? inputChannels[channel] : outputSamples.data() + offset;
    }
    inputBuffer.data32 = inputChannels;
    inputBuffer.channel_count = 2;
    outputBuffer.data32 = outputChannels;
    outputBuffer.channel_count = 2;
}

void StereoBlock::fillInput (float value)
{
    std::fill (inputSamples.begin(), inputSamples.end(), value);
}

void StereoBlock::fillOutput (float value)
{
    for (auto* channel : outputChannels)
        std::fill_n (channel, frames, value);
}

const clap_process_t* StereoBlock::process (const clap_input_events_t* in, const clap_output_events_t* out,
                                            const clap_event_transport_t* transportRecord)
{
    record = {};
    record.steady_time = -1;
    record.frames_count = frames;
    record.transport = transportRecord;
    record.audio_inputs = inputPorts > 0 ? &inputBuffer : nullptr;
    record.audio_inputs_count = inputPorts;
    record.audio_outputs = &outputBuffer;
    record.audio_outputs_count = 1;
    record.in_events = in;
    record.out_events = out;
    return &record;
}
