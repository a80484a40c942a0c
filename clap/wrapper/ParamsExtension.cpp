#include "ParamsExtension.h"

#include "ClapPluginInstance.h"
#include "NumberText.h"
#include "Utf8Text.h"
#include "Utf8Validation.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace clapwrapper
{
namespace
{
double clampToUnit (double value)
{
    return std::clamp (value, 0.0, 1.0);
}

// A host value takes the parameter's own steps and choices, so that what the host reads back,
// what a saved state holds and what the plug-in acts on agree. The framework's other parameter
// kinds snap by themselves; its boolean parameter keeps whatever value it is given.
float snappedToSteps (const juce::AudioProcessorParameter& parameter, float normalised)
{
    if (const auto* ranged = dynamic_cast<const juce::RangedAudioParameter*> (&parameter))
        return ranged->convertTo0to1 (ranged->convertFrom0to1 (normalised));
    return normalised;
}

// Sets the calling thread as the one applying host changes or loading a state, so the processor's
// listener does not send those changes back to the host. Each gets a slot of its own: a state
// load on the main thread may overlap the audio thread applying the host's events.
class ScopedCallingThread
{
public:
    explicit ScopedCallingThread (std::atomic<std::thread::id>& slotToUse) : slot (slotToUse)
    {
        slot.store (std::this_thread::get_id(), std::memory_order_relaxed);
    }

    ~ScopedCallingThread() { slot.store (std::thread::id {}, std::memory_order_relaxed); }

    ScopedCallingThread (const ScopedCallingThread&) = delete;
    ScopedCallingThread& operator= (const ScopedCallingThread&) = delete;

private:
    std::atomic<std::thread::id>& slot;
};

uint32_t CLAP_ABI paramCount (const clap_plugin_t* plugin)
{
    auto* instance = ClapPluginInstance::from (plugin);
    return instance != nullptr ? instance->params().count() : 0;
}

bool CLAP_ABI paramGetInfo (const clap_plugin_t* plugin, uint32_t index, clap_param_info_t* info)
{
    auto* instance = ClapPluginInstance::from (plugin);
    return instance != nullptr && instance->params().getInfo (index, info);
}

bool CLAP_ABI paramGetValue (const clap_plugin_t* plugin, clap_id id, double* value)
{
    auto* instance = ClapPluginInstance::from (plugin);
    return instance != nullptr && instance->params().getValue (id, value);
}

bool CLAP_ABI paramValueToText (const clap_plugin_t* plugin, clap_id id, double value, char* text, uint32_t capacity)
{
    auto* instance = ClapPluginInstance::from (plugin);
    return instance != nullptr && instance->params().valueToText (id, value, text, capacity);
}

bool CLAP_ABI paramTextToValue (const clap_plugin_t* plugin, clap_id id, const char* text, double* value)
{
    auto* instance = ClapPluginInstance::from (plugin);
    return instance != nullptr && instance->params().textToValue (id, text, value);
}

void CLAP_ABI paramFlush (const clap_plugin_t* plugin, const clap_input_events_t* in, const clap_output_events_t* out)
{
    if (auto* instance = ClapPluginInstance::from (plugin))
        instance->params().flush (in, out);
}

const clap_plugin_params_t paramsTable { paramCount, paramGetInfo, paramGetValue, paramValueToText, paramTextToValue,
                                         paramFlush };
} // namespace

const clap_plugin_params_t* ParamsExtension::table()
{
    return &paramsTable;
}

clap_id ParamsExtension::idForParameterId (const juce::String& parameterId)
{
    return static_cast<clap_id> (parameterId.hashCode());
}

ParamsExtension::ParamsExtension (juce::AudioProcessor& processorToUse, const HostServices& hostServices)
    : processor (processorToUse), host (hostServices),
      loadsChanging (std::make_unique<std::atomic<uint32_t>[]> (static_cast<size_t> (processor.getParameters().size())))
{
    const auto& parameters = processor.getParameters();
    for (int index = 0; index < parameters.size(); ++index)
    {
        const auto* withId = dynamic_cast<const juce::AudioProcessorParameterWithID*> (parameters[index]);
        const auto id = idForParameterId (withId != nullptr ? withId->paramID : juce::String (index));
        idsByIndex.push_back (id);
        indicesById.emplace_back (id, index);
    }
    std::sort (indicesById.begin(), indicesById.end());
}

juce::AudioProcessorParameter* ParamsExtension::parameterFor (clap_id id) const
{
    const auto found = std::lower_bound (indicesById.begin(), indicesById.end(), std::pair<clap_id, int> { id, 0 },
                                         [] (const auto& a, const auto& b) { return a.first < b.first; });
    if (found == indicesById.end() || found->first != id)
        return nullptr;
    return processor.getParameters()[found->second];
}

uint32_t ParamsExtension::count() const
{
    return static_cast<uint32_t> (idsByIndex.size());
}

bool ParamsExtension::getInfo (uint32_t index, clap_param_info_t* info) const
{
    if (info == nullptr || index >= count())
        return false;

    const auto* parameter = processor.getParameters()[static_cast<int> (index)];
    std::memset (info, 0, sizeof (*info));
    info->id = idsByIndex[index];
    info->flags = parameter->isAutomatable() ? static_cast<clap_param_info_flags> (CLAP_PARAM_IS_AUTOMATABLE) : 0u;
    info->cookie = nullptr;
    copyUtf8 (parameter->getName (CLAP_NAME_SIZE - 1), info->name, sizeof (info->name));
    info->module[0] = '\0';
    info->min_value = 0.0;
    info->max_value = 1.0;
    info->default_value = static_cast<double> (parameter->getDefaultValue());
    return true;
}

bool ParamsExtension::getValue (clap_id id, double* value) const
{
    const auto* parameter = parameterFor (id);
    if (parameter == nullptr || value == nullptr)
        return false;
    *value = static_cast<double> (parameter->getValue());
    return true;
}

bool ParamsExtension::valueToText (clap_id id, double value, char* text, uint32_t capacity) const
{
    const auto* parameter = parameterFor (id);
    if (parameter == nullptr || text == nullptr || capacity == 0 || ! std::isfinite (value))
        return false;
    const auto maximumLength = static_cast<int> (std::min<uint32_t> (capacity - 1, 1024));
    return copyUtf8 (parameter->getText (static_cast<float> (clampToUnit (value)), maximumLength), text, capacity);
}

bool ParamsExtension::textToValue (clap_id id, const char* text, double* value) const
{
    const auto* parameter = parameterFor (id);
    // The framework's UTF-8 reader runs past the end of text that is not well-formed, and its
    // number reader overflows on an exponent of more than nine digits.
    if (parameter == nullptr || value == nullptr || ! utf8::isWellFormed (text) || ! number_text::isSafeToRead (text))
        return false;
    const auto normalised = static_cast<double> (parameter->getValueForText (juce::String::fromUTF8 (text)));
    if (! std::isfinite (normalised))
        return false;
    *value = clampToUnit (normalised);
    return true;
}

void ParamsExtension::flush (const clap_input_events_t* in, const clap_output_events_t* out)
{
    applyHostEvents (in);
    sendPluginChanges (out);
}

bool ParamsExtension::restoreState (const std::function<bool()>& load)
{
    const auto valuesBefore = currentValues();
    bool taken = false;
    {
        const ScopedCallingThread marker (stateLoadThread);
        taken = load();
    }

    const auto valuesAfter = currentValues();
    if (valuesAfter == valuesBefore)
        return taken;

    // Edits still queued from before this load must not leave the host with their values where
    // the plug-in now holds the loaded ones (sendPluginChanges).
    for (size_t index = 0; index < valuesAfter.size(); ++index)
        if (valuesAfter[index] != valuesBefore[index])
            loadsChanging[index].fetch_add (1, std::memory_order_release);

    // The rescan lets the host read the new values back right away, so it comes after the load.
    host.rescanParamValues();
    return taken;
}

std::vector<float> ParamsExtension::currentValues() const
{
    std::vector<float> values;
    values.reserve (idsByIndex.size());
    for (const auto* parameter : processor.getParameters())
        values.push_back (parameter->getValue());
    return values;
}

void ParamsExtension::applyHostEvents (const clap_input_events_t* in)
{
    if (in == nullptr || in->size == nullptr || in->get == nullptr)
        return;

    const ScopedCallingThread marker (hostChangeThread);
    const auto eventCount = in->size (in);

    for (uint32_t i = 0; i < eventCount; ++i)
    {
        const auto* header = in->get (in, i);
        if (header == nullptr || header->space_id != CLAP_CORE_EVENT_SPACE_ID || header->type != CLAP_EVENT_PARAM_VALUE
            || header->size < sizeof (clap_event_param_value_t))
            continue;

        clap_event_param_value_t event;
        std::memcpy (&event, header, sizeof (event));

        auto* parameter = parameterFor (event.param_id);
        if (parameter == nullptr || ! std::isfinite (event.value))
            continue;

        // Through the parameter and its listeners, so the framework's raw values follow.
        // The listeners take the framework's locks, so values already held skip them.
        const auto normalised = snappedToSteps (*parameter, static_cast<float> (clampToUnit (event.value)));
        if (parameter->getValue() == normalised)
            continue;
        parameter->setValue (normalised);
        parameter->sendValueChangedMessageToListeners (normalised);
    }
}

void ParamsExtension::sendPluginChanges (const clap_output_events_t* out)
{
    if (out == nullptr || out->try_push == nullptr)
        return;

    PluginChange change;
    while (pluginChanges.pop (change))
    {
        if (change.kind == ChangeKind::value)
        {
            // An edit made before a state load changed its parameter carries the value the
            // plug-in holds now: the host, which rescanned the loaded values, must end with it.
            if (change.loadsChangingBefore != loadsChanging[change.index].load (std::memory_order_acquire))
                if (const auto* parameter = processor.getParameters()[static_cast<int> (change.index)])
                    change.value = static_cast<double> (parameter->getValue());

            clap_event_param_value_t event {};
            event.header.size = sizeof (event);
            event.header.time = 0;
            event.header.space_id = CLAP_CORE_EVENT_SPACE_ID;
            event.header.type = CLAP_EVENT_PARAM_VALUE;
            event.header.flags = 0;
            event.param_id = idsByIndex[change.index];
            event.cookie = nullptr;
            event.note_id = -1;
            event.port_index = -1;
            event.channel = -1;
            event.key = -1;
            event.value = change.value;
            if (! out->try_push (out, &event.header))
                return;
        }
        else
        {
            clap_event_param_gesture_t event {};
            event.header.size = sizeof (event);
            event.header.time = 0;
            event.header.space_id = CLAP_CORE_EVENT_SPACE_ID;
            event.header.type = change.kind == ChangeKind::gestureBegin ? CLAP_EVENT_PARAM_GESTURE_BEGIN
                                                                        : CLAP_EVENT_PARAM_GESTURE_END;
            event.header.flags = 0;
            event.param_id = idsByIndex[change.index];
            if (! out->try_push (out, &event.header))
                return;
        }
    }
}

// The host made this change, or is loading the state that makes it: it learns of it by other means.
bool ParamsExtension::isHostInitiatedChange() const
{
    const auto thisThread = std::this_thread::get_id();
    return hostChangeThread.load (std::memory_order_relaxed) == thisThread
           || stateLoadThread.load (std::memory_order_relaxed) == thisThread;
}

void ParamsExtension::onPluginValueChanged (int parameterIndex, float normalisedValue, bool hostWillProcessSoon)
{
    if (isHostInitiatedChange() || ! juce::isPositiveAndBelow (parameterIndex, static_cast<int> (idsByIndex.size())))
        return;
    const auto index = static_cast<size_t> (parameterIndex);
    queue ({ ChangeKind::value, index, clampToUnit (static_cast<double> (normalisedValue)),
             loadsChanging[index].load (std::memory_order_acquire) },
           hostWillProcessSoon);
}

void ParamsExtension::onPluginGesture (int parameterIndex, bool begins, bool hostWillProcessSoon)
{
    if (isHostInitiatedChange() || ! juce::isPositiveAndBelow (parameterIndex, static_cast<int> (idsByIndex.size())))
        return;
    queue ({ begins ? ChangeKind::gestureBegin : ChangeKind::gestureEnd, static_cast<size_t> (parameterIndex), 0.0 },
           hostWillProcessSoon);
}

void ParamsExtension::queue (const PluginChange& change, bool hostWillProcessSoon)
{
    if (! pluginChanges.push (change))
        host.reportMisuse ("parameter changes are not being collected (no process or params.flush); change dropped");
    else if (! hostWillProcessSoon)
        host.requestParamsFlush();
}
} // namespace clapwrapper
