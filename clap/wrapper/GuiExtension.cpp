#include "GuiExtension.h"

#include "ClapPluginInstance.h"
#include "MessageThread.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace clapwrapper
{
namespace
{
// The ABI's own name for an accepted API, or null.
const char* acceptedApi (const char* api)
{
    if (api == nullptr)
        return nullptr;
    for (const char* known : { CLAP_WINDOW_API_X11, CLAP_WINDOW_API_WIN32, CLAP_WINDOW_API_COCOA })
        if (std::strcmp (api, known) == 0)
            return known;
    return nullptr;
}

// Scales beyond this would make a window no screen shows.
constexpr double maxScale = 50.0;

GuiExtension* guiOf (const clap_plugin_t* plugin)
{
    auto* instance = ClapPluginInstance::from (plugin);
    return instance != nullptr ? &instance->gui() : nullptr;
}

bool CLAP_ABI guiIsApiSupported (const clap_plugin_t* plugin, const char* api, bool isFloating)
{
    auto* gui = guiOf (plugin);
    return gui != nullptr && gui->isApiSupported (api, isFloating);
}

bool CLAP_ABI guiGetPreferredApi (const clap_plugin_t* plugin, const char** api, bool* isFloating)
{
    auto* gui = guiOf (plugin);
    return gui != nullptr && gui->getPreferredApi (api, isFloating);
}

bool CLAP_ABI guiCreate (const clap_plugin_t* plugin, const char* api, bool isFloating)
{
    auto* gui = guiOf (plugin);
    return gui != nullptr && gui->create (api, isFloating);
}

void CLAP_ABI guiDestroy (const clap_plugin_t* plugin)
{
    if (auto* gui = guiOf (plugin))
        gui->destroy();
}

bool CLAP_ABI guiSetScale (const clap_plugin_t* plugin, double scale)
{
    auto* gui = guiOf (plugin);
    return gui != nullptr && gui->setScale (scale);
}

bool CLAP_ABI guiGetSize (const clap_plugin_t* plugin, uint32_t* width, uint32_t* height)
{
    auto* gui = guiOf (plugin);
    return gui != nullptr && gui->getSize (width, height);
}

bool CLAP_ABI guiCanResize (const clap_plugin_t* plugin)
{
    auto* gui = guiOf (plugin);
    return gui != nullptr && gui->canResize();
}

bool CLAP_ABI guiGetResizeHints (const clap_plugin_t* plugin, clap_gui_resize_hints_t* hints)
{
    auto* gui = guiOf (plugin);
    return gui != nullptr && gui->getResizeHints (hints);
}

bool CLAP_ABI guiAdjustSize (const clap_plugin_t* plugin, uint32_t* width, uint32_t* height)
{
    auto* gui = guiOf (plugin);
    return gui != nullptr && gui->adjustSize (width, height);
}

bool CLAP_ABI guiSetSize (const clap_plugin_t* plugin, uint32_t width, uint32_t height)
{
    auto* gui = guiOf (plugin);
    return gui != nullptr && gui->setSize (width, height);
}

bool CLAP_ABI guiSetParent (const clap_plugin_t* plugin, const clap_window_t* window)
{
    auto* gui = guiOf (plugin);
    return gui != nullptr && gui->setParent (window);
}

bool CLAP_ABI guiSetTransient (const clap_plugin_t* plugin, const clap_window_t* window)
{
    auto* gui = guiOf (plugin);
    return gui != nullptr && gui->setTransient (window);
}

void CLAP_ABI guiSuggestTitle (const clap_plugin_t* plugin, const char* title)
{
    if (auto* gui = guiOf (plugin))
        gui->suggestTitle (title);
}

bool CLAP_ABI guiShow (const clap_plugin_t* plugin)
{
    auto* gui = guiOf (plugin);
    return gui != nullptr && gui->show();
}

bool CLAP_ABI guiHide (const clap_plugin_t* plugin)
{
    auto* gui = guiOf (plugin);
    return gui != nullptr && gui->hide();
}

const clap_plugin_gui_t guiTable { guiIsApiSupported, guiGetPreferredApi, guiCreate,       guiDestroy,
                                   guiSetScale,       guiGetSize,         guiCanResize,    guiGetResizeHints,
                                   guiAdjustSize,     guiSetSize,         guiSetParent,    guiSetTransient,
                                   guiSuggestTitle,   guiShow,            guiHide };
} // namespace

const clap_plugin_gui_t* GuiExtension::table()
{
    return &guiTable;
}

const char* GuiExtension::nativeApi()
{
#if JUCE_WINDOWS
    return CLAP_WINDOW_API_WIN32;
#elif JUCE_MAC
    return CLAP_WINDOW_API_COCOA;
#else
    return CLAP_WINDOW_API_X11;
#endif
}

double GuiExtension::scaleFromHost (double value)
{
    const auto applied = value > 50.0 ? value / 100.0 : value;
    return std::isfinite (applied) && applied > 0.0 && applied <= maxScale ? applied : 0.0;
}

GuiExtension::GuiExtension (juce::AudioProcessor& processorToUse, const HostServices& hostServices,
                            TimerSupportExtension& timers)
    : processor (processorToUse), host (hostServices), timerSupport (timers)
{
}

GuiExtension::~GuiExtension()
{
    tearDown();
}

bool GuiExtension::needsGui (const char* call) const
{
    if (container != nullptr)
        return true;
    char text[256];
    std::snprintf (text, sizeof (text), "%s called while no GUI exists", call);
    host.reportMisuse (text);
    return false;
}

//==============================================================================
bool GuiExtension::isApiSupported (const char* api, bool isFloating) const
{
    host.expectMainThread ("gui.is_api_supported");
    return ! isFloating && acceptedApi (api) != nullptr;
}

bool GuiExtension::getPreferredApi (const char** api, bool* isFloating) const
{
    host.expectMainThread ("gui.get_preferred_api");
    if (api == nullptr || isFloating == nullptr)
        return false;
    *api = nativeApi();
    *isFloating = false;
    return true;
}

bool GuiExtension::create (const char* api, bool isFloating)
{
    if (! onMessageThread (host, "gui.create"))
        return false;

    if (container != nullptr)
    {
        host.reportMisuse ("gui.create called while a GUI exists");
        return false;
    }

    const auto* chosenApi = acceptedApi (api);
    // An editor made by someone else is not ours to own.
    if (isFloating || chosenApi == nullptr || processor.getActiveEditor() != nullptr)
        return false;

    try
    {
        auto atoms = std::strcmp (chosenApi, CLAP_WINDOW_API_X11) == 0 ? std::make_unique<WindowManagerAtoms>() : nullptr;

        const juce::MessageManagerLock lock;
        std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditorIfNeeded());
        if (editor == nullptr)
            return false;

        auto made = std::make_unique<EditorContainer> (std::move (editor));
        made->setScale (scale);
        container = std::move (made);
        windowManagerAtoms = std::move (atoms);
    }
    catch (...) // out of memory: no GUI, and no exception reaches the host
    {
        return false;
    }

    createdApi = chosenApi;
    hasParent = false;
    timerSupport.start();
    return true;
}

