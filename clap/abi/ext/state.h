/* State: saving and restoring the plug-in's settings with the host's project. */
#ifndef BRINDLEWAVE_CLAP_ABI_EXT_STATE_H
#define BRINDLEWAVE_CLAP_ABI_EXT_STATE_H

#include "../plugin.h"
#include "../stream.h"

CLAP_ABI_EXTERN_C_BEGIN

static const char CLAP_EXT_STATE[] = "clap.state";

typedef struct clap_plugin_state {
    bool(CLAP_ABI *save)(const clap_plugin_t *plugin, const clap_ostream_t *stream);
    bool(CLAP_ABI *load)(const clap_plugin_t *plugin, const clap_istream_t *stream);
} clap_plugin_state_t;

typedef struct clap_host_state {
    void(CLAP_ABI *mark_dirty)(const clap_host_t *host);
} clap_host_state_t;

CLAP_ABI_EXTERN_C_END

#if CLAP_ABI_CHECK_64
CLAP_ABI_STATIC_ASSERT(sizeof(clap_plugin_state_t) == 16, "clap_plugin_state_t size");
CLAP_ABI_STATIC_ASSERT(sizeof(clap_host_state_t) == 8, "clap_host_state_t size");
#endif

#endif
