// Timer-support: the wrapper's timer lives exactly as long as its GUI, and the host's ticks are
// the only thing that runs the framework's message loop: the editor's 50 ms poll, repaints,
// asynchronous calls and X events all happen inside on_timer on the host's main thread, each
// tick doing what was queued when it began.

#include "EventLists.h"
#include "GuiFixture.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <memory>
#include <stop_token>
#include <thread>
#include <vector>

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

namespace
{
// Counts its deliveries on the main thread; triggered from any thread, at most one delivery is
// pending at a time, as with the framework's parameter attachments.
class CountingUpdater : public juce::AsyncUpdater
{
public:
    ~CountingUpdater() override { cancelPendingUpdate(); }
    void handleAsyncUpdate() override { ++deliveries; }
    std::atomic<int> deliveries { 0 };
};

int totalDeliveries (const std::array<CountingUpdater, 4>& updaters)
{
    int total = 0;
    for (const auto& updater : updaters)
        total += updater.deliveries.load();
    return total;
}
} // namespace

TEST_F (ClapGuiTimer, EachTickDeliversWhatWasQueuedWhenItBeganWhileAnotherThreadKeepsPosting)
{
    open();
    std::array<CountingUpdater, 4> updaters;

    // Re-arms every updater as soon as it was delivered, without pause. The cap only makes sure
    // that a tick which never lets go still ends, so the bound below fails instead of hanging.
    constexpr int deliveryCap = 20000;
    std::jthread poster ([&] (std::stop_token stop) {
        while (! stop.stop_requested() && totalDeliveries (updaters) < deliveryCap)
            for (auto& updater : updaters)
                updater.triggerAsyncUpdate();
    });

    constexpr int deliveriesToSee = 400;
    const auto giveUpAt = std::chrono::steady_clock::now() + std::chrono::seconds (20);
    int ticks = 0;
    while (totalDeliveries (updaters) < deliveriesToSee && std::chrono::steady_clock::now() < giveUpAt)
    {
        const int before = totalDeliveries (updaters);
        tick();
        ++ticks;
        // Each updater has at most one message queued when the tick begins; what it posts after
        // its delivery waits for the next tick.
        ASSERT_LE (totalDeliveries (updaters) - before, static_cast<int> (updaters.size())) << "tick " << ticks;
        std::this_thread::sleep_for (std::chrono::microseconds (100)); // the host's loop between ticks
    }
    poster.request_stop();
    poster.join();

    EXPECT_GE (totalDeliveries (updaters), deliveriesToSee);
    EXPECT_GE (ticks, deliveriesToSee / static_cast<int> (updaters.size()));
    ASSERT_TRUE (tickUntil ([&] {
        return std::none_of (updaters.begin(), updaters.end(), [] (const auto& u) { return u.isUpdatePending(); });
    })) << "a message posted while the ticks were busy was lost";
}

TEST_F (ClapGuiTimer, EveryMessagePostedDuringBusyTicksArrivesInOrder)
{
    open();
    constexpr int messageCount = 5000;
    // Shared with the messages, which must not outlive what they write to if the test fails.
    const auto arrived = std::make_shared<std::vector<int>>();
    arrived->reserve (messageCount);

    std::jthread poster ([arrived] {
        for (int i = 0; i < messageCount; ++i)
            juce::MessageManager::callAsync ([arrived, i] { arrived->push_back (i); });
    });
    ASSERT_TRUE (tickUntil ([&arrived] { return arrived->size() >= messageCount; }));
    poster.join();
    tick();

    ASSERT_EQ (arrived->size(), static_cast<size_t> (messageCount));
    for (int i = 0; i < messageCount; ++i)
        ASSERT_EQ ((*arrived)[static_cast<size_t> (i)], i);
}

// An offline bounce: an audio thread processes as fast as it can with host automation in every
// block, which keeps the editor's attachments posting. The host's main thread stays its own:
// ticks keep returning, and the editor shows where the automation ended.
TEST_F (ClapGuiTimer, TicksReturnDuringAnOfflineBounceWithAutomation)
{
    ASSERT_TRUE (wrapped.plugin->activate (wrapped.plugin, 48000.0, 1, 64));
    ASSERT_TRUE (wrapped.plugin->start_processing (wrapped.plugin));
    open();
    ASSERT_TRUE (tickUntilPainted());

    std::atomic<bool> stop { false };
    std::atomic<bool> watchdogFired { false };
    std::atomic<long> blocks { 0 };
    std::thread audio ([&] {
        wrapped.host.setAudioThread (std::this_thread::get_id());
        StereoBlock block (64, true);
        claphost::OutputEventList out;
        const auto giveUpAt = std::chrono::steady_clock::now() + std::chrono::seconds (20);
        for (long n = 0; ! stop.load(); ++n)
        {
            claphost::InputEventList in;
            for (const auto* knob : { "rateHz", "depth", "shape", "symmetry", "swing", "phase" })
                in.addParamValue (paramId (knob), 0, static_cast<double> (n % 100) / 100.0);
            wrapped.plugin->process (wrapped.plugin, block.process (in.clapEvents(), out.clapEvents()));
            blocks.store (n + 1);
            if (std::chrono::steady_clock::now() > giveUpAt)
            {
                watchdogFired.store (true);
                break;
            }
        }
        claphost::InputEventList last;
        last.addParamValue (paramId ("depth"), 0, 0.37);
        wrapped.plugin->process (wrapped.plugin, block.process (last.clapEvents(), out.clapEvents()));
    });

    while (blocks.load() < 100)
        std::this_thread::yield();
    for (int i = 0; i < 50; ++i)
        tick();
    const bool audioStillRunning = ! watchdogFired.load();
    stop.store (true);
    audio.join();
    wrapped.host.setAudioThread (std::this_thread::get_id());

    EXPECT_TRUE (audioStillRunning) << "a tick held the main thread until the bounce ended";
    ASSERT_TRUE (tickUntil ([this] { return std::abs (editor()->depthKnob.slider.getValue() - 0.37) < 1.0e-6; }))
        << "the editor no longer follows the parameters";

    gui().destroy (wrapped.plugin);
    wrapped.plugin->stop_processing (wrapped.plugin);
    wrapped.plugin->deactivate (wrapped.plugin);
}
