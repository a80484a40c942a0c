#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// A host transport that plays at 120 bpm, so synced benchmarks take the synced path.
class PlayingAt120 final : public juce::AudioPlayHead
{
public:
    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo info;
        info.setIsPlaying (true);
        info.setBpm (120.0);
        return info;
    }
};
