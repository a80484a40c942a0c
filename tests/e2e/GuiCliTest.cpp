// The gui command end to end on the probe plug-in: the steps run in order and every one is
// reported, with the plug-in's gestures and values as they arrive.

#include "CliFixture.h"
#include "GuiJson.h"
#include "PngFile.h"

namespace e2e
{
namespace
{

using nlohmann::json;

constexpr std::uint32_t probeBackground = 0x203040;
constexpr std::uint32_t probeBar = 0x40C060;

class GuiCliTest : public CliFixture
{
protected:
    CliRun gui (std::vector<std::string> arguments) const
    {
        arguments.insert (arguments.begin(), { "gui", GUI_PROBE_MODULE_PATH });
        return run (arguments);
    }

    claphost::RgbImage screenshot (const std::string& name) const { return claphost::PngFile::read (file (name)); }
};

TEST_F (GuiCliTest, StepsRunInOrderAndEachIsReportedAsAJsonLine)
{
    const auto result = gui ({ "--settle", "--screenshot", file ("a.png"), "--click", "60,90", "--await-events", "3", "--set",
                               "Level=0.5", "--settle", "--screenshot", file ("b.png"), "--count-repaints", "20", "--reopen",
                               "--settle", "--screenshot", file ("c.png") });
    ASSERT_EQ (result.exitCode, 0) << result.err;

    const auto lines = jsonLines (result.out);
    EXPECT_EQ (eventNames (lines), (std::vector<std::string> { "opened", "settled", "screenshot", "click", "gesture_begin",
                                                               "param_value", "gesture_end", "set", "settled", "screenshot",
                                                               "repaints", "closed", "opened", "settled", "screenshot", "closed" }));
    const auto opened = eventsNamed (lines, "opened").front();
    EXPECT_EQ (opened["width"], 240);
    EXPECT_EQ (opened["height"], 120);
    EXPECT_EQ (opened["timers"], 1);

    EXPECT_EQ (eventsNamed (lines, "gesture_begin").front()["param"], "Level");
    EXPECT_EQ (eventsNamed (lines, "param_value").front()["value"], 0.25);
    EXPECT_EQ (eventsNamed (lines, "set").front()["value"], 0.5);
    EXPECT_EQ (eventsNamed (lines, "repaints").front()["count"], 0) << "an idle editor draws nothing";
    EXPECT_EQ (eventsNamed (lines, "repaints").front()["ticks"], 20);

    const auto a = screenshot ("a.png"), b = screenshot ("b.png"), c = screenshot ("c.png");
    EXPECT_EQ (a.width, 240);
    EXPECT_EQ (a.pixel (10, 10), probeBackground);
    EXPECT_EQ (b.pixel (10, 10), probeBar);
    EXPECT_EQ (b.pixel (125, 10), probeBackground);
    EXPECT_EQ (c, b) << "the reopened editor shows the same state";
}

TEST_F (GuiCliTest, WhileProcessingGesturesComeBackThroughTheAudioThread)
{
    const auto result = gui ({ "--process", "--block-size", "128", "--settle", "--click", "120,20", "--await-events", "3" });
    ASSERT_EQ (result.exitCode, 0) << result.err;

    const auto lines = jsonLines (result.out);
    EXPECT_EQ (eventNames (lines, { "opened", "settled", "click", "closed" }),
               (std::vector<std::string> { "gesture_begin", "param_value", "gesture_end" }));
    EXPECT_EQ (eventsNamed (lines, "param_value").front()["value"], 0.5);
}

TEST_F (GuiCliTest, AnEditorThatKeepsDrawingFailsToSettleAndCountsItsRepaints)
{
    const auto result = gui ({ "--param", "Animate=1", "--timeout-ms", "300", "--count-repaints", "10", "--settle" });
    EXPECT_EQ (result.exitCode, 3);

    const auto lines = jsonLines (result.out);
    EXPECT_GE (eventsNamed (lines, "repaints").front()["count"], 5) << "a repaint at every tick, the last ones perhaps not yet reported";
    EXPECT_EQ (eventsNamed (lines, "settled").front()["ok"], false);
}

TEST_F (GuiCliTest, PluginWithoutGuiIsAnError)
{
    const auto result = gui ({ "--plugin-id", "com.quillfen.test.headless", "--settle" });
    EXPECT_EQ (result.exitCode, 1);
    EXPECT_NE (result.err.find ("no GUI"), std::string::npos) << result.err;
}

TEST_F (GuiCliTest, MalformedStepsAreUsageErrors)
{
    for (const auto& arguments : std::vector<std::vector<std::string>> {
             { "--click", "5" }, { "--click", "5,x" }, { "--click", "5,5,9" }, { "--wait-ms", "soon" }, { "--set", "Level" }, { "--bogus" } })
    {
        const auto result = gui (arguments);
        EXPECT_EQ (result.exitCode, 2) << arguments.front();
        EXPECT_TRUE (result.out.empty()) << "no window opens: " << result.out;
    }
}

} // namespace
} // namespace e2e
