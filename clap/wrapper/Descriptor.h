#pragma once

#include "clap_abi.h"

namespace clapwrapper
{
// The one plug-in descriptor of the module, built once from the plug-in's identity.
const clap_plugin_descriptor_t& pluginDescriptor();
} // namespace clapwrapper
