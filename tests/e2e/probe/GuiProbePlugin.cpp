// A minimal CLAP plug-in for testing the host's GUI side without any toolkit: its editor is a
// plain X11 child window of the host's, driven only by the host's timer ticks. It logs every
// gui call to the host's log, reports clicks as a gesture on "Level" and paints a bar of the
// level's width. "Animate" makes it repaint at every tick, so tests can see that repaints are
// counted. A right-click asks the host for a bigger window, a middle click asks it to hide the
// editor. Its second plug-in has no GUI at all.

#include "clap_abi.h"

#include <X11/Xlib.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

namespace
{

constexpr clap_id levelId = 1;
constexpr clap_id animateId = 2;
constexpr std::uint32_t baseWidth = 240;
constexpr std::uint32_t baseHeight = 120;
constexpr std::uint32_t timerPeriodMs = 10;
constexpr unsigned long backgroundColour = 0x203040;
constexpr unsigned long barColour = 0x40C060;
constexpr unsigned long animateColours[] { 0x800000, 0x008000 };

const char* const noFeatures[] { "utility", nullptr };

const clap_plugin_descriptor_t probeDescriptor {
    CLAP_VERSION_INIT, "com.quillfen.test.gui-probe", "GUI Probe", "Quillfen", "", "", "", "1.0.0", "GUI test plug-in", noFeatures,
};
const clap_plugin_descriptor_t headlessDescriptor {
    CLAP_VERSION_INIT, "com.quillfen.test.headless", "Headless", "Quillfen", "", "", "", "1.0.0", "no GUI", noFeatures,
};

class GuiProbe
{
public:
    GuiProbe (const clap_host_t* hostToUse, const clap_plugin_descriptor_t* descriptor, bool withGui)
        : host (hostToUse), hasGui (withGui)
    {
        plugin.desc = descriptor;
        plugin.plugin_data = this;
        plugin.init = [] (const clap_plugin_t* p) { return self (p).init(); };
        plugin.destroy = [] (const clap_plugin_t* p) { delete &self (p); };
        plugin.activate = [] (const clap_plugin_t*, double, uint32_t, uint32_t) { return true; };
        plugin.deactivate = [] (const clap_plugin_t*) {};
        plugin.start_processing = [] (const clap_plugin_t*) { return true; };
        plugin.stop_processing = [] (const clap_plugin_t*) {};
        plugin.reset = [] (const clap_plugin_t*) {};
        plugin.process = [] (const clap_plugin_t* p, const clap_process_t* process) -> clap_process_status {
            self (p).exchangeEvents (process->in_events, process->out_events);
            return CLAP_PROCESS_CONTINUE;
        };
        plugin.get_extension = [] (const clap_plugin_t* p, const char* id) { return self (p).extension (id); };
        plugin.on_main_thread = [] (const clap_plugin_t*) {};
    }

    const clap_plugin_t* clapPlugin() const noexcept { return &plugin; }

private:
    static GuiProbe& self (const clap_plugin_t* p) { return *static_cast<GuiProbe*> (p->plugin_data); }

    template <typename T>
    const T* hostExtension (const char* id) const
    {
        return static_cast<const T*> (host->get_extension (host, id));
    }

    bool init()
    {
        log = hostExtension<clap_host_log_t> (CLAP_EXT_LOG);
        threadCheck = hostExtension<clap_host_thread_check_t> (CLAP_EXT_THREAD_CHECK);
        hostParams = hostExtension<clap_host_params_t> (CLAP_EXT_PARAMS);
        hostTimers = hostExtension<clap_host_timer_support_t> (CLAP_EXT_TIMER_SUPPORT);
        hostGui = hostExtension<clap_host_gui_t> (CLAP_EXT_GUI);
        return true;
    }

    void note (const std::string& text) const
    {
        if (log != nullptr)
            log->log (host, CLAP_LOG_INFO, text.c_str());
    }

    void expectMainThread (const char* call) const
    {
        if (threadCheck != nullptr && ! threadCheck->is_main_thread (host))
            note (std::string ("off the main thread: ") + call);
    }

    const void* extension (const char* id) const
    {
        if (std::strcmp (id, CLAP_EXT_PARAMS) == 0)
            return &paramsTable;
        if (hasGui && std::strcmp (id, CLAP_EXT_GUI) == 0)
            return &guiTable;
        if (hasGui && std::strcmp (id, CLAP_EXT_TIMER_SUPPORT) == 0)
            return &timerTable;
        return nullptr;
    }

    // Parameters: host changes come in through flush or process; gestures go back the same way.
    void exchangeEvents (const clap_input_events_t* in, const clap_output_events_t* out)
    {
        for (uint32_t i = 0; in != nullptr && i < in->size (in); ++i)
        {
            const auto* header = in->get (in, i);

            if (header->space_id != CLAP_CORE_EVENT_SPACE_ID || header->type != CLAP_EVENT_PARAM_VALUE)
                continue;

            const auto* event = reinterpret_cast<const clap_event_param_value_t*> (header);
            (event->param_id == levelId ? level : animate).store (event->value);
        }

        std::vector<clap_event_param_value_t> pending;
        {
            const std::lock_guard lock (outgoingMutex);
            pending.swap (outgoing);
        }

        for (const auto& event : pending)
            out->try_push (out, &event.header);
    }

