#pragma once

#include "VantolmeKnob.h"
#include "VantolmeLAF.h"

#include <functional>
#include <memory>

#include <juce_audio_processors/juce_audio_processors.h>

class BrindlewaveProcessor;

// The plug-in's editor window: a fixed 592 x 348 panel of six knobs, the tempo-sync switch with
// its ON/OFF label and the note-division grid. It reaches the processor through apvts alone:
// attachments bind the knobs and the switch, and a 50 ms poll of "sync" and "rateSync" keeps
// the grid, the label and the choice between rate knob and grid in step.
class BrindlewaveEditor : public juce::AudioProcessorEditor, private juce::Timer
{
public:
    // The ten note divisions of "rateSync" as a 5 x 2 table of cells; a click on a cell other
    // than the selected one selects it and reports it through onSelect.
    class NoteDivGrid : public juce::Component
    {
    public:
        static constexpr int numCells = 10;
        static constexpr int numColumns = 5;
        static constexpr int cellWidth = 52;
        static constexpr int cellHeight = 24;

        NoteDivGrid();
        ~NoteDivGrid() override;

        // Shows the index, clamped to 0..9, as the selection; never calls onSelect.
        void setSelectedIndex (int index);
        juce::Rectangle<int> cellBounds (int index) const;

        void mouseDown (const juce::MouseEvent& event) override;
        void paint (juce::Graphics& g) override;

        std::function<void (int)> onSelect;
        int selectedIndex = 3; // the "rateSync" default, "1/4T"

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NoteDivGrid)
    };

    // The tempo-sync on/off switch: a pill-shaped track with a thumb, left when off, right when on.
    class SyncSwitch : public juce::Button
    {
    public:
        SyncSwitch();

        void paintButton (juce::Graphics& g, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SyncSwitch)
    };

    explicit BrindlewaveEditor (BrindlewaveProcessor& owner);
    ~BrindlewaveEditor() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    // One step of following "sync" and "rateSync"; the timer calls it every 50 ms.
    void timerCallback() override;

    bool isSyncOn() const;
    int getRateSyncIndex() const;
    // Writes "rateSync" as one complete gesture; the grid calls it for a picked cell.
    void setRateSyncIndex (int index);
    // Shows the rate knob or the grid and repaints; the caller has set lastSyncState.
    void updateSyncVisibility (bool syncOn);

    // Public so that tests can read them; nothing outside the editor writes them.
    BrindlewaveProcessor& processorRef;
    VantolmeLAF laf;
    VantolmeKnob rateKnob;
    VantolmeKnob depthKnob;
    VantolmeKnob shapeKnob;
    VantolmeKnob symmetryKnob;
    VantolmeKnob swingKnob;
    VantolmeKnob phaseKnob;
    SyncSwitch syncSwitch;
    juce::Label syncStateLabel;
    NoteDivGrid noteDivGrid;
    // Declared after the switch it binds, so it goes first.
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> syncAttachment;
    bool lastSyncState = false;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BrindlewaveEditor)
};
