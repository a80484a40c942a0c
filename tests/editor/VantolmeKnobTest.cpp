#include "BrindlewaveProcessor.h"
#include "DesktopInput.h"
#include "FontOptionsCompat.h"
#include "ParameterLog.h"
#include "PixelChecks.h"
#include "ValueTexts.h"
#include "VantolmeKnob.h"
#include "VantolmeLAF.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using PixelChecks::colourNear;
using Event = ParameterLog::Event;

namespace
{
const juce::Colour panelColour { 0xFF2C2C30 };

// Stands in for the editor: an opaque panel carrying the look-and-feel that the knob inherits.
struct Panel : public juce::Component
{
    void paint (juce::Graphics& g) override { g.fillAll (panelColour); }
};

class Knob : public ::testing::Test
{
protected:
    Knob()
    {
        window.setLookAndFeel (&laf);
        window.setSize (92, 100);
    }

    ~Knob() override
    {
        input.reset();
        window.setLookAndFeel (nullptr);
    }

    void setUpKnob (const juce::String& caption, const juce::String& parameterId, int decimals)
    {
        knob.setup (caption, processor.apvts, parameterId, decimals);
        window.addAndMakeVisible (knob);
        knob.setBounds (0, 0, 92, 100);
    }

    void putOnDesktop()
    {
        input = std::make_unique<DesktopInput> (window);
        ASSERT_TRUE (input->isOnDesktop());
    }

    juce::Label* valueBox()
    {
        for (auto* child : knob.slider.getChildren())
            if (auto* label = dynamic_cast<juce::Label*> (child))
                return label;
        return nullptr;
    }

    juce::RangedAudioParameter& parameter (const juce::String& id) { return *processor.apvts.getParameter (id); }
    float raw (const juce::String& id) { return processor.apvts.getRawParameterValue (id)->load(); }

    void setPlain (const juce::String& id, float plain)
    {
        auto& p = parameter (id);
        p.setValueNotifyingHost (p.convertTo0to1 (plain));
    }

    std::vector<float> allRawValues()
    {
        std::vector<float> values;
        for (const auto* id : { "sync", "rateHz", "rateSync", "depth", "shape", "symmetry", "swing", "phase" })
            values.push_back (raw (id));
        return values;
    }

    // The dial's centre, in window coordinates: the slider starts below the 14 px caption band.
    const juce::Point<float> dialCentre { 46.0f, 14.0f + 35.0f };
    const juce::Point<float> valueBoxCentre { 46.0f, 14.0f + 78.0f };

