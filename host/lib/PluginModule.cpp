#include "PluginModule.h"

#include "HostError.h"

#include <dlfcn.h>

#include <string>

namespace claphost
{

namespace
{
    std::string text (const char* value) { return value != nullptr ? value : ""; }
}

PluginModule::PluginModule (const std::filesystem::path& path)
    : modulePath (std::filesystem::absolute (path))
{
    // RTLD_NODELETE: a module may leave threads or callbacks behind after deinit, so its
    // code stays mapped until the process ends, as most hosts do.
    handle = dlopen (modulePath.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);

    if (handle == nullptr)
    {
        const char* error = dlerror();
        throw HostError ("cannot load '" + modulePath.string() + "': " + text (error));
    }

    clapEntry = static_cast<const clap_plugin_entry_t*> (dlsym (handle, "clap_entry"));

    if (clapEntry == nullptr)
    {
        dlclose (handle);
        throw HostError ("'" + modulePath.string() + "' exports no clap_entry");
    }

    if (! clap_version_is_compatible (clapEntry->clap_version))
    {
        dlclose (handle);
        throw HostError ("'" + modulePath.string() + "' speaks CLAP " + std::to_string (clapEntry->clap_version.major) + "."
                         + std::to_string (clapEntry->clap_version.minor) + ", which this host does not");
    }

    if (clapEntry->init == nullptr || ! clapEntry->init (modulePath.c_str()))
    {
        dlclose (handle);
        throw HostError ("the entry of '" + modulePath.string() + "' refused to initialise");
    }

    if (clapEntry->get_factory != nullptr)
        factory = static_cast<const clap_plugin_factory_t*> (clapEntry->get_factory (CLAP_PLUGIN_FACTORY_ID));
}

PluginModule::~PluginModule()
{
    if (clapEntry->deinit != nullptr)
        clapEntry->deinit();

    dlclose (handle);
}

std::vector<PluginDescription> PluginModule::plugins() const
{
    std::vector<PluginDescription> result;

    if (factory == nullptr || factory->get_plugin_count == nullptr || factory->get_plugin_descriptor == nullptr)
        return result;

    const auto count = factory->get_plugin_count (factory);

    for (uint32_t index = 0; index < count; ++index)
        if (const auto* descriptor = factory->get_plugin_descriptor (factory, index))
            result.push_back (describe (*descriptor));

    return result;
}

PluginDescription PluginModule::describe (const clap_plugin_descriptor_t& descriptor)
{
    PluginDescription description;
    description.clapVersion = descriptor.clap_version;
    description.id = text (descriptor.id);
    description.name = text (descriptor.name);
    description.vendor = text (descriptor.vendor);
    description.url = text (descriptor.url);
    description.manualUrl = text (descriptor.manual_url);
    description.supportUrl = text (descriptor.support_url);
    description.version = text (descriptor.version);
    description.description = text (descriptor.description);

    if (descriptor.features != nullptr)
        for (auto* feature = descriptor.features; *feature != nullptr; ++feature)
            description.features.emplace_back (*feature);

    return description;
}

} // namespace claphost
