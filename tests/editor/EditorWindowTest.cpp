#include "BinaryData.h"
#include "EditorFixture.h"
#include "FontOptionsCompat.h"
#include "PixelChecks.h"
#include "ValueTexts.h"

#include <cmath>
#include <vector>

using PixelChecks::colourNear;

namespace
{
const juce::Colour background { 0xFF232326 };
const juce::Colour headerFill { 0xFF1C1C20 };
const juce::Colour headerRule { 0xFF383838 };
const juce::Colour panelFill { 0xFF2C2C30 };
const juce::Colour panelOutline { 0xFF484848 };
const juce::Colour grey { 0xFFBBBBBB };
const juce::Colour white { 0xFFFFFFFF };
const juce::Colour knobBody { 0xFF424246 };
const juce::Colour selectedCellFill { 0xFF141416 };

const juce::Rectangle<int> logoArea { 400, 13, 180, 14 };
const juce::Rectangle<int> tempoSyncCaption { 88, 87, 100, 12 };
const juce::Rectangle<int> rateSyncCaption { 194, 73, 260, 12 };

TEST (EditorCreation, TheProcessorHasAnEditorAndMakesA592By348BrindlewaveEditor)
{
    BrindlewaveProcessor processor;
    EXPECT_TRUE (processor.hasEditor());

    const std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
    ASSERT_NE (editor, nullptr);
    EXPECT_NE (dynamic_cast<BrindlewaveEditor*> (editor.get()), nullptr);
    EXPECT_EQ (&editor->processor, &processor);
    EXPECT_EQ (editor->getWidth(), 592);
    EXPECT_EQ (editor->getHeight(), 348);
    EXPECT_FALSE (editor->isResizable());
}

class EditorWindow : public EditorFixture
{
protected:
    struct ChildPlace
    {
        juce::Component* child;
        const char* name;
        juce::Rectangle<int> bounds;
    };

    // In the order in which they are added, back to front.
    std::vector<ChildPlace> expectedChildren()
    {
        return {
            { &editor->rateKnob, "rateKnob", { 278, 63, 92, 100 } },
            { &editor->depthKnob, "depthKnob", { 18, 217, 92, 100 } },
            { &editor->shapeKnob, "shapeKnob", { 110, 217, 92, 100 } },
            { &editor->symmetryKnob, "symmetryKnob", { 202, 217, 92, 100 } },
            { &editor->swingKnob, "swingKnob", { 294, 217, 92, 100 } },
            { &editor->phaseKnob, "phaseKnob", { 462, 217, 92, 100 } },
            { &editor->syncSwitch, "syncSwitch", { 106, 103, 64, 20 } },
            { &editor->syncStateLabel, "syncStateLabel", { 98, 127, 80, 14 } },
            { &editor->noteDivGrid, "noteDivGrid", { 194, 89, 260, 48 } },
        };
    }

