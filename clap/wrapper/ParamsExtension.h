#pragma once

#include "HostServices.h"
#include "LockFreeQueue.h"
#include "clap_abi.h"

#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

#include <juce_audio_processors/juce_audio_processors.h>

namespace clapwrapper
{
// The params extension: the processor's parameters as the host sees them (normalised 0..1,
// ids from the framework's string hash of each parameter ID), host changes applied to the
// parameters, and plug-in-side changes handed back to the host as events.
class ParamsExtension
{
public:
    ParamsExtension (juce::AudioProcessor& processorToUse, const HostServices& hostServices);

    static const clap_plugin_params_t* table();

    // The host's parameter id of one parameter ID string.
    static clap_id idForParameterId (const juce::String& parameterId);

    uint32_t count() const;
    bool getInfo (uint32_t index, clap_param_info_t* info) const;
    bool getValue (clap_id id, double* value) const;
    bool valueToText (clap_id id, double value, char* text, uint32_t capacity) const;
    bool textToValue (clap_id id, const char* text, double* value) const;
    void flush (const clap_input_events_t* in, const clap_output_events_t* out);

    // Main thread: runs `load`, which hands a saved state to the processor, and returns its result.
    // The parameter changes the load makes are not sent back as the plug-in's own events; when any
    // value changed, the host is asked once to rescan the values instead. Edits not yet sent to the
    // host still go, those of a parameter the load changed with the value it holds when they go.
    bool restoreState (const std::function<bool()>& load);

    // Audio thread, or flush: every parameter value event of the list, in list order.
    // Unknown ids and non-finite values are skipped, the rest clamped to 0..1.
    void applyHostEvents (const clap_input_events_t* in);

    // Audio thread, or flush: queued plug-in-side changes as host events.
    void sendPluginChanges (const clap_output_events_t* out);

    // From the processor's listener, on whatever thread changed the parameter.
    void onPluginValueChanged (int parameterIndex, float normalisedValue, bool hostWillProcessSoon);
    void onPluginGesture (int parameterIndex, bool begins, bool hostWillProcessSoon);

private:
    enum class ChangeKind : uint8_t
    {
        gestureBegin,
        value,
        gestureEnd
    };

    struct PluginChange
    {
        ChangeKind kind = ChangeKind::value;
        size_t index = 0; // of the parameter
        double value = 0.0;
        uint32_t loadsChangingBefore = 0; // for values: loads that had changed the parameter when it was queued
    };

    juce::AudioProcessorParameter* parameterFor (clap_id id) const;
    bool isHostInitiatedChange() const;
    std::vector<float> currentValues() const;
    void queue (const PluginChange& change, bool hostWillProcessSoon);

    juce::AudioProcessor& processor;
    const HostServices& host;
    std::vector<clap_id> idsByIndex;
    std::vector<std::pair<clap_id, int>> indicesById; // sorted by id
    std::atomic<std::thread::id> hostChangeThread {};
    std::atomic<std::thread::id> stateLoadThread {};
    LockFreeQueue<PluginChange, 1024> pluginChanges;
    std::unique_ptr<std::atomic<uint32_t>[]> loadsChanging; // per parameter index: state loads that changed it
};
} // namespace clapwrapper