void GuiExtension::destroy()
{
    if (! onMessageThread (host, "gui.destroy") || ! needsGui ("gui.destroy"))
        return;
    tearDown();
}

void GuiExtension::tearDown()
{
    if (container == nullptr)
        return;

    timerSupport.stop();
    // The editor goes with its container, and the processor forgets it as its active editor.
    container.reset();
    windowManagerAtoms.reset();
    createdApi = nullptr;
    hasParent = false;
}

bool GuiExtension::setScale (double value)
{
    if (! onMessageThread (host, "gui.set_scale"))
        return false;

    const auto applied = scaleFromHost (value);
    if (applied == 0.0)
    {
        char text[128];
        std::snprintf (text, sizeof (text), "gui.set_scale called with the unusable scale %g", value);
        host.reportMisuse (text);
        return false;
    }

    scale = applied;
    if (container != nullptr)
        container->setScale (scale);
    return true;
}

bool GuiExtension::getSize (uint32_t* width, uint32_t* height) const
{
    return fixedSize ("gui.get_size", width, height);
}

bool GuiExtension::fixedSize (const char* call, uint32_t* width, uint32_t* height) const
{
    if (! onMessageThread (host, call) || ! needsGui (call) || width == nullptr || height == nullptr)
        return false;
    *width = static_cast<uint32_t> (container->getWidth());
    *height = static_cast<uint32_t> (container->getHeight());
    return true;
}

bool GuiExtension::canResize() const
{
    host.expectMainThread ("gui.can_resize");
    return false;
}

bool GuiExtension::getResizeHints (clap_gui_resize_hints_t*) const
{
    host.expectMainThread ("gui.get_resize_hints");
    return false;
}

// Whatever the host proposes, the size stays the editor's.
bool GuiExtension::adjustSize (uint32_t* width, uint32_t* height) const
{
    return fixedSize ("gui.adjust_size", width, height);
}

bool GuiExtension::setSize (uint32_t width, uint32_t height) const
{
    uint32_t fixedWidth = 0, fixedHeight = 0;
    return fixedSize ("gui.set_size", &fixedWidth, &fixedHeight) && width == fixedWidth && height == fixedHeight;
}

bool GuiExtension::setParent (const clap_window_t* window)
{
    if (! onMessageThread (host, "gui.set_parent") || ! needsGui ("gui.set_parent"))
        return false;

    if (window == nullptr || window->api == nullptr)
    {
        host.reportMisuse ("gui.set_parent called without a window");
        return false;
    }
    if (std::strcmp (window->api, createdApi) != 0)
    {
        host.reportMisuse ("gui.set_parent called with a window of another API than gui.create's");
        return false;
    }
    if (hasParent)
    {
        host.reportMisuse ("gui.set_parent called again for the same GUI");
        return false;
    }
    // Only this platform's own windows can take the editor.
    if (std::strcmp (createdApi, nativeApi()) != 0)
        return false;

    auto* handle = std::strcmp (createdApi, CLAP_WINDOW_API_X11) == 0
                       ? reinterpret_cast<void*> (static_cast<uintptr_t> (window->x11))
                       : window->ptr;
    if (handle == nullptr)
    {
        host.reportMisuse ("gui.set_parent called without a window");
        return false;
    }

    container->addToDesktop (0, handle);
    hasParent = container->isOnDesktop();
    return hasParent;
}

bool GuiExtension::setTransient (const clap_window_t*) const
{
    host.expectMainThread ("gui.set_transient");
    return false;
}

// An embedded editor has no title of its own.
void GuiExtension::suggestTitle (const char*) const
{
    host.expectMainThread ("gui.suggest_title");
}

bool GuiExtension::show()
{
    if (! onMessageThread (host, "gui.show") || ! needsGui ("gui.show"))
        return false;
    container->setVisible (true);
    return true;
}

bool GuiExtension::hide()
{
    if (! onMessageThread (host, "gui.hide") || ! needsGui ("gui.hide"))
        return false;
    container->setVisible (false);
    return true;
}
} // namespace clapwrapper