    void expectChildrenInPlace()
    {
        const auto expected = expectedChildren();
        ASSERT_EQ (editor->getNumChildComponents(), static_cast<int> (expected.size()));

        for (std::size_t i = 0; i < expected.size(); ++i)
        {
            EXPECT_EQ (editor->getChildComponent (static_cast<int> (i)), expected[i].child) << expected[i].name;
            EXPECT_EQ (expected[i].child->getBounds(), expected[i].bounds) << expected[i].name;
        }
    }
};

TEST_F (EditorWindow, NineChildrenAtTheirFixedBoundsWhateverTheSize)
{
    openEditor();
    expectChildrenInPlace();

    for (const auto& size : { juce::Point<int> (800, 500), juce::Point<int> (300, 200), juce::Point<int> (592, 348) })
    {
        editor->setSize (size.x, size.y);
        SCOPED_TRACE (size.toString());
        expectChildrenInPlace();
    }
}

struct KnobCase
{
    VantolmeKnob BrindlewaveEditor::*knob;
    const char* caption;
    const char* parameterId;
    float hostValue;
    juce::String (*format) (double); // null: the parameter's own text
};

TEST_F (EditorWindow, KnobsCarryTheirCaptionsParametersAndValueTexts)
{
    openEditor();
    const KnobCase cases[] {
        { &BrindlewaveEditor::rateKnob, "RATE", "rateHz", 7.25f, formatRateHz },
        { &BrindlewaveEditor::depthKnob, "DEPTH", "depth", 0.35f, nullptr },
        { &BrindlewaveEditor::shapeKnob, "WAVE SHAPE", "shape", 1.5f, formatShape },
        { &BrindlewaveEditor::symmetryKnob, "SYMMETRY", "symmetry", -0.4f, formatSymmetry },
        { &BrindlewaveEditor::swingKnob, "SWING", "swing", 0.2f, formatSwing },
        { &BrindlewaveEditor::phaseKnob, "PHASE", "phase", 0.25f, formatPhase },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.caption);
        auto& knob = (*editor).*c.knob;
        EXPECT_EQ (knob.caption.getText(), c.caption);

        // Bound: a host change moves this knob's slider and no other's.
        hostSets (c.parameterId, c.hostValue);
        EXPECT_DOUBLE_EQ (knob.slider.getValue(), static_cast<double> (raw (c.parameterId)));

        const auto value = knob.slider.getValue();
        const auto expected = c.format != nullptr ? c.format (value)
                                                  : parameter (c.parameterId).getText (parameter (c.parameterId).getValue(), 0);
        EXPECT_EQ (knob.slider.getTextFromValue (value), expected);
        EXPECT_EQ (knob.slider.getTextValueSuffix(), "");
    }
}

TEST_F (EditorWindow, OpenedWithSyncOffShowsTheRateKnobAndHidesTheGrid)
{
    hostSets ("sync", 0.0f);
    openEditor();

    EXPECT_TRUE (editor->rateKnob.isVisible());
    EXPECT_FALSE (editor->noteDivGrid.isVisible());
    EXPECT_FALSE (editor->syncSwitch.getToggleState());
    EXPECT_FALSE (editor->lastSyncState);
    EXPECT_EQ (editor->syncStateLabel.getText(), "OFF");

    for (auto* child : editor->getChildren())
        EXPECT_TRUE (child == &editor->noteDivGrid || child->isVisible()) << child->getName();
}

TEST_F (EditorWindow, OpenedWithSyncOnShowsTheGridAtTheCurrentDivisionButTheLabelReadsOffUntilTheFirstTick)
{
    hostSets ("sync", 1.0f);
    hostSets ("rateSync", 8.0f);
    openEditor();

    EXPECT_FALSE (editor->rateKnob.isVisible());
    EXPECT_TRUE (editor->noteDivGrid.isVisible());
    EXPECT_EQ (editor->noteDivGrid.selectedIndex, 8);
    EXPECT_TRUE (editor->syncSwitch.getToggleState());
    EXPECT_EQ (editor->syncStateLabel.getText(), "OFF");
    EXPECT_EQ (editor->syncStateLabel.findColour (juce::Label::textColourId), juce::Colour (0xFF999999));

    editor->timerCallback();
    EXPECT_EQ (editor->syncStateLabel.getText(), "ON");
    EXPECT_EQ (editor->syncStateLabel.findColour (juce::Label::textColourId), juce::Colour (0xFF38B851));
}

// Painting ---------------------------------------------------------------------------------------

struct Probe
{
    juce::Point<int> pixel;
    juce::Colour expected;
    const char* what;
};

