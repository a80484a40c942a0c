#include "GuiHost.h"

#include "HostError.h"

#include <algorithm>
#include <poll.h>

namespace claphost
{

GuiHost::GuiHost (PluginInstance& pluginInstance, HostDisplay& hostDisplay)
    : instance (pluginInstance), display (hostDisplay), hostTimers (pluginInstance.host())
{
    instance.host().offerExtension (CLAP_EXT_GUI, &table, this);
}

GuiHost::~GuiHost()
{
    stopProcessing();

    if (isOpen())
        close();
}

const clap_plugin_gui_t& GuiHost::gui() const
{
    const auto* extension = instance.extension<clap_plugin_gui_t> (CLAP_EXT_GUI);

    if (extension == nullptr)
        throw HostError ("the plug-in has no GUI (no clap.gui extension)");

    return *extension;
}

GuiOpened GuiHost::open (std::optional<double> scale)
{
    if (isOpen())
        throw HostError ("the GUI is already open");

    const auto& g = gui();
    const auto* plugin = instance.plugin();
    hostTimers.attach (plugin);

    if (! g.is_api_supported (plugin, CLAP_WINDOW_API_X11, false))
        throw HostError ("the plug-in cannot embed its GUI in an X11 window");

    if (! g.create (plugin, CLAP_WINDOW_API_X11, false))
        throw HostError ("the plug-in refused to create its GUI");

    created = true;
    pluginClosed = false;
    GuiOpened opened;

    try
    {
        if (scale.has_value())
            opened.scaleAccepted = g.set_scale (plugin, *scale);

        if (! g.get_size (plugin, &opened.width, &opened.height) || opened.width == 0 || opened.height == 0)
            throw HostError ("the plug-in gave its GUI no size");

        opened.resizable = g.can_resize (plugin);
        window = std::make_unique<HostWindow> (display, static_cast<int> (opened.width), static_cast<int> (opened.height),
                                               instance.description().name, opened.resizable);

        const clap_window_t parent { CLAP_WINDOW_API_X11, { .x11 = window->id() } };

        if (! g.set_parent (plugin, &parent))
            throw HostError ("the plug-in refused the host's window as its parent");

        if (! g.show (plugin))
            throw HostError ("the plug-in refused to show its GUI");

        if (! window->show (Duration (5000)))
            throw HostError ("the X server did not map the host's window");
    }
    catch (...)
    {
        g.destroy (plugin);
        created = false;
        window.reset();
        throw;
    }

    return opened;
}

void GuiHost::close()
{
    if (created)
    {
        const auto& g = gui();
        const auto* plugin = instance.plugin();

        // A plug-in that reported its GUI destroyed must not be asked to destroy it again.
        if (! (pluginClosed && counters.closedDestroyed.load() > 0))
        {
            g.hide (plugin);
            g.destroy (plugin);
        }

        created = false;
    }

    window.reset();
    pluginClosed = false;
}

HostWindow& GuiHost::hostWindow()
{
    if (window == nullptr)
        throw HostError ("the GUI is not open");

    return *window;
}

bool GuiHost::closeWanted() const noexcept
{
    return pluginClosed.load() || (window != nullptr && window->closeRequested());
}

void GuiHost::pumpOnce (Clock::time_point deadline)
{
    auto wake = deadline;

    if (const auto due = hostTimers.nextDue())
        wake = std::min (wake, *due);

    // What the audio thread collects wakes nothing here, so look at it often while processing.
    if (stream != nullptr)
        wake = std::min (wake, Clock::now() + Duration (5));

    const auto wait = std::chrono::ceil<Duration> (wake - Clock::now());
    pollfd fd { display.fileDescriptor(), POLLIN, 0 };
    poll (&fd, 1, static_cast<int> (std::max<Duration::rep> (wait.count(), 0)));

    if (window != nullptr)
        window->processEvents();

    hostTimers.fireDue (Clock::now());

    OutputEventList flushed;
    instance.serviceHostRequests (&flushed);
    received.insert (received.end(), flushed.received().begin(), flushed.received().end());

    collectOutput();
    answerRequests();
}

void GuiHost::collectOutput()
{
    if (stream == nullptr)
        return;

    const auto events = stream->takeOutputEvents();
    received.insert (received.end(), events.begin(), events.end());
}

void GuiHost::answerRequests()
{
    if (window == nullptr || ! created)
        return;

    const auto& g = gui();

    if (resizePending.exchange (false))
    {
        const auto size = requestedSize.load();
        window->resize (static_cast<int> (size >> 32), static_cast<int> (size & 0xffffffffu));
    }

    // Showing or hiding the plug-in's GUI is showing or hiding the host's window around it.
    if (showPending.exchange (false))
    {
        window->show (Duration (5000));
        g.show (instance.plugin());
    }

    if (hidePending.exchange (false))
    {
        g.hide (instance.plugin());
        window->hide();
    }
}

void GuiHost::runFor (Duration duration)
{
    const auto deadline = Clock::now() + duration;

    do
        pumpOnce (deadline);
    while (Clock::now() < deadline);
}

bool GuiHost::runUntil (const std::function<bool()>& done, Duration timeout)
{
    const auto deadline = Clock::now() + timeout;

    while (! done())
    {
        if (Clock::now() >= deadline)
            return false;

        pumpOnce (deadline);
    }

    return true;
}

bool GuiHost::runTicks (std::uint64_t ticks, Duration timeout)
{
    const auto target = hostTimers.ticks() + ticks;
    return runUntil ([&] { return hostTimers.ticks() >= target; }, timeout);
}

bool GuiHost::settle (Duration quiet, std::uint64_t minTicks, Duration timeout)
{
    if (window == nullptr)
        return false;

    auto lastDamage = window->damageEvents();
    auto quietSince = Clock::now();
    auto ticksAtQuiet = hostTimers.ticks();

    return runUntil (
        [&] {
            if (window == nullptr)
                return true;

            if (window->damageEvents() != lastDamage)
            {
                lastDamage = window->damageEvents();
                quietSince = Clock::now();
                ticksAtQuiet = hostTimers.ticks();
                return false;
            }

            // Both a time and a number of ticks: a loop that stalled for a while has not yet
            // given the plug-in the ticks in which it would draw.
            return Clock::now() - quietSince >= quiet && hostTimers.ticks() - ticksAtQuiet >= minTicks;
        },
        timeout);
}

void GuiHost::startProcessing (double sampleRate, std::uint32_t blockSize)
{
    if (stream == nullptr)
        stream = std::make_unique<AudioStream> (instance, sampleRate, blockSize);
}

void GuiHost::stopProcessing()
{
    collectOutput();
    stream.reset();
}

bool GuiHost::setParams (std::span<const ParamChange> changes, Duration timeout)
{
    if (stream == nullptr)
    {
        OutputEventList output;

        if (! instance.flushParams (changes, &output))
            return false;

        received.insert (received.end(), output.received().begin(), output.received().end());
        return true;
    }

    const auto block = stream->queue (changes);
    return runUntil ([&] { return stream->blocksProcessed() >= block; }, timeout);
}

GuiRequests GuiHost::requests() const noexcept
{
    return { counters.resizeHintsChanged.load(), counters.resize.load(), counters.show.load(),
             counters.hide.load(),               counters.closed.load(), counters.closedDestroyed.load() };
}

GuiHost& GuiHost::from (const clap_host_t* host) noexcept
{
    return *static_cast<GuiHost*> (HostContext::extensionOwner (host, CLAP_EXT_GUI));
}

void GuiHost::checkThread() noexcept
{
    if (! instance.host().isMainThread())
        ++offMainThread;
}

void CLAP_ABI GuiHost::resizeHintsChanged (const clap_host_t* host)
{
    auto& self = from (host);
    self.checkThread();
    ++self.counters.resizeHintsChanged;
}

// The requests below may come from any thread; the main loop answers them.
bool CLAP_ABI GuiHost::requestResize (const clap_host_t* host, uint32_t width, uint32_t height)
{
    auto& self = from (host);
    ++self.counters.resize;

    if (width == 0 || height == 0)
        return false;

    self.requestedSize = (std::uint64_t { width } << 32) | height;
    self.resizePending = true;
    return true;
}

bool CLAP_ABI GuiHost::requestShow (const clap_host_t* host)
{
    auto& self = from (host);
    ++self.counters.show;
    self.showPending = true;
    return true;
}

bool CLAP_ABI GuiHost::requestHide (const clap_host_t* host)
{
    auto& self = from (host);
    ++self.counters.hide;
    self.hidePending = true;
    return true;
}

void CLAP_ABI GuiHost::closed (const clap_host_t* host, bool wasDestroyed)
{
    auto& self = from (host);
    ++self.counters.closed;

    if (wasDestroyed)
        ++self.counters.closedDestroyed;

    self.pluginClosed = true;
}

} // namespace claphost
