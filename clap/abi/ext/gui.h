/* GUI: embedding the plug-in's editor in a window of the host's. */
#ifndef BRINDLEWAVE_CLAP_ABI_EXT_GUI_H
#define BRINDLEWAVE_CLAP_ABI_EXT_GUI_H

#include "../plugin.h"

CLAP_ABI_EXTERN_C_BEGIN

static const char CLAP_EXT_GUI[] = "clap.gui";

static const char CLAP_WINDOW_API_WIN32[] = "win32";
static const char CLAP_WINDOW_API_COCOA[] = "cocoa";
static const char CLAP_WINDOW_API_X11[] = "x11";
static const char CLAP_WINDOW_API_WAYLAND[] = "wayland";

typedef void *clap_hwnd;
typedef void *clap_nsview;
typedef unsigned long clap_xwnd;

typedef struct clap_window {
    const char *api;
    union {
        clap_nsview cocoa;
        clap_xwnd x11;
        clap_hwnd win32;
        void *ptr;
    };
} clap_window_t;

typedef struct clap_gui_resize_hints {
    bool can_resize_horizontally;
    bool can_resize_vertically;
    bool preserve_aspect_ratio;
    uint32_t aspect_ratio_width;
    uint32_t aspect_ratio_height;
} clap_gui_resize_hints_t;

typedef struct clap_plugin_gui {
    bool(CLAP_ABI *is_api_supported)(const clap_plugin_t *plugin, const char *api, bool is_floating);
    bool(CLAP_ABI *get_preferred_api)(const clap_plugin_t *plugin, const char **api, bool *is_floating);
    bool(CLAP_ABI *create)(const clap_plugin_t *plugin, const char *api, bool is_floating);
    void(CLAP_ABI *destroy)(const clap_plugin_t *plugin);
    bool(CLAP_ABI *set_scale)(const clap_plugin_t *plugin, double scale);
    bool(CLAP_ABI *get_size)(const clap_plugin_t *plugin, uint32_t *width, uint32_t *height);
    bool(CLAP_ABI *can_resize)(const clap_plugin_t *plugin);
    bool(CLAP_ABI *get_resize_hints)(const clap_plugin_t *plugin, clap_gui_resize_hints_t *hints);
    bool(CLAP_ABI *adjust_size)(const clap_plugin_t *plugin, uint32_t *width, uint32_t *height);
    bool(CLAP_ABI *set_size)(const clap_plugin_t *plugin, uint32_t width, uint32_t height);
    bool(CLAP_ABI *set_parent)(const clap_plugin_t *plugin, const clap_window_t *window);
    bool(CLAP_ABI *set_transient)(const clap_plugin_t *plugin, const clap_window_t *window);
    void(CLAP_ABI *suggest_title)(const clap_plugin_t *plugin, const char *title);
    bool(CLAP_ABI *show)(const clap_plugin_t *plugin);
    bool(CLAP_ABI *hide)(const clap_plugin_t *plugin);
} clap_plugin_gui_t;

typedef struct clap_host_gui {
    void(CLAP_ABI *resize_hints_changed)(const clap_host_t *host);
    bool(CLAP_ABI *request_resize)(const clap_host_t *host, uint32_t width, uint32_t height);
    bool(CLAP_ABI *request_show)(const clap_host_t *host);
    bool(CLAP_ABI *request_hide)(const clap_host_t *host);
    void(CLAP_ABI *closed)(const clap_host_t *host, bool was_destroyed);
} clap_host_gui_t;

CLAP_ABI_EXTERN_C_END

#if CLAP_ABI_CHECK_64
CLAP_ABI_STATIC_ASSERT(sizeof(clap_window_t) == 16, "clap_window_t size");
CLAP_ABI_STATIC_ASSERT(offsetof(clap_window_t, x11) == 8, "window.handle");
CLAP_ABI_STATIC_ASSERT(sizeof(clap_gui_resize_hints_t) == 12, "clap_gui_resize_hints_t size");
CLAP_ABI_STATIC_ASSERT(offsetof(clap_gui_resize_hints_t, aspect_ratio_width) == 4, "resize_hints.aspect_ratio_width");
CLAP_ABI_STATIC_ASSERT(offsetof(clap_gui_resize_hints_t, aspect_ratio_height) == 8, "resize_hints.aspect_ratio_height");
CLAP_ABI_STATIC_ASSERT(sizeof(clap_plugin_gui_t) == 120, "clap_plugin_gui_t size");
CLAP_ABI_STATIC_ASSERT(offsetof(clap_plugin_gui_t, set_parent) == 80, "plugin_gui.set_parent");
CLAP_ABI_STATIC_ASSERT(offsetof(clap_plugin_gui_t, hide) == 112, "plugin_gui.hide");
CLAP_ABI_STATIC_ASSERT(sizeof(clap_host_gui_t) == 40, "clap_host_gui_t size");
#endif

#endif
