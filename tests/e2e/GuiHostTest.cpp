// The host's GUI side through a plug-in of our own (probe/GuiProbePlugin.cpp) whose editor is a
// bare X11 window: the order of the gui calls, timer ticks, screenshots, clicks, host automation,
// repaint counting and reopening, independent of any toolkit.

#include "GuiHost.h"
#include "HostError.h"
#include "PngFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <unistd.h>

namespace e2e
{
namespace
{

using namespace std::chrono_literals;
using claphost::GuiHost;

constexpr const char* probeId = "com.quillfen.test.gui-probe";
constexpr clap_id levelId = 1;
constexpr clap_id animateId = 2;
constexpr std::uint32_t probeBackground = 0x203040;
constexpr std::uint32_t probeBar = 0x40C060;

enum class Delivery { flush, processing };

class GuiHostTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE (load (probeId)); }

    void TearDown() override
    {
        gui.reset();
        instance.reset();
        module.reset();
        display.reset();
    }

    bool load (const char* pluginId)
    {
        TearDown();
        display = std::make_unique<claphost::HostDisplay>();
        module = std::make_unique<claphost::PluginModule> (GUI_PROBE_MODULE_PATH);
        instance = claphost::PluginInstance::create (*module, pluginId);

        if (instance == nullptr)
            return false;

        gui = std::make_unique<GuiHost> (*instance, *display);
        return instance->init();
    }

    // The probe's notes of the gui calls it received, in order.
    std::vector<std::string> guiCalls() const
    {
        std::vector<std::string> calls;
        for (const auto& entry : instance->host().logEntries())
            if (entry.message.starts_with ("gui."))
                calls.push_back (entry.message);
        return calls;
    }

    bool logMentions (const std::string& text) const
    {
        const auto entries = instance->host().logEntries();
        return std::any_of (entries.begin(), entries.end(), [&] (const auto& e) { return e.message.find (text) != std::string::npos; });
    }

    void openAndSettle (Delivery delivery = Delivery::flush)
    {
        gui->open();

        if (delivery == Delivery::processing)
            gui->startProcessing (48000.0, 256);

        ASSERT_TRUE (gui->settle (100ms, 4, 10s));
    }

    std::unique_ptr<claphost::HostDisplay> display;
    std::unique_ptr<claphost::PluginModule> module;
    std::unique_ptr<claphost::PluginInstance> instance;
    std::unique_ptr<GuiHost> gui;
};

TEST_F (GuiHostTest, OpensInClapOrderAndClosesWithHideThenDestroy)
{
    const auto opened = gui->open();
    const auto parent = "gui.set_parent x11 " + std::to_string (gui->hostWindow().id());
    EXPECT_EQ (opened.width, 240u);
    EXPECT_EQ (opened.height, 120u);
    EXPECT_FALSE (opened.resizable);
    EXPECT_TRUE (gui->hostWindow().isMapped());

    gui->close();
    EXPECT_FALSE (gui->isOpen());
    EXPECT_EQ (guiCalls(), (std::vector<std::string> { "gui.is_api_supported x11 embedded", "gui.create x11 embedded", "gui.get_size",
                                                       parent, "gui.show", "gui.hide", "gui.destroy" }));
}

TEST_F (GuiHostTest, ScaleIsSetBetweenCreateAndGetSizeAndSizesTheWindow)
{
    const auto opened = gui->open (2.0);
    EXPECT_TRUE (opened.scaleAccepted);
    EXPECT_EQ (gui->hostWindow().width(), 480);
    EXPECT_EQ (gui->hostWindow().height(), 240);

    const auto calls = guiCalls();
    ASSERT_GE (calls.size(), 4u);
    EXPECT_EQ (calls[1], "gui.create x11 embedded");
    EXPECT_EQ (calls[2], "gui.set_scale 2.000000");
    EXPECT_EQ (calls[3], "gui.get_size");
}

TEST_F (GuiHostTest, TimerTicksReachThePluginOnTheMainThreadUntilItUnregisters)
{
    gui->open();
    ASSERT_EQ (gui->timers().size(), 1u);
    ASSERT_TRUE (gui->runTicks (20, 10s));
    EXPECT_GE (gui->timers().ticks(), 20u);
    EXPECT_FALSE (logMentions ("off the main thread"));

    gui->close();
    EXPECT_EQ (gui->timers().size(), 0u);

    const auto ticks = gui->timers().ticks();
    gui->runFor (50ms);
    EXPECT_EQ (gui->timers().ticks(), ticks);
}

TEST_F (GuiHostTest, ScreenshotShowsTheEmbeddedWindowAndSurvivesPng)
{
    openAndSettle();
    const auto image = gui->hostWindow().capture();
    ASSERT_EQ (image.width, 240);
    ASSERT_EQ (image.height, 120);
    EXPECT_EQ (image.pixel (0, 0), probeBackground);
    EXPECT_EQ (image.pixel (239, 119), probeBackground);

    const auto path = std::filesystem::temp_directory_path() / ("gui-probe-" + std::to_string (getpid()) + ".png");
    claphost::PngFile::write (path, image);
    EXPECT_EQ (claphost::PngFile::read (path), image);
    std::filesystem::remove (path);
}

class GuiDeliveryTest : public GuiHostTest, public ::testing::WithParamInterface<Delivery>
{
};

