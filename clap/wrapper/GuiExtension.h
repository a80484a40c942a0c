#pragma once

#include "EditorContainer.h"
#include "HostServices.h"
#include "TimerSupportExtension.h"
#include "WindowManagerAtoms.h"
#include "clap_abi.h"

#include <memory>

#include <juce_audio_processors/juce_audio_processors.h>

namespace clapwrapper
{
// The gui extension: the processor's editor embedded in a window of the host's. Embedded only
// (floating windows are refused); the "win32", "cocoa" and "x11" APIs are accepted, of which
// only this platform's own can take a parent. The editor keeps its fixed size and is not
// resizable; the host's scale multiplies it, a value above 50 read as a percentage. While the
// GUI exists, timer-support drives the framework's message loop. Main thread only.
class GuiExtension
{
public:
    GuiExtension (juce::AudioProcessor& processorToUse, const HostServices& hostServices, TimerSupportExtension& timers);
    ~GuiExtension();

    GuiExtension (const GuiExtension&) = delete;
    GuiExtension& operator= (const GuiExtension&) = delete;

    static const clap_plugin_gui_t* table();

    // The window API this build can embed in: "x11" on Linux.
    static const char* nativeApi();

    // The scale a host's set_scale value stands for; 0 for one that cannot be used.
    static double scaleFromHost (double value);

    bool isApiSupported (const char* api, bool isFloating) const;
    bool getPreferredApi (const char** api, bool* isFloating) const;
    bool create (const char* api, bool isFloating);
    void destroy();
    bool setScale (double value);
    bool getSize (uint32_t* width, uint32_t* height) const;
    bool canResize() const;
    bool getResizeHints (clap_gui_resize_hints_t* hints) const;
    bool adjustSize (uint32_t* width, uint32_t* height) const;
    bool setSize (uint32_t width, uint32_t height) const;
    bool setParent (const clap_window_t* window);
    bool setTransient (const clap_window_t* window) const;
    void suggestTitle (const char* title) const;
    bool show();
    bool hide();

    bool exists() const noexcept { return container != nullptr; }

    // Deletes the container and its editor and stops the timer, without a word to the host's
    // gui: for a plug-in destroyed with its GUI still open.
    void tearDown();

private:
    // False (and reported) when there is no GUI for `call` to act on.
    bool needsGui (const char* call) const;
    // The container's size in the host's pixels, for `call`.
    bool fixedSize (const char* call, uint32_t* width, uint32_t* height) const;

    juce::AudioProcessor& processor;
    const HostServices& host;
    TimerSupportExtension& timerSupport;
    std::unique_ptr<WindowManagerAtoms> windowManagerAtoms;
    std::unique_ptr<EditorContainer> container;
    const char* createdApi = nullptr; // one of the ABI's API names while the GUI exists
    bool hasParent = false;
    double scale = 1.0;
};
} // namespace clapwrapper
