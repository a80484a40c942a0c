#pragma once

#include <memory>

#include <juce_audio_processors/juce_audio_processors.h>

// A caption above a rotary slider with an editable value box, bound to one parameter.
struct VantolmeKnob : public juce::Component
{
    VantolmeKnob();
    ~VantolmeKnob() override;

    void setup (const juce::String& captionText, juce::AudioProcessorValueTreeState& tree,
                const juce::String& parameterId, int decimals);
    void resized() override;

    juce::Label caption;
    juce::Slider slider;
    // Declared after the slider, so it lets go of the slider before the slider goes.
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> attachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VantolmeKnob)
};
