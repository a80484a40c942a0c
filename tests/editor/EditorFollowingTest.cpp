#include "DesktopInput.h"
#include "EditorFixture.h"
#include "ParameterLog.h"
#include "RepaintCounter.h"

#include <cmath>
#include <limits>
#include <thread>
#include <vector>

using Event = ParameterLog::Event;
using Events = std::vector<Event>;

namespace
{
const juce::Colour syncOnGreen { 0xFF38B851 };
const juce::Colour syncOffGrey { 0xFF999999 };

class EditorFollowing : public EditorFixture
{
protected:
    void expectLayout (bool syncOn)
    {
        EXPECT_EQ (editor->lastSyncState, syncOn);
        EXPECT_EQ (editor->rateKnob.isVisible(), ! syncOn);
        EXPECT_EQ (editor->noteDivGrid.isVisible(), syncOn);
    }

    void expectLabel (bool syncOn)
    {
        EXPECT_EQ (editor->syncStateLabel.getText(), syncOn ? "ON" : "OFF");
        EXPECT_EQ (editor->syncStateLabel.findColour (juce::Label::textColourId), syncOn ? syncOnGreen : syncOffGrey);
    }

    // Counts every repaint of the editor and of its visible children, which reach it through their parent.
    void countRepaints()
    {
        editor->setVisible (true);
        editor->setCachedComponentImage (new RepaintCounter (repaints));
        repaints = 0;
    }

    void TearDown() override
    {
        if (editor != nullptr)
            editor->setCachedComponentImage (nullptr);
    }

    int repaints = 0;
};

TEST_F (EditorFollowing, HostAutomationOfSyncSwapsTheRateControlsAtTheNextTick)
{
    hostSets ("sync", 0.0f);
    openEditor();
    editor->timerCallback();
    expectLayout (false);
    expectLabel (false);

    for (const bool syncOn : { true, false })
    {
        SCOPED_TRACE (syncOn ? "turned on" : "turned off");
        // As automation arrives, with the audio, on another thread.
        std::thread host ([this, syncOn] { hostSets ("sync", syncOn ? 1.0f : 0.0f); });
        host.join();

        expectLayout (! syncOn);
        expectLabel (! syncOn);

        editor->timerCallback();
        expectLayout (syncOn);
        expectLabel (syncOn);
    }
}

TEST_F (EditorFollowing, TheUsersClickOnTheSwitchIsOneGestureAndTheLayoutFollowsAtTheNextTick)
{
    hostSets ("sync", 0.0f);
    openEditor();
    DesktopInput input (*editor);
    ASSERT_TRUE (input.isOnDesktop());
    ParameterLog log (parameter ("sync"));

    input.click ({ 138.0f, 113.0f });

    EXPECT_EQ (log.events, (Events { ParameterLog::beginEvent(), ParameterLog::valueEvent (1.0f), ParameterLog::endEvent() }));
    EXPECT_TRUE (editor->syncSwitch.getToggleState());
    expectLayout (false);
    expectLabel (false);

    editor->timerCallback();
    expectLayout (true);
    expectLabel (true);
}

TEST_F (EditorFollowing, SyncTurnedOnAndOffBetweenTicksChangesNothing)
{
    hostSets ("sync", 0.0f);
    openEditor();
    editor->timerCallback();
    countRepaints();

    hostSets ("sync", 1.0f);
    hostSets ("sync", 0.0f);
    repaints = 0; // the switch's own repaints, through its attachment
    editor->timerCallback();

    expectLayout (false);
    expectLabel (false);
    EXPECT_EQ (repaints, 0);
}

struct SyncReading
{
    float raw;
    bool on;
};

TEST_F (EditorFollowing, SyncReadsAsOnFromHalfUpwardsAndNotANumberAsOff)
{
    openEditor();
    auto* rawSync = processor.apvts.getRawParameterValue ("sync");
    const SyncReading cases[] {
        { 0.0f, false }, { 0.4999f, false }, { 0.5f, true }, { 1.0f, true },
        { std::numeric_limits<float>::quiet_NaN(), false }, { 0.75f, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.raw);
        rawSync->store (c.raw);
        EXPECT_EQ (editor->isSyncOn(), c.on);
        editor->timerCallback();
        expectLayout (c.on);
        expectLabel (c.on);
    }
}

TEST_F (EditorFollowing, HostChangesOfRateSyncMoveTheHighlightWithoutWritingBack)
{
    openEditor();
    editor->timerCallback();

    for (const bool syncOn : { true, false }) // the hidden grid follows as well
    {
        SCOPED_TRACE (syncOn ? "grid shown" : "grid hidden");
        hostSets ("sync", syncOn ? 1.0f : 0.0f);
        editor->timerCallback();

        for (const int index : { 7, 0, 9, 3 })
        {
            hostSets ("rateSync", static_cast<float> (index));
            ParameterLog log (parameter ("rateSync"));
            EXPECT_NE (editor->noteDivGrid.selectedIndex, index);
            EXPECT_EQ (editor->getRateSyncIndex(), index);

            editor->timerCallback();

            EXPECT_EQ (editor->noteDivGrid.selectedIndex, index);
            EXPECT_TRUE (log.events.empty()) << "index " << index;
            EXPECT_EQ (raw ("rateSync"), static_cast<float> (index));

            // Different from the next one, so each change is seen.
            hostSets ("rateSync", static_cast<float> ((index + 5) % 10));
            editor->timerCallback();
        }
    }
}

struct WriteCase
{
    int requested, written;
};

TEST_F (EditorFollowing, SetRateSyncIndexWritesOneClampedGestureEvenForTheCurrentIndex)
{
    openEditor();
    const WriteCase cases[] { { 6, 6 }, { 6, 6 }, { -1, 0 }, { 10, 9 }, { 12, 9 }, { 3, 3 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.requested);
        ParameterLog log (parameter ("rateSync"));
        editor->setRateSyncIndex (c.requested);

        EXPECT_EQ (log.events, (Events { ParameterLog::beginEvent(), ParameterLog::valueEvent (normalisedIndex (c.written)),
                                         ParameterLog::endEvent() }));
        EXPECT_EQ (raw ("rateSync"), static_cast<float> (c.written));
    }
}

class EditorOnDesktop : public EditorFollowing
{
protected:
    void open (bool syncOn)
    {
        hostSets ("sync", syncOn ? 1.0f : 0.0f);
        openEditor();
        editor->timerCallback();
        input = std::make_unique<DesktopInput> (*editor);
        ASSERT_TRUE (input->isOnDesktop());
    }

