#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The editor's look: a fixed dark palette and its own rotary knob.
class VantolmeLAF : public juce::LookAndFeel_V4
{
public:
    VantolmeLAF();
    ~VantolmeLAF() override;

    juce::Font getComboBoxFont (juce::ComboBox& box) override;
    void drawComboBoxTextWhenNothingSelected (juce::Graphics& g, juce::ComboBox& box, juce::Label& label) override;
    void drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPosProportional,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VantolmeLAF)
};
