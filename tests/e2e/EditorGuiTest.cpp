// The built module's editor in our command-line host's GUI mode, as a user would open it:
// its window and painted layout, host automation of "sync" swapping the rate knob and the
// note grid, a grid click reaching the host as a gesture, an idle editor drawing nothing,
// and closing and reopening.

#include "BrindlewaveModuleTest.h"
#include "CliFixture.h"
#include "GuiJson.h"
#include "PngFile.h"

#include <cstdio>
#include <cstdlib>

namespace e2e
{
namespace
{

using claphost::RgbImage;

constexpr int editorWidth = 592;
constexpr int editorHeight = 348;

// Colours the editor paints (0xRRGGBB).
constexpr std::uint32_t background = 0x232326;
constexpr std::uint32_t headerFill = 0x1C1C20;
constexpr std::uint32_t headerRule = 0x383838;
constexpr std::uint32_t panelFill = 0x2C2C30;
constexpr std::uint32_t panelOutline = 0x484848;
constexpr std::uint32_t tremoloAccent = 0xBB2222;
constexpr std::uint32_t textureAccent = 0xBB7700;
constexpr std::uint32_t stereoAccent = 0x228899;
constexpr std::uint32_t cellOutline = 0x4E4E57;
constexpr std::uint32_t selectedCellFill = 0x141416;

// The note grid's place in the window and its cells of 52 x 24.
constexpr int gridX = 194, gridY = 89;
constexpr int cellWidth = 52, cellHeight = 24;

int channel (std::uint32_t colour, int shift) { return static_cast<int> ((colour >> shift) & 0xff); }

// Within `tolerance` per channel: edges and text are smoothed, fills are exact.
::testing::AssertionResult pixelIs (const RgbImage& image, int x, int y, std::uint32_t expected, int tolerance = 0)
{
    const auto actual = image.pixel (x, y);

    for (const int shift : { 16, 8, 0 })
        if (std::abs (channel (actual, shift) - channel (expected, shift)) > tolerance)
        {
            char text[96];
            std::snprintf (text, sizeof (text), "pixel (%d, %d) is %06X, expected %06X", x, y, actual, expected);
            return ::testing::AssertionFailure() << text;
        }

    return ::testing::AssertionSuccess();
}

// Half of each colour, as a one-pixel line centred on a panel's edge leaves it.
std::uint32_t halfway (std::uint32_t a, std::uint32_t b)
{
    std::uint32_t mixed = 0;
    for (const int shift : { 16, 8, 0 })
        mixed |= static_cast<std::uint32_t> ((channel (a, shift) + channel (b, shift)) / 2) << shift;
    return mixed;
}

int countPixels (const RgbImage& image, int x, int y, int w, int h, const std::function<bool (std::uint32_t)>& test)
{
    int count = 0;
    for (int py = y; py < y + h; ++py)
        for (int px = x; px < x + w; ++px)
            count += test (image.pixel (px, py)) ? 1 : 0;
    return count;
}

bool sameRows (const RgbImage& a, const RgbImage& b, int fromRow)
{
    const auto offset = static_cast<std::ptrdiff_t> (fromRow) * a.width * 3;
    return a.width == b.width && a.height == b.height && std::equal (a.rgb.begin() + offset, a.rgb.end(), b.rgb.begin() + offset);
}

// Same size and every channel of every pixel within `tolerance`.
::testing::AssertionResult alike (const RgbImage& a, const RgbImage& b, int tolerance)
{
    if (a.width != b.width || a.height != b.height)
        return ::testing::AssertionFailure() << "sizes differ";

    int differing = 0;
    for (std::size_t i = 0; i < a.rgb.size(); ++i)
        differing += std::abs (a.rgb[i] - b.rgb[i]) > tolerance ? 1 : 0;

    if (differing > 0)
        return ::testing::AssertionFailure() << differing << " channel values differ by more than " << tolerance;

    return ::testing::AssertionSuccess();
}

// The centre of a grid cell, in window pixels.
std::string cellCentre (int index)
{
    return std::to_string (gridX + (index % 5) * cellWidth + cellWidth / 2) + "," + std::to_string (gridY + (index / 5) * cellHeight + cellHeight / 2);
}

std::string setParam (clap_id id, double value) { return std::to_string (id) + "=" + std::to_string (value); }

class EditorGuiTest : public CliFixture
{
protected:
    CliRun gui (std::vector<std::string> arguments) const
    {
        arguments.insert (arguments.begin(), { "gui", BRINDLEWAVE_MODULE_PATH });
        return run (arguments);
    }

