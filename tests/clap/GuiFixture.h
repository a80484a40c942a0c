#pragma once

#include "BrindlewaveEditor.h"
#include "HostDisplay.h"
#include "HostTimers.h"
#include "HostWindow.h"
#include "WrappedPlugin.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace clap_test
{
// One initialised plug-in with the host's timer-support, the gui extension at hand, and a
// host window to embed the editor in. Ticks are driven by hand: each tick is one on_timer call,
// made on this thread, the host's main thread.
class GuiFixture : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    const clap_plugin_gui_t& gui() const { return wrapped.extension<clap_plugin_gui_t> (CLAP_EXT_GUI); }

    bool create() const { return gui().create (wrapped.plugin, CLAP_WINDOW_API_X11, false); }

    // create, set_scale (with a scale), get_size, a host window of that size, set_parent, show;
    // each expected to succeed.
    void open (std::optional<double> scale = std::nullopt);

    // The host's window, made on first use.
    claphost::HostWindow& hostWindow (int width = 592, int height = 348);

    // The processor's editor while the GUI exists, else null.
    BrindlewaveEditor* editor() const;

    // One on_timer call per registered timer, as the host's loop makes at their next due time.
    void tick();
    bool insideTick() const noexcept { return ticking; }

    // Ticks (and lets the framework's own timer thread run between them) until `done`; false if
    // it never was within the generous time limit.
    bool tickUntil (const std::function<bool()>& done, std::chrono::milliseconds timeout = std::chrono::seconds (10));

    // Ticks until the host window shows the editor's header band at the given scale.
    bool tickUntilPainted (double scale = 1.0);

    bool logged (const std::string& text) const;

    WrappedPlugin wrapped;
    claphost::HostTimers timers { wrapped.host };

private:
    std::unique_ptr<claphost::HostDisplay> display;
    std::unique_ptr<claphost::HostWindow> window;
    bool ticking = false;
};

// The size of the editor and its container at the host's scale 1.
inline constexpr uint32_t editorWidth = 592;
inline constexpr uint32_t editorHeight = 348;

// Colours the editor paints (0xRRGGBB) at points that no control covers.
inline constexpr std::uint32_t headerFill = 0x1C1C20;
inline constexpr std::uint32_t background = 0x232326;
} // namespace clap_test