TEST_F (EditorWindow, PaintsBackgroundHeaderPanelsAndStripsAtFixedPoints)
{
    openEditor();
    const auto image = paintEditorAlone();

    const Probe probes[] {
        { { 3, 100 }, background, "left margin" },
        { { 300, 171 }, background, "between the upper and lower panels" },
        { { 428, 250 }, background, "between TEXTURE and STEREO" },
        { { 300, 345 }, background, "bottom margin" },
        { { 300, 2 }, headerFill, "header band" },
        { { 591, 30 }, headerFill, "header band at the right edge" },
        { { 0, 39 }, headerRule, "header rule, left" },
        { { 591, 39 }, headerRule, "header rule, right" },
        { { 20, 150 }, panelFill, "TREMOLO body" },
        { { 560, 150 }, panelFill, "TREMOLO body, right" },
        { { 30, 330 }, panelFill, "TEXTURE body" },
        { { 440, 330 }, panelFill, "STEREO body" },
        { { 12, 45 }, juce::Colour (0xFFBB2222), "TREMOLO strip" },
        { { 8, 57 }, juce::Colour (0xFFBB2222), "TREMOLO strip, squared lower corner" },
        { { 583, 57 }, juce::Colour (0xFFBB2222), "TREMOLO strip, squared lower right corner" },
        { { 12, 58 }, panelFill, "below the TREMOLO strip" },
        { { 12, 184 }, juce::Colour (0xFFBB7700), "TEXTURE strip" },
        { { 420, 193 }, juce::Colour (0xFFBB7700), "TEXTURE strip, last row" },
        { { 436, 184 }, juce::Colour (0xFF228899), "STEREO strip" },
        { { 580, 193 }, juce::Colour (0xFF228899), "STEREO strip, last row" },
        { { 436, 194 }, panelFill, "below the STEREO strip" },
        // The 1 px outline straddles each panel's edge: half over the body, half over the background.
        { { 8, 100 }, panelFill.interpolatedWith (panelOutline, 0.5f), "TREMOLO outline, inner half" },
        { { 7, 100 }, background.interpolatedWith (panelOutline, 0.5f), "TREMOLO outline, outer half" },
        { { 300, 339 }, panelFill.interpolatedWith (panelOutline, 0.5f), "TEXTURE outline, bottom" },
        { { 584, 250 }, background.interpolatedWith (panelOutline, 0.5f), "STEREO outline, right" },
    };

    for (const auto& probe : probes)
        EXPECT_TRUE (colourNear (image, probe.pixel.x, probe.pixel.y, probe.expected, 3)) << probe.what;

    // The strip's upper corners stay rounded.
    EXPECT_FALSE (colourNear (image, 8, 40, juce::Colour (0xFFBB2222), 3));
}

struct SectionCase
{
    const char* title;
    juce::Rectangle<int> strip;
    juce::Colour accent;
};

// The expected text drawn by itself over a plain fill, for a pixel-by-pixel comparison.
juce::Image drawnAlone (const juce::String& text, juce::Font font, juce::Colour colour, juce::Colour fill,
                        juce::Rectangle<int> area, juce::Justification justification)
{
    juce::Image image (juce::Image::ARGB, area.getRight(), area.getBottom(), true);
    juce::Graphics g (image);
    g.fillAll (fill);
    g.setColour (colour);
    g.setFont (font);
    g.drawText (text, area, justification, true);
    return image;
}

int pixelsDiffering (const juce::Image& image, const juce::Image& expected, juce::Rectangle<int> area, juce::Point<int> offset = {})
{
    int differing = 0;

    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (! colourNear (image, x + offset.x, y + offset.y, expected.getPixelAt (x, y), 2))
                ++differing;

    return differing;
}

TEST_F (EditorWindow, SectionTitlesAreWhiteAndCentredInTheirStrips)
{
    openEditor();
    const auto image = paintEditorAlone();
    const SectionCase cases[] {
        { "TREMOLO", { 8, 40, 576, 18 }, juce::Colour (0xFFBB2222) },
        { "TEXTURE", { 8, 176, 416, 18 }, juce::Colour (0xFFBB7700) },
        { "STEREO", { 432, 176, 152, 18 }, juce::Colour (0xFF228899) },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.title);
        const auto inner = c.strip.reduced (4, 2);
        const auto expected = drawnAlone (c.title, makeFont ("Trebuchet MS", 10.5f, juce::Font::bold), white, c.accent,
                                          c.strip, juce::Justification::centred);
        EXPECT_EQ (pixelsDiffering (image, expected, inner), 0);

        const auto ink = PixelChecks::inkBounds (image, inner, c.accent).toFloat();
        EXPECT_NEAR (ink.getCentreX(), c.strip.toFloat().getCentreX(), 1.5f);
    }
}

