#include "BrindlewaveEditor.h"

#include "BinaryData.h"
#include "BrindlewaveProcessor.h"
#include "FontOptionsCompat.h"
#include "ValueTexts.h"

namespace
{
constexpr int editorWidth = 592;
constexpr int editorHeight = 348;
constexpr int pollIntervalMs = 50;

const juce::String syncId { "sync" };
const juce::String rateSyncId { "rateSync" };
// What the grid shows when the tree has no "rateSync": its default, "1/4T".
constexpr int fallbackRateSyncIndex = 3;

const juce::Colour background { 0xFF232326 };
const juce::Colour headerFill { 0xFF1C1C20 };
const juce::Colour headerRule { 0xFF383838 };
const juce::Colour panelFill { 0xFF2C2C30 };
const juce::Colour panelOutline { 0xFF484848 };
const juce::Colour secondaryText { 0xFFBBBBBB };
const juce::Colour white { 0xFFFFFFFF };
const juce::Colour syncOnColour { 0xFF38B851 };
const juce::Colour syncOffColour { 0xFF999999 };

constexpr int headerHeight = 40;
constexpr float panelCorner = 3.0f;
constexpr int stripHeight = 18;
// The strip's rounded lower corners are squared off by a plain band this high.
constexpr int stripSquareOff = 4;

const juce::String title { "BRINDLEWAVE" };
const juce::String versionText { "v" BRINDLEWAVE_VERSION_STRING };
constexpr int titleX = 10;
constexpr int titleWidth = 400;
constexpr int versionGap = 20;
constexpr int versionWidth = 60;

// The logo is scaled to this height unless that makes it wider than logoMaxWidth.
constexpr int logoHeight = 24;
constexpr int logoMaxWidth = 180;
constexpr int logoRightMargin = 12;

struct Section
{
    const char* title;
    juce::Rectangle<int> area;
    juce::Colour accent;
};

const Section sections[] {
    { "TREMOLO", { 8, 40, 576, 128 }, juce::Colour (0xFFBB2222) },
    { "TEXTURE", { 8, 176, 416, 164 }, juce::Colour (0xFFBB7700) },
    { "STEREO", { 432, 176, 152, 164 }, juce::Colour (0xFF228899) },
};

const juce::Rectangle<int> tempoSyncCaptionArea { 88, 87, 100, 12 };
const juce::Rectangle<int> rateSyncCaptionArea { 194, 73, 260, 12 };

juce::Font titleFont() { return makeFont ("Trebuchet MS", 16.0f, juce::Font::bold); }
juce::Font versionFont() { return makeFont ("Trebuchet MS", 9.5f, juce::Font::plain); }
juce::Font sectionFont() { return makeFont ("Trebuchet MS", 10.5f, juce::Font::bold); }
juce::Font captionFont() { return makeFont ("Arial", 10.0f, juce::Font::plain); }

void drawSection (juce::Graphics& g, juce::Rectangle<int> area, const juce::String& sectionTitle, juce::Colour accent)
{
    g.setColour (panelFill);
    g.fillRoundedRectangle (area.toFloat(), panelCorner);
    g.setColour (panelOutline);
    g.drawRoundedRectangle (area.toFloat(), panelCorner, 1.0f);

    const auto strip = area.withHeight (juce::jmin (area.getHeight(), stripHeight));
    g.setColour (accent);
    g.fillRoundedRectangle (strip.toFloat(), panelCorner);
    g.fillRect (strip.getX(), strip.getBottom() - stripSquareOff, strip.getWidth(), stripSquareOff);

    g.setColour (white);
    g.setFont (sectionFont());
    g.drawText (sectionTitle, strip, juce::Justification::centred, false);
}

// Where the title's glyphs end when it is laid out from x = 0, whitespace included.
int titleRightEdge()
{
    juce::GlyphArrangement glyphs;
    glyphs.addLineOfText (titleFont(), title, 0.0f, 0.0f);
    return static_cast<int> (glyphs.getBoundingBox (0, -1, true).getRight());
}

void drawLogo (juce::Graphics& g, int width)
{
    const auto logo = juce::ImageCache::getFromMemory (BinaryData::logo_png, BinaryData::logo_pngSize);

    if (! logo.isValid())
        return;

    const auto scaledWidth = static_cast<int> (static_cast<float> (logo.getWidth()) * static_cast<float> (logoHeight)
                                               / static_cast<float> (logo.getHeight()));
    auto drawWidth = scaledWidth;
    auto drawHeight = logoHeight;

    if (scaledWidth > logoMaxWidth)
    {
        drawWidth = logoMaxWidth;
        drawHeight = static_cast<int> (static_cast<float> (logoMaxWidth * logoHeight) / static_cast<float> (scaledWidth));
    }

    // Only the alpha channel shows: it masks the current colour, so the logo is a white silhouette.
    g.setColour (white);
    g.drawImage (logo, width - drawWidth - logoRightMargin, (headerHeight - drawHeight) / 2, drawWidth, drawHeight,
                 0, 0, logo.getWidth(), logo.getHeight(), true);
}

struct KnobSetup
{
    VantolmeKnob BrindlewaveEditor::*knob;
    const char* caption;
    const char* parameterId;
    int decimals;
    juce::String (*format) (double); // null keeps the parameter's own text
};

const KnobSetup knobSetups[] {
    { &BrindlewaveEditor::rateKnob, "RATE", "rateHz", 2, formatRateHz },
    { &BrindlewaveEditor::depthKnob, "DEPTH", "depth", 2, nullptr },
    { &BrindlewaveEditor::shapeKnob, "WAVE SHAPE", "shape", 2, formatShape },
    { &BrindlewaveEditor::symmetryKnob, "SYMMETRY", "symmetry", 2, formatSymmetry },
    { &BrindlewaveEditor::swingKnob, "SWING", "swing", 2, formatSwing },
    { &BrindlewaveEditor::phaseKnob, "PHASE", "phase", 0, formatPhase },
};
} // namespace

