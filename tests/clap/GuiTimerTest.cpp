// Timer-support: the wrapper's timer lives exactly as long as its GUI, and the host's ticks are
// the only thing that runs the framework's message loop: the editor's 50 ms poll, repaints,
// asynchronous calls and X events all happen inside on_timer on the host's main thread.

#include "EventLists.h"
#include "GuiFixture.h"

#include <chrono>
#include <thread>

using namespace clap_test;

namespace
{
class ClapGuiTimer : public GuiFixture
{
};

bool labelReads (const BrindlewaveEditor* editor, const char* text)
{
    return editor != nullptr && editor->syncStateLabel.getText() == text;
}
} // namespace

TEST_F (ClapGuiTimer, RegisteredWithTheHostWhileTheGuiExists)
{
    EXPECT_EQ (timers.size(), 0u);
    ASSERT_TRUE (create());
    EXPECT_EQ (timers.size(), 1u);
    gui().destroy (wrapped.plugin);
    EXPECT_EQ (timers.size(), 0u);
    EXPECT_EQ (wrapped.host.logSize(), 0u);
}

TEST_F (ClapGuiTimer, NothingRunsWithoutTicksAndEverythingInsideThem)
{
    open();
    ASSERT_TRUE (labelReads (editor(), "OFF")) << "sync is on, but the label shows it only from the first poll";

    struct Delivery
    {
        bool ran = false;
        bool onMainThread = false;
        bool insideTick = false;
    };
    auto delivery = std::make_shared<Delivery>();
    const auto mainThread = std::this_thread::get_id();
    juce::MessageManager::callAsync ([delivery, mainThread, this] {
        delivery->ran = true;
        delivery->onMainThread = std::this_thread::get_id() == mainThread;
        delivery->insideTick = insideTick();
    });

    // Several of the editor's 50 ms periods pass with no tick: its poll, the asynchronous call
    // and the first paint all wait.
    std::this_thread::sleep_for (std::chrono::milliseconds (250));
    EXPECT_TRUE (labelReads (editor(), "OFF"));
    EXPECT_FALSE (delivery->ran);
    EXPECT_NE (hostWindow().capture().pixel (300, 5), headerFill) << "painted without a tick";

    ASSERT_TRUE (tickUntil ([&] { return delivery->ran && labelReads (editor(), "ON"); }));
    EXPECT_TRUE (delivery->onMainThread);
    EXPECT_TRUE (delivery->insideTick);
    EXPECT_TRUE (tickUntilPainted());
}

TEST_F (ClapGuiTimer, TicksLetTheEditorFollowHostAutomation)
{
    open();
    ASSERT_TRUE (tickUntil ([this] { return labelReads (editor(), "ON") && editor()->noteDivGrid.isVisible(); }));

    claphost::InputEventList in;
    in.addParamValue (paramId ("sync"), 0, 0.0);
    in.addParamValue (paramId ("rateSync"), 0, 1.0);
    claphost::OutputEventList out;
    wrapped.extension<clap_plugin_params_t> (CLAP_EXT_PARAMS).flush (wrapped.plugin, in.clapEvents(), out.clapEvents());

    ASSERT_TRUE (tickUntil ([this] { return labelReads (editor(), "OFF"); }));
    EXPECT_TRUE (editor()->rateKnob.isVisible());
    EXPECT_FALSE (editor()->noteDivGrid.isVisible());
    EXPECT_EQ (editor()->noteDivGrid.selectedIndex, 9);
    EXPECT_TRUE (out.received().empty()) << "a polled change is not written back";
}

TEST_F (ClapGuiTimer, UnknownTimerIdsAreReportedAndDispatchNothing)
{
    open();
    bool ran = false;
    juce::MessageManager::callAsync ([&ran] { ran = true; });

    const auto& support = wrapped.extension<clap_plugin_timer_support_t> (CLAP_EXT_TIMER_SUPPORT);
    support.on_timer (wrapped.plugin, 4711);
    support.on_timer (wrapped.plugin, CLAP_INVALID_ID);
    EXPECT_FALSE (ran);
    EXPECT_TRUE (logged ("on_timer called with a timer the plug-in has not registered"));

    ASSERT_TRUE (tickUntil ([&ran] { return ran; }));
}

// Without the host's timer-support the GUI still opens; it is simply not animated.
TEST (ClapGuiWithoutTimerSupport, OpensAndStandsStill)
{
    WrappedPlugin wrapped;
    ASSERT_TRUE (wrapped.plugin->init (wrapped.plugin));
    const auto& gui = wrapped.extension<clap_plugin_gui_t> (CLAP_EXT_GUI);
    ASSERT_TRUE (gui.create (wrapped.plugin, CLAP_WINDOW_API_X11, false));

    claphost::HostDisplay display;
    claphost::HostWindow window (display, 592, 348, "Brindlewave", false);
    ASSERT_TRUE (window.show (std::chrono::milliseconds (5000)));
    const clap_window_t parent { CLAP_WINDOW_API_X11, { .x11 = window.id() } };
    EXPECT_TRUE (gui.set_parent (wrapped.plugin, &parent));
    EXPECT_TRUE (gui.show (wrapped.plugin));

    std::this_thread::sleep_for (std::chrono::milliseconds (150));
    const auto* editor = dynamic_cast<BrindlewaveEditor*> (wrapped.processor().getActiveEditor());
    ASSERT_NE (editor, nullptr);
    EXPECT_EQ (editor->syncStateLabel.getText(), "OFF");

    gui.destroy (wrapped.plugin);
    EXPECT_EQ (wrapped.processor().getActiveEditor(), nullptr);
    EXPECT_EQ (wrapped.host.logSize(), 0u);
}
