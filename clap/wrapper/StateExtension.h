#pragma once

#include "ParamsExtension.h"
#include "clap_abi.h"

#include <mutex>

#include <juce_audio_processors/juce_audio_processors.h>

namespace clapwrapper
{
// The state extension: the processor's state blob moved byte for byte through the host's streams.
// A load is reported as the processor's hook reports it, and the host learns of restored values
// through the params extension.
class StateExtension
{
public:
    StateExtension (juce::AudioProcessor& processorToUse, ParamsExtension& paramsToUse);

    static const clap_plugin_state_t* table();

    // The whole blob is written, or the save fails.
    bool save (const clap_ostream_t* stream);

    // Reads pieces of up to readSize bytes until a read returns 0 (end) or less (error); the
    // processor gets the bytes only after a clean end with at least one byte. True only when the
    // processor took them.
    bool load (const clap_istream_t* stream);

    static constexpr int readSize = 4096;

private:
    bool readAndApply (const clap_istream_t* stream);

    juce::AudioProcessor& processor;
    ParamsExtension& params;
    std::mutex lock;
    juce::MemoryBlock buffer;
};
} // namespace clapwrapper