    RgbImage screenshot (const std::string& name) const { return claphost::PngFile::read (file (name)); }
};

TEST_F (EditorGuiTest, OpensAtItsFixedSizeWithHeaderAndPanelsInPlace)
{
    const auto result = gui ({ "--settle", "--screenshot", file ("editor.png") });
    ASSERT_EQ (result.exitCode, 0) << result.err;

    const auto opened = eventsNamed (jsonLines (result.out), "opened").front();
    EXPECT_EQ (opened["width"], editorWidth);
    EXPECT_EQ (opened["height"], editorHeight);
    EXPECT_EQ (opened["resizable"], false);
    EXPECT_GE (opened["timers"], 1) << "the editor runs on the host's timer ticks";

    const auto image = screenshot ("editor.png");
    ASSERT_EQ (image.width, editorWidth);
    ASSERT_EQ (image.height, editorHeight);

    struct Point
    {
        int x, y;
        std::uint32_t colour;
        int tolerance;
    };

    const Point points[] {
        // Background between and below the panels, the header band and its rule.
        { 3, 100, background, 0 },
        { 428, 250, background, 0 },
        { 300, 345, background, 0 },
        { 300, 5, headerFill, 0 },
        { 590, 30, headerFill, 0 },
        { 5, 39, headerRule, 0 },
        { 591, 39, headerRule, 0 },
        // Each panel: its accent strip and its fill.
        { 20, 45, tremoloAccent, 0 },
        { 20, 150, panelFill, 0 },
        { 20, 180, textureAccent, 0 },
        { 12, 330, panelFill, 0 },
        { 440, 180, stereoAccent, 0 },
        { 436, 330, panelFill, 0 },
        // The outline, a line centred on the panel's edge: half on the fill, half on the background.
        { 8, 100, halfway (panelFill, panelOutline), 3 },
        { 7, 100, halfway (background, panelOutline), 3 },
        { 300, 339, halfway (panelFill, panelOutline), 3 },
    };

    for (const auto& point : points)
        EXPECT_TRUE (pixelIs (image, point.x, point.y, point.colour, point.tolerance));

    // Title at the left of the header, the logo as a white mask 180 x 14 at (400, 13).
    const auto whiteish = [] (std::uint32_t c) { return channel (c, 16) > 200 && channel (c, 8) > 200 && channel (c, 0) > 200; };
    EXPECT_GT (countPixels (image, 10, 0, 150, 40, whiteish), 50) << "title";
    EXPECT_GT (countPixels (image, 400, 13, 180, 14, whiteish), 100) << "logo";
    EXPECT_EQ (countPixels (image, 390, 0, 10, 39, whiteish), 0) << "left of the logo";
    EXPECT_EQ (countPixels (image, 400, 0, 180, 12, whiteish) + countPixels (image, 400, 28, 180, 11, whiteish)
                   + countPixels (image, 581, 0, 11, 39, whiteish), 0) << "around the logo";
}

class EditorDeliveryTest : public EditorGuiTest, public ::testing::WithParamInterface<bool>
{
protected:
    // With processing, host changes travel in process calls on the audio thread; without, through params.flush.
    std::vector<std::string> withDelivery (std::vector<std::string> steps) const
    {
        if (GetParam())
            steps.insert (steps.begin(), "--process");
        return steps;
    }
};

TEST_P (EditorDeliveryTest, HostAutomationOfSyncSwapsTheGridAndTheRateKnob)
{
    const auto result = gui (withDelivery ({ "--settle", "--screenshot", file ("on.png"), "--set", setParam (syncId, 0.0), "--settle",
                                             "--screenshot", file ("off.png"), "--set", setParam (syncId, 1.0), "--settle", "--screenshot",
                                             file ("on-again.png") }));
    ASSERT_EQ (result.exitCode, 0) << result.err << result.out;

    const auto on = screenshot ("on.png"), off = screenshot ("off.png"), onAgain = screenshot ("on-again.png");

    // Sync on (the default): the grid with "1/4T" selected; its frame where the knob would not be.
    EXPECT_TRUE (pixelIs (on, gridX, 100, cellOutline));
    EXPECT_TRUE (pixelIs (on, gridX + 259, 120, cellOutline));
    EXPECT_TRUE (pixelIs (on, gridX + 3 * cellWidth + 2, gridY + 2, selectedCellFill));

    // Sync off: no grid, the panel shows through around the knob, and the knob's area changed.
    EXPECT_TRUE (pixelIs (off, gridX, 100, panelFill));
    EXPECT_TRUE (pixelIs (off, gridX + 259, 120, panelFill));
    EXPECT_NE (on, off);

    int changedInKnob = 0;
    for (int y = 63; y < 163; ++y)
        for (int x = 278; x < 370; ++x)
            changedInKnob += on.pixel (x, y) != off.pixel (x, y) ? 1 : 0;
    EXPECT_GT (changedInKnob, 500) << "the rate knob took the grid's place";

    // Nothing below the first panel changed, and turning sync back on restores the first picture.
    // Within one level: the first picture's "ON" came from a repaint of the label alone, and the
    // framework's clipped fill leaves the panel one level darker in that repaint's last column.
    EXPECT_TRUE (sameRows (on, off, 170));
    EXPECT_TRUE (alike (onAgain, on, 1));
}

TEST_P (EditorDeliveryTest, GridClickReachesTheHostAsGestureAndValueOfTheIndex)
{
    const auto result = gui (withDelivery ({ "--settle", "--click", cellCentre (6), "--await-events", "3", "--settle", "--screenshot",
                                             file ("clicked.png") }));
    ASSERT_EQ (result.exitCode, 0) << result.err << result.out;

    const auto lines = jsonLines (result.out);
    std::vector<nlohmann::json> sent;
    for (const auto& line : lines)
        if (line.contains ("param_id") && line["event"] != "set")
            sent.push_back (line);

    ASSERT_EQ (sent.size(), 3u) << result.out;
    EXPECT_EQ (sent[0]["event"], "gesture_begin");
    EXPECT_EQ (sent[1]["event"], "param_value");
    EXPECT_EQ (sent[2]["event"], "gesture_end");

    for (const auto& event : sent)
        EXPECT_EQ (event["param_id"], rateSyncId);

    EXPECT_NEAR (sent[1]["value"].get<double>(), rateSyncChoice (6), 1e-6);

    // The highlight moved from "1/4T" to "1/2".
    const auto image = screenshot ("clicked.png");
    EXPECT_TRUE (pixelIs (image, gridX + cellWidth + 2, gridY + cellHeight + 2, selectedCellFill));
    EXPECT_TRUE (pixelIs (image, gridX + 3 * cellWidth + 2, gridY + 2, panelFill));
}

INSTANTIATE_TEST_SUITE_P (Deliveries, EditorDeliveryTest, ::testing::Bool(),
                          [] (const auto& param) { return param.param ? "Processing" : "Flush"; });

// Counted, not timed: every drawing request into the host's window or the editor inside it is a
// DAMAGE event, so a repaint shows even when it leaves the same pixels. Forty ticks of the
// plug-in's timer span several of the editor's 50 ms polls; the count must stay at zero. The
// same count after a change of "sync" shows that a repaint would have been seen.
TEST_F (EditorGuiTest, IdleEditorRepaintsNothingBetweenTicks)
{
    const auto result = gui ({ "--settle", "--screenshot", file ("a.png"), "--count-repaints", "40", "--screenshot", file ("b.png"), "--set",
                               setParam (syncId, 0.0), "--count-repaints", "40" });
    ASSERT_EQ (result.exitCode, 0) << result.err << result.out;

    const auto counts = eventsNamed (jsonLines (result.out), "repaints");
    ASSERT_EQ (counts.size(), 2u);
    EXPECT_EQ (counts[0]["ticks"], 40);
    EXPECT_EQ (counts[0]["count"], 0) << "the idle editor drew something";
    EXPECT_GT (counts[1]["count"], 0) << "the swap after the change was not counted";
    EXPECT_EQ (screenshot ("a.png"), screenshot ("b.png"));
}

TEST_F (EditorGuiTest, ClosingAndReopeningStartsAgainFromTheParameters)
{
    const auto result = gui ({ "--settle", "--click", cellCentre (8), "--await-events", "3", "--set", setParam (syncId, 0.0), "--settle",
                               "--screenshot", file ("before.png"), "--reopen", "--settle", "--screenshot", file ("after.png"), "--set",
                               setParam (syncId, 1.0), "--settle", "--screenshot", file ("grid.png") });
    ASSERT_EQ (result.exitCode, 0) << result.err << result.out;
    EXPECT_EQ (eventNames (jsonLines (result.out), { "settled", "screenshot", "click", "set", "gesture_begin", "param_value", "gesture_end" }),
               (std::vector<std::string> { "opened", "closed", "opened", "closed" }));

    // The new editor shows sync off as the old one did, and the division clicked in the old one.
    EXPECT_EQ (screenshot ("after.png"), screenshot ("before.png"));
    const auto grid = screenshot ("grid.png");
    EXPECT_TRUE (pixelIs (grid, gridX + 3 * cellWidth + 2, gridY + cellHeight + 2, selectedCellFill));
}

} // namespace
} // namespace e2e
