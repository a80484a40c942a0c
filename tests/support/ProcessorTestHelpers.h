#pragma once

#include "BrindlewaveProcessor.h"

#include <optional>

#include <juce_audio_processors/juce_audio_processors.h>

namespace testing_support
{
// A play head whose answers the test sets directly, as a host's transport would.
class ScriptedPlayHead final : public juce::AudioPlayHead
{
public:
    bool hasPosition = true;
    bool playing = false;
    std::optional<double> bpm;

    juce::Optional<PositionInfo> getPosition() const override
    {
        if (! hasPosition)
            return {};

        PositionInfo info;
        info.setIsPlaying (playing);
        if (bpm.has_value())
            info.setBpm (*bpm);
        return info;
    }
};

// Sets a parameter from its plain value, as the host or the editor would, through the parameter itself.
inline void setPlainValue (BrindlewaveProcessor& processor, const juce::String& id, float plainValue)
{
    auto* parameter = processor.apvts.getParameter (id);
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (plainValue));
}

inline float rawValue (BrindlewaveProcessor& processor, const juce::String& id)
{
    return processor.apvts.getRawParameterValue (id)->load();
}
} // namespace testing_support
