#include "PluginInstance.h"

#include "HostError.h"

#include <array>

namespace claphost
{

std::unique_ptr<PluginInstance> PluginInstance::create (const PluginModule& module, const std::string& pluginId,
                                                        HostOptions options)
{
    const auto* factory = module.pluginFactory();

    if (factory == nullptr || factory->create_plugin == nullptr)
        throw HostError ("'" + module.path().string() + "' offers no plug-in factory");

    auto context = std::make_unique<HostContext> (std::move (options));
    const auto* plugin = factory->create_plugin (factory, context->clapHost(), pluginId.c_str());

    if (plugin == nullptr)
        return nullptr;

    return std::unique_ptr<PluginInstance> (new PluginInstance (std::move (context), plugin));
}

std::unique_ptr<PluginInstance> PluginInstance::open (const PluginModule& module, const std::string& pluginId,
                                                      HostOptions options)
{
    auto instance = create (module, pluginId, std::move (options));

    if (instance != nullptr && ! instance->init())
        throw HostError ("plug-in '" + pluginId + "' failed to initialise");

    return instance;
}

PluginInstance::PluginInstance (std::unique_ptr<HostContext> context, const clap_plugin_t* plugin)
    : hostContext (std::move (context)), clapPlugin (plugin)
{
}

PluginInstance::~PluginInstance()
{
    // stop_processing belongs to the audio thread; whoever started processing stops it.
    if (active && ! processing)
        deactivate();

    clapPlugin->destroy (clapPlugin);
}

PluginDescription PluginInstance::description() const
{
    return clapPlugin->desc != nullptr ? PluginModule::describe (*clapPlugin->desc) : PluginDescription {};
}

bool PluginInstance::init()
{
    initialised = clapPlugin->init (clapPlugin);
    return initialised;
}

bool PluginInstance::activate (double sampleRate, uint32_t minFrames, uint32_t maxFrames)
{
    active = clapPlugin->activate (clapPlugin, sampleRate, minFrames, maxFrames);

    if (active)
    {
        activeSampleRate = sampleRate;
        activeMinFrames = minFrames;
        activeMaxFrames = maxFrames;
    }

    return active;
}

void PluginInstance::deactivate()
{
    clapPlugin->deactivate (clapPlugin);
    active = false;
}

bool PluginInstance::startProcessing()
{
    processing = clapPlugin->start_processing (clapPlugin);
    return processing;
}

clap_process_status PluginInstance::process (const clap_process_t& processData)
{
    return clapPlugin->process (clapPlugin, &processData);
}

void PluginInstance::stopProcessing()
{
    clapPlugin->stop_processing (clapPlugin);
    processing = false;
}

void PluginInstance::reset()
{
    clapPlugin->reset (clapPlugin);
}

void PluginInstance::serviceHostRequests (OutputEventList* flushed)
{
    if (hostContext->takeCallbackRequest() && clapPlugin->on_main_thread != nullptr)
        clapPlugin->on_main_thread (clapPlugin);

    // An active plug-in flushes on the audio thread, which its next process call serves anyway.
    if (! active && hostContext->takeFlushRequest())
        flushParams ({}, flushed);

    if (hostContext->takeRestartRequest() && active && ! processing)
    {
        deactivate();
        activate (activeSampleRate, activeMinFrames, activeMaxFrames);
    }
}

std::vector<ParamInfo> PluginInstance::params() const
{
    std::vector<ParamInfo> result;
    const auto* params = extension<clap_plugin_params_t> (CLAP_EXT_PARAMS);

    if (params == nullptr)
        return result;

    const auto count = params->count (clapPlugin);

    for (uint32_t index = 0; index < count; ++index)
    {
        clap_param_info_t info {};

        if (! params->get_info (clapPlugin, index, &info))
            continue;

        info.name[CLAP_NAME_SIZE - 1] = '\0';
        info.module[CLAP_PATH_SIZE - 1] = '\0';
        result.push_back ({ info.id, info.flags, info.name, info.module, info.min_value, info.max_value, info.default_value });
    }

    return result;
}

std::optional<double> PluginInstance::paramValue (clap_id id) const
{
    const auto* params = extension<clap_plugin_params_t> (CLAP_EXT_PARAMS);
    double value = 0.0;

    if (params == nullptr || ! params->get_value (clapPlugin, id, &value))
        return std::nullopt;

    return value;
}

std::optional<std::string> PluginInstance::valueToText (clap_id id, double value) const
{
    const auto* params = extension<clap_plugin_params_t> (CLAP_EXT_PARAMS);
    std::array<char, CLAP_NAME_SIZE> display {};

    if (params == nullptr || ! params->value_to_text (clapPlugin, id, value, display.data(), display.size()))
        return std::nullopt;

    display.back() = '\0';
    return std::string (display.data());
}

std::optional<double> PluginInstance::textToValue (clap_id id, const std::string& text) const
{
    const auto* params = extension<clap_plugin_params_t> (CLAP_EXT_PARAMS);
    double value = 0.0;

    if (params == nullptr || ! params->text_to_value (clapPlugin, id, text.c_str(), &value))
        return std::nullopt;

    return value;
}

bool PluginInstance::flushParams (std::span<const ParamChange> changes, OutputEventList* output)
{
    const auto* params = extension<clap_plugin_params_t> (CLAP_EXT_PARAMS);

    if (params == nullptr)
        return false;

    InputEventList input (changes.size());

    for (const auto& change : changes)
        input.addParamValue (change.paramId, 0, change.value);

    OutputEventList discarded;
    params->flush (clapPlugin, input.clapEvents(), (output != nullptr ? output : &discarded)->clapEvents());
    return true;
}

std::optional<std::vector<std::uint8_t>> PluginInstance::saveState (StreamBehaviour behaviour) const
{
    const auto* state = extension<clap_plugin_state_t> (CLAP_EXT_STATE);

    if (state == nullptr)
        return std::nullopt;

    MemoryOutputStream stream (behaviour);

    if (! state->save (clapPlugin, stream.clapStream()))
        return std::nullopt;

    return stream.bytes();
}

bool PluginInstance::loadState (std::span<const std::uint8_t> bytes, StreamBehaviour behaviour)
{
    const auto* state = extension<clap_plugin_state_t> (CLAP_EXT_STATE);

    if (state == nullptr)
        return false;

    MemoryInputStream stream (bytes, behaviour);
    return state->load (clapPlugin, stream.clapStream());
}

std::vector<AudioPortInfo> PluginInstance::audioPorts (bool isInput) const
{
    std::vector<AudioPortInfo> result;
    const auto* ports = extension<clap_plugin_audio_ports_t> (CLAP_EXT_AUDIO_PORTS);

    if (ports == nullptr)
        return result;

    const auto count = ports->count (clapPlugin, isInput);

    for (uint32_t index = 0; index < count; ++index)
    {
        clap_audio_port_info_t info {};

        if (! ports->get (clapPlugin, index, isInput, &info))
            continue;

        info.name[CLAP_NAME_SIZE - 1] = '\0';
        result.push_back ({ info.id, info.name, info.flags, info.channel_count,
                            info.port_type != nullptr ? info.port_type : "", info.in_place_pair });
    }

    return result;
}

std::optional<uint32_t> PluginInstance::latency() const
{
    const auto* latencyExtension = extension<clap_plugin_latency_t> (CLAP_EXT_LATENCY);
    return latencyExtension != nullptr ? std::optional (latencyExtension->get (clapPlugin)) : std::nullopt;
}

std::optional<uint32_t> PluginInstance::tail() const
{
    const auto* tailExtension = extension<clap_plugin_tail_t> (CLAP_EXT_TAIL);
    return tailExtension != nullptr ? std::optional (tailExtension->get (clapPlugin)) : std::nullopt;
}

} // namespace claphost
