/* Render mode: real-time or offline. */
#ifndef BRINDLEWAVE_CLAP_ABI_EXT_RENDER_H
#define BRINDLEWAVE_CLAP_ABI_EXT_RENDER_H

#include "../plugin.h"

CLAP_ABI_EXTERN_C_BEGIN

static const char CLAP_EXT_RENDER[] = "clap.render";

typedef int32_t clap_plugin_render_mode;
enum {
    CLAP_RENDER_REALTIME = 0,
    CLAP_RENDER_OFFLINE = 1,
};

typedef struct clap_plugin_render {
    bool(CLAP_ABI *has_hard_realtime_requirement)(const clap_plugin_t *plugin);
    bool(CLAP_ABI *set)(const clap_plugin_t *plugin, clap_plugin_render_mode mode);
} clap_plugin_render_t;

CLAP_ABI_EXTERN_C_END

#if CLAP_ABI_CHECK_64
CLAP_ABI_STATIC_ASSERT(sizeof(clap_plugin_render_t) == 16, "clap_plugin_render_t size");
#endif

#endif
