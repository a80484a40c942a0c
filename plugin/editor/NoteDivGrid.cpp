#include "BrindlewaveEditor.h"

#include "FontOptionsCompat.h"

#include <array>

namespace
{
// The "rateSync" choice texts in index order; the grid keeps its own copy and never reads the parameter's.
constexpr std::array<const char*, BrindlewaveEditor::NoteDivGrid::numCells> noteDivisionLabels {
    "1/16", "1/8T", "1/8", "1/4T", "1/4", "1/2T", "1/2", "1/1", "2/1", "4/1"
};

const juce::Colour selectedTextColour { 0xFFFFAA00 };

struct CellColours
{
    juce::Colour fill, outline, text;
};

const CellColours selectedCell { juce::Colour (0xFF141416), juce::Colour (0xFF333339), selectedTextColour };
const CellColours otherCell { juce::Colour (0xFF2C2C30), juce::Colour (0xFF4E4E57), juce::Colour (0xFFE0E0E6) };

constexpr int numRows = BrindlewaveEditor::NoteDivGrid::numCells / BrindlewaveEditor::NoteDivGrid::numColumns;
} // namespace

BrindlewaveEditor::NoteDivGrid::NoteDivGrid()
{
    setInterceptsMouseClicks (true, false);
}

BrindlewaveEditor::NoteDivGrid::~NoteDivGrid() = default;

void BrindlewaveEditor::NoteDivGrid::setSelectedIndex (int index)
{
    const auto clamped = juce::jlimit (0, numCells - 1, index);

    if (clamped == selectedIndex)
        return;

    selectedIndex = clamped;
    repaint();
}

juce::Rectangle<int> BrindlewaveEditor::NoteDivGrid::cellBounds (int index) const
{
    return { (index % numColumns) * cellWidth, (index / numColumns) * cellHeight, cellWidth, cellHeight };
}

void BrindlewaveEditor::NoteDivGrid::mouseDown (const juce::MouseEvent& event)
{
    // Any button selects; modifier keys play no part.
    if (event.x < 0 || event.y < 0)
        return;

    const auto column = event.x / cellWidth;
    const auto row = event.y / cellHeight;

    if (column >= numColumns || row >= numRows)
        return;

    const auto index = column + numColumns * row;

    if (index == selectedIndex || ! onSelect)
        return;

    // The selection moves at once; the editor later re-reads it from the parameter.
    selectedIndex = index;
    onSelect (index);
    repaint();
}

void BrindlewaveEditor::NoteDivGrid::paint (juce::Graphics& g)
{
    g.setFont (makeFont ("Arial", 11.0f, juce::Font::plain));

    for (int i = 0; i < numCells; ++i)
    {
        const auto cell = cellBounds (i);
        const auto& colours = (i == selectedIndex) ? selectedCell : otherCell;

        g.setColour (colours.fill);
        g.fillRect (cell.reduced (1));
        g.setColour (colours.outline);
        g.drawRect (cell, 1);
        g.setColour (colours.text);
        g.drawText (noteDivisionLabels[static_cast<std::size_t> (i)], cell.toFloat(), juce::Justification::centred, true);
    }
}
