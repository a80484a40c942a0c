#include "BrindlewaveEditor.h"
#include "DesktopInput.h"
#include "FontOptionsCompat.h"
#include "PixelChecks.h"
#include "RepaintCounter.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using Grid = BrindlewaveEditor::NoteDivGrid;
using PixelChecks::colourNear;

namespace
{
TEST (NoteDivGrid, CellsAreFiveColumnsByTwoRowsOf52By24)
{
    const Grid grid;
    const juce::Rectangle<int> expected[] {
        { 0, 0, 52, 24 },  { 52, 0, 52, 24 },  { 104, 0, 52, 24 },  { 156, 0, 52, 24 },  { 208, 0, 52, 24 },
        { 0, 24, 52, 24 }, { 52, 24, 52, 24 }, { 104, 24, 52, 24 }, { 156, 24, 52, 24 }, { 208, 24, 52, 24 },
    };

    for (int i = 0; i < 10; ++i)
        EXPECT_EQ (grid.cellBounds (i), expected[i]) << "cell " << i;
}

struct CellLook
{
    juce::Colour fill, outline, text;
};

const CellLook selectedLook { juce::Colour (0xFF141416), juce::Colour (0xFF333339), juce::Colour (0xFFFFAA00) };
const CellLook otherLook { juce::Colour (0xFF2C2C30), juce::Colour (0xFF4E4E57), juce::Colour (0xFFE0E0E6) };

class NoteDivGridPaint : public ::testing::TestWithParam<int>
{
};

// A grid given more room than its cells, painted with one selection (3 is the fresh grid's).
TEST_P (NoteDivGridPaint, OnlyTheSelectedCellIsHighlighted)
{
    const auto selection = GetParam();
    Grid grid;
    grid.setSelectedIndex (selection);
    grid.setSize (300, 60);
    const auto image = grid.createComponentSnapshot (grid.getLocalBounds());

    for (int i = 0; i < 10; ++i)
    {
        SCOPED_TRACE ("cell " + std::to_string (i));
        const auto cell = grid.cellBounds (i);
        const auto& look = (i == selection) ? selectedLook : otherLook;

        // The fill is inset by 1 px; the 1 px frame covers exactly the border around it.
        EXPECT_TRUE (colourNear (image, cell.getX() + 1, cell.getY() + 1, look.fill));
        EXPECT_TRUE (colourNear (image, cell.getRight() - 2, cell.getBottom() - 2, look.fill));
        EXPECT_TRUE (colourNear (image, cell.getX() + 3, cell.getBottom() - 3, look.fill));
        for (const auto& edge : { cell.getTopLeft(), cell.getBottomRight() - juce::Point<int> (1, 1),
                                  juce::Point<int> (cell.getCentreX(), cell.getY()), juce::Point<int> (cell.getX(), cell.getCentreY()) })
            EXPECT_TRUE (colourNear (image, edge.x, edge.y, look.outline)) << edge.toString();

        const auto inner = cell.reduced (2);
        EXPECT_TRUE (PixelChecks::textColourIs (image, inner, look.fill, look.text));

        const auto ink = PixelChecks::inkBounds (image, inner, look.fill).toFloat();
        EXPECT_NEAR (ink.getCentreX(), cell.toFloat().getCentreX(), 1.5f);
        EXPECT_NEAR (ink.getCentreY(), cell.toFloat().getCentreY(), 1.5f);
    }

    EXPECT_TRUE (PixelChecks::nothingOutside (image, { 0, 0, 260, 48 }));
}

INSTANTIATE_TEST_SUITE_P (Selections, NoteDivGridPaint, ::testing::Values (3, 7, 0, 9));

TEST (NoteDivGrid, LabelsAreTheNoteDivisionsInIndexOrderInArial11)
{
    Grid grid;
    grid.setSize (260, 48);
    const auto image = grid.createComponentSnapshot (grid.getLocalBounds());
    const char* labels[] { "1/16", "1/8T", "1/8", "1/4T", "1/4", "1/2T", "1/2", "1/1", "2/1", "4/1" };

    for (int i = 0; i < 10; ++i)
    {
        SCOPED_TRACE (labels[i]);
        const auto cell = grid.cellBounds (i);
        const auto& look = (i == 3) ? selectedLook : otherLook;

        // The expected label drawn by itself, centred in a cell of the same size.
        juce::Image expected (juce::Image::ARGB, cell.getWidth(), cell.getHeight(), true);
        {
            juce::Graphics g (expected);
            g.fillAll (look.fill);
            g.setColour (look.text);
            g.setFont (makeFont ("Arial", 11.0f, juce::Font::plain));
            g.drawText (labels[i], expected.getBounds().toFloat(), juce::Justification::centred, true);
        }

        int differing = 0;
        for (int y = 2; y < cell.getHeight() - 2; ++y)
            for (int x = 2; x < cell.getWidth() - 2; ++x)
                if (! colourNear (image, cell.getX() + x, cell.getY() + y, expected.getPixelAt (x, y), 2))
                    ++differing;

        EXPECT_EQ (differing, 0);
    }
}

class NoteDivGridClicks : public ::testing::Test
{
protected:
    // The grid sits at the window's origin with more room than its cells need.
    void SetUp() override
    {
        window.setSize (320, 80);
        grid.setSize (300, 60);
        window.addAndMakeVisible (grid);
        input = std::make_unique<DesktopInput> (window);
        ASSERT_TRUE (input->isOnDesktop());
        grid.selectedIndex = 7;
        grid.onSelect = [this] (int index)
        {
            calls.push_back (index);
            selectionSeenByCallback.push_back (grid.selectedIndex);
        };
        grid.setCachedComponentImage (new RepaintCounter (repaints));
        repaints = 0; // installing the counter repaints once
    }

