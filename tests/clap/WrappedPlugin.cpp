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

void editParameter (juce::AudioProcessor& processor, const char* parameterId, float normalised)
{
    for (auto* parameter : processor.getParameters())
    {
        const auto* withId = dynamic_cast<const juce::AudioProcessorParameterWithID*> (parameter);
        if (withId == nullptr || withId->paramID != parameterId)
            continue;
        parameter->beginChangeGesture();
        parameter->setValueNotifyingHost (normalised);
        parameter->endChangeGesture();
        return;
    }
    throw std::runtime_error (std::string ("no parameter ") + parameterId);
}

void editDepth (juce::AudioProcessor& processor, float normalised)
{
    editParameter (processor, "depth", normalised);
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
