// The gui extension through the C ABI, in process, under the test's own X server: what it
// answers, the host's scale, the fixed size, embedding in a real X11 window of the host's,
// showing, hiding and destroying, and a second GUI after the first.

#include "BareXWindow.h"
#include "GuiFixture.h"

#include <limits>
#include <utility>

using namespace clap_test;

namespace
{
class ClapGui : public GuiFixture
{
};

struct ApiCase
{
    const char* api;
    bool isFloating;
    bool supported;
};

const ApiCase apiCases[] = {
    { CLAP_WINDOW_API_X11, false, true },    { CLAP_WINDOW_API_WIN32, false, true }, { CLAP_WINDOW_API_COCOA, false, true },
    { CLAP_WINDOW_API_X11, true, false },    { CLAP_WINDOW_API_WIN32, true, false }, { CLAP_WINDOW_API_WAYLAND, false, false },
    { "X11", false, false },                 { "", false, false },                   { nullptr, false, false },
};
} // namespace

TEST_F (ClapGui, EmbeddedWindowsOfTheThreeApisOnlyWithX11Preferred)
{
    for (const auto& c : apiCases)
    {
        const auto label = std::string (c.api != nullptr ? c.api : "(null)") + (c.isFloating ? " floating" : " embedded");
        EXPECT_EQ (gui().is_api_supported (wrapped.plugin, c.api, c.isFloating), c.supported) << label;

        // Create follows the same answer; a refused create leaves no editor behind.
        const auto created = gui().create (wrapped.plugin, c.api, c.isFloating);
        EXPECT_EQ (created, c.supported) << label;
        EXPECT_EQ (editor() != nullptr, c.supported) << label;
        if (created)
            gui().destroy (wrapped.plugin);
    }

    const char* api = nullptr;
    bool isFloating = true;
    ASSERT_TRUE (gui().get_preferred_api (wrapped.plugin, &api, &isFloating));
    EXPECT_STREQ (api, CLAP_WINDOW_API_X11);
    EXPECT_FALSE (isFloating);

    EXPECT_NE (wrapped.plugin->get_extension (wrapped.plugin, CLAP_EXT_TIMER_SUPPORT), nullptr);
    EXPECT_EQ (wrapped.host.logSize(), 0u) << "asking and refusing is no misuse";
}

TEST_F (ClapGui, FixedSizeThatTheHostCannotChange)
{
    ASSERT_TRUE (create());
    EXPECT_FALSE (gui().can_resize (wrapped.plugin));
    clap_gui_resize_hints_t hints {};
    EXPECT_FALSE (gui().get_resize_hints (wrapped.plugin, &hints));

    uint32_t width = 0, height = 0;
    ASSERT_TRUE (gui().get_size (wrapped.plugin, &width, &height));
    EXPECT_EQ (width, editorWidth);
    EXPECT_EQ (height, editorHeight);

    // Whatever the host proposes comes back as the fixed size.
    for (const auto& [proposedWidth, proposedHeight] : { std::pair<uint32_t, uint32_t> { 1000, 100 }, { 1, 1 }, { 592, 349 } })
    {
        width = proposedWidth;
        height = proposedHeight;
        ASSERT_TRUE (gui().adjust_size (wrapped.plugin, &width, &height));
        EXPECT_EQ (width, editorWidth);
        EXPECT_EQ (height, editorHeight);
        EXPECT_FALSE (gui().set_size (wrapped.plugin, proposedWidth, proposedHeight));
    }
    EXPECT_TRUE (gui().set_size (wrapped.plugin, editorWidth, editorHeight));

    // The editor keeps its own size inside the container.
    EXPECT_EQ (editor()->getWidth(), 592);
    EXPECT_EQ (editor()->getHeight(), 348);
}

struct ScaleCase
{
    double hostValue;
    uint32_t width, height;
};

// Values above 50 are percentages; sizes are rounded to whole pixels.
const ScaleCase scaleCases[] = {
    { 1.0, 592, 348 },   { 1.5, 888, 522 },   { 150.0, 888, 522 }, { 2.0, 1184, 696 },  { 200.0, 1184, 696 },
    { 1.25, 740, 435 },  { 125.0, 740, 435 }, { 0.5, 296, 174 },   { 100.0, 592, 348 }, { 1.1, 651, 383 },
    { 50.0, 29600, 17400 }, { 50.5, 299, 176 },
};

