#include "InfoReport.h"

#include <array>

namespace claphost
{

namespace
{
    nlohmann::ordered_json textOrNull (const std::optional<std::string>& text)
    {
        return text.has_value() ? nlohmann::ordered_json (*text) : nlohmann::ordered_json (nullptr);
    }

    nlohmann::ordered_json describePorts (const PluginInstance& instance, bool isInput)
    {
        auto ports = nlohmann::ordered_json::array();

        for (const auto& port : instance.audioPorts (isInput))
            ports.push_back ({ { "id", port.id },
                               { "name", port.name },
                               { "channel_count", port.channelCount },
                               { "port_type", port.portType },
                               { "flags", port.flags },
                               { "is_main", (port.flags & CLAP_AUDIO_PORT_IS_MAIN) != 0 },
                               { "in_place_pair", port.inPlacePair } });

        return ports;
    }
}

nlohmann::ordered_json InfoReport::describeDescriptor (const PluginDescription& description)
{
    const auto& version = description.clapVersion;
    return { { "clap_version", std::to_string (version.major) + "." + std::to_string (version.minor) + "."
                                   + std::to_string (version.revision) },
             { "id", description.id },
             { "name", description.name },
             { "vendor", description.vendor },
             { "url", description.url },
             { "manual_url", description.manualUrl },
             { "support_url", description.supportUrl },
             { "version", description.version },
             { "description", description.description },
             { "features", description.features } };
}

nlohmann::ordered_json InfoReport::describeInstance (PluginInstance& instance)
{
    static constexpr std::array knownExtensions { CLAP_EXT_AUDIO_PORTS, CLAP_EXT_NOTE_PORTS, CLAP_EXT_PARAMS, CLAP_EXT_STATE,
                                                  CLAP_EXT_LATENCY,     CLAP_EXT_TAIL,       CLAP_EXT_RENDER, CLAP_EXT_TRACK_INFO,
                                                  CLAP_EXT_TIMER_SUPPORT, CLAP_EXT_GUI,      CLAP_EXT_NOTE_NAME };

    auto extensions = nlohmann::ordered_json::array();
    for (const char* id : knownExtensions)
        if (instance.hasExtension (id))
            extensions.push_back (id);

    auto params = nlohmann::ordered_json::array();
    for (const auto& param : instance.params())
    {
        const auto value = instance.paramValue (param.id);
        params.push_back ({ { "id", param.id },
                            { "name", param.name },
                            { "module", param.module },
                            { "flags", param.flags },
                            { "automatable", (param.flags & CLAP_PARAM_IS_AUTOMATABLE) != 0 },
                            { "stepped", (param.flags & CLAP_PARAM_IS_STEPPED) != 0 },
                            { "min", param.minValue },
                            { "max", param.maxValue },
                            { "default", param.defaultValue },
                            { "default_text", textOrNull (instance.valueToText (param.id, param.defaultValue)) },
                            { "min_text", textOrNull (instance.valueToText (param.id, param.minValue)) },
                            { "max_text", textOrNull (instance.valueToText (param.id, param.maxValue)) },
                            { "value", value.has_value() ? nlohmann::ordered_json (*value) : nlohmann::ordered_json (nullptr) },
                            { "value_text", value.has_value() ? textOrNull (instance.valueToText (param.id, *value)) : nullptr } });
    }

    const auto latency = instance.latency();
    const auto tail = instance.tail();

    return { { "created", true },
             { "extensions", extensions },
             { "audio_ports", { { "inputs", describePorts (instance, true) }, { "outputs", describePorts (instance, false) } } },
             { "latency", latency.has_value() ? nlohmann::ordered_json (*latency) : nlohmann::ordered_json (nullptr) },
             { "tail", tail.has_value() ? nlohmann::ordered_json (*tail) : nlohmann::ordered_json (nullptr) },
             { "params", params } };
}

nlohmann::ordered_json InfoReport::describe (const PluginModule& module, const std::optional<std::string>& pluginId)
{
    auto plugins = nlohmann::ordered_json::array();
    const auto descriptions = module.plugins();

    const auto addPlugin = [&] (const std::string& id, nlohmann::ordered_json entry) {
        const auto instance = PluginInstance::open (module, id);

        if (instance != nullptr)
            entry.update (describeInstance (*instance));
        else
            entry["created"] = false;

        plugins.push_back (std::move (entry));
    };

    if (pluginId.has_value())
    {
        // Asked for by id: try to create it even when no descriptor names it, so the
        // module's own answer to an unknown id shows.
        nlohmann::ordered_json entry { { "id", *pluginId } };

        for (const auto& description : descriptions)
            if (description.id == *pluginId)
                entry = describeDescriptor (description);

        addPlugin (*pluginId, std::move (entry));
    }
    else
    {
        for (const auto& description : descriptions)
            addPlugin (description.id, describeDescriptor (description));
    }

    return { { "module", module.path().string() }, { "plugins", plugins } };
}

} // namespace claphost
