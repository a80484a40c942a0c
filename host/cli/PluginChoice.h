#pragma once

#include "PluginModule.h"

#include <optional>
#include <string>

namespace claphost
{

// The plug-in id the user asked for, or else the module's first plug-in; throws HostError
// when the module offers none.
std::string choosePluginId (const PluginModule& module, const std::optional<std::string>& requested);

} // namespace claphost