    void TearDown() override
    {
        input.reset();
        EditorFollowing::TearDown();
    }

    // The centre of a grid cell, in the editor's coordinates.
    juce::Point<float> cellCentre (int index)
    {
        return (editor->noteDivGrid.getPosition() + editor->noteDivGrid.cellBounds (index).getCentre()).toFloat();
    }

    void clickAt (juce::Point<float> position)
    {
        input->waitPastDoubleClick();
        input->click (position);
    }

    std::unique_ptr<DesktopInput> input;
};

TEST_F (EditorOnDesktop, AGridClickSendsBeginTheClickedIndexAndEnd)
{
    open (true);
    ParameterLog log (parameter ("rateSync"));

    clickAt (cellCentre (6)); // "1/2", with "1/4T" selected

    EXPECT_EQ (log.events, (Events { ParameterLog::beginEvent(), ParameterLog::valueEvent (normalisedIndex (6)),
                                     ParameterLog::endEvent() }));
    EXPECT_EQ (editor->noteDivGrid.selectedIndex, 6);
    EXPECT_EQ (raw ("rateSync"), 6.0f);

    // The next tick finds the grid where the parameter is: nothing moves, nothing is written.
    countRepaints();
    editor->timerCallback();
    EXPECT_EQ (editor->noteDivGrid.selectedIndex, 6);
    EXPECT_EQ (log.events.size(), 3u);
    EXPECT_EQ (repaints, 0);
}

TEST_F (EditorOnDesktop, AClickOnTheStillHighlightedCellAfterAHostChangeDoesNothing)
{
    open (true);
    hostSets ("rateSync", 7.0f);
    ParameterLog log (parameter ("rateSync"));

    clickAt (cellCentre (3));

    EXPECT_TRUE (log.events.empty());
    EXPECT_EQ (raw ("rateSync"), 7.0f);

    editor->timerCallback();
    EXPECT_EQ (editor->noteDivGrid.selectedIndex, 7);
}

TEST_F (EditorOnDesktop, WhereKnobAndGridOverlapOnlyTheVisibleOneTakesTheMouse)
{
    // In the band the two share, on the rate knob's dial and on the grid's cell "1/8".
    const juce::Point<float> shared { 324.0f, 112.0f };

    {
        SCOPED_TRACE ("sync off");
        open (false);
        ParameterLog rateSync (parameter ("rateSync"));
        ParameterLog rateHz (parameter ("rateHz"));
        clickAt (shared);
        EXPECT_TRUE (rateSync.events.empty());
        ASSERT_FALSE (rateHz.events.empty());
        EXPECT_EQ (rateHz.events.front(), ParameterLog::beginEvent());
        EXPECT_EQ (editor->noteDivGrid.selectedIndex, 3);
    }

    TearDown();
    closeEditor();

    {
        SCOPED_TRACE ("sync on");
        open (true);
        ParameterLog rateSync (parameter ("rateSync"));
        ParameterLog rateHz (parameter ("rateHz"));
        clickAt (shared);
        EXPECT_TRUE (rateHz.events.empty());
        EXPECT_EQ (rateSync.events.size(), 3u);
        EXPECT_EQ (raw ("rateSync"), 2.0f);
    }
}

TEST_F (EditorFollowing, AnIdleEditorRepaintsNothingBetweenTicks)
{
    for (const bool syncOn : { false, true })
    {
        SCOPED_TRACE (syncOn ? "sync on" : "sync off");
        hostSets ("sync", syncOn ? 1.0f : 0.0f);
        openEditor();
        editor->timerCallback(); // the label's first update
        countRepaints();

        for (int tick = 0; tick < 5; ++tick)
            editor->timerCallback();
        EXPECT_EQ (repaints, 0);

        // The count sees what a tick does repaint: a new division on the shown grid, and the swap.
        hostSets ("rateSync", 0.0f);
        editor->timerCallback();
        EXPECT_EQ (repaints > 0, syncOn);

        repaints = 0;
        hostSets ("sync", syncOn ? 0.0f : 1.0f);
        editor->timerCallback();
        EXPECT_GT (repaints, 0);

        editor->setCachedComponentImage (nullptr);
        closeEditor();
        hostSets ("rateSync", 3.0f);
    }
}

TEST_F (EditorFollowing, ClosingLeavesTheParametersAndReopeningStartsFromThem)
{
    hostSets ("sync", 1.0f);
    openEditor();
    editor->setRateSyncIndex (8);
    hostSets ("rateHz", 9.5f);
    editor->timerCallback();

    juce::MemoryBlock before;
    processor.getStateInformation (before);
    std::vector<std::unique_ptr<ParameterLog>> logs;
    for (auto* p : processor.getParameters())
        logs.push_back (std::make_unique<ParameterLog> (*p));

    closeEditor();
    EXPECT_EQ (processor.getActiveEditor(), nullptr);

    for (std::size_t i = 0; i < logs.size(); ++i)
        EXPECT_TRUE (logs[i]->events.empty()) << "parameter " << i;
    juce::MemoryBlock after;
    processor.getStateInformation (after);
    EXPECT_EQ (after, before);

    openEditor();
    EXPECT_EQ (processor.getActiveEditor(), editor.get());
    EXPECT_TRUE (editor->syncSwitch.getToggleState());
    EXPECT_EQ (editor->noteDivGrid.selectedIndex, 8);
    expectLayout (true);
    EXPECT_DOUBLE_EQ (editor->rateKnob.slider.getValue(), static_cast<double> (raw ("rateHz")));
    // Nothing of the first editor's state: the label starts over.
    expectLabel (false);
    for (std::size_t i = 0; i < logs.size(); ++i)
        EXPECT_TRUE (logs[i]->events.empty()) << "parameter " << i;
}
} // namespace
