#pragma once

#include <juce_graphics/juce_graphics.h>

// JUCE 8 builds a font from juce::FontOptions (family, height, style flags); this is the same
// request for JUCE 7, and every font of the editor is made here.
//
// JUCE 7 on Linux matches a family name exactly against the font files it scanned and asks
// fontconfig for no substitute. A family that is not installed gives a typeface without glyphs
// of its own: its text is borrowed glyph by glyph from the default sans-serif face, always in
// its regular style, and sits about a quarter of its height too low, since the empty typeface
// counts the whole height as ascent. So a missing family is replaced here: Arial (and Helvetica)
// by Liberation Sans, which has Arial's metrics, and any other by the default sans-serif face.
namespace FontOptionsCompat
{
inline bool isInstalled (const juce::String& family)
{
    return ! juce::Font::findAllTypefaceStyles (family).isEmpty();
}

inline juce::String installedFamilyFor (const juce::String& family)
{
    if (isInstalled (family))
        return family;

    static constexpr const char* metricCompatibleSans = "Liberation Sans";

    if ((family == "Arial" || family == "Helvetica") && isInstalled (metricCompatibleSans))
        return metricCompatibleSans;

    return juce::Font::getDefaultSansSerifFontName();
}
} // namespace FontOptionsCompat

inline juce::Font makeFont (const juce::String& family, float height, int styleFlags)
{
    return juce::Font (FontOptionsCompat::installedFamilyFor (family), height, styleFlags);
}
