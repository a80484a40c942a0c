#include "ClapPluginInstance.h"

#include "Descriptor.h"
#include "ProcessingInfoExtensions.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

namespace clapwrapper
{
ClapPluginInstance::ClapPluginInstance (const clap_host_t* hostToUse, std::unique_ptr<juce::AudioProcessor> processorToWrap)
    : hostServices (hostToUse, pluginDescriptor().name),
      wrapped (std::move (processorToWrap)),
      paramsExtension (*wrapped, hostServices),
      stateExtension (*wrapped, paramsExtension),
      audioPortsExtension (*wrapped),
      timerSupportExtension (hostServices),
      guiExtension (*wrapped, hostServices, timerSupportExtension)
{
    wrapped->setPlayHead (this);
    wrapped->addListener (this);

    plugin.desc = &pluginDescriptor();
    plugin.plugin_data = this;
    plugin.init = clapInit;
    plugin.destroy = clapDestroy;
    plugin.activate = clapActivate;
    plugin.deactivate = clapDeactivate;
    plugin.start_processing = clapStartProcessing;
    plugin.stop_processing = clapStopProcessing;
    plugin.reset = clapReset;
    plugin.process = clapProcess;
    plugin.get_extension = clapGetExtension;
    plugin.on_main_thread = clapOnMainThread;
}

ClapPluginInstance::~ClapPluginInstance()
{
    // The editor refers to the processor, so it goes first.
    guiExtension.tearDown();
    wrapped->removeListener (this);
    wrapped->setPlayHead (nullptr);
    wrapped.reset();
}

ClapPluginInstance* ClapPluginInstance::from (const clap_plugin_t* plugin)
{
    if (plugin == nullptr || plugin->plugin_data == nullptr || plugin->init != clapInit)
    {
        std::fprintf (stderr, "%s: host misuse: call with a plug-in record that is not ours\n", pluginDescriptor().name);
        return nullptr;
    }
    return static_cast<ClapPluginInstance*> (plugin->plugin_data);
}

//==============================================================================
bool ClapPluginInstance::init()
{
    hostServices.queryExtensions();
    hostServices.expectMainThread ("init");

    if (stage.load() != Stage::created)
    {
        hostServices.reportMisuse ("init called more than once");
        return true;
    }

    // Every bus starts in its default layout.
    juce::AudioProcessor::BusesLayout layout;
    for (int i = 0; i < wrapped->getBusCount (true); ++i)
        layout.inputBuses.add (wrapped->getBus (true, i)->getDefaultLayout());
    for (int i = 0; i < wrapped->getBusCount (false); ++i)
        layout.outputBuses.add (wrapped->getBus (false, i)->getDefaultLayout());
    wrapped->setBusesLayout (layout);

    stage = Stage::initialised;
    return true;
}

void ClapPluginInstance::destroy()
{
    hostServices.expectMainThread ("destroy");
    if (stage.load() == Stage::active || stage.load() == Stage::processing)
        hostServices.reportMisuse ("destroy called while the plug-in is active");
    if (guiExtension.exists())
    {
        hostServices.reportMisuse ("destroy called while the GUI exists");
        guiExtension.tearDown();
    }
}

bool ClapPluginInstance::activate (double sampleRate, uint32_t minFrames, uint32_t maxFrames)
{
    hostServices.expectMainThread ("activate");

    switch (stage.load())
    {
        case Stage::created:
            hostServices.reportMisuse ("activate called before init");
            return false;
        case Stage::active:
        case Stage::processing:
            hostServices.reportMisuse ("activate called while already active");
            return false;
        case Stage::initialised:
            break;
    }

    if (! std::isfinite (sampleRate) || sampleRate <= 0.0 || maxFrames == 0 || minFrames > maxFrames
        || maxFrames > static_cast<uint32_t> (std::numeric_limits<int>::max()))
    {
        hostServices.reportMisuse ("activate called with an invalid sample rate or frame count");
        return false;
    }

    const auto blockSize = static_cast<int> (maxFrames);
    try
    {
        if (! blockMapper.prepare (wrapped->getTotalNumInputChannels(), wrapped->getTotalNumOutputChannels(), maxFrames))
        {
            hostServices.reportMisuse ("the processor has more channels than the wrapper carries");
            return false;
        }
        midi.ensureSize (2048);
        wrapped->setRateAndBufferSizeDetails (sampleRate, blockSize);
        wrapped->prepareToPlay (sampleRate, blockSize);
    }
    catch (...) // out of memory: the activation fails, no exception reaches the host
    {
        return false;
    }

    maxFramesPerBlock = maxFrames;
    reportedProcessWithoutStart = false;
    stage = Stage::active;
    return true;
}

void ClapPluginInstance::deactivate()
{
    hostServices.expectMainThread ("deactivate");

    switch (stage.load())
    {
        case Stage::created:
        case Stage::initialised:
            hostServices.reportMisuse ("deactivate called while not active");
            return;
        case Stage::processing:
            hostServices.reportMisuse ("deactivate called while processing");
            break;
        case Stage::active:
            break;
    }
    // Nothing reaches the processor: it keeps its state until the next activation prepares it.
    stage = Stage::initialised;
}

bool ClapPluginInstance::startProcessing()
{
    hostServices.expectAudioThread ("start_processing");

    switch (stage.load())
    {
        case Stage::created:
        case Stage::initialised:
            hostServices.reportMisuse ("start_processing called while not active");
            return false;
        case Stage::processing:
            hostServices.reportMisuse ("start_processing called while already processing");
            return true;
        case Stage::active:
            break;
    }
    stage = Stage::processing;
    return true;
}

void ClapPluginInstance::stopProcessing()
{
    hostServices.expectAudioThread ("stop_processing");

    if (stage.load() != Stage::processing)
    {
        hostServices.reportMisuse ("stop_processing called while not processing");
        return;
    }
    stage = Stage::active;
}

void ClapPluginInstance::reset()
{
    hostServices.expectAudioThread ("reset");

    if (stage.load() != Stage::active && stage.load() != Stage::processing)
    {
        hostServices.reportMisuse ("reset called while not active");
        return;
    }
    wrapped->reset();
}

clap_process_status ClapPluginInstance::process (const clap_process_t* block)
{
    if (block == nullptr)
    {
        hostServices.reportMisuse ("process called without a process record");
        return CLAP_PROCESS_ERROR;
    }

    hostServices.expectAudioThread ("process");

    const auto currentStage = stage.load();
    if (currentStage != Stage::active && currentStage != Stage::processing)
    {
        hostServices.reportMisuse ("process called while not active");
        AudioBlockMapper::clearOutputs (*block);
        return CLAP_PROCESS_ERROR;
    }

    if (currentStage == Stage::active && ! reportedProcessWithoutStart)
    {
        // Tolerated: the block is processed anyway, and the report made once per activation.
        reportedProcessWithoutStart = true;
        hostServices.reportMisuse ("process called before start_processing");
    }

    if (block->frames_count > maxFramesPerBlock)
    {
        hostServices.reportMisuse ("process called with more frames than activate allowed");
        AudioBlockMapper::clearOutputs (*block);
        return CLAP_PROCESS_ERROR;
    }

    transport.take (block->transport);
    paramsExtension.applyHostEvents (block->in_events);

    if (wrapped->isSuspended())
    {
        AudioBlockMapper::clearOutputs (*block);
    }
    else
    {
        auto& buffer = blockMapper.map (*block);
        midi.clear();
        wrapped->processBlock (buffer, midi);
    }

    paramsExtension.sendPluginChanges (block->out_events);
    return CLAP_PROCESS_CONTINUE;
}

const void* ClapPluginInstance::extension (const char* id) const
{
    if (id == nullptr)
        return nullptr;

    const auto is = [id] (const char* name) { return std::strcmp (id, name) == 0; };

    if (is (CLAP_EXT_PARAMS))
        return ParamsExtension::table();
    if (is (CLAP_EXT_STATE))
        return StateExtension::table();
    if (is (CLAP_EXT_AUDIO_PORTS))
        return AudioPortsExtension::audioPortsTable();
    if (is (CLAP_EXT_NOTE_PORTS))
        return AudioPortsExtension::notePortsTable();
    if (is (CLAP_EXT_LATENCY))
        return ProcessingInfoExtensions::latencyTable();
    if (is (CLAP_EXT_TAIL))
        return ProcessingInfoExtensions::tailTable();
    if (is (CLAP_EXT_RENDER))
        return ProcessingInfoExtensions::renderTable();
    if (is (CLAP_EXT_TRACK_INFO) || is (CLAP_EXT_TRACK_INFO_COMPAT))
        return ProcessingInfoExtensions::trackInfoTable();
    if (is (CLAP_EXT_NOTE_NAME))
        return ProcessingInfoExtensions::noteNameTable();
    if (is (CLAP_EXT_GUI) && wrapped->hasEditor())
        return GuiExtension::table();
    if (is (CLAP_EXT_TIMER_SUPPORT) && wrapped->hasEditor())
        return TimerSupportExtension::table();
    return nullptr;
}

//==============================================================================
juce::Optional<juce::AudioPlayHead::PositionInfo> ClapPluginInstance::getPosition() const
{
    return transport.position();
}

bool ClapPluginInstance::hostWillProcessSoon() const
{
    return stage.load() == Stage::processing;
}

void ClapPluginInstance::audioProcessorParameterChanged (juce::AudioProcessor*, int parameterIndex, float newValue)
{
    paramsExtension.onPluginValueChanged (parameterIndex, newValue, hostWillProcessSoon());
}

void ClapPluginInstance::audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int parameterIndex)
{
    paramsExtension.onPluginGesture (parameterIndex, true, hostWillProcessSoon());
}

