#pragma once

#include "EventLists.h"
#include "HostContext.h"
#include "MemoryStreams.h"
#include "PluginModule.h"
#include "clap_abi.h"

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace claphost
{

struct ParamInfo
{
    clap_id id = CLAP_INVALID_ID;
    clap_param_info_flags flags = 0;
    std::string name;
    std::string module;
    double minValue = 0.0;
    double maxValue = 0.0;
    double defaultValue = 0.0;
};

struct AudioPortInfo
{
    clap_id id = CLAP_INVALID_ID;
    std::string name;
    uint32_t flags = 0;
    uint32_t channelCount = 0;
    std::string portType;
    clap_id inPlacePair = CLAP_INVALID_ID;
};

struct ParamChange
{
    clap_id paramId = CLAP_INVALID_ID;
    double value = 0.0;
};

// One plug-in instance and the host around it. Each call follows the plug-in's lifecycle
// (init, activate, start_processing, process, stop_processing, deactivate, destroy) and
// runs on the thread the protocol names: main-thread calls on the thread that created the
// instance, the processing calls on whatever thread the caller made the audio thread.
// plugin() gives the raw record for anything this class does not wrap (e.g. the gui extension).
class PluginInstance
{
public:
    // Null when the factory makes no plug-in for that id; throws HostError when the module
    // has no factory. The instance is created but not yet initialised.
    static std::unique_ptr<PluginInstance> create (const PluginModule& module, const std::string& pluginId,
                                                   HostOptions options = {});

    // create() and init(); throws HostError when init fails. Null as create().
    static std::unique_ptr<PluginInstance> open (const PluginModule& module, const std::string& pluginId,
                                                 HostOptions options = {});

    ~PluginInstance();

    PluginInstance (const PluginInstance&) = delete;
    PluginInstance& operator= (const PluginInstance&) = delete;

    const clap_plugin_t* plugin() const noexcept { return clapPlugin; }
    HostContext& host() noexcept { return *hostContext; }
    PluginDescription description() const;

    template <typename Extension>
    const Extension* extension (const char* id) const noexcept
    {
        return static_cast<const Extension*> (clapPlugin->get_extension (clapPlugin, id));
    }

    bool hasExtension (const char* id) const noexcept { return clapPlugin->get_extension (clapPlugin, id) != nullptr; }

    // Main thread.
    bool init();
    bool activate (double sampleRate, uint32_t minFrames, uint32_t maxFrames);
    void deactivate();
    bool isActive() const noexcept { return active; }
    uint32_t maxFramesCount() const noexcept { return activeMaxFrames; }

    // Audio thread.
    bool startProcessing();
    clap_process_status process (const clap_process_t& process);
    void stopProcessing();
    void reset();
    bool isProcessing() const noexcept { return processing; }

    // Answers what the plug-in asked of the host's main thread: on_main_thread after
    // request_callback, params flush after request_flush, a re-activation after request_restart.
    // Output events of a flush are collected in `flushed` when given.
    void serviceHostRequests (OutputEventList* flushed = nullptr);

    // Parameters (main thread, or any thread for values and texts).
    std::vector<ParamInfo> params() const;
    std::optional<double> paramValue (clap_id id) const;
    std::optional<std::string> valueToText (clap_id id, double value) const;
    std::optional<double> textToValue (clap_id id, const std::string& text) const;

    // Sends parameter changes outside processing (params.flush: on the main thread while
    // inactive, on the audio thread while active); returns false without the params extension. What the plug-in sends back lands in `output` when given.
    bool flushParams (std::span<const ParamChange> changes, OutputEventList* output = nullptr);

    // State through the state extension. Empty / false when the plug-in refuses or has none.
    std::optional<std::vector<std::uint8_t>> saveState (StreamBehaviour behaviour = {}) const;
    bool loadState (std::span<const std::uint8_t> bytes, StreamBehaviour behaviour = {});

    std::vector<AudioPortInfo> audioPorts (bool isInput) const;
    std::optional<uint32_t> latency() const;
    std::optional<uint32_t> tail() const;

private:
    PluginInstance (std::unique_ptr<HostContext> context, const clap_plugin_t* plugin);

    std::unique_ptr<HostContext> hostContext;
    const clap_plugin_t* clapPlugin = nullptr;
    bool initialised = false;
    bool active = false;
    bool processing = false;
    double activeSampleRate = 0.0;
    uint32_t activeMinFrames = 0;
    uint32_t activeMaxFrames = 0;
};

} // namespace claphost
