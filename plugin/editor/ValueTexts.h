#pragma once

#include <juce_core/juce_core.h>

// The knobs' value texts in the plug-in's own words and units. Value to text only: typed text
// is read back by each parameter's own conversion.
juce::String formatRateHz (double value);
juce::String formatShape (double value);
juce::String formatSymmetry (double value);
juce::String formatSwing (double value);
juce::String formatPhase (double value);
