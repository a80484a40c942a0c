#include "BrindlewaveEditor.h"

namespace
{
const juce::Colour trackFill { 0xFF1A1A1C };
const juce::Colour trackOutline { 0xFF404044 };
const juce::Colour thumbOn { 0xFF38B851 };
const juce::Colour thumbOff { 0xFF707078 };
const juce::Colour hoverWash { 0x0FFFFFFF };

constexpr float thumbInset = 2.0f;
} // namespace

BrindlewaveEditor::SyncSwitch::SyncSwitch()
    : juce::Button ("Sync")
{
    setClickingTogglesState (true);
}

void BrindlewaveEditor::SyncSwitch::paintButton (juce::Graphics& g, bool shouldDrawButtonAsHighlighted, bool)
{
    const auto bounds = getLocalBounds().toFloat();
    const auto on = getToggleState();
    const auto corner = bounds.getHeight() * 0.5f;

    g.setColour (trackFill);
    g.fillRoundedRectangle (bounds, corner);
    g.setColour (trackOutline);
    g.drawRoundedRectangle (bounds.reduced (0.5f), corner, 1.0f);

    const auto diameter = bounds.getHeight() - 2.0f * thumbInset;
    const auto thumbX = on ? bounds.getWidth() - diameter - thumbInset : thumbInset;
    g.setColour (on ? thumbOn : thumbOff);
    g.fillEllipse (thumbX, thumbInset, diameter, diameter);

    // The wash goes over everything, the thumb included; it is also the only pressed look.
    if (shouldDrawButtonAsHighlighted)
    {
        g.setColour (hoverWash);
        g.fillRoundedRectangle (bounds, corner);
    }
}
