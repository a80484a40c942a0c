#include "FontOptionsCompat.h"

#include <gtest/gtest.h>

namespace
{
TEST (FontOptionsCompat, KeepsHeightAndStyle)
{
    const auto bold = makeFont ("Arial", 9.5f, juce::Font::bold);
    EXPECT_FLOAT_EQ (bold.getHeight(), 9.5f);
    EXPECT_TRUE (bold.isBold());
    EXPECT_FALSE (bold.isItalic());
    EXPECT_EQ (bold.getTypefacePtr()->getStyle(), "Bold");

    const auto plain = makeFont ("Arial", 11.0f, juce::Font::plain);
    EXPECT_FLOAT_EQ (plain.getHeight(), 11.0f);
    EXPECT_FALSE (plain.isBold());
}

TEST (FontOptionsCompat, AnInstalledFamilyIsUsedAsItIs)
{
    ASSERT_TRUE (FontOptionsCompat::isInstalled ("Liberation Serif")) << "fonts-liberation is missing";
    EXPECT_EQ (makeFont ("Liberation Serif", 10.0f, juce::Font::plain).getTypefacePtr()->getName(), "Liberation Serif");
}

TEST (FontOptionsCompat, MissingArialIsLiberationSansWithItsMetricsAndStyle)
{
    if (FontOptionsCompat::isInstalled ("Arial"))
        GTEST_SKIP() << "Arial itself is installed";

    // What JUCE 7 does by itself: a glyphless stand-in whose ascent is the whole height.
    const juce::Font unresolved ("Arial", 11.0f, juce::Font::plain);
    EXPECT_TRUE (unresolved.getTypefacePtr()->getName().isEmpty());
    EXPECT_FLOAT_EQ (unresolved.getAscent(), 11.0f);

    for (const auto style : { juce::Font::plain, juce::Font::bold })
    {
        const auto arial = makeFont ("Arial", 11.0f, style);
        const juce::Font liberation ("Liberation Sans", 11.0f, style);
        EXPECT_EQ (arial.getTypefacePtr()->getName(), "Liberation Sans");
        EXPECT_EQ (arial.getTypefacePtr()->getStyle(), liberation.getTypefacePtr()->getStyle());
        EXPECT_FLOAT_EQ (arial.getAscent(), liberation.getAscent());
        EXPECT_FLOAT_EQ (arial.getStringWidthFloat ("WAVE SHAPE"), liberation.getStringWidthFloat ("WAVE SHAPE"));
    }

    EXPECT_GT (makeFont ("Arial", 11.0f, juce::Font::bold).getStringWidthFloat ("WAVE SHAPE"),
               makeFont ("Arial", 11.0f, juce::Font::plain).getStringWidthFloat ("WAVE SHAPE"));
}

TEST (FontOptionsCompat, AnyOtherMissingFamilyFallsBackToTheDefaultSans)
{
    if (FontOptionsCompat::isInstalled ("Trebuchet MS"))
        GTEST_SKIP() << "Trebuchet MS itself is installed";

    const auto title = makeFont ("Trebuchet MS", 16.0f, juce::Font::bold);
    EXPECT_EQ (title.getTypefaceName(), juce::Font::getDefaultSansSerifFontName());
    EXPECT_GT (title.getStringWidthFloat ("BRINDLEWAVE"), 0.0f);
    EXPECT_TRUE (title.isBold());
}
} // namespace
