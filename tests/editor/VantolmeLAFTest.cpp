#include "FontOptionsCompat.h"
#include "PixelChecks.h"
#include "VantolmeLAF.h"

#include <gtest/gtest.h>

using PixelChecks::colourNear;
using PixelChecks::pixelAtAngle;

namespace
{
const juce::Colour track { 0xFF3C3C40 };
const juce::Colour valueArc { 0xFFCC2222 };
const juce::Colour body { 0xFF424246 };
const juce::Colour rim { 0xFF5A5A5E };
const juce::Colour pointerOverBody = body.overlaidWith (juce::Colours::white.withAlpha (static_cast<juce::uint8> (230)));
const juce::Colour nothing { 0x00000000 };

float degrees (float d)
{
    return juce::degreesToRadians (d);
}

struct ColourEntry
{
    int id;
    juce::uint32 argb;
};

TEST (VantolmeLAF, SetsItsColourTable)
{
    const ColourEntry table[] {
        { juce::Slider::rotarySliderFillColourId, 0xFFCC2222 },
        { juce::Slider::rotarySliderOutlineColourId, 0xFF3C3C40 },
        { juce::Slider::textBoxTextColourId, 0xFFFFAA00 },
        { juce::Slider::textBoxBackgroundColourId, 0x00000000 },
        { juce::Slider::textBoxOutlineColourId, 0x00000000 },
        { juce::Label::textColourId, 0xFFBBBBBB },
        { juce::ComboBox::backgroundColourId, 0xFF2C2C30 },
        { juce::ComboBox::textColourId, 0xFFFFAA00 },
        { juce::ComboBox::outlineColourId, 0xFF484848 },
        { juce::ComboBox::arrowColourId, 0xFFBBBBBB },
        { juce::PopupMenu::backgroundColourId, 0xFF2C2C30 },
        { juce::PopupMenu::textColourId, 0xFFBBBBBB },
        { juce::PopupMenu::highlightedBackgroundColourId, 0xFFCC2222 },
        { juce::PopupMenu::highlightedTextColourId, 0xFFFFFFFF },
    };

    VantolmeLAF laf;

    for (const auto& entry : table)
    {
        EXPECT_TRUE (laf.isColourSpecified (entry.id)) << std::hex << entry.id;
        EXPECT_EQ (laf.findColour (entry.id).getARGB(), entry.argb) << std::hex << entry.id;
    }
}

// Paints one dial with the slider's default angles into a transparent image.
class RotaryDial : public ::testing::Test
{
protected:
    juce::Image paint (int imageWidth, int imageHeight, juce::Rectangle<int> area, float position)
    {
        juce::Image image (juce::Image::ARGB, imageWidth, imageHeight, true);
        juce::Graphics g (image);
        const auto angles = slider.getRotaryParameters();
        laf.drawRotarySlider (g, area.getX(), area.getY(), area.getWidth(), area.getHeight(), position,
                              angles.startAngleRadians, angles.endAngleRadians, slider);
        return image;
    }

