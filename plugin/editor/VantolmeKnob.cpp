#include "VantolmeKnob.h"

#include "FontOptionsCompat.h"

namespace
{
const juce::Colour captionColour { 0xFFBBBBBB };
const juce::Colour valueTextColour { 0xFFFFAA00 };
const juce::Colour transparent { 0x00000000 };

constexpr int valueBoxWidth = 60;
constexpr int valueBoxHeight = 16;
constexpr int captionHeight = 14;
} // namespace

VantolmeKnob::VantolmeKnob()
    : caption ({}, {}),
      slider (juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::TextBoxBelow)
{
}

VantolmeKnob::~VantolmeKnob() = default;

void VantolmeKnob::setup (const juce::String& captionText, juce::AudioProcessorValueTreeState& tree,
                          const juce::String& parameterId, int decimals)
{
    caption.setText (captionText, juce::dontSendNotification);
    caption.setJustificationType (juce::Justification::centred);
    caption.setFont (makeFont ("Arial", 9.5f, juce::Font::plain));
    caption.setColour (juce::Label::textColourId, captionColour);
    addAndMakeVisible (caption);

    slider.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    slider.setNumDecimalPlacesToDisplay (decimals);
    slider.setTextBoxStyle (juce::Slider::TextBoxBelow, false, valueBoxWidth, valueBoxHeight);
    slider.setColour (juce::Slider::textBoxTextColourId, valueTextColour);
    slider.setColour (juce::Slider::textBoxBackgroundColourId, transparent);
    slider.setColour (juce::Slider::textBoxOutlineColourId, transparent);
    addAndMakeVisible (slider);

    // An earlier binding lets go first: while it still listened to the slider, the new binding's
    // first update of the slider would be written into the earlier parameter.
    attachment.reset();
    attachment = std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (tree, parameterId, slider);

    if (auto* parameter = tree.getParameter (parameterId))
        slider.setTextValueSuffix (parameter->getLabel());
}

void VantolmeKnob::resized()
{
    const auto captionBand = juce::jmin (getHeight(), captionHeight);
    caption.setBounds (0, 0, getWidth(), captionBand);
    slider.setBounds (0, captionBand, getWidth(), getHeight() - captionBand);
}
