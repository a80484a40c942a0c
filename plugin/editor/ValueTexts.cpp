#include "ValueTexts.h"

#include <cmath>

namespace
{
juce::String twoDecimals (double value)
{
    return juce::String (value, 2, false);
}

// Built from its UTF-8 bytes, whatever the source file's character set.
const juce::String degreeSign { juce::CharPointer_UTF8 ("\xc2\xb0") };
} // namespace

juce::String formatRateHz (double value)
{
    return twoDecimals (value) + " Hz";
}

juce::String formatShape (double value)
{
    if (value < 0.5)
        return "SQR";
    if (value < 1.0)
        return "SQR>TRI";
    if (value <= 1.01)
        return "TRI";
    if (value < 1.5)
        return "TRI>SIN";
    return "SIN";
}

juce::String formatSymmetry (double value)
{
    // A dead zone, so a value that rounds to zero never reads as a signed 0.00.
    if (std::abs (value) < 0.005)
        return "CTR";

    return (value > 0.0 ? "+" : "") + twoDecimals (value);
}

juce::String formatSwing (double value)
{
    return juce::String (juce::roundToInt (value * 100.0)) + "%";
}

juce::String formatPhase (double value)
{
    return juce::String (juce::roundToInt (value * 360.0)) + degreeSign;
}
