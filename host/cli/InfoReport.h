#pragma once

#include "PluginInstance.h"
#include "PluginModule.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace claphost
{

// The module as JSON: each plug-in's descriptor and, from an instance of it, its audio
// ports, extensions, latency, tail and parameters with ids, ranges, defaults and texts.
class InfoReport
{
public:
    // Only the plug-in with `pluginId` when given; a plug-in that cannot be created is
    // listed with "created": false.
    static nlohmann::ordered_json describe (const PluginModule& module, const std::optional<std::string>& pluginId);

    static nlohmann::ordered_json describeDescriptor (const PluginDescription& description);
    static nlohmann::ordered_json describeInstance (PluginInstance& instance);
};

} // namespace claphost
