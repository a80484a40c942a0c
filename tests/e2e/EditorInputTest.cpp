// The built module's editor in our host's GUI loop while the plug-in processes on an audio
// thread: what the user does through the X server, with nothing after it (no pointer motion, no
// other X event), reaches the host whole within a few of the host's timer ticks.

#include "BrindlewaveModuleTest.h"
#include "GuiHost.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

namespace e2e
{
namespace
{

using namespace std::chrono_literals;

// The centre of the "Depth" knob, in window pixels.
constexpr int depthKnobX = 63, depthKnobY = 265;

constexpr unsigned int wheelUp = 4, wheelDown = 5, leftButton = 1;

// Enough for the input to be read, handled and handed to the host by the next block, and few
// enough that input left waiting for some later X event cannot pass.
constexpr std::uint64_t fewTicks = 8;

class EditorInputTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        display = std::make_unique<claphost::HostDisplay>();
        module = std::make_unique<claphost::PluginModule> (BRINDLEWAVE_MODULE_PATH);
        instance = claphost::PluginInstance::create (*module, pluginId);
        ASSERT_NE (instance, nullptr);
        gui = std::make_unique<claphost::GuiHost> (*instance, *display);
        ASSERT_TRUE (instance->init());

        gui->open();
        gui->startProcessing (48000.0, 256);
        ASSERT_TRUE (gui->settle (100ms, 4, 10s));

        window().movePointer (depthKnobX, depthKnobY);
        ASSERT_TRUE (gui->runTicks (4, 10s));
    }

    void TearDown() override
    {
        gui.reset();
        instance.reset();
        module.reset();
        display.reset();
    }

    claphost::HostWindow& window() { return gui->hostWindow(); }

    using Events = std::vector<claphost::OutputEvent>;

    // The events the host received since `from`, once `complete` says they are all there, or after
    // a few ticks counted from when the X server has handled all the input sent.
    Events eventsAfterInput (std::size_t from, const std::function<bool (const Events&)>& complete)
    {
        const auto since = [&] {
            const auto& all = gui->outputEvents();
            return Events (all.begin() + static_cast<std::ptrdiff_t> (from), all.end());
        };
        window().sync();
        const auto lastTick = gui->timers().ticks() + fewTicks;
        gui->runUntil ([&] { return complete (since()) || gui->timers().ticks() >= lastTick; }, 10s);
        return since();
    }

    double depth() const { return instance->paramValue (depthId).value_or (-1.0); }

    std::unique_ptr<claphost::HostDisplay> display;
    std::unique_ptr<claphost::PluginModule> module;
    std::unique_ptr<claphost::PluginInstance> instance;
    std::unique_ptr<claphost::GuiHost> gui;
};

