#include "Descriptor.h"

#include "PluginHooks.h"

namespace clapwrapper
{
const clap_plugin_descriptor_t& pluginDescriptor()
{
    static const clap_plugin_descriptor_t descriptor = [] {
        const auto& identity = pluginIdentity();
        clap_plugin_descriptor_t d {};
        d.clap_version = CLAP_VERSION_INIT;
        d.id = identity.id;
        d.name = identity.name;
        d.vendor = identity.vendor;
        d.url = identity.url;
        d.manual_url = identity.manualUrl;
        d.support_url = identity.supportUrl;
        d.version = identity.version;
        d.description = identity.description;
        d.features = identity.features;
        return d;
    }();
    return descriptor;
}
} // namespace clapwrapper
