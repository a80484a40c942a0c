#pragma once

#include <functional>

#include <juce_audio_processors/juce_audio_processors.h>

// The plug-in's editor window. For now it declares the two controls that live only inside it;
// the window itself (members, layout, painting, parameter following) joins them here.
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
};