TEST_P (GuiDeliveryTest, ClickReachesTheHostAsGestureAndValue)
{
    openAndSettle (GetParam());
    gui->hostWindow().click (60, 90);
    ASSERT_TRUE (gui->runUntil ([&] { return gui->outputEvents().size() >= 3; }, 10s));

    const auto& events = gui->outputEvents();
    ASSERT_EQ (events.size(), 3u);
    EXPECT_EQ (events[0].type, CLAP_EVENT_PARAM_GESTURE_BEGIN);
    EXPECT_EQ (events[0].paramId, levelId);
    EXPECT_EQ (events[1].type, CLAP_EVENT_PARAM_VALUE);
    EXPECT_EQ (events[1].paramId, levelId);
    EXPECT_DOUBLE_EQ (events[1].value, 60.0 / 240.0);
    EXPECT_EQ (events[2].type, CLAP_EVENT_PARAM_GESTURE_END);
    EXPECT_TRUE (logMentions ("click 60,90"));
}

TEST_P (GuiDeliveryTest, HostAutomationWhileOpenRepaintsTheEditor)
{
    openAndSettle (GetParam());
    const auto before = gui->hostWindow().capture();

    const claphost::ParamChange change { levelId, 0.5 };
    ASSERT_TRUE (gui->setParams ({ &change, 1 }));
    ASSERT_TRUE (gui->settle (100ms, 4, 10s));
    const auto after = gui->hostWindow().capture();

    EXPECT_EQ (before.pixel (10, 10), probeBackground);
    EXPECT_EQ (after.pixel (10, 10), probeBar);
    EXPECT_EQ (after.pixel (119, 59), probeBar);
    EXPECT_EQ (after.pixel (120, 10), probeBackground);
    EXPECT_EQ (after.pixel (10, 60), probeBackground);
    EXPECT_EQ (instance->paramValue (levelId), 0.5);
    EXPECT_TRUE (gui->outputEvents().empty()) << "a host change is not sent back";
}

INSTANTIATE_TEST_SUITE_P (Deliveries, GuiDeliveryTest, ::testing::Values (Delivery::flush, Delivery::processing),
                          [] (const auto& param) { return param.param == Delivery::flush ? "Flush" : "Processing"; });

// The count is of DAMAGE events: every drawing request into the window or its children, even
// one that leaves the pixels as they were, so a steady picture cannot hide a repaint.
TEST_F (GuiHostTest, RepaintCountIsZeroWhileIdleAndCountsEveryRepaint)
{
    openAndSettle();
    auto& window = gui->hostWindow();

    const auto idleStart = window.damageEvents();
    ASSERT_TRUE (gui->runTicks (30, 10s));
    EXPECT_EQ (window.damageEvents() - idleStart, 0u);

    const claphost::ParamChange animate { animateId, 1.0 };
    ASSERT_TRUE (gui->setParams ({ &animate, 1 }));
    const auto animatedStart = window.damageEvents();
    ASSERT_TRUE (gui->runTicks (30, 10s));
    EXPECT_GE (window.damageEvents() - animatedStart, 20u);
    EXPECT_FALSE (gui->settle (100ms, 4, 500ms)) << "an animating editor never settles";
}

TEST_F (GuiHostTest, ReopenedEditorStartsFromTheParameters)
{
    openAndSettle();
    const claphost::ParamChange change { levelId, 0.25 };
    ASSERT_TRUE (gui->setParams ({ &change, 1 }));
    ASSERT_TRUE (gui->settle (100ms, 4, 10s));
    const auto first = gui->hostWindow().capture();
    const auto firstWindow = gui->hostWindow().id();

    gui->close();
    openAndSettle();
    const auto second = gui->hostWindow().capture();

    EXPECT_NE (gui->hostWindow().id(), firstWindow);
    EXPECT_EQ (second.pixel (10, 10), probeBar);
    EXPECT_EQ (first, second);
    EXPECT_EQ (guiCalls().size(), 12u) << "a full open-close cycle and a second opening";
}

TEST_F (GuiHostTest, RequestsOfThePluginAreAnsweredOnTheMainLoop)
{
    openAndSettle();
    auto& window = gui->hostWindow();

    window.click (10, 10, 3);
    ASSERT_TRUE (gui->runUntil ([&] { return window.width() == 300; }, 10s));
    EXPECT_EQ (window.height(), 150);
    EXPECT_EQ (gui->requests().resize, 1);

    window.click (10, 10, 2);
    ASSERT_TRUE (gui->runUntil ([&] { return logMentions ("gui.hide") && ! window.isMapped(); }, 10s))
        << "hiding the GUI hides the host's window around it";
    EXPECT_EQ (gui->requests().hide, 1);

    // Nothing can be clicked in a hidden window, so the show request is made as the probe would.
    const auto* host = instance->host().clapHost();
    const auto* hostGui = static_cast<const clap_host_gui_t*> (host->get_extension (host, CLAP_EXT_GUI));
    ASSERT_NE (hostGui, nullptr);
    const auto callsBefore = guiCalls();
    const auto showsBefore = std::count (callsBefore.begin(), callsBefore.end(), "gui.show");
    ASSERT_TRUE (hostGui->request_show (host));
    ASSERT_TRUE (gui->runUntil ([&] { return window.isMapped(); }, 10s));
    const auto calls = guiCalls();
    EXPECT_EQ (std::count (calls.begin(), calls.end(), "gui.show"), showsBefore + 1);
    EXPECT_EQ (calls.back(), "gui.show");

    EXPECT_EQ (gui->wrongThreadCalls(), 0);
    EXPECT_TRUE (gui->outputEvents().empty()) << "neither click is a parameter gesture";
}

TEST_F (GuiHostTest, PluginWithoutGuiIsRefusedAndNothingStaysOpen)
{
    ASSERT_TRUE (load ("com.quillfen.test.headless"));
    EXPECT_THROW (gui->open(), claphost::HostError);
    EXPECT_FALSE (gui->isOpen());
}

} // namespace
} // namespace e2e