BrindlewaveEditor::BrindlewaveEditor (BrindlewaveProcessor& owner)
    : juce::AudioProcessorEditor (owner),
      processorRef (owner)
{
    // Installed before any child exists, so every control draws with it through its parent.
    setLookAndFeel (&laf);

    for (const auto& setup : knobSetups)
        (this->*setup.knob).setup (setup.caption, processorRef.apvts, setup.parameterId, setup.decimals);

    for (const auto& setup : knobSetups)
    {
        if (setup.format == nullptr)
            continue;

        auto& slider = (this->*setup.knob).slider;
        slider.setTextValueSuffix ({});
        slider.textFromValueFunction = setup.format;
        slider.updateText();
    }

    for (const auto& setup : knobSetups)
        addAndMakeVisible (this->*setup.knob);

    addAndMakeVisible (syncSwitch);
    syncAttachment = std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (processorRef.apvts, syncId, syncSwitch);

    // Reads "OFF" until the first tick, which shows the true state.
    syncStateLabel.setJustificationType (juce::Justification::centred);
    syncStateLabel.setFont (makeFont ("Arial", 11.0f, juce::Font::bold));
    syncStateLabel.setColour (juce::Label::textColourId, syncOffColour);
    syncStateLabel.setText ("OFF", juce::dontSendNotification);
    addAndMakeVisible (syncStateLabel);

    noteDivGrid.setSelectedIndex (getRateSyncIndex());
    noteDivGrid.onSelect = [this] (int index) { setRateSyncIndex (index); };
    addAndMakeVisible (noteDivGrid);

    setSize (editorWidth, editorHeight);
    startTimer (pollIntervalMs);

    lastSyncState = isSyncOn();
    updateSyncVisibility (lastSyncState);
}

BrindlewaveEditor::~BrindlewaveEditor()
{
    stopTimer();
    // No component may refer to laf once the members go.
    setLookAndFeel (nullptr);
}

