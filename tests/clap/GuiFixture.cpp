#include "GuiFixture.h"

#include <chrono>
#include <cmath>
#include <thread>

namespace clap_test
{
void GuiFixture::SetUp()
{
    timers.attach (wrapped.plugin);
    ASSERT_TRUE (wrapped.plugin->init (wrapped.plugin));
}

void GuiFixture::TearDown()
{
    // A test that left its GUI open closes it as a host would, before the plug-in goes.
    if (editor() != nullptr)
        gui().destroy (wrapped.plugin);
}

void GuiFixture::open (std::optional<double> scale)
{
    ASSERT_TRUE (create());
    if (scale.has_value())
    {
        ASSERT_TRUE (gui().set_scale (wrapped.plugin, *scale));
    }
    uint32_t width = 0, height = 0;
    ASSERT_TRUE (gui().get_size (wrapped.plugin, &width, &height));
    auto& parentWindow = hostWindow (static_cast<int> (width), static_cast<int> (height));
    const clap_window_t parent { CLAP_WINDOW_API_X11, { .x11 = parentWindow.id() } };
    ASSERT_TRUE (gui().set_parent (wrapped.plugin, &parent));
    ASSERT_TRUE (gui().show (wrapped.plugin));
}

claphost::HostWindow& GuiFixture::hostWindow (int width, int height)
{
    if (window == nullptr)
    {
        display = std::make_unique<claphost::HostDisplay>();
        window = std::make_unique<claphost::HostWindow> (*display, width, height, "Brindlewave", false);
        if (! window->show (std::chrono::milliseconds (5000)))
            throw std::runtime_error ("the host window was not mapped");
    }
    return *window;
}

BrindlewaveEditor* GuiFixture::editor() const
{
    return dynamic_cast<BrindlewaveEditor*> (wrapped.processor().getActiveEditor());
}

void GuiFixture::tick()
{
    if (window != nullptr)
        window->processEvents();

    if (const auto due = timers.nextDue())
    {
        ticking = true;
        timers.fireDue (*due);
        ticking = false;
    }
}

bool GuiFixture::tickUntil (const std::function<bool()>& done, std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;

    while (! done())
    {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        tick();
        std::this_thread::sleep_for (std::chrono::milliseconds (2));
    }
    return true;
}

bool GuiFixture::tickUntilPainted (double scale)
{
    const auto at = [scale] (int coordinate) { return static_cast<int> (std::lround (coordinate * scale)); };
    return tickUntil ([&] {
        const auto image = hostWindow().capture();
        return image.pixel (at (300), at (5)) == headerFill && image.pixel (at (590), at (30)) == headerFill;
    });
}

bool GuiFixture::logged (const std::string& text) const
{
    for (const auto& entry : wrapped.host.logEntries())
        if (entry.severity == CLAP_LOG_HOST_MISBEHAVING && entry.message.find (text) != std::string::npos)
            return true;
    return false;
}
} // namespace clap_test