TEST_F (EditorWindow, TempoSyncCaptionAlwaysAndRateSyncCaptionOnlyWithSyncOn)
{
    for (const bool syncOn : { false, true })
    {
        SCOPED_TRACE (syncOn ? "sync on" : "sync off");
        hostSets ("sync", syncOn ? 1.0f : 0.0f);
        openEditor();
        const auto image = paintEditorAlone();
        const auto captionFont = makeFont ("Arial", 10.0f, juce::Font::plain);

        const auto tempoSync = drawnAlone ("TEMPO SYNC", captionFont, white, panelFill, tempoSyncCaption, juce::Justification::centred);
        EXPECT_EQ (pixelsDiffering (image, tempoSync, tempoSyncCaption), 0);
        EXPECT_TRUE (PixelChecks::textColourIs (image, tempoSyncCaption, panelFill, white));

        if (syncOn)
        {
            const auto rateSync = drawnAlone ("RATE (SYNC)", captionFont, grey, panelFill, rateSyncCaption, juce::Justification::centred);
            EXPECT_EQ (pixelsDiffering (image, rateSync, rateSyncCaption), 0);
            EXPECT_TRUE (PixelChecks::textColourIs (image, rateSyncCaption, panelFill, grey));
        }
        else
        {
            EXPECT_TRUE (PixelChecks::inkBounds (image, rateSyncCaption, panelFill).isEmpty());
        }

        closeEditor();
    }
}

TEST_F (EditorWindow, TitleAtTheLeftAndTheVersionTenPixelsAfterIt)
{
    openEditor();
    const auto image = paintEditorAlone();
    const auto titleFont = makeFont ("Trebuchet MS", 16.0f, juce::Font::bold);
    const juce::Rectangle<int> titleArea { 10, 0, 400, 40 };

    // The title's area holds the version too; compare where only the title can be.
    const auto titleWidth = titleFont.getStringWidthFloat ("BRINDLEWAVE");
    const auto title = drawnAlone ("BRINDLEWAVE", titleFont, white, headerFill, titleArea, juce::Justification::centredLeft);
    EXPECT_EQ (pixelsDiffering (image, title, { 0, 0, 10 + static_cast<int> (titleWidth), 39 }), 0);

    // The version "v1.0.0" in 60 % grey, starting 20 px after the title's laid-out width.
    const auto versionColour = headerFill.overlaidWith (grey.withAlpha (static_cast<juce::uint8> (153)));
    const auto versionX = static_cast<int> (std::floor (titleWidth)) + 20;
    const auto version = drawnAlone ("v1.0.0", makeFont ("Trebuchet MS", 9.5f, juce::Font::plain), grey.withAlpha (0.6f),
                                     headerFill, { 0, 0, 60, 40 }, juce::Justification::centredLeft);
    EXPECT_EQ (pixelsDiffering (image, version, { 0, 0, 60, 39 }, { versionX, 0 }), 0);
    EXPECT_TRUE (PixelChecks::textColourIs (image, { versionX, 0, 60, 39 }, headerFill, versionColour));

    // Seen on screen: a gap of about 10 px between the two.
    const auto titleInk = PixelChecks::inkBounds (image, { 0, 0, versionX - 2, 39 }, headerFill);
    const auto versionInk = PixelChecks::inkBounds (image, { versionX - 2, 0, 100, 39 }, headerFill);
    EXPECT_NEAR (titleInk.getX(), 11, 2);
    EXPECT_NEAR (titleInk.toFloat().getCentreY(), 20.0f, 2.0f);
    EXPECT_NEAR (versionInk.getX() - titleInk.getRight(), 10, 3);
}

juce::Image decodedLogo()
{
    return juce::ImageFileFormat::loadFrom (BinaryData::logo_png, static_cast<size_t> (BinaryData::logo_pngSize));
}

TEST (EditorLogo, TheEmbeddedLogoIsA625By51RgbaPng)
{
    const auto* bytes = reinterpret_cast<const unsigned char*> (BinaryData::logo_png);
    ASSERT_GT (BinaryData::logo_pngSize, 33);
    EXPECT_EQ (juce::String::fromUTF8 (BinaryData::logo_png + 1, 3), "PNG");
    // IHDR: width and height big-endian, then bit depth 8 and colour type 6 (truecolour with alpha).
    EXPECT_EQ (juce::ByteOrder::bigEndianInt (bytes + 16), 625u);
    EXPECT_EQ (juce::ByteOrder::bigEndianInt (bytes + 20), 51u);
    EXPECT_EQ (bytes[24], 8);
    EXPECT_EQ (bytes[25], 6);

    const auto logo = decodedLogo();
    ASSERT_TRUE (logo.isValid());
    EXPECT_EQ (logo.getWidth(), 625);
    EXPECT_EQ (logo.getHeight(), 51);
    EXPECT_TRUE (logo.hasAlphaChannel());
}