void BrindlewaveEditor::paint (juce::Graphics& g)
{
    const auto width = getWidth();

    g.fillAll (background);
    g.setColour (headerFill);
    g.fillRect (0, 0, width, headerHeight);
    g.setColour (headerRule);
    g.fillRect (0, headerHeight - 1, width, 1);

    g.setColour (white);
    g.setFont (titleFont());
    g.drawText (title, titleX, 0, titleWidth, headerHeight, juce::Justification::centredLeft, true);

    // Placed after the title's full measured width, even where the drawn title is cut short.
    g.setColour (secondaryText.withAlpha (0.6f));
    g.setFont (versionFont());
    g.drawText (versionText, titleRightEdge() + versionGap, 0, versionWidth, headerHeight, juce::Justification::centredLeft, true);

    drawLogo (g, width);

    for (const auto& section : sections)
        drawSection (g, section.area, section.title, section.accent);

    g.setColour (white);
    g.setFont (captionFont());
    g.drawText ("TEMPO SYNC", tempoSyncCaptionArea, juce::Justification::centred, false);

    if (lastSyncState)
    {
        g.setColour (secondaryText);
        g.drawText ("RATE (SYNC)", rateSyncCaptionArea, juce::Justification::centred, false);
    }
}

void BrindlewaveEditor::resized()
{
    // Fixed bounds whatever size the host imposes.
    syncSwitch.setBounds (106, 103, 64, 20);
    syncStateLabel.setBounds (98, 127, 80, 14);
    rateKnob.setBounds (278, 63, 92, 100);
    noteDivGrid.setBounds (194, 89, 260, 48);
    depthKnob.setBounds (18, 217, 92, 100);
    shapeKnob.setBounds (110, 217, 92, 100);
    symmetryKnob.setBounds (202, 217, 92, 100);
    swingKnob.setBounds (294, 217, 92, 100);
    phaseKnob.setBounds (462, 217, 92, 100);
}

bool BrindlewaveEditor::isSyncOn() const
{
    const auto* raw = processorRef.apvts.getRawParameterValue (syncId);

    // A NaN compares false, so it reads as off.
    return raw != nullptr && raw->load() >= 0.5f;
}

int BrindlewaveEditor::getRateSyncIndex() const
{
    const auto* parameter = processorRef.apvts.getParameter (rateSyncId);

    if (parameter == nullptr)
        return fallbackRateSyncIndex;

    return juce::roundToInt (parameter->convertFrom0to1 (parameter->getValue()));
}

void BrindlewaveEditor::setRateSyncIndex (int index)
{
    auto* parameter = processorRef.apvts.getParameter (rateSyncId);

    if (parameter == nullptr)
        return;

    parameter->beginChangeGesture();
    const auto clamped = juce::jlimit (0, NoteDivGrid::numCells - 1, index);
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (static_cast<float> (clamped)));
    parameter->endChangeGesture();
}

void BrindlewaveEditor::updateSyncVisibility (bool syncOn)
{
    rateKnob.setVisible (! syncOn);
    noteDivGrid.setVisible (syncOn);
    // The "RATE (SYNC)" caption comes and goes with the grid.
    repaint();
}

void BrindlewaveEditor::timerCallback()
{
    const auto syncOn = isSyncOn();

    if (syncOn != lastSyncState)
    {
        lastSyncState = syncOn;
        updateSyncVisibility (syncOn);
    }

    // Moves the highlight without onSelect, so a change from the parameter is never written back.
    if (const auto index = getRateSyncIndex(); index != noteDivGrid.selectedIndex)
        noteDivGrid.setSelectedIndex (index);

    // Setting the same text and colour again repaints nothing.
    syncStateLabel.setText (syncOn ? "ON" : "OFF", juce::dontSendNotification);
    syncStateLabel.setColour (juce::Label::textColourId, syncOn ? syncOnColour : syncOffColour);
}
