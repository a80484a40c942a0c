// The module's entry and its one-plug-in factory.

#include "ClapPluginInstance.h"
#include "Descriptor.h"
#include "PluginHooks.h"
#include "clap_abi.h"

#include <cstring>
#include <exception>
#include <iostream>
#include <memory>

namespace
{
uint32_t CLAP_ABI factoryPluginCount (const clap_plugin_factory_t*)
{
    return 1;
}

const clap_plugin_descriptor_t* CLAP_ABI factoryDescriptor (const clap_plugin_factory_t*, uint32_t index)
{
    return index == 0 ? &clapwrapper::pluginDescriptor() : nullptr;
}

const clap_plugin_t* CLAP_ABI factoryCreatePlugin (const clap_plugin_factory_t*, const clap_host_t* host,
                                                   const char* pluginId)
{
    // Holds the framework's GUI runtime while the processor is made; each instance holds its own.
    const juce::ScopedJuceInitialiser_GUI juceRuntime;

    const auto* ourId = clapwrapper::pluginDescriptor().id;
    if (pluginId == nullptr || std::strcmp (pluginId, ourId) != 0)
    {
        std::cout << "Warning: CLAP asked for plugin_id '" << (pluginId != nullptr ? pluginId : "")
                  << "' and JuceCLAPWrapper ID is '" << ourId << "'" << std::endl;
        return nullptr;
    }

    // No exception may cross into the host's C code; a failed creation is no plug-in.
    try
    {
        auto instance = std::make_unique<clapwrapper::ClapPluginInstance> (
            host, std::unique_ptr<juce::AudioProcessor> (createPluginFilter()));
        return instance.release()->clapPlugin();
    }
    catch (const std::exception& failure)
    {
        std::cerr << ourId << ": plug-in creation failed: " << failure.what() << std::endl;
    }
    catch (...)
    {
        std::cerr << ourId << ": plug-in creation failed" << std::endl;
    }
    return nullptr;
}

const clap_plugin_factory_t pluginFactory { factoryPluginCount, factoryDescriptor, factoryCreatePlugin };

bool CLAP_ABI entryInit (const char*)
{
    return true;
}

void CLAP_ABI entryDeinit()
{
}

const void* CLAP_ABI entryGetFactory (const char* factoryId)
{
    if (factoryId != nullptr && std::strcmp (factoryId, CLAP_PLUGIN_FACTORY_ID) == 0)
        return &pluginFactory;
    return nullptr;
}
} // namespace

extern "C" CLAP_EXPORT const clap_plugin_entry_t clap_entry { CLAP_VERSION_INIT, entryInit, entryDeinit, entryGetFactory };
