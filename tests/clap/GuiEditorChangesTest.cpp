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
    // Clicks the note-grid cell of `index` in the host's window, through the X server, and ticks
    // until the grid shows it selected.
    bool clickGridCell (int index)
    {
        const auto cell = editor()->noteDivGrid.cellBounds (index).getCentre() + editor()->noteDivGrid.getPosition();
        hostWindow().click (cell.x, cell.y);
        return tickUntil ([this, index] { return editor()->noteDivGrid.selectedIndex == index; });
    }
};
} // namespace

TEST_F (ClapGuiEditorChanges, GridClickReachesTheHostThroughFlush)
{
    open();
    ASSERT_TRUE (tickUntilPainted());
    ASSERT_TRUE (tickUntil ([this] { return editor()->noteDivGrid.isVisible(); }));

    ASSERT_TRUE (clickGridCell (6));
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

    ASSERT_TRUE (clickGridCell (0));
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

    // The wheel turns the knob by a step; X reports each wheel step as a click of button 4.
    const auto centre = editor()->getLocalArea (&knob, knob.getLocalBounds()).getCentre();
    hostWindow().click (centre.x, centre.y, 4);
    ASSERT_TRUE (tickUntil ([&knob] { return knob.getValue() > 0.25; }));
    ASSERT_TRUE (tickUntil ([this] { return wrapped.host.requests().paramsFlush > 0; }));

    claphost::InputEventList none;
    claphost::OutputEventList received;
    wrapped.extension<clap_plugin_params_t> (CLAP_EXT_PARAMS).flush (wrapped.plugin, none.clapEvents(), received.clapEvents());
    expectGestureAroundValue (received.received(), paramId ("depth"), knob.getValue());
    EXPECT_NEAR (wrapped.value ("depth"), knob.getValue(), 1.0e-6);
    EXPECT_EQ (wrapped.host.requests().paramsRescan, 1);
}
