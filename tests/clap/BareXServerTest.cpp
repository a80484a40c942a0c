// The module on an X server without a window manager, whose window-manager atoms nobody has
// interned, with a host window made on a connection that interns nothing either. The framework
// would write its window properties under a missing atom, and Xlib's default error handler
// would end the process; the wrapper interns the atoms before the framework connects.

#include "BareXWindow.h"
#include "GuiFixture.h"

using namespace clap_test;

TEST (ClapGuiOnABareXServer, OpensWithoutEndingTheHost)
{
    // Only meaningful while nothing in this process has touched the server yet, as in a test
    // process of its own with its own server.
    if (atomExists ("WM_PROTOCOLS"))
        GTEST_SKIP() << "the window-manager atoms already exist on this X server";

    WrappedPlugin wrapped;
    claphost::HostTimers timers (wrapped.host);
    timers.attach (wrapped.plugin);
    ASSERT_TRUE (wrapped.plugin->init (wrapped.plugin));
    const auto& gui = wrapped.extension<clap_plugin_gui_t> (CLAP_EXT_GUI);

    const BareXWindow parentWindow (592, 348);
    ASSERT_TRUE (gui.create (wrapped.plugin, CLAP_WINDOW_API_X11, false));
    const clap_window_t parent { CLAP_WINDOW_API_X11, { .x11 = parentWindow.id() } };
    ASSERT_TRUE (gui.set_parent (wrapped.plugin, &parent));
    ASSERT_TRUE (gui.show (wrapped.plugin));

    // The framework's window exists and runs: its poll shows sync on.
    const auto* editor = dynamic_cast<BrindlewaveEditor*> (wrapped.processor().getActiveEditor());
    ASSERT_NE (editor, nullptr);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds (10);
    while (editor->syncStateLabel.getText() != "ON" && std::chrono::steady_clock::now() < deadline)
    {
        timers.fireDue (*timers.nextDue());
        std::this_thread::sleep_for (std::chrono::milliseconds (2));
    }
    EXPECT_EQ (editor->syncStateLabel.getText(), "ON");
    EXPECT_EQ (childWindowCount (parentWindow.id()), 1);
    EXPECT_TRUE (atomExists ("WM_PROTOCOLS"));

    gui.destroy (wrapped.plugin);
    EXPECT_EQ (wrapped.host.logSize(), 0u);
}