    void queueGesture (double value)
    {
        const std::lock_guard lock (outgoingMutex);
        clap_event_param_value_t event {};
        event.header = { sizeof (clap_event_param_gesture_t), 0, CLAP_CORE_EVENT_SPACE_ID, CLAP_EVENT_PARAM_GESTURE_BEGIN, 0 };
        event.param_id = levelId;
        outgoing.push_back (event);

        event.header = { sizeof (clap_event_param_value_t), 0, CLAP_CORE_EVENT_SPACE_ID, CLAP_EVENT_PARAM_VALUE, 0 };
        event.value = value;
        event.note_id = -1;
        event.port_index = event.channel = event.key = -1;
        outgoing.push_back (event);

        event.header = { sizeof (clap_event_param_gesture_t), 0, CLAP_CORE_EVENT_SPACE_ID, CLAP_EVENT_PARAM_GESTURE_END, 0 };
        outgoing.push_back (event);
        level = value;
    }

    // GUI
    bool guiCreate (const char* api, bool floating)
    {
        expectMainThread ("gui.create");
        note (std::string ("gui.create ") + api + (floating ? " floating" : " embedded"));

        if (std::strcmp (api, CLAP_WINDOW_API_X11) != 0 || floating || display != nullptr)
            return false;

        display = XOpenDisplay (nullptr);

        if (display == nullptr || hostTimers == nullptr || ! hostTimers->register_timer (host, timerPeriodMs, &timerId))
            return false;

        return true;
    }

    void guiDestroy()
    {
        expectMainThread ("gui.destroy");
        note ("gui.destroy");

        if (hostTimers != nullptr && timerId != CLAP_INVALID_ID)
            hostTimers->unregister_timer (host, timerId);

        timerId = CLAP_INVALID_ID;

        if (display != nullptr)
        {
            if (window != 0)
                XDestroyWindow (display, window);

            XCloseDisplay (display);
        }

        display = nullptr;
        window = 0;
    }

    bool guiSetParent (const clap_window_t* parent)
    {
        expectMainThread ("gui.set_parent");
        note ("gui.set_parent " + std::string (parent->api) + " " + std::to_string (parent->x11));

        if (display == nullptr || std::strcmp (parent->api, CLAP_WINDOW_API_X11) != 0)
            return false;

        window = XCreateSimpleWindow (display, parent->x11, 0, 0, width(), height(), 0, 0, backgroundColour);
        XSelectInput (display, window, ExposureMask | ButtonPressMask);
        gc = XDefaultGC (display, XDefaultScreen (display));
        XFlush (display);
        return true;
    }

    std::uint32_t width() const noexcept { return static_cast<std::uint32_t> (baseWidth * scale); }
    std::uint32_t height() const noexcept { return static_cast<std::uint32_t> (baseHeight * scale); }

    // The message loop, run from the host's timer: X events first, then whatever changed.
    void onTimer (clap_id id)
    {
        expectMainThread ("timer_support.on_timer");

        if (id != timerId || display == nullptr || window == 0)
            return;

        bool needsPaint = false;

        while (XPending (display) > 0)
        {
            XEvent event;
            XNextEvent (display, &event);

            if (event.type == Expose)
                needsPaint = true;
            else if (event.type == ButtonPress && event.xbutton.button == Button3 && hostGui != nullptr)
                hostGui->request_resize (host, width() + 60, height() + 30);
            else if (event.type == ButtonPress && event.xbutton.button == Button2 && hostGui != nullptr)
                hostGui->request_hide (host);
            else if (event.type == ButtonPress)
            {
                note ("click " + std::to_string (event.xbutton.x) + "," + std::to_string (event.xbutton.y));
                queueGesture (static_cast<double> (event.xbutton.x) / width());

                if (hostParams != nullptr)
                    hostParams->request_flush (host);
            }
        }

        const double shownLevel = level.load();
        needsPaint = needsPaint || shownLevel != paintedLevel || animate.load() >= 0.5;

        if (needsPaint)
            paint (shownLevel);
    }

    void paint (double shownLevel)
    {
        ++frame;
        XSetForeground (display, gc, animate.load() >= 0.5 ? animateColours[frame % 2] : backgroundColour);
        XFillRectangle (display, window, gc, 0, 0, width(), height());
        XSetForeground (display, gc, barColour);
        XFillRectangle (display, window, gc, 0, 0, static_cast<unsigned> (shownLevel * width()), height() / 2);
        XFlush (display);
        paintedLevel = shownLevel;
    }

    const clap_host_t* host;
    const bool hasGui;
    clap_plugin_t plugin {};
    const clap_host_log_t* log = nullptr;
    const clap_host_thread_check_t* threadCheck = nullptr;
    const clap_host_params_t* hostParams = nullptr;
    const clap_host_timer_support_t* hostTimers = nullptr;
    const clap_host_gui_t* hostGui = nullptr;