TEST_F (ClapGui, HostScaleMultipliesTheSizeWithValuesAbove50AsPercentages)
{
    ASSERT_TRUE (create());

    for (const auto& c : scaleCases)
    {
        ASSERT_TRUE (gui().set_scale (wrapped.plugin, c.hostValue)) << c.hostValue;
        uint32_t width = 0, height = 0;
        ASSERT_TRUE (gui().get_size (wrapped.plugin, &width, &height));
        EXPECT_EQ (width, c.width) << c.hostValue;
        EXPECT_EQ (height, c.height) << c.hostValue;
        EXPECT_TRUE (gui().set_size (wrapped.plugin, c.width, c.height)) << c.hostValue;
    }
    EXPECT_EQ (wrapped.host.logSize(), 0u);
}

TEST_F (ClapGui, UnusableScalesAreRefusedAndTheLastGoodOneStays)
{
    ASSERT_TRUE (create());
    ASSERT_TRUE (gui().set_scale (wrapped.plugin, 1.5));

    for (const double bad : { 0.0, -1.0, -150.0, 5001.0, std::numeric_limits<double>::quiet_NaN(),
                              std::numeric_limits<double>::infinity() })
    {
        EXPECT_FALSE (gui().set_scale (wrapped.plugin, bad)) << bad;
        uint32_t width = 0, height = 0;
        ASSERT_TRUE (gui().get_size (wrapped.plugin, &width, &height));
        EXPECT_EQ (width, 888u) << bad;
        EXPECT_EQ (height, 522u) << bad;
    }
    EXPECT_TRUE (logged ("gui.set_scale called with the unusable scale"));
}

TEST_F (ClapGui, ScaleSetBeforeCreateAppliesToTheNewGui)
{
    ASSERT_TRUE (gui().set_scale (wrapped.plugin, 200.0));
    ASSERT_TRUE (create());
    uint32_t width = 0, height = 0;
    ASSERT_TRUE (gui().get_size (wrapped.plugin, &width, &height));
    EXPECT_EQ (width, 1184u);
    EXPECT_EQ (height, 696u);
}

TEST_F (ClapGui, EmbedsInTheHostsWindowAndShowsTheEditorThere)
{
    EXPECT_EQ (childWindowCount (hostWindow().id()), 0);
    open();

    // The editor's window is a child of the host's, and the host's window shows its pixels.
    EXPECT_EQ (childWindowCount (hostWindow().id()), 1);
    ASSERT_TRUE (tickUntilPainted());
    const auto image = hostWindow().capture();
    EXPECT_EQ (image.pixel (3, 100), background);
    EXPECT_EQ (image.pixel (300, 345), background);
    EXPECT_TRUE (editor()->isShowing());

    ASSERT_TRUE (gui().hide (wrapped.plugin));
    EXPECT_FALSE (editor()->isShowing());
    ASSERT_TRUE (gui().show (wrapped.plugin));
    EXPECT_TRUE (editor()->isShowing());

    gui().destroy (wrapped.plugin);
    EXPECT_EQ (editor(), nullptr) << "the processor still holds a deleted editor";
    EXPECT_EQ (childWindowCount (hostWindow().id()), 0);
    EXPECT_EQ (wrapped.host.logSize(), 0u);
}

TEST_F (ClapGui, ScaledEditorFillsItsScaledWindow)
{
    open (150.0);
    EXPECT_EQ (hostWindow().width(), 888);
    EXPECT_EQ (hostWindow().height(), 522);

    // The header band reaches the right edge of the scaled window; the background below the
    // panels, at 1.5 times its place.
    ASSERT_TRUE (tickUntilPainted (1.5));
    const auto image = hostWindow().capture();
    EXPECT_EQ (image.pixel (886, 45), headerFill);
    EXPECT_EQ (image.pixel (450, 518), background);
    EXPECT_EQ (image.pixel (4, 150), background);
}

TEST_F (ClapGui, ADestroyedGuiCanBeCreatedAgainWithANewEditor)
{
    open();
    ASSERT_TRUE (tickUntilPainted());
    gui().destroy (wrapped.plugin);
    EXPECT_EQ (editor(), nullptr);
    EXPECT_EQ (timers.size(), 0u);

    ASSERT_TRUE (create());
    ASSERT_NE (editor(), nullptr);
    EXPECT_EQ (timers.size(), 1u);
    const clap_window_t parent { CLAP_WINDOW_API_X11, { .x11 = hostWindow().id() } };
    ASSERT_TRUE (gui().set_parent (wrapped.plugin, &parent));
    ASSERT_TRUE (gui().show (wrapped.plugin));
    EXPECT_EQ (childWindowCount (hostWindow().id()), 1);

    // The new editor starts from the parameters and follows them, as the first did.
    ASSERT_TRUE (tickUntil ([this] { return editor()->syncStateLabel.getText() == "ON"; }));
    EXPECT_EQ (wrapped.host.logSize(), 0u);
}
