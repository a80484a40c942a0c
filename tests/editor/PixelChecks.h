#pragma once

#include <gtest/gtest.h>

#include <juce_graphics/juce_graphics.h>

// Pixel probes for images painted by the editor's components.
namespace PixelChecks
{
// Each of A, R, G and B within tolerance of the expected value.
::testing::AssertionResult colourNear (const juce::Image& image, int x, int y, juce::Colour expected, int tolerance = 0);

// The pixel under the point at the given distance from the centre, in the direction of an angle
// in radians measured clockwise from 12 o'clock (the slider's convention).
juce::Point<int> pixelAtAngle (juce::Point<float> centre, float angle, float distance);

// The smallest rectangle holding every pixel in the area that differs from the background.
juce::Rectangle<int> inkBounds (const juce::Image& image, juce::Rectangle<int> area, juce::Colour background);

// Checks that the text drawn in the area over a plain fill is in the given colour: the pixel most
// unlike the fill must be a blend of fill and text colour, at least half way to the text colour.
::testing::AssertionResult textColourIs (const juce::Image& image, juce::Rectangle<int> area, juce::Colour fill, juce::Colour text);

// True when every pixel outside the area is fully transparent.
bool nothingOutside (const juce::Image& image, juce::Rectangle<int> area);
} // namespace PixelChecks
