// A click in the embedded editor, dispatched by the host's ticks, reaches the host as a
// begin-gesture, the value and an end-gesture: through params.flush (after request_flush) while
// the plug-in is not processing, in the next process call while it is.

#include "EventLists.h"
#include "GestureChecks.h"
#include "GuiFixture.h"
#include "MemoryStreams.h"
#include "StateBlob.h"

using namespace clap_test;

namespace
{
class ClapGuiEditorChanges : public GuiFixture
{
protected:
    // Clicks the note-grid cell of `index` in the host's window, through the X server, until the
    // grid shows it selected. On a loaded machine the X server may drop a click that races the
    // editor window's first mapping; clicking the selected cell again is ignored by the grid, so
    // repeating the click can never send a second gesture.
    bool clickGridCellUntilSelected (int index)
    {
        const auto cell = editor()->noteDivGrid.cellBounds (index).getCentre() + editor()->noteDivGrid.getPosition();
        for (int attempt = 0; attempt < 5; ++attempt)
        {
            hostWindow().click (cell.x, cell.y);
            if (tickUntil ([this, index] { return editor()->noteDivGrid.selectedIndex == index; }, std::chrono::seconds (2)))
                return true;
        }
        return false;
    }
};
} // namespace

TEST_F (ClapGuiEditorChanges, GridClickReachesTheHostThroughFlush)
{
    open();
    ASSERT_TRUE (tickUntilPainted());
    ASSERT_TRUE (tickUntil ([this] { return editor()->noteDivGrid.isVisible(); }));

    ASSERT_TRUE (clickGridCellUntilSelected (6));
    ASSERT_TRUE (tickUntil ([this] { return wrapped.host.requests().paramsFlush > 0; }));

    claphost::InputEventList none;
    claphost::OutputEventList received;
    wrapped.extension<clap_plugin_params_t> (CLAP_EXT_PARAMS).flush (wrapped.plugin, none.clapEvents(), received.clapEvents());
    expectGestureAroundValue (received.received(), paramId ("rateSync"), 6.0 / 9.0);
    EXPECT_NEAR (wrapped.value ("rateSync"), 6.0 / 9.0, 1.0e-6);
}

TEST_F (ClapGuiEditorChanges, GridClickReachesTheHostInTheNextBlockWhileProcessing)
{
    ASSERT_TRUE (wrapped.plugin->activate (wrapped.plugin, 48000.0, 1, 64));
    ASSERT_TRUE (wrapped.plugin->start_processing (wrapped.plugin));
    open();
    ASSERT_TRUE (tickUntilPainted());
    ASSERT_TRUE (tickUntil ([this] { return editor()->noteDivGrid.isVisible(); }));

    ASSERT_TRUE (clickGridCellUntilSelected (0));
    EXPECT_EQ (wrapped.host.requests().paramsFlush, 0) << "the host processes anyway";

    claphost::OutputEventList received;
    StereoBlock block (64, true);
    EXPECT_EQ (wrapped.plugin->process (wrapped.plugin, block.process (nullptr, received.clapEvents())), CLAP_PROCESS_CONTINUE);
    expectGestureAroundValue (received.received(), paramId ("rateSync"), 0.0);

    gui().destroy (wrapped.plugin);
    wrapped.plugin->stop_processing (wrapped.plugin);
    wrapped.plugin->deactivate (wrapped.plugin);
}

// A project's state loaded while the editor is open reaches the host as one rescan, not as edits;
// the knob follows it, and turning the knob right after the load reaches the host as the user's
// own edit: a begin-gesture, the value and an end-gesture.
TEST_F (ClapGuiEditorChanges, KnobTurnedRightAfterALoadReachesTheHost)
{
    open();
    ASSERT_TRUE (tickUntilPainted());

    const auto blob = state_blob::frame (state_blob::document ("Parameters", "<PARAM id=\"depth\" value=\"0.25\"/>"));
    claphost::MemoryInputStream stream (blob);
    const auto& state = wrapped.extension<clap_plugin_state_t> (CLAP_EXT_STATE);
    ASSERT_TRUE (state.load (wrapped.plugin, stream.clapStream()));
    EXPECT_EQ (wrapped.host.requests().paramsRescan, 1);
    EXPECT_EQ (wrapped.host.requests().paramsFlush, 0);

    auto& knob = editor()->depthKnob.slider;
    ASSERT_TRUE (tickUntil ([&knob] { return knob.getValue() == 0.25; }));

    // The wheel turns the knob by a step; X reports each wheel step as a click of button 4. On a
    // loaded machine a step may be held back until the next X event, so it is repeated when it has
    // not arrived; each step that arrives is one whole edit of its own.
    const auto centre = editor()->getLocalArea (&knob, knob.getLocalBounds()).getCentre();
    bool turned = false;
    for (int attempt = 0; attempt < 5 && ! turned; ++attempt)
    {
        hostWindow().click (centre.x, centre.y, 4);
        turned = tickUntil ([&knob] { return knob.getValue() > 0.25; }, std::chrono::seconds (2));
    }
    ASSERT_TRUE (turned);
    ASSERT_TRUE (tickUntil ([this] { return wrapped.host.requests().paramsFlush > 0; }));

    claphost::InputEventList none;
    claphost::OutputEventList received;
    wrapped.extension<clap_plugin_params_t> (CLAP_EXT_PARAMS).flush (wrapped.plugin, none.clapEvents(), received.clapEvents());
    const auto& events = received.received();
    ASSERT_FALSE (events.empty());
    ASSERT_EQ (events.size() % 3, 0u);
    double previous = 0.25;
    for (std::size_t step = 0; step < events.size(); step += 3)
    {
        const std::vector<claphost::OutputEvent> oneStep (events.begin() + static_cast<std::ptrdiff_t> (step),
                                                          events.begin() + static_cast<std::ptrdiff_t> (step + 3));
        expectGestureAroundValue (oneStep, paramId ("depth"), oneStep[1].value);
        EXPECT_GT (oneStep[1].value, previous);
        previous = oneStep[1].value;
    }
    EXPECT_NEAR (previous, wrapped.value ("depth"), 1.0e-6);
    EXPECT_EQ (wrapped.host.requests().paramsRescan, 1);
}
