#include "VantolmeLAF.h"

#include "FontOptionsCompat.h"

namespace
{
const juce::Colour trackColour { 0xFF3C3C40 };
const juce::Colour valueArcColour { 0xFFCC2222 };
const juce::Colour bodyColour { 0xFF424246 };
const juce::Colour rimColour { 0xFF5A5A5E };
const juce::Colour placeholderTextColour { 0xFFBBBBBB };
} // namespace

VantolmeLAF::VantolmeLAF()
{
    setColour (juce::Slider::rotarySliderFillColourId, valueArcColour);
    setColour (juce::Slider::rotarySliderOutlineColourId, trackColour);
    setColour (juce::Slider::textBoxTextColourId, juce::Colour (0xFFFFAA00));
    setColour (juce::Slider::textBoxBackgroundColourId, juce::Colour (0x00000000));
    setColour (juce::Slider::textBoxOutlineColourId, juce::Colour (0x00000000));
    setColour (juce::Label::textColourId, juce::Colour (0xFFBBBBBB));
    setColour (juce::ComboBox::backgroundColourId, juce::Colour (0xFF2C2C30));
    setColour (juce::ComboBox::textColourId, juce::Colour (0xFFFFAA00));
    setColour (juce::ComboBox::outlineColourId, juce::Colour (0xFF484848));
    setColour (juce::ComboBox::arrowColourId, juce::Colour (0xFFBBBBBB));
    setColour (juce::PopupMenu::backgroundColourId, juce::Colour (0xFF2C2C30));
    setColour (juce::PopupMenu::textColourId, juce::Colour (0xFFBBBBBB));
    setColour (juce::PopupMenu::highlightedBackgroundColourId, juce::Colour (0xFFCC2222));
    setColour (juce::PopupMenu::highlightedTextColourId, juce::Colour (0xFFFFFFFF));
}

VantolmeLAF::~VantolmeLAF() = default;

juce::Font VantolmeLAF::getComboBoxFont (juce::ComboBox&)
{
    return makeFont ("Arial", 9.5f, juce::Font::bold);
}

void VantolmeLAF::drawComboBoxTextWhenNothingSelected (juce::Graphics& g, juce::ComboBox& box, juce::Label& label)
{
    g.setColour (placeholderTextColour);
    g.setFont (getComboBoxFont (box));
    g.drawFittedText (box.getTextWhenNothingSelected(), label.getBounds(), juce::Justification::centred, 1, 0.0f);
}

void VantolmeLAF::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPosProportional,
                                    float rotaryStartAngle, float rotaryEndAngle, juce::Slider&)
{
    const auto radius = static_cast<float> (juce::jmin (width, height)) * 0.5f - 4.0f;

    // Below 8 px the radius turns negative and the shapes would mirror outside the area.
    if (radius < 0.0f)
        return;

    const auto centreX = static_cast<float> (x) + static_cast<float> (width) * 0.5f;
    const auto centreY = static_cast<float> (y) + static_cast<float> (height) * 0.5f;
    const auto toAngle = rotaryStartAngle + sliderPosProportional * (rotaryEndAngle - rotaryStartAngle);
    const juce::Rectangle<float> arcArea (centreX - radius, centreY - radius, 2.0f * radius, 2.0f * radius);
    const juce::PathStrokeType arcStroke (3.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);

    juce::Path track;
    track.addCentredArc (arcArea.getCentreX(), arcArea.getCentreY(), arcArea.getWidth() * 0.5f, arcArea.getWidth() * 0.5f,
                         0.0f, rotaryStartAngle, rotaryEndAngle, true);
    g.setColour (trackColour);
    g.strokePath (track, arcStroke);

    juce::Path valueArc;
    valueArc.addCentredArc (arcArea.getCentreX(), arcArea.getCentreY(), arcArea.getWidth() * 0.5f, arcArea.getWidth() * 0.5f,
                            0.0f, rotaryStartAngle, toAngle, true);
    g.setColour (valueArcColour);
    g.strokePath (valueArc, arcStroke);

    const auto bodyRadius = radius * 0.62f;
    const juce::Rectangle<float> body (centreX - bodyRadius, centreY - bodyRadius, 2.0f * bodyRadius, 2.0f * bodyRadius);
    g.setColour (bodyColour);
    g.fillEllipse (body);
    g.setColour (rimColour);
    g.drawEllipse (body, 1.0f);

    juce::Path pointer;
    pointer.addRectangle (-1.5f, -(bodyRadius - 2.0f), 3.0f, bodyRadius * 0.52f);
    g.setColour (juce::Colours::white.withAlpha (0.9f));
    g.fillPath (pointer, juce::AffineTransform::rotation (toAngle).translated (centreX, centreY));
}
