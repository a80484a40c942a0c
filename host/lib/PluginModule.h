#pragma once

#include "clap_abi.h"

#include <filesystem>
#include <string>
#include <vector>

namespace claphost
{

// A descriptor's values, copied out of the module.
struct PluginDescription
{
    clap_version_t clapVersion {};
    std::string id, name, vendor, url, manualUrl, supportUrl, version, description;
    std::vector<std::string> features;
};

// One loaded .clap module: dlopen, the entry's init and get_factory, and the plug-in
// factory. The module stays initialised while this object lives; deinit runs on destruction.
class PluginModule
{
public:
    // Throws HostError when the file does not load, exports no clap_entry, or init fails.
    explicit PluginModule (const std::filesystem::path& path);
    ~PluginModule();

    PluginModule (const PluginModule&) = delete;
    PluginModule& operator= (const PluginModule&) = delete;

    const std::filesystem::path& path() const noexcept { return modulePath; }
    const clap_plugin_entry_t& entry() const noexcept { return *clapEntry; }

    // The plug-in factory, or null when the module offers none.
    const clap_plugin_factory_t* pluginFactory() const noexcept { return factory; }

    std::vector<PluginDescription> plugins() const;

    static PluginDescription describe (const clap_plugin_descriptor_t& descriptor);

private:
    std::filesystem::path modulePath;
    void* handle = nullptr;
    const clap_plugin_entry_t* clapEntry = nullptr;
    const clap_plugin_factory_t* factory = nullptr;
};

} // namespace claphost