void ClapPluginInstance::audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int parameterIndex)
{
    paramsExtension.onPluginGesture (parameterIndex, false, hostWillProcessSoon());
}

// Latency and tail are constant for the processors this wrapper carries so far.
void ClapPluginInstance::audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&)
{
}

//==============================================================================
bool ClapPluginInstance::clapInit (const clap_plugin_t* plugin)
{
    auto* instance = from (plugin);
    return instance != nullptr && instance->init();
}

void ClapPluginInstance::clapDestroy (const clap_plugin_t* plugin)
{
    if (auto* instance = from (plugin))
    {
        instance->destroy();
        delete instance;
    }
}

bool ClapPluginInstance::clapActivate (const clap_plugin_t* plugin, double sampleRate, uint32_t minFrames,
                                       uint32_t maxFrames)
{
    auto* instance = from (plugin);
    return instance != nullptr && instance->activate (sampleRate, minFrames, maxFrames);
}

void ClapPluginInstance::clapDeactivate (const clap_plugin_t* plugin)
{
    if (auto* instance = from (plugin))
        instance->deactivate();
}

bool ClapPluginInstance::clapStartProcessing (const clap_plugin_t* plugin)
{
    auto* instance = from (plugin);
    return instance != nullptr && instance->startProcessing();
}

void ClapPluginInstance::clapStopProcessing (const clap_plugin_t* plugin)
{
    if (auto* instance = from (plugin))
        instance->stopProcessing();
}

void ClapPluginInstance::clapReset (const clap_plugin_t* plugin)
{
    if (auto* instance = from (plugin))
        instance->reset();
}

clap_process_status ClapPluginInstance::clapProcess (const clap_plugin_t* plugin, const clap_process_t* block)
{
    auto* instance = from (plugin);
    return instance != nullptr ? instance->process (block) : CLAP_PROCESS_ERROR;
}

const void* ClapPluginInstance::clapGetExtension (const clap_plugin_t* plugin, const char* id)
{
    auto* instance = from (plugin);
    return instance != nullptr ? instance->extension (id) : nullptr;
}

void ClapPluginInstance::clapOnMainThread (const clap_plugin_t*)
{
}
} // namespace clapwrapper