    VantolmeLAF laf;
    BrindlewaveProcessor processor;
    Panel window;
    VantolmeKnob knob;
    std::unique_ptr<DesktopInput> input;
};

struct LayoutCase
{
    int height;
    juce::Rectangle<int> caption, slider;
};

TEST_F (Knob, CaptionTakesUpTo14PixelsAndTheSliderTheRest)
{
    setUpKnob ("DEPTH", "depth", 2);
    const LayoutCase cases[] {
        { 100, { 0, 0, 92, 14 }, { 0, 14, 92, 86 } },
        { 15, { 0, 0, 92, 14 }, { 0, 14, 92, 1 } },
        { 14, { 0, 0, 92, 14 }, { 0, 14, 92, 0 } },
        { 10, { 0, 0, 92, 10 }, { 0, 10, 92, 0 } },
        { 0, { 0, 0, 92, 0 }, { 0, 0, 92, 0 } },
    };

    for (const auto& c : cases)
    {
        knob.setSize (92, c.height);
        EXPECT_EQ (knob.caption.getBounds(), c.caption) << "height " << c.height;
        EXPECT_EQ (knob.slider.getBounds(), c.slider) << "height " << c.height;
    }
}

TEST_F (Knob, AtTheEditorsSizeTheValueBoxIs60By16AtTheSlidersBottom)
{
    setUpKnob ("DEPTH", "depth", 2);
    auto* box = valueBox();
    ASSERT_NE (box, nullptr);
    EXPECT_EQ (box->getBounds(), juce::Rectangle<int> (16, 70, 60, 16));
    EXPECT_TRUE (box->isVisible());
}

TEST_F (Knob, PaintsCaptionDialAndValueInTheirPlaces)
{
    setUpKnob ("DEPTH", "depth", 2);
    setPlain ("depth", 0.5f);
    const auto image = window.createComponentSnapshot (window.getLocalBounds());

    // Caption band: grey text centred in (0, 0, 92, 14).
    const juce::Rectangle<int> captionBand (0, 0, 92, 14);
    EXPECT_TRUE (PixelChecks::textColourIs (image, captionBand, panelColour, juce::Colour (0xFFBBBBBB)));
    const auto captionInk = PixelChecks::inkBounds (image, captionBand, panelColour).toFloat();
    EXPECT_NEAR (captionInk.getCentreX(), 46.0f, 1.5f);
    EXPECT_NEAR (captionInk.getCentreY(), 7.0f, 1.5f);
    // Measured in Arial 9.5 as the caption's own font (the label keeps a small border either side).
    EXPECT_NEAR (captionInk.getWidth(), makeFont ("Arial", 9.5f, juce::Font::plain).getStringWidthFloat ("DEPTH"), 2.0f);

    // Dial area (0, 14, 92, 70): radius 31 around (46, 49), value arc up to 12 o'clock at 0.5.
    const auto left = PixelChecks::pixelAtAngle (dialCentre, juce::degreesToRadians (270.0f), 31.0f);
    const auto right = PixelChecks::pixelAtAngle (dialCentre, juce::degreesToRadians (90.0f), 31.0f);
    EXPECT_TRUE (colourNear (image, left.x, left.y, juce::Colour (0xFFCC2222), 2));
    EXPECT_TRUE (colourNear (image, right.x, right.y, juce::Colour (0xFF3C3C40), 2));
    EXPECT_TRUE (colourNear (image, 46, 49 + 10, juce::Colour (0xFF424246)));

    // Value box (16, 84, 60, 16) in the window: amber "0.50" on a transparent box.
    const juce::Rectangle<int> boxArea (16, 84, 60, 16);
    EXPECT_TRUE (PixelChecks::textColourIs (image, boxArea, panelColour, juce::Colour (0xFFFFAA00)));
    EXPECT_NEAR (PixelChecks::inkBounds (image, boxArea, panelColour).toFloat().getCentreX(), 46.0f, 1.5f);
    EXPECT_EQ (valueBox()->getText(), "0.50");

    // Nothing between the caption band and the dial's track, or beside the box.
    EXPECT_TRUE (colourNear (image, 5, 20, panelColour));
    EXPECT_TRUE (colourNear (image, 8, 92, panelColour));
}

TEST_F (Knob, SliderTakesTheParametersRangeAndFollowsIt)
{
    setUpKnob ("RATE", "rateHz", 2);
    EXPECT_DOUBLE_EQ (knob.slider.getMinimum(), static_cast<double> (0.1f));
    EXPECT_DOUBLE_EQ (knob.slider.getMaximum(), 20.0);
    EXPECT_DOUBLE_EQ (knob.slider.getInterval(), static_cast<double> (0.01f));
    EXPECT_DOUBLE_EQ (knob.slider.getValue(), static_cast<double> (raw ("rateHz")));

    setPlain ("rateHz", 12.5f);
    EXPECT_DOUBLE_EQ (knob.slider.getValue(), static_cast<double> (raw ("rateHz")));
    EXPECT_NEAR (knob.slider.getValue(), 12.5, 1e-4);
    EXPECT_EQ (valueBox()->getText(), "12.50");

    // The dial's position is the parameter's normalised value.
    EXPECT_NEAR (knob.slider.valueToProportionOfLength (knob.slider.getValue()), parameter ("rateHz").getValue(), 1e-6);
}

TEST_F (Knob, ADragIsOneGestureOnTheParameter)
{
    setUpKnob ("DEPTH", "depth", 2);
    setPlain ("depth", 0.2f);
    putOnDesktop();
    ParameterLog log (parameter ("depth"));

    input->drag (dialCentre, dialCentre - juce::Point<float> (0.0f, 40.0f), 8);

    ASSERT_GE (log.events.size(), 3u);
    EXPECT_EQ (log.events.front(), ParameterLog::beginEvent());
    EXPECT_EQ (log.events.back(), ParameterLog::endEvent());
    for (std::size_t i = 1; i + 1 < log.events.size(); ++i)
        EXPECT_EQ (log.events[i].kind, Event::value) << "event " << i;

    EXPECT_GT (raw ("depth"), 0.3f);
    EXPECT_DOUBLE_EQ (knob.slider.getValue(), static_cast<double> (raw ("depth")));
}

// Only value changes inside a gesture, and exactly one of them: the default.
void expectDefaultRestoredInOneGesture (const std::vector<Event>& events, float normalisedDefault)
{
    int depth = 0;
    std::vector<float> values;

    for (const auto& e : events)
    {
        if (e.kind == Event::begin)
            ++depth;
        else if (e.kind == Event::end)
            --depth;
        else
        {
            EXPECT_EQ (depth, 1) << "value change outside a gesture";
            values.push_back (e.normalised);
        }
        EXPECT_GE (depth, 0);
        EXPECT_LE (depth, 1);
    }

    EXPECT_EQ (depth, 0);
    EXPECT_EQ (values, std::vector<float> { normalisedDefault });
}

TEST_F (Knob, DoubleClickRestoresTheDefaultInsideOneGesture)
{
    setUpKnob ("DEPTH", "depth", 2);
    setPlain ("depth", 0.3f);
    putOnDesktop();
    ParameterLog log (parameter ("depth"));

    input->doubleClick (dialCentre);

    const auto normalisedDefault = parameter ("depth").getDefaultValue();
    EXPECT_FLOAT_EQ (parameter ("depth").getValue(), normalisedDefault);
    EXPECT_NEAR (raw ("depth"), 0.8f, 1e-6f);
    expectDefaultRestoredInOneGesture (log.events, normalisedDefault);
    ASSERT_GE (log.events.size(), 3u);
    EXPECT_EQ (log.events[log.events.size() - 2], ParameterLog::valueEvent (normalisedDefault));
}

TEST_F (Knob, TwoSeparateClicksDoNotRestoreTheDefault)
{
    setUpKnob ("DEPTH", "depth", 2);
    setPlain ("depth", 0.3f);
    putOnDesktop();

    input->click (dialCentre);
    input->waitPastDoubleClick();
    input->click (dialCentre);

    EXPECT_NEAR (raw ("depth"), 0.3f, 1e-6f);
}

TEST_F (Knob, AltClickRestoresTheDefaultInsideOneGesture)
{
    setUpKnob ("WAVE SHAPE", "shape", 2);
    setPlain ("shape", 1.7f);
    putOnDesktop();
    ParameterLog log (parameter ("shape"));

    const auto previousModifiers = juce::ModifierKeys::currentModifiers;
    juce::ModifierKeys::currentModifiers = juce::ModifierKeys (juce::ModifierKeys::altModifier);
    input->click (dialCentre);
    juce::ModifierKeys::currentModifiers = previousModifiers;

    EXPECT_FLOAT_EQ (raw ("shape"), 1.0f);
    EXPECT_EQ (log.events, (std::vector<Event> { ParameterLog::beginEvent(), ParameterLog::valueEvent (0.5f), ParameterLog::endEvent() }));
}

TEST_F (Knob, AltWithAnotherModifierIsNoRestore)
{
    setUpKnob ("WAVE SHAPE", "shape", 2);
    setPlain ("shape", 1.7f);
    putOnDesktop();

    const auto previousModifiers = juce::ModifierKeys::currentModifiers;
    juce::ModifierKeys::currentModifiers = juce::ModifierKeys (juce::ModifierKeys::altModifier | juce::ModifierKeys::shiftModifier);
    input->click (dialCentre);
    juce::ModifierKeys::currentModifiers = previousModifiers;

    EXPECT_NEAR (raw ("shape"), 1.7f, 1e-6f);
}

struct TypedCase
{
    const char* parameterId;
    const char* typed;
    float expectedRaw;
    const char* shown;
};

void PrintTo (const TypedCase& c, std::ostream* out)
{
    *out << c.parameterId << " \"" << c.typed << "\"";
}

class KnobTyping : public Knob, public ::testing::WithParamInterface<TypedCase>
{
};

// Typed text goes through the parameter's own conversion, limited to its range, as one gesture.
TEST_P (KnobTyping, TypedTextBecomesTheParametersValue)
{
    const auto& c = GetParam();
    setUpKnob ("KNOB", c.parameterId, 2);
    putOnDesktop();
    const auto before = raw (c.parameterId);

    input->click (valueBoxCentre);
    ASSERT_NE (valueBox(), nullptr);
    ASSERT_TRUE (valueBox()->isBeingEdited());

    ParameterLog log (parameter (c.parameterId));
    input->typeAndReturn (c.typed);

    EXPECT_FALSE (valueBox()->isBeingEdited());
    EXPECT_NEAR (raw (c.parameterId), c.expectedRaw, 1e-6f);
    EXPECT_EQ (valueBox()->getText(), c.shown);

    if (! juce::approximatelyEqual (before, c.expectedRaw))
    {
        EXPECT_EQ (log.events, (std::vector<Event> { ParameterLog::beginEvent(),
                                                     ParameterLog::valueEvent (parameter (c.parameterId).getValue()),
                                                     ParameterLog::endEvent() }));
    }
}

INSTANTIATE_TEST_SUITE_P (Cases, KnobTyping,
                          ::testing::Values (TypedCase { "depth", "0.333", 0.33f, "0.33" },
                                             TypedCase { "depth", "5", 1.0f, "1.00" },
                                             TypedCase { "depth", "-2", 0.0f, "0.00" },
                                             TypedCase { "rateHz", "25", 20.0f, "20.00" },
                                             TypedCase { "rateHz", "0.05", 0.1f, "0.10" },
                                             TypedCase { "symmetry", "-3", -1.0f, "-1.00" }));

TEST_F (Knob, TypedTextIgnoresAnInstalledFormatter)
{
    setUpKnob ("PHASE", "phase", 0);
    knob.slider.setTextValueSuffix ({});
    knob.slider.textFromValueFunction = formatPhase;
    knob.slider.updateText();
    putOnDesktop();
    EXPECT_EQ (valueBox()->getText(), juce::String (juce::CharPointer_UTF8 ("0\xc2\xb0")));

    input->click (valueBoxCentre);
    input->typeAndReturn ("0.25");

    EXPECT_FLOAT_EQ (raw ("phase"), 0.25f);
    EXPECT_EQ (valueBox()->getText(), juce::String (juce::CharPointer_UTF8 ("90\xc2\xb0")));
}

TEST_F (Knob, ShowsTheParametersOwnTextWithoutSuffix)
{
    setUpKnob ("DEPTH", "depth", 2);
    EXPECT_EQ (valueBox()->getText(), "0.80");
    EXPECT_TRUE (knob.slider.getTextValueSuffix().isEmpty());
}

struct UnboundCase
{
    int decimals;
    const char* shown;
};

TEST_F (Knob, UnknownParameterLeavesAFreeSliderWithItsOwnDecimals)
{
    const UnboundCase cases[] { { 2, "3.14" }, { 0, "3" }, { -3, "3" }, { 4, "3.1416" } };

    for (const auto& c : cases)
    {
        VantolmeKnob unbound;
        unbound.setup ("LOST", processor.apvts, "RateHz", c.decimals);
        window.addAndMakeVisible (unbound);
        unbound.setBounds (0, 0, 92, 100);
        const auto before = allRawValues();

        EXPECT_NE (unbound.attachment, nullptr);
        EXPECT_EQ (unbound.caption.getText(), "LOST");
        EXPECT_TRUE (unbound.caption.isVisible() && unbound.slider.isVisible());
        EXPECT_DOUBLE_EQ (unbound.slider.getMaximum(), 10.0); // the slider's own default range

        unbound.slider.setValue (3.14159, juce::sendNotificationSync);
        EXPECT_EQ (unbound.slider.getTextFromValue (unbound.slider.getValue()), c.shown) << "decimals " << c.decimals;
        EXPECT_TRUE (unbound.slider.getTextValueSuffix().isEmpty());
        EXPECT_EQ (allRawValues(), before);
    }
}

TEST_F (Knob, ASecondSetupRebindsTheSlider)
{
    setUpKnob ("DEPTH", "depth", 2);
    setPlain ("swing", 0.25f);
    const auto depthBefore = raw ("depth");

    knob.setup ("SWING", processor.apvts, "swing", 2);

    EXPECT_EQ (knob.caption.getText(), "SWING");
    EXPECT_NEAR (knob.slider.getValue(), 0.25, 1e-6);
    EXPECT_FLOAT_EQ (raw ("depth"), depthBefore) << "the old binding wrote the new parameter's value into the old one";

    setPlain ("depth", 0.1f);
    EXPECT_NEAR (knob.slider.getValue(), 0.25, 1e-6);
    setPlain ("swing", 0.6f);
    EXPECT_NEAR (knob.slider.getValue(), 0.6, 1e-6);

    knob.slider.setValue (0.7, juce::sendNotificationSync);
    EXPECT_NEAR (raw ("swing"), 0.7f, 1e-6f);
    EXPECT_NEAR (raw ("depth"), 0.1f, 1e-6f);
}
} // namespace