// The logo's alpha masking white, scaled into the area, over the header band.
juce::Image expectedHeaderWithLogo (int width, juce::Rectangle<int> area)
{
    juce::Image image (juce::Image::ARGB, width, 40, true);
    juce::Graphics g (image);
    g.fillAll (headerFill);
    const auto logo = decodedLogo();
    g.setColour (white);
    g.drawImage (logo, area.getX(), area.getY(), area.getWidth(), area.getHeight(), 0, 0, logo.getWidth(), logo.getHeight(), true);
    return image;
}

void expectLogoAt (const juce::Image& image, juce::Rectangle<int> area)
{
    const auto width = image.getWidth();
    const juce::Rectangle<int> rightOfVersion { 380, 0, width - 380, 39 };

    const auto ink = PixelChecks::inkBounds (image, rightOfVersion, headerFill);
    EXPECT_TRUE (area.contains (ink)) << ink.toString();
    EXPECT_GE (ink.getWidth(), area.getWidth() - 6);
    EXPECT_GE (ink.getHeight(), area.getHeight() - 4);

    EXPECT_EQ (pixelsDiffering (image, expectedHeaderWithLogo (width, area), rightOfVersion), 0);

    // A white silhouette: every pixel lies between the band and white, whatever the artwork's colours.
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
        {
            const auto pixel = image.getPixelAt (x, y);
            const auto fraction = static_cast<float> (pixel.getRed() - headerFill.getRed()) / static_cast<float> (255 - headerFill.getRed());
            ASSERT_TRUE (colourNear (image, x, y, headerFill.interpolatedWith (white, fraction), 2));
        }
}

TEST_F (EditorWindow, LogoIsAWhiteMask180By14At400And13)
{
    openEditor();
    expectLogoAt (paintEditorAlone(), logoArea);
}

TEST_F (EditorWindow, AWiderWindowStretchesTheHeaderAndKeepsTheLogo12PixelsFromTheRight)
{
    openEditor();
    editor->setSize (700, 400);
    const auto image = paintEditorAlone();

    EXPECT_TRUE (colourNear (image, 690, 5, headerFill));
    EXPECT_TRUE (colourNear (image, 699, 39, headerRule));
    EXPECT_TRUE (colourNear (image, 590, 150, background)); // panels keep their places
    expectLogoAt (image, logoArea.withX (700 - 192));
}

TEST_F (EditorWindow, ChildrenAreDrawnOverThePanelsAndTheVisibleRateControlShows)
{
    for (const bool syncOn : { false, true })
    {
        SCOPED_TRACE (syncOn ? "sync on" : "sync off");
        hostSets ("sync", syncOn ? 1.0f : 0.0f);
        openEditor();
        const auto image = snapshot();

        // Dial bodies of DEPTH and PHASE, 10 px below their centres.
        EXPECT_TRUE (colourNear (image, 18 + 46, 217 + 14 + 35 + 10, knobBody));
        EXPECT_TRUE (colourNear (image, 462 + 46, 217 + 14 + 35 + 10, knobBody));
        // The label below the switch, grey "OFF" until the first tick.
        EXPECT_TRUE (PixelChecks::textColourIs (image, { 98, 127, 80, 14 }, panelFill, juce::Colour (0xFF999999)));

        // The rate knob's dial below its centre, or the grid's selected cell "1/4T" in the same band.
        EXPECT_EQ (static_cast<bool> (colourNear (image, 324, 122, knobBody)), ! syncOn);
        EXPECT_EQ (static_cast<bool> (colourNear (image, 194 + 156 + 4, 89 + 4, selectedCellFill)), syncOn);

        closeEditor();
    }
}
} // namespace
