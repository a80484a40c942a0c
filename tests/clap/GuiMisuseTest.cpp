// Host misuse of the gui extension and timer-support: each is reported to the host's log and
// leaves the plug-in usable; calls in CLAP's order report nothing.

#include "GuiFixture.h"

#include <cctype>
#include <functional>
#include <ostream>
#include <string>
#include <thread>

using namespace clap_test;

namespace
{
class ClapGuiMisuse : public GuiFixture
{
public:
    clap_window_t parentWindow() { return { CLAP_WINDOW_API_X11, { .x11 = hostWindow().id() } }; }
    juce::AudioProcessor& processor() const { return wrapped.processor(); }
};

struct Misuse
{
    const char* label;
    std::function<void (ClapGuiMisuse&, const clap_plugin_gui_t&, const clap_plugin_t*)> calls;
    const char* report; // part of the logged text
};

void PrintTo (const Misuse& misuse, std::ostream* out)
{
    *out << misuse.label;
}

// Each case runs on a fresh plug-in, so one report cannot stand in for another.
class ClapGuiMisuseCase : public ClapGuiMisuse, public testing::WithParamInterface<Misuse>
{
};

const Misuse misuses[] = {
    { "set_parent before create",
      [] (ClapGuiMisuse& f, const clap_plugin_gui_t& gui, const clap_plugin_t* plugin) {
          const auto parent = f.parentWindow();
          EXPECT_FALSE (gui.set_parent (plugin, &parent));
      },
      "gui.set_parent called while no GUI exists" },
    { "show before create",
      [] (ClapGuiMisuse&, const clap_plugin_gui_t& gui, const clap_plugin_t* plugin) { EXPECT_FALSE (gui.show (plugin)); },
      "gui.show called while no GUI exists" },
    { "hide after destroy",
      [] (ClapGuiMisuse&, const clap_plugin_gui_t& gui, const clap_plugin_t* plugin) {
          ASSERT_TRUE (gui.create (plugin, CLAP_WINDOW_API_X11, false));
          gui.destroy (plugin);
          EXPECT_FALSE (gui.hide (plugin));
      },
      "gui.hide called while no GUI exists" },
    { "get_size before create",
      [] (ClapGuiMisuse&, const clap_plugin_gui_t& gui, const clap_plugin_t* plugin) {
          uint32_t width = 7, height = 7;
          EXPECT_FALSE (gui.get_size (plugin, &width, &height));
      },
      "gui.get_size called while no GUI exists" },
    { "set_size before create",
      [] (ClapGuiMisuse&, const clap_plugin_gui_t& gui, const clap_plugin_t* plugin) {
          EXPECT_FALSE (gui.set_size (plugin, 592, 348));
      },
      "gui.set_size called while no GUI exists" },
    { "destroy without a GUI",
      [] (ClapGuiMisuse&, const clap_plugin_gui_t& gui, const clap_plugin_t* plugin) { gui.destroy (plugin); },
      "gui.destroy called while no GUI exists" },
    { "create twice",
      [] (ClapGuiMisuse& f, const clap_plugin_gui_t& gui, const clap_plugin_t* plugin) {
          ASSERT_TRUE (gui.create (plugin, CLAP_WINDOW_API_X11, false));
          auto* first = f.processor().getActiveEditor();
          EXPECT_FALSE (gui.create (plugin, CLAP_WINDOW_API_X11, false));
          EXPECT_EQ (f.processor().getActiveEditor(), first) << "the first GUI stays";
      },
      "gui.create called while a GUI exists" },
    { "set_parent twice",
      [] (ClapGuiMisuse& f, const clap_plugin_gui_t& gui, const clap_plugin_t* plugin) {
          ASSERT_TRUE (gui.create (plugin, CLAP_WINDOW_API_X11, false));
          const auto parent = f.parentWindow();
          ASSERT_TRUE (gui.set_parent (plugin, &parent));
          EXPECT_FALSE (gui.set_parent (plugin, &parent));
      },
      "gui.set_parent called again for the same GUI" },
    { "set_parent with a window of another API",
      [] (ClapGuiMisuse&, const clap_plugin_gui_t& gui, const clap_plugin_t* plugin) {
          ASSERT_TRUE (gui.create (plugin, CLAP_WINDOW_API_X11, false));
          const clap_window_t parent { CLAP_WINDOW_API_WIN32, { .ptr = nullptr } };
          EXPECT_FALSE (gui.set_parent (plugin, &parent));
      },
      "of another API than gui.create's" },
    { "set_parent without a window",
      [] (ClapGuiMisuse&, const clap_plugin_gui_t& gui, const clap_plugin_t* plugin) {
          ASSERT_TRUE (gui.create (plugin, CLAP_WINDOW_API_X11, false));
          EXPECT_FALSE (gui.set_parent (plugin, nullptr));
          const clap_window_t noWindow { CLAP_WINDOW_API_X11, { .x11 = 0 } };
          EXPECT_FALSE (gui.set_parent (plugin, &noWindow));
      },
      "gui.set_parent called without a window" },
    { "create off the main thread",
      [] (ClapGuiMisuse& f, const clap_plugin_gui_t& gui, const clap_plugin_t* plugin) {
          bool created = true;
          std::thread other ([&] { created = gui.create (plugin, CLAP_WINDOW_API_X11, false); });
          other.join();
          EXPECT_FALSE (created);
          EXPECT_EQ (f.processor().getActiveEditor(), nullptr);
      },
      "gui.create called outside the main thread" },
};

std::string caseName (const testing::TestParamInfo<Misuse>& info)
{
    std::string name;
    for (const char* c = info.param.label; *c != '\0'; ++c)
        if (std::isalnum (static_cast<unsigned char> (*c)))
            name += *c;
    return name;
}
} // namespace

