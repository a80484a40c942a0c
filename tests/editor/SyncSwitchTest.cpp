#include "BrindlewaveEditor.h"
#include "BrindlewaveProcessor.h"
#include "DesktopInput.h"
#include "ParameterLog.h"
#include "PixelChecks.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using PixelChecks::colourNear;

namespace
{
const juce::Colour trackFill { 0xFF1A1A1C };
const juce::Colour trackOutline { 0xFF404044 };
const juce::Colour thumbOn { 0xFF38B851 };
const juce::Colour thumbOff { 0xFF707078 };
const juce::Colour transparent { 0x00000000 };

juce::Colour washed (juce::Colour c)
{
    return c.overlaidWith (juce::Colour (0x0FFFFFFF));
}

struct Probe
{
    juce::Point<int> pixel;
    juce::Colour expected;
};

// At 64 x 20: corner 10, outline (0.5, 0.5, 63, 19), thumb 16 across at (46, 2) when on and at (2, 2) when off.
std::vector<Probe> expectedLook (bool on, bool washedOver)
{
    const auto look = [washedOver] (juce::Colour c) { return washedOver ? washed (c) : c; };
    const auto thumb = look (on ? thumbOn : thumbOff);
    const auto left = on ? look (trackFill) : thumb;
    const auto right = on ? thumb : look (trackFill);

    return {
        { { 10, 10 }, left }, { { 3, 10 }, left }, { { 16, 10 }, left }, { { 10, 3 }, left },
        { { 54, 10 }, right }, { { 47, 10 }, right }, { { 60, 10 }, right }, { { 54, 16 }, right },
        { { 32, 10 }, look (trackFill) }, { { 20, 10 }, look (trackFill) }, { { 44, 10 }, look (trackFill) },
        { { 10, 1 }, look (trackFill) }, { { 10, 18 }, look (trackFill) }, { { 50, 1 }, look (trackFill) },
        { { 32, 0 }, look (trackOutline) }, { { 32, 19 }, look (trackOutline) }, { { 15, 0 }, look (trackOutline) },
        { { 0, 0 }, transparent }, { { 63, 0 }, transparent }, { { 0, 19 }, transparent }, { { 63, 19 }, transparent },
    };
}

void expectLook (const juce::Image& image, bool on, bool washedOver)
{
    for (const auto& probe : expectedLook (on, washedOver))
        EXPECT_TRUE (colourNear (image, probe.pixel.x, probe.pixel.y, probe.expected, 2))
            << (on ? "on" : "off") << (washedOver ? ", washed" : "");
}

TEST (SyncSwitch, DrawsTheThumbLeftAndGreyWhenOffRightAndGreenWhenOn)
{
    BrindlewaveEditor::SyncSwitch syncSwitch;
    syncSwitch.setSize (64, 20);
    EXPECT_FALSE (syncSwitch.getToggleState());
    expectLook (syncSwitch.createComponentSnapshot (syncSwitch.getLocalBounds()), false, false);

    syncSwitch.setToggleState (true, juce::dontSendNotification);
    expectLook (syncSwitch.createComponentSnapshot (syncSwitch.getLocalBounds()), true, false);
}

// The switch at (10, 10) in a larger window, so the mouse can leave it.
class SyncSwitchOnDesktop : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window.setSize (100, 40);
        syncSwitch.setBounds (10, 10, 64, 20);
        window.addAndMakeVisible (syncSwitch);
        input = std::make_unique<DesktopInput> (window);
        ASSERT_TRUE (input->isOnDesktop());
    }

    void TearDown() override { input.reset(); }

    juce::Image snapshot() { return syncSwitch.createComponentSnapshot (syncSwitch.getLocalBounds()); }

    void clickSwitch()
    {
        input->waitPastDoubleClick();
        input->click (onSwitch);
    }

    const juce::Point<float> onSwitch { 42.0f, 20.0f };
    const juce::Point<float> offSwitch { 90.0f, 35.0f };

    juce::Component window;
    BrindlewaveEditor::SyncSwitch syncSwitch;
    std::unique_ptr<DesktopInput> input;
};

TEST_F (SyncSwitchOnDesktop, WashShowsWhileTheMouseIsOverOrHoldsItDown)
{
    input->move (offSwitch);
    expectLook (snapshot(), false, false);

    input->move (onSwitch);
    expectLook (snapshot(), false, true);

    input->press (onSwitch);
    expectLook (snapshot(), false, true);

    input->release (onSwitch);
    expectLook (snapshot(), true, true);

    input->move (offSwitch);
    expectLook (snapshot(), true, false);
}

TEST_F (SyncSwitchOnDesktop, EveryClickFlipsTheSwitchAndItsThumb)
{
    clickSwitch();
    EXPECT_TRUE (syncSwitch.getToggleState());
    input->move (offSwitch);
    expectLook (snapshot(), true, false);

    clickSwitch();
    EXPECT_FALSE (syncSwitch.getToggleState());
    input->move (offSwitch);
    expectLook (snapshot(), false, false);
}

TEST_F (SyncSwitchOnDesktop, PressAndReleaseOutsideIsNoClick)
{
    input->press (onSwitch);
    input->move (offSwitch);
    input->release (offSwitch);
    EXPECT_FALSE (syncSwitch.getToggleState());
}

TEST_F (SyncSwitchOnDesktop, BoundToSyncEachClickWritesTheParameterAsOneGesture)
{
    BrindlewaveProcessor processor;
    auto* sync = processor.apvts.getParameter ("sync");
    ASSERT_NE (sync, nullptr);
    juce::AudioProcessorValueTreeState::ButtonAttachment attachment (processor.apvts, "sync", syncSwitch);
    EXPECT_TRUE (syncSwitch.getToggleState()); // "sync" starts on

    ParameterLog log (*sync);

    clickSwitch();
    EXPECT_FALSE (syncSwitch.getToggleState());
    EXPECT_EQ (processor.apvts.getRawParameterValue ("sync")->load(), 0.0f);
    EXPECT_EQ (log.events, (std::vector<ParameterLog::Event> { ParameterLog::beginEvent(), ParameterLog::valueEvent (0.0f), ParameterLog::endEvent() }));

    clickSwitch();
    EXPECT_TRUE (syncSwitch.getToggleState());
    EXPECT_EQ (processor.apvts.getRawParameterValue ("sync")->load(), 1.0f);
}
} // namespace