    void TearDown() override
    {
        input.reset();
        grid.setCachedComponentImage (nullptr);
    }

    void clickAt (juce::Point<float> position, juce::ModifierKeys button = juce::ModifierKeys::leftButtonModifier)
    {
        input->waitPastDoubleClick();
        input->click (position, button);
    }

    juce::Component window;
    Grid grid;
    std::unique_ptr<DesktopInput> input;
    std::vector<int> calls;
    std::vector<int> selectionSeenByCallback;
    int repaints = 0;
};

struct PressCase
{
    juce::Point<float> position;
    int index;
};

TEST_F (NoteDivGridClicks, PressesSelectTheCellUnderThemUpToItsEdges)
{
    const PressCase cases[] {
        { { 51, 23 }, 0 }, { { 52, 0 }, 1 }, { { 0, 24 }, 5 }, { { 259, 47 }, 9 }, { { 103, 47 }, 6 },
        { { 104, 23 }, 2 }, { { 207, 24 }, 8 }, { { 208, 0 }, 4 }, { { 155, 10 }, 2 }, { { 156, 10 }, 3 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.position.toString());
        grid.selectedIndex = 7;
        calls.clear();
        selectionSeenByCallback.clear();
        repaints = 0;

        clickAt (c.position);

        EXPECT_EQ (grid.selectedIndex, c.index);
        EXPECT_EQ (calls, std::vector<int> { c.index });
        // The selection has moved before onSelect runs.
        EXPECT_EQ (selectionSeenByCallback, std::vector<int> { c.index });
        EXPECT_EQ (repaints, 1);
    }
}

TEST_F (NoteDivGridClicks, PressesOutsideTheCellsChangeNothing)
{
    for (const auto& position : { juce::Point<float> (260, 0), juce::Point<float> (299, 30), juce::Point<float> (0, 48),
                                  juce::Point<float> (259, 59), juce::Point<float> (280, 55) })
        clickAt (position);

    EXPECT_EQ (grid.selectedIndex, 7);
    EXPECT_TRUE (calls.empty());
    EXPECT_EQ (repaints, 0);
}

TEST_F (NoteDivGridClicks, PressOnTheSelectedCellCallsAndRepaintsNothing)
{
    clickAt ({ 110, 30 });

    EXPECT_EQ (grid.selectedIndex, 7);
    EXPECT_TRUE (calls.empty());
    EXPECT_EQ (repaints, 0);
}

TEST_F (NoteDivGridClicks, PressesBeforeOnSelectIsSetChangeNothing)
{
    grid.onSelect = nullptr;
    clickAt ({ 10, 10 });
    clickAt ({ 250, 40 });

    EXPECT_EQ (grid.selectedIndex, 7);
    EXPECT_EQ (repaints, 0);
}

TEST_F (NoteDivGridClicks, RightAndMiddleButtonsSelectLikeTheLeft)
{
    clickAt ({ 10, 10 }, juce::ModifierKeys::rightButtonModifier);
    EXPECT_EQ (grid.selectedIndex, 0);

    clickAt ({ 60, 30 }, juce::ModifierKeys::middleButtonModifier);
    EXPECT_EQ (grid.selectedIndex, 6);

    EXPECT_EQ (calls, (std::vector<int> { 0, 6 }));
}

TEST_F (NoteDivGridClicks, DoubleClickSelectsWithItsFirstPressOnly)
{
    input->waitPastDoubleClick();
    input->doubleClick ({ 120, 10 });

    EXPECT_EQ (grid.selectedIndex, 2);
    EXPECT_EQ (calls, std::vector<int> { 2 });
    EXPECT_EQ (repaints, 1);
}

struct ClampCase
{
    int requested, shown;
};

TEST (NoteDivGrid, SetSelectedIndexClampsAndRepaintsOnlyOnChange)
{
    Grid grid;
    int repaints = 0;
    bool onSelectCalled = false;
    grid.onSelect = [&] (int) { onSelectCalled = true; };
    grid.setVisible (true);
    grid.setSize (260, 48);
    grid.setCachedComponentImage (new RepaintCounter (repaints));

    const ClampCase cases[] { { 3, 3 }, { -1, 0 }, { -100, 0 }, { 10, 9 }, { 12, 9 }, { 4, 4 }, { 4, 4 }, { 9, 9 } };
    int shownBefore = grid.selectedIndex;

    for (const auto& c : cases)
    {
        repaints = 0;
        grid.setSelectedIndex (c.requested);
        EXPECT_EQ (grid.selectedIndex, c.shown) << "requested " << c.requested;
        EXPECT_EQ (repaints, c.shown == shownBefore ? 0 : 1) << "requested " << c.requested;
        shownBefore = c.shown;
    }

    EXPECT_FALSE (onSelectCalled);
    grid.setCachedComponentImage (nullptr);
}
} // namespace
