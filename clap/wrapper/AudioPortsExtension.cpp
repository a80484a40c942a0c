#include "AudioPortsExtension.h"

#include "ClapPluginInstance.h"
#include "Utf8Text.h"

#include <cstring>

namespace clapwrapper
{
namespace
{
uint32_t CLAP_ABI audioPortCount (const clap_plugin_t* plugin, bool isInput)
{
    auto* instance = ClapPluginInstance::from (plugin);
    return instance != nullptr ? instance->audioPorts().count (isInput) : 0;
}

bool CLAP_ABI audioPortGet (const clap_plugin_t* plugin, uint32_t index, bool isInput, clap_audio_port_info_t* info)
{
    auto* instance = ClapPluginInstance::from (plugin);
    return instance != nullptr && instance->audioPorts().get (index, isInput, info);
}

// MIDI is not bridged: the wrapper offers no note ports.
uint32_t CLAP_ABI notePortCount (const clap_plugin_t*, bool)
{
    return 0;
}

bool CLAP_ABI notePortGet (const clap_plugin_t*, uint32_t, bool, clap_note_port_info_t*)
{
    return false;
}

const clap_plugin_audio_ports_t audioPortsVTable { audioPortCount, audioPortGet };
const clap_plugin_note_ports_t notePortsVTable { notePortCount, notePortGet };
} // namespace

const clap_plugin_audio_ports_t* AudioPortsExtension::audioPortsTable()
{
    return &audioPortsVTable;
}

const clap_plugin_note_ports_t* AudioPortsExtension::notePortsTable()
{
    return &notePortsVTable;
}

AudioPortsExtension::AudioPortsExtension (juce::AudioProcessor& processorToUse) : processor (processorToUse)
{
}

uint32_t AudioPortsExtension::count (bool isInput) const
{
    return static_cast<uint32_t> (processor.getBusCount (isInput));
}

bool AudioPortsExtension::get (uint32_t index, bool isInput, clap_audio_port_info_t* info) const
{
    if (info == nullptr || index >= count (isInput))
        return false;

    const auto busIndex = static_cast<int> (index);
    const auto* bus = processor.getBus (isInput, busIndex);
    if (bus == nullptr)
        return false;

    std::memset (info, 0, sizeof (*info));
    info->id = index;
    copyUtf8 (bus->getName(), info->name, sizeof (info->name));
    info->flags = index == 0 ? static_cast<uint32_t> (CLAP_AUDIO_PORT_IS_MAIN) : 0u;

    const auto channels = bus->getNumberOfChannels();
    info->channel_count = static_cast<uint32_t> (channels);
    info->port_type = channels == 2 ? CLAP_PORT_STEREO : channels == 1 ? CLAP_PORT_MONO : nullptr;

    // The processor works in place on matching bus pairs.
    const auto* partner = processor.getBus (! isInput, busIndex);
    info->in_place_pair = partner != nullptr && partner->getNumberOfChannels() == channels ? index : CLAP_INVALID_ID;
    return true;
}
} // namespace clapwrapper
