#pragma once

#include "HostContext.h"
#include "StereoBlock.h"
#include "clap_abi.h"

#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include <juce_audio_processors/juce_audio_processors.h>

// Drives the wrapper in this process through the C ABI: the module's clap_entry is linked in,
// the host side is the project's own CLAP host library.
namespace clap_test
{
inline constexpr const char* brindlewaveId = "com.quillfen.brindlewave";

const clap_plugin_factory_t& pluginFactory();

// One plug-in instance made through the factory, destroyed with this object. The calling
// thread is the host's main and audio thread unless a test says otherwise.
class WrappedPlugin
{
public:
    explicit WrappedPlugin (claphost::HostOptions options = {});
    ~WrappedPlugin();

    WrappedPlugin (const WrappedPlugin&) = delete;
    WrappedPlugin& operator= (const WrappedPlugin&) = delete;

    claphost::HostContext host;
    const clap_plugin_t* plugin = nullptr;

    // init, activate and start_processing, each expected to succeed.
    void start (double sampleRate = 48000.0, uint32_t maxFrames = 512);

    template <typename Extension>
    const Extension& extension (const char* id) const
    {
        const auto* table = static_cast<const Extension*> (plugin->get_extension (plugin, id));
        if (table == nullptr)
            throw std::runtime_error (std::string ("missing extension ") + id);
        return *table;
    }

    // The wrapped processor, reached past the ABI for what a host cannot do (suspend it,
    // change a parameter as the editor would).
    juce::AudioProcessor& processor() const;

    // Normalised value through the params extension, by parameter ID string.
    double value (const char* parameterId) const;
};

// The host's parameter id for a parameter ID string.
clap_id paramId (const char* parameterId);

// Changes a parameter the way the editor does: one host-notified change inside a gesture.
void editParameter (juce::AudioProcessor& processor, const char* parameterId, float normalised);
void editDepth (juce::AudioProcessor& processor, float normalised);

// A transport record with the given flags and tempo.
clap_event_transport_t transport (uint32_t flags, double tempo);
} // namespace clap_test
