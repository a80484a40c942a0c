#include "PluginChoice.h"

#include "HostError.h"

namespace claphost
{

std::string choosePluginId (const PluginModule& module, const std::optional<std::string>& requested)
{
    if (requested.has_value())
        return *requested;

    const auto plugins = module.plugins();

    if (plugins.empty())
        throw HostError ("'" + module.path().string() + "' offers no plug-ins");

    return plugins.front().id;
}

} // namespace claphost
