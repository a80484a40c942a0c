#pragma once

#include "AudioBlockMapper.h"
#include "AudioPortsExtension.h"
#include "GuiExtension.h"
#include "HostServices.h"
#include "ParamsExtension.h"
#include "StateExtension.h"
#include "TimerSupportExtension.h"
#include "TransportSnapshot.h"
#include "clap_abi.h"

#include <atomic>
#include <memory>

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_events/juce_events.h>

namespace clapwrapper
{
// One CLAP plug-in instance around one juce::AudioProcessor: the lifecycle, process, the
// extension lookup, and the play head and processor listener that the processor sees.
class ClapPluginInstance final : private juce::AudioPlayHead, private juce::AudioProcessorListener
{
public:
    ClapPluginInstance (const clap_host_t* host, std::unique_ptr<juce::AudioProcessor> processorToWrap);
    ~ClapPluginInstance() override;

    ClapPluginInstance (const ClapPluginInstance&) = delete;
    ClapPluginInstance& operator= (const ClapPluginInstance&) = delete;

    // The record the host holds; its plugin_data points back here.
    const clap_plugin_t* clapPlugin() const { return &plugin; }

    // The instance behind a plug-in record; null (and reported) for a record that is not ours.
    static ClapPluginInstance* from (const clap_plugin_t* plugin);

    juce::AudioProcessor& processor() { return *wrapped; }
    const HostServices& host() const { return hostServices; }
    ParamsExtension& params() { return paramsExtension; }
    StateExtension& state() { return stateExtension; }
    const AudioPortsExtension& audioPorts() const { return audioPortsExtension; }
    GuiExtension& gui() { return guiExtension; }
    TimerSupportExtension& timerSupport() { return timerSupportExtension; }

private:
    enum class Stage
    {
        created,
        initialised,
        active,
        processing
    };

    bool init();
    void destroy();
    bool activate (double sampleRate, uint32_t minFrames, uint32_t maxFrames);
    void deactivate();
    bool startProcessing();
    void stopProcessing();
    void reset();
    clap_process_status process (const clap_process_t* process);
    const void* extension (const char* id) const;

    // juce::AudioPlayHead: the current block's transport.
    juce::Optional<PositionInfo> getPosition() const override;

    // juce::AudioProcessorListener: plug-in-side parameter changes go to the host.
    void audioProcessorParameterChanged (juce::AudioProcessor*, int parameterIndex, float newValue) override;
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int parameterIndex) override;
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int parameterIndex) override;
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override;

    bool hostWillProcessSoon() const;

    static bool CLAP_ABI clapInit (const clap_plugin_t*);
    static void CLAP_ABI clapDestroy (const clap_plugin_t*);
    static bool CLAP_ABI clapActivate (const clap_plugin_t*, double, uint32_t, uint32_t);
    static void CLAP_ABI clapDeactivate (const clap_plugin_t*);
    static bool CLAP_ABI clapStartProcessing (const clap_plugin_t*);
    static void CLAP_ABI clapStopProcessing (const clap_plugin_t*);
    static void CLAP_ABI clapReset (const clap_plugin_t*);
    static clap_process_status CLAP_ABI clapProcess (const clap_plugin_t*, const clap_process_t*);
    static const void* CLAP_ABI clapGetExtension (const clap_plugin_t*, const char*);
    static void CLAP_ABI clapOnMainThread (const clap_plugin_t*);

    // Declared first so the framework's runtime outlives everything below.
    juce::ScopedJuceInitialiser_GUI juceRuntime;
    HostServices hostServices;
    TransportSnapshot transport;
    std::unique_ptr<juce::AudioProcessor> wrapped;
    ParamsExtension paramsExtension;
    StateExtension stateExtension;
    AudioPortsExtension audioPortsExtension;
    TimerSupportExtension timerSupportExtension;
    GuiExtension guiExtension;
    AudioBlockMapper blockMapper;
    juce::MidiBuffer midi;
    std::atomic<Stage> stage { Stage::created };
    uint32_t maxFramesPerBlock = 0;
    bool reportedProcessWithoutStart = false;
    clap_plugin_t plugin {};
};
} // namespace clapwrapper