    std::atomic<double> level { 0.0 };
    std::atomic<double> animate { 0.0 };
    std::mutex outgoingMutex;
    std::vector<clap_event_param_value_t> outgoing;

    double scale = 1.0;
    Display* display = nullptr;
    Window window = 0;
    GC gc {};
    clap_id timerId = CLAP_INVALID_ID;
    double paintedLevel = -1.0;
    unsigned frame = 0;

    static const clap_plugin_params_t paramsTable;
    static const clap_plugin_gui_t guiTable;
    static const clap_plugin_timer_support_t timerTable;
};

const clap_plugin_params_t GuiProbe::paramsTable {
    [] (const clap_plugin_t*) -> uint32_t { return 2; },
    [] (const clap_plugin_t*, uint32_t index, clap_param_info_t* info) {
        if (index > 1)
            return false;
        *info = {};
        info->id = index == 0 ? levelId : animateId;
        info->flags = index == 1 ? CLAP_PARAM_IS_AUTOMATABLE | CLAP_PARAM_IS_STEPPED : CLAP_PARAM_IS_AUTOMATABLE;
        std::snprintf (info->name, sizeof (info->name), "%s", index == 0 ? "Level" : "Animate");
        info->max_value = 1.0;
        return true;
    },
    [] (const clap_plugin_t* p, clap_id id, double* value) {
        if (id != levelId && id != animateId)
            return false;
        *value = (id == levelId ? self (p).level : self (p).animate).load();
        return true;
    },
    [] (const clap_plugin_t*, clap_id, double value, char* text, uint32_t capacity) {
        std::snprintf (text, capacity, "%.3f", value);
        return true;
    },
    [] (const clap_plugin_t*, clap_id, const char*, double*) { return false; },
    [] (const clap_plugin_t* p, const clap_input_events_t* in, const clap_output_events_t* out) { self (p).exchangeEvents (in, out); },
};

const clap_plugin_gui_t GuiProbe::guiTable {
    [] (const clap_plugin_t* p, const char* api, bool floating) {
        self (p).note (std::string ("gui.is_api_supported ") + api + (floating ? " floating" : " embedded"));
        return std::strcmp (api, CLAP_WINDOW_API_X11) == 0 && ! floating;
    },
    [] (const clap_plugin_t*, const char** api, bool* floating) {
        *api = CLAP_WINDOW_API_X11;
        *floating = false;
        return true;
    },
    [] (const clap_plugin_t* p, const char* api, bool floating) { return self (p).guiCreate (api, floating); },
    [] (const clap_plugin_t* p) { self (p).guiDestroy(); },
    [] (const clap_plugin_t* p, double newScale) {
        self (p).note ("gui.set_scale " + std::to_string (newScale));
        self (p).scale = newScale;
        return true;
    },
    [] (const clap_plugin_t* p, uint32_t* w, uint32_t* h) {
        self (p).note ("gui.get_size");
        *w = self (p).width();
        *h = self (p).height();
        return true;
    },
    [] (const clap_plugin_t*) { return false; },
    [] (const clap_plugin_t*, clap_gui_resize_hints_t*) { return false; },
    [] (const clap_plugin_t*, uint32_t*, uint32_t*) { return false; },
    [] (const clap_plugin_t*, uint32_t, uint32_t) { return false; },
    [] (const clap_plugin_t* p, const clap_window_t* parent) { return self (p).guiSetParent (parent); },
    [] (const clap_plugin_t*, const clap_window_t*) { return false; },
    [] (const clap_plugin_t*, const char*) {},
    [] (const clap_plugin_t* p) {
        auto& probe = self (p);
        probe.note ("gui.show");
        XMapWindow (probe.display, probe.window);
        XFlush (probe.display);
        return true;
    },
    [] (const clap_plugin_t* p) {
        auto& probe = self (p);
        probe.note ("gui.hide");
        XUnmapWindow (probe.display, probe.window);
        XFlush (probe.display);
        return true;
    },
};

const clap_plugin_timer_support_t GuiProbe::timerTable {
    [] (const clap_plugin_t* p, clap_id id) { self (p).onTimer (id); },
};

const clap_plugin_factory_t factory {
    [] (const clap_plugin_factory_t*) -> uint32_t { return 2; },
    [] (const clap_plugin_factory_t*, uint32_t index) -> const clap_plugin_descriptor_t* {
        return index == 0 ? &probeDescriptor : index == 1 ? &headlessDescriptor : nullptr;
    },
    [] (const clap_plugin_factory_t*, const clap_host_t* host, const char* id) -> const clap_plugin_t* {
        for (const auto* descriptor : { &probeDescriptor, &headlessDescriptor })
            if (std::strcmp (id, descriptor->id) == 0)
                return (new GuiProbe (host, descriptor, descriptor == &probeDescriptor))->clapPlugin();
        return nullptr;
    },
};

} // namespace

extern "C" CLAP_EXPORT const clap_plugin_entry_t clap_entry {
    CLAP_VERSION_INIT,
    [] (const char*) { return true; },
    [] {},
    [] (const char* id) -> const void* { return std::strcmp (id, CLAP_PLUGIN_FACTORY_ID) == 0 ? &factory : nullptr; },
};
