#include "PixelChecks.h"

#include <cmath>
#include <cstdlib>

namespace PixelChecks
{
namespace
{
juce::String describe (juce::Colour c)
{
    return "0x" + c.toDisplayString (true);
}

int channelDistance (juce::Colour a, juce::Colour b)
{
    return juce::jmax (std::abs (a.getAlpha() - b.getAlpha()), std::abs (a.getRed() - b.getRed()),
                       std::abs (a.getGreen() - b.getGreen()), std::abs (a.getBlue() - b.getBlue()));
}
} // namespace

::testing::AssertionResult colourNear (const juce::Image& image, int x, int y, juce::Colour expected, int tolerance)
{
    if (! image.getBounds().contains (x, y))
        return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") lies outside the image";

    const auto actual = image.getPixelAt (x, y);

    if (channelDistance (actual, expected) <= tolerance)
        return ::testing::AssertionSuccess();

    return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << describe (actual)
                                         << ", expected " << describe (expected) << " within " << tolerance;
}

juce::Point<int> pixelAtAngle (juce::Point<float> centre, float angle, float distance)
{
    const auto point = centre + juce::Point<float> (std::sin (angle), -std::cos (angle)) * distance;
    return { static_cast<int> (std::floor (point.x)), static_cast<int> (std::floor (point.y)) };
}

juce::Rectangle<int> inkBounds (const juce::Image& image, juce::Rectangle<int> area, juce::Colour background)
{
    juce::Rectangle<int> ink;
    bool found = false;

    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (image.getPixelAt (x, y) != background)
            {
                const juce::Rectangle<int> pixel (x, y, 1, 1);
                ink = found ? ink.getUnion (pixel) : pixel;
                found = true;
            }

    return ink;
}

::testing::AssertionResult textColourIs (const juce::Image& image, juce::Rectangle<int> area, juce::Colour fill, juce::Colour text)
{
    juce::Colour strongest = fill;

    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (const auto pixel = image.getPixelAt (x, y); channelDistance (pixel, fill) > channelDistance (strongest, fill))
                strongest = pixel;

    // The channel with the widest span between fill and text gives the blend fraction.
    const auto span = [] (juce::uint8 from, juce::uint8 to) { return static_cast<float> (to) - static_cast<float> (from); };
    const float spans[] { span (fill.getRed(), text.getRed()), span (fill.getGreen(), text.getGreen()), span (fill.getBlue(), text.getBlue()) };
    const float got[] { span (fill.getRed(), strongest.getRed()), span (fill.getGreen(), strongest.getGreen()), span (fill.getBlue(), strongest.getBlue()) };

    std::size_t widest = 0;
    for (std::size_t c = 1; c < 3; ++c)
        if (std::abs (spans[c]) > std::abs (spans[widest]))
            widest = c;

    const auto fraction = got[widest] / spans[widest];

    if (fraction < 0.5f)
        return ::testing::AssertionFailure() << "no text in the area: strongest pixel " << describe (strongest)
                                             << " over fill " << describe (fill);

    for (std::size_t c = 0; c < 3; ++c)
        if (std::abs (got[c] - fraction * spans[c]) > 4.0f)
            return ::testing::AssertionFailure() << "text pixel " << describe (strongest) << " is no blend of fill "
                                                 << describe (fill) << " and text " << describe (text);

    return ::testing::AssertionSuccess();
}

bool nothingOutside (const juce::Image& image, juce::Rectangle<int> area)
{
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (! area.contains (x, y) && image.getPixelAt (x, y).getAlpha() != 0)
                return false;

    return true;
}
} // namespace PixelChecks