TEST_P (ClapGuiMisuseCase, IsReportedToTheHostLog)
{
    GetParam().calls (*this, gui(), wrapped.plugin);
    EXPECT_TRUE (logged (GetParam().report)) << GetParam().label;

    // The plug-in still opens its GUI afterwards.
    if (editor() != nullptr)
        gui().destroy (wrapped.plugin);
    ASSERT_TRUE (create());
    EXPECT_EQ (timers.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P (Calls, ClapGuiMisuseCase, testing::ValuesIn (misuses), caseName);

TEST_F (ClapGuiMisuse, CallsInOrderReportNothing)
{
    const char* api = nullptr;
    bool isFloating = false;
    ASSERT_TRUE (gui().get_preferred_api (wrapped.plugin, &api, &isFloating));
    ASSERT_TRUE (gui().is_api_supported (wrapped.plugin, api, isFloating));
    ASSERT_TRUE (gui().create (wrapped.plugin, api, isFloating));
    ASSERT_TRUE (gui().set_scale (wrapped.plugin, 1.0));
    EXPECT_FALSE (gui().can_resize (wrapped.plugin));
    uint32_t width = 0, height = 0;
    ASSERT_TRUE (gui().get_size (wrapped.plugin, &width, &height));
    const auto parent = parentWindow();
    ASSERT_TRUE (gui().set_parent (wrapped.plugin, &parent));
    gui().suggest_title (wrapped.plugin, "Track 1");
    EXPECT_FALSE (gui().set_transient (wrapped.plugin, &parent));
    ASSERT_TRUE (gui().show (wrapped.plugin));
    ASSERT_TRUE (tickUntilPainted());
    ASSERT_TRUE (gui().hide (wrapped.plugin));
    gui().destroy (wrapped.plugin);
    EXPECT_EQ (wrapped.host.logSize(), 0u);
}

// A host that destroys the plug-in with its GUI open is told so; the GUI and its timer go first.
TEST (ClapGuiMisuseOnDestroy, PluginDestroyedWithItsGuiOpen)
{
    claphost::HostContext host;
    claphost::HostTimers timers (host);
    const auto& factory = pluginFactory();
    const auto* plugin = factory.create_plugin (&factory, host.clapHost(), brindlewaveId);
    ASSERT_NE (plugin, nullptr);
    timers.attach (plugin);
    ASSERT_TRUE (plugin->init (plugin));
    const auto& gui = *static_cast<const clap_plugin_gui_t*> (plugin->get_extension (plugin, CLAP_EXT_GUI));
    ASSERT_TRUE (gui.create (plugin, CLAP_WINDOW_API_X11, false));
    ASSERT_EQ (timers.size(), 1u);

    plugin->destroy (plugin);
    EXPECT_EQ (timers.size(), 0u);
    ASSERT_EQ (host.logSize(), 1u);
    EXPECT_NE (host.logEntries()[0].message.find ("destroy called while the GUI exists"), std::string::npos);
}
