#pragma once

#include "clap_abi.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace clapwrapper
{
// The audio-ports and note-ports extensions: one audio port per processor bus, 32-bit samples
// only, main ports paired for in-place processing; no note ports.
class AudioPortsExtension
{
public:
    explicit AudioPortsExtension (juce::AudioProcessor& processorToUse);

    static const clap_plugin_audio_ports_t* audioPortsTable();
    static const clap_plugin_note_ports_t* notePortsTable();

    uint32_t count (bool isInput) const;
    bool get (uint32_t index, bool isInput, clap_audio_port_info_t* info) const;

private:
    juce::AudioProcessor& processor;
};
} // namespace clapwrapper
