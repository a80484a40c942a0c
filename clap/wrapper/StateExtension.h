#pragma once

#include "clap_abi.h"

#include <mutex>

#include <juce_audio_processors/juce_audio_processors.h>

namespace clapwrapper
{
// The state extension: the processor's state blob moved byte for byte through the host's streams.
class StateExtension
{
public:
    explicit StateExtension (juce::AudioProcessor& processorToUse);

    static const clap_plugin_state_t* table();

    // The whole blob is written, or the save fails.
    bool save (const clap_ostream_t* stream);

    // Reads pieces of up to readSize bytes until a read returns 0 (end) or less (error); the
    // processor gets the bytes only after a clean end with at least one byte.
    bool load (const clap_istream_t* stream);

    static constexpr int readSize = 4096;

private:
    juce::AudioProcessor& processor;
    std::mutex lock;
    juce::MemoryBlock buffer;
};
} // namespace clapwrapper