    VantolmeLAF laf;
    juce::Slider slider;
};

TEST_F (RotaryDial, UsesTheSlidersDefaultAngles)
{
    const auto angles = slider.getRotaryParameters();
    EXPECT_FLOAT_EQ (angles.startAngleRadians, juce::MathConstants<float>::pi * 1.2f);
    EXPECT_FLOAT_EQ (angles.endAngleRadians, juce::MathConstants<float>::pi * 2.8f);
}

struct ArcProbe
{
    float angleDegrees;
    juce::Colour expected;
};

struct DialCase
{
    float position;
    float pointerDegrees;
    std::vector<ArcProbe> arc;
};

void PrintTo (const DialCase& c, std::ostream* out)
{
    *out << "position " << c.position;
}

class RotaryDialPositions : public RotaryDial, public ::testing::WithParamInterface<DialCase>
{
};

// The worked example: area (0, 0, 92, 70) gives radius 31 around (46, 35) and a body of 19.22.
TEST_P (RotaryDialPositions, DrawsArcsAndPointerOfTheWorkedExample)
{
    const auto& c = GetParam();
    const auto image = paint (92, 70, { 0, 0, 92, 70 }, c.position);
    const juce::Point<float> centre (46.0f, 35.0f);

    for (const auto& probe : c.arc)
    {
        const auto p = pixelAtAngle (centre, degrees (probe.angleDegrees), 31.0f);
        EXPECT_TRUE (colourNear (image, p.x, p.y, probe.expected, 2)) << "track at " << probe.angleDegrees << " degrees";
    }

    // The pointer runs from 7.23 to 17.22 px out along its angle; the body shows around it.
    for (const float along : { 9.0f, 12.5f, 16.0f })
    {
        const auto p = pixelAtAngle (centre, degrees (c.pointerDegrees), along);
        EXPECT_TRUE (colourNear (image, p.x, p.y, pointerOverBody, 3)) << "pointer at " << along << " px";
    }

    for (const float along : { 4.5f, 12.5f })
    {
        const auto behind = pixelAtAngle (centre, degrees (c.pointerDegrees + 180.0f), along);
        EXPECT_TRUE (colourNear (image, behind.x, behind.y, body)) << "body behind the pointer at " << along << " px";
    }

    const auto short_ = pixelAtAngle (centre, degrees (c.pointerDegrees), 5.0f);
    EXPECT_TRUE (colourNear (image, short_.x, short_.y, body)) << "nothing of the pointer near the centre";

    for (const float side : { 90.0f, -90.0f })
    {
        const auto p = pixelAtAngle (centre, degrees (c.pointerDegrees + side), 12.5f);
        EXPECT_TRUE (colourNear (image, p.x, p.y, body)) << "body beside the pointer";
    }
}

// Angles clockwise from 12 o'clock; the track runs from 216 through 0 to 144 degrees, with
// the gap at the bottom.
INSTANTIATE_TEST_SUITE_P (
    Positions, RotaryDialPositions,
    ::testing::Values (
        DialCase { 0.0f, 216.0f, { { 250.0f, track }, { 270.0f, track }, { 0.0f, track }, { 90.0f, track }, { 180.0f, nothing } } },
        DialCase { 0.5f, 0.0f, { { 230.0f, valueArc }, { 270.0f, valueArc }, { 330.0f, valueArc }, { 30.0f, track }, { 90.0f, track }, { 180.0f, nothing } } },
        DialCase { 1.0f, 144.0f, { { 230.0f, valueArc }, { 270.0f, valueArc }, { 0.0f, valueArc }, { 90.0f, valueArc }, { 130.0f, valueArc }, { 180.0f, nothing } } }));

TEST_F (RotaryDial, PointerStandsStraightUpAtHalfWithItsExactLengthAndWidth)
{
    const auto image = paint (92, 70, { 0, 0, 92, 70 }, 0.5f);

    // Rectangle x 44.5..47.5, y 17.78..27.77 (centre 35 minus 17.22 and minus 7.2256).
    for (int y = 18; y <= 26; ++y)
        for (int x : { 45, 46 })
            EXPECT_TRUE (colourNear (image, x, y, pointerOverBody, 2));

    for (int y = 28; y <= 34; ++y)
        EXPECT_TRUE (colourNear (image, 46, y, body)) << "below the pointer's inner end";

    for (int y = 18; y <= 26; ++y)
    {
        EXPECT_TRUE (colourNear (image, 43, y, body)) << "left of the pointer";
        EXPECT_TRUE (colourNear (image, 48, y, body)) << "right of the pointer";
    }

    // The pointer's ends cut through pixel rows 17 (22 % covered) and 27 (77 % covered).
    const auto coverage = [&] (int y)
    {
        return static_cast<float> (image.getPixelAt (46, y).getRed() - body.getRed())
             / static_cast<float> (pointerOverBody.getRed() - body.getRed());
    };
    EXPECT_NEAR (coverage (17), 0.22f, 0.06f);
    EXPECT_NEAR (coverage (27), 0.77f, 0.06f);
}

TEST_F (RotaryDial, BodyAndRimFollowTheRadius)
{
    // Area 100 x 100: radius 46 around (50, 50), body radius 28.52, so the 1 px rim covers
    // 28.02..29.02 px from the centre: almost exactly pixel 78 (and 21 on the other side).
    const auto image = paint (100, 100, { 0, 0, 100, 100 }, 0.5f);

    for (const auto& p : { juce::Point<int> (78, 50), juce::Point<int> (21, 50), juce::Point<int> (50, 78) })
        EXPECT_TRUE (colourNear (image, p.x, p.y, rim, 2)) << p.toString();

    for (const auto& p : { juce::Point<int> (77, 50), juce::Point<int> (22, 50), juce::Point<int> (50, 77), juce::Point<int> (60, 60) })
        EXPECT_TRUE (colourNear (image, p.x, p.y, body)) << p.toString();

    // Between the rim and the track (radius 44.5..47.5) nothing is drawn.
    for (const auto& p : { juce::Point<int> (85, 50), juce::Point<int> (14, 50), juce::Point<int> (50, 88) })
        EXPECT_TRUE (colourNear (image, p.x, p.y, nothing)) << p.toString();
}

TEST_F (RotaryDial, ValueArcShowsNothingAtPositionZero)
{
    // A zero-length arc at the start angle: stroking it leaves no mark, the track shows throughout.
    const auto image = paint (92, 70, { 0, 0, 92, 70 }, 0.0f);
    int reddish = 0;

    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (const auto c = image.getPixelAt (x, y); c.getAlpha() > 0 && c.getRed() > c.getGreen() + 16)
                ++reddish;

    EXPECT_EQ (reddish, 0);

    const auto start = pixelAtAngle ({ 46.0f, 35.0f }, degrees (216.0f), 31.0f);
    EXPECT_TRUE (colourNear (image, start.x, start.y, track, 2));
}

TEST_F (RotaryDial, NonSquareAreaDrawsACircleOfTheSmallerSideCentred)
{
    // Both give radius 31; the second also tests the area's offset.
    for (const auto& area : { juce::Rectangle<int> (0, 0, 92, 70), juce::Rectangle<int> (10, 20, 70, 92) })
    {
        SCOPED_TRACE (area.toString());
        const auto image = paint (120, 120, area, 0.5f);
        const auto centre = area.toFloat().getCentre();
        const auto ink = PixelChecks::inkBounds (image, image.getBounds(), nothing);

        // Track outer edge: radius 31 plus half the stroke; round caps end the arc at the bottom.
        EXPECT_NEAR (static_cast<float> (ink.getX()), centre.x - 32.5f, 1.0f);
        EXPECT_NEAR (static_cast<float> (ink.getRight()), centre.x + 32.5f, 1.0f);
        EXPECT_NEAR (static_cast<float> (ink.getY()), centre.y - 32.5f, 1.0f);

        const auto right = pixelAtAngle (centre, degrees (90.0f), 31.0f);
        EXPECT_TRUE (colourNear (image, right.x, right.y, track, 2));
        EXPECT_TRUE (colourNear (image, static_cast<int> (centre.x), static_cast<int> (centre.y) + 5, body));
    }
}

TEST_F (RotaryDial, TinyAreasDrawNothingOutsideThemselves)
{
    for (const auto& size : { juce::Point<int> (0, 0), juce::Point<int> (1, 1), juce::Point<int> (4, 4), juce::Point<int> (7, 7),
                              juce::Point<int> (8, 8), juce::Point<int> (8, 3), juce::Point<int> (3, 12), juce::Point<int> (9, 9) })
        for (const float position : { 0.0f, 0.5f, 1.0f })
        {
            const juce::Rectangle<int> area (20, 20, size.x, size.y);
            const auto image = paint (48, 48, area, position);
            EXPECT_TRUE (PixelChecks::nothingOutside (image, area)) << area.toString() << " at " << position;
        }
}

TEST (VantolmeLAFComboBox, PlaceholderIsCentredInItsOwnGreyWhateverTheBoxColours)
{
    VantolmeLAF laf;
    juce::ComboBox box;
    box.setLookAndFeel (&laf);
    box.setTextWhenNothingSelected ("RATE");
    box.setColour (juce::ComboBox::textColourId, juce::Colours::red);
    box.setBounds (0, 0, 140, 24);

    juce::Label* label = nullptr;
    for (auto* child : box.getChildren())
        if (auto* l = dynamic_cast<juce::Label*> (child))
            label = l;
    ASSERT_NE (label, nullptr);

    const auto image = box.createComponentSnapshot (box.getLocalBounds());
    const auto labelArea = label->getBounds().reduced (3);
    const auto fill = laf.findColour (juce::ComboBox::backgroundColourId);

    EXPECT_TRUE (PixelChecks::textColourIs (image, labelArea, fill, juce::Colour (0xFFBBBBBB)));

    const auto ink = PixelChecks::inkBounds (image, labelArea, fill);
    EXPECT_NEAR (ink.toFloat().getCentreX(), label->getBounds().toFloat().getCentreX(), 1.5f);
    EXPECT_NEAR (ink.toFloat().getCentreY(), label->getBounds().toFloat().getCentreY(), 1.5f);

    // Measured in the look's own combo-box font: bold, 9.5 high.
    const auto font = laf.getComboBoxFont (box);
    EXPECT_FLOAT_EQ (font.getHeight(), 9.5f);
    EXPECT_TRUE (font.isBold());
    EXPECT_NEAR (static_cast<float> (ink.getWidth()), font.getStringWidthFloat ("RATE"), 2.0f);

    box.setLookAndFeel (nullptr);
}
} // namespace