// Wheel steps in quick bursts over the knob, the last step followed by nothing. Each step is an
// edit of its own (begin-gesture, value, end-gesture), all by the same amount, and the knob's
// parameter ends where all of them together take it.
TEST_F (EditorInputTest, EveryWheelStepOfABurstReachesTheHost)
{
    struct Burst
    {
        const char* label;
        unsigned int button;
        int steps;
        std::chrono::milliseconds spacing;
    };
    const Burst bursts[] = {
        { "ten steps down, 5 ms apart", wheelDown, 10, 5ms },
        { "eight steps up, 20 ms apart", wheelUp, 8, 20ms },
        { "six steps down, 50 ms apart", wheelDown, 6, 50ms },
        { "four steps up, 10 ms apart", wheelUp, 4, 10ms },
        { "three steps up, 5 ms apart", wheelUp, 3, 5ms },
        { "five steps down, 35 ms apart", wheelDown, 5, 35ms },
    };

    for (const auto& burst : bursts)
    {
        SCOPED_TRACE (burst.label);
        const auto from = gui->outputEvents().size();
        const auto start = depth();

        // The X server stamps each step with its own clock when it handles it, and the framework
        // takes a step stamped in the same millisecond as the one before for a duplicate. A
        // server slowed by a busy machine may handle two steps sent 5 ms apart at once, so each
        // step is handled before the next is sent: a millisecond of its own, as a wheel's notches have.
        for (int step = 0; step < burst.steps; ++step)
        {
            window().pressButton (burst.button);
            window().releaseButton (burst.button);
            window().sync();
            gui->runFor (burst.spacing);
        }

        const auto expected = 3u * static_cast<std::size_t> (burst.steps);
        const auto events = eventsAfterInput (from, [&] (const Events& e) { return e.size() >= expected; });
        ASSERT_EQ (events.size(), expected);

        const double direction = burst.button == wheelUp ? 1.0 : -1.0;
        double previous = start;
        double firstStep = 0.0;
        for (std::size_t i = 0; i < events.size(); i += 3)
        {
            SCOPED_TRACE ("step " + std::to_string (i / 3 + 1));
            EXPECT_EQ (events[i].type, CLAP_EVENT_PARAM_GESTURE_BEGIN);
            EXPECT_EQ (events[i + 1].type, CLAP_EVENT_PARAM_VALUE);
            EXPECT_EQ (events[i + 2].type, CLAP_EVENT_PARAM_GESTURE_END);
            for (std::size_t k = i; k < i + 3; ++k)
                EXPECT_EQ (events[k].paramId, depthId);

            const auto change = (events[i + 1].value - previous) * direction;
            if (i == 0)
                firstStep = change;
            EXPECT_GT (change, 0.0);
            EXPECT_NEAR (change, firstStep, 1.0e-4);
            previous = events[i + 1].value;
        }

        EXPECT_NEAR (depth(), start + direction * burst.steps * firstStep, 1.0e-4);
        EXPECT_NEAR (depth(), previous, 1.0e-6);
    }
}

// A drag on the knob: press, a few motions, release, and nothing after. The host hears one
// gesture that ends, with the values of the drag inside it.
TEST_F (EditorInputTest, ADragEndsItsGestureAtTheHost)
{
    struct Drag
    {
        const char* label;
        int stepY;
        std::chrono::milliseconds spacing;
    };
    const Drag drags[] = {
        { "upwards, 5 ms apart", -4, 5ms },
        { "downwards, 20 ms apart", 4, 20ms },
        { "upwards, 10 ms apart", -3, 10ms },
    };

    for (const auto& drag : drags)
    {
        SCOPED_TRACE (drag.label);
        window().movePointer (depthKnobX, depthKnobY);
        ASSERT_TRUE (gui->runTicks (2, 10s));
        const auto from = gui->outputEvents().size();
        const auto start = depth();

        window().pressButton (leftButton);
        gui->runFor (drag.spacing);
        for (int motion = 1; motion <= 6; ++motion)
        {
            window().movePointer (depthKnobX, depthKnobY + motion * drag.stepY);
            gui->runFor (drag.spacing);
        }
        window().releaseButton (leftButton);

        const auto events = eventsAfterInput (
            from, [] (const Events& e) { return ! e.empty() && e.back().type == CLAP_EVENT_PARAM_GESTURE_END; });
        ASSERT_GE (events.size(), 3u);
        EXPECT_EQ (events.front().type, CLAP_EVENT_PARAM_GESTURE_BEGIN);
        EXPECT_EQ (events.back().type, CLAP_EVENT_PARAM_GESTURE_END) << "the release never reached the editor";
        for (std::size_t i = 1; i + 1 < events.size(); ++i)
            EXPECT_EQ (events[i].type, CLAP_EVENT_PARAM_VALUE);
        for (const auto& event : events)
            EXPECT_EQ (event.paramId, depthId);

        EXPECT_NEAR (depth(), events[events.size() - 2].value, 1.0e-6);
        EXPECT_NE (depth(), start);
        EXPECT_EQ (depth() > start, drag.stepY < 0) << "up turns the knob up";
    }
}

} // namespace
} // namespace e2e
