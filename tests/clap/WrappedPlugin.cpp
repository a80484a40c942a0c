#include "WrappedPlugin.h"

#include "ClapPluginInstance.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>
#include <thread>

namespace clap_test
{
const clap_plugin_factory_t& pluginFactory()
{
    const auto* factory = static_cast<const clap_plugin_factory_t*> (clap_entry.get_factory (CLAP_PLUGIN_FACTORY_ID));
    if (factory == nullptr)
        throw std::runtime_error ("no plug-in factory");
    return *factory;
}

WrappedPlugin::WrappedPlugin (claphost::HostOptions options) : host (std::move (options))
{
    host.setAudioThread (std::this_thread::get_id());
    plugin = pluginFactory().create_plugin (&pluginFactory(), host.clapHost(), brindlewaveId);
    if (plugin == nullptr)
        throw std::runtime_error ("the factory made no plug-in");
}

WrappedPlugin::~WrappedPlugin()
{
    plugin->destroy (plugin);
}

void WrappedPlugin::start (double sampleRate, uint32_t maxFrames)
{
    if (! plugin->init (plugin) || ! plugin->activate (plugin, sampleRate, 1, maxFrames)
        || ! plugin->start_processing (plugin))
        throw std::runtime_error ("the plug-in did not start");
}

juce::AudioProcessor& WrappedPlugin::processor() const
{
    return clapwrapper::ClapPluginInstance::from (plugin)->processor();
}

double WrappedPlugin::value (const char* parameterId) const
{
    double result = -1.0;
    if (! extension<clap_plugin_params_t> (CLAP_EXT_PARAMS).get_value (plugin, paramId (parameterId), &result))
        throw std::runtime_error (std::string ("no value for ") + parameterId);
    return result;
}

clap_id paramId (const char* parameterId)
{
    return static_cast<clap_id> (juce::String (parameterId).hashCode());
}

StereoBlock::StereoBlock (uint32_t frameCount, bool processInPlace)
    : frames (frameCount), inPlace (processInPlace), inputSamples (2 * frameCount, 0.0f),
      outputSamples (2 * frameCount, 0.0f)
{
    for (int channel = 0; channel < 2; ++channel)
    {
        const auto offset = static_cast<size_t> (channel) * frames;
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

std::span<const float> StereoBlock::input (int channel) const
{
    return { inputChannels[channel], frames };
}

std::span<const float> StereoBlock::output (int channel) const
{
    return { outputChannels[channel], frames };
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

clap_event_transport_t transport (uint32_t flags, double tempo)
{
    clap_event_transport_t record {};
    record.header.size = sizeof (record);
    record.header.space_id = CLAP_CORE_EVENT_SPACE_ID;
    record.header.type = CLAP_EVENT_TRANSPORT;
    record.flags = flags;
    record.tempo = tempo;
    record.tsig_num = 4;
    record.tsig_denom = 4;
    return record;
}
} // namespace clap_test
