#pragma once

#include "AudioStream.h"
#include "EventLists.h"
#include "HostDisplay.h"
#include "HostTimers.h"
#include "HostWindow.h"
#include "PluginInstance.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace claphost
{

// What the plug-in asked of the host's gui extension so far.
struct GuiRequests
{
    int resizeHintsChanged = 0;
    int resize = 0;
    int show = 0;
    int hide = 0;
    int closed = 0;
    int closedDestroyed = 0;
};

struct GuiOpened
{
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    bool resizable = false;
    bool scaleAccepted = false;
};

// Opens a plug-in's editor embedded in an X11 window of the host's and runs the host's main
// loop around it: the window's events, the plug-in's timers (timer-support) and its requests
// of the main thread. The plug-in's own toolkit runs on its timer ticks, so everything here
// happens on one thread, the one that made the instance. Parameter changes go to the plug-in
// through params.flush, or into the next block while an AudioStream processes; what the
// plug-in sends back (gestures and values from its editor) is collected in outputEvents().
class GuiHost
{
public:
    using Clock = std::chrono::steady_clock;
    using Duration = std::chrono::milliseconds;

    // Offers clap.gui and clap.timer-support on the instance's host: call it after
    // PluginInstance::create and before init. The display connection should be opened before
    // the plug-in is created (see HostDisplay) and must outlive both.
    GuiHost (PluginInstance& instance, HostDisplay& display);
    ~GuiHost();

    GuiHost (const GuiHost&) = delete;
    GuiHost& operator= (const GuiHost&) = delete;

    // The plug-in's gui calls in CLAP's order: is_api_supported ("x11", embedded), create,
    // set_scale (only with a scale), get_size, set_parent with the host's window, show.
    // Throws HostError when the plug-in refuses a step; nothing stays open then.
    GuiOpened open (std::optional<double> scale = std::nullopt);

    // hide, then destroy (unless the plug-in already destroyed its GUI), then the host window goes.
    void close();

    bool isOpen() const noexcept { return window != nullptr; }
    HostWindow& hostWindow();

    // The user closed the window, or the plug-in reported its GUI closed.
    bool closeWanted() const noexcept;

    // The main loop: waits for X events and due timers, and answers both.
    void runFor (Duration duration);
    bool runUntil (const std::function<bool()>& done, Duration timeout);
    bool runTicks (std::uint64_t ticks, Duration timeout);

    // Runs until nothing was drawn in the window for `quiet` and at least `minTicks` timer
    // ticks: the editor has painted whatever it had to. False when it kept drawing until `timeout`.
    bool settle (Duration quiet, std::uint64_t minTicks, Duration timeout);

    // Processing while the editor is open: activates the plug-in and processes on an audio
    // thread until stopProcessing (or the end).
    void startProcessing (double sampleRate, std::uint32_t blockSize);
    void stopProcessing();
    bool isProcessing() const noexcept { return stream != nullptr; }

    // Host automation. Without processing: params.flush on this thread. While processing: the
    // changes go into the next block, and this returns once that block was processed (false on timeout).
    bool setParams (std::span<const ParamChange> changes, Duration timeout = Duration (5000));

    const std::vector<OutputEvent>& outputEvents() const noexcept { return received; }
    GuiRequests requests() const noexcept;
    HostTimers& timers() noexcept { return hostTimers; }

    // Calls of the host's gui extension from a thread other than the main thread.
    int wrongThreadCalls() const noexcept { return offMainThread.load(); }

private:
    const clap_plugin_gui_t& gui() const;
    void pumpOnce (Clock::time_point deadline);
    void collectOutput();
    void answerRequests();

    static GuiHost& from (const clap_host_t* host) noexcept;
    void checkThread() noexcept;
    static void CLAP_ABI resizeHintsChanged (const clap_host_t*);
    static bool CLAP_ABI requestResize (const clap_host_t*, uint32_t width, uint32_t height);
    static bool CLAP_ABI requestShow (const clap_host_t*);
    static bool CLAP_ABI requestHide (const clap_host_t*);
    static void CLAP_ABI closed (const clap_host_t*, bool wasDestroyed);
    static constexpr clap_host_gui_t table { &resizeHintsChanged, &requestResize, &requestShow, &requestHide, &closed };

    PluginInstance& instance;
    HostDisplay& display;
    HostTimers hostTimers;
    std::unique_ptr<HostWindow> window;
    std::unique_ptr<AudioStream> stream;
    std::vector<OutputEvent> received;
    bool created = false;

    struct Counters
    {
        std::atomic<int> resizeHintsChanged { 0 }, resize { 0 }, show { 0 }, hide { 0 }, closed { 0 }, closedDestroyed { 0 };
    } counters;

    std::atomic<bool> showPending { false }, hidePending { false }, resizePending { false }, pluginClosed { false };
    std::atomic<std::uint64_t> requestedSize { 0 }; // width in the high half, height in the low
    std::atomic<int> offMainThread { 0 };
};

} // namespace claphost
