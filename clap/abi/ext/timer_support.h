/* Timer support: periodic main-thread callbacks driven by the host. */
#ifndef BRINDLEWAVE_CLAP_ABI_EXT_TIMER_SUPPORT_H
#define BRINDLEWAVE_CLAP_ABI_EXT_TIMER_SUPPORT_H

#include "../plugin.h"

CLAP_ABI_EXTERN_C_BEGIN

static const char CLAP_EXT_TIMER_SUPPORT[] = "clap.timer-support";

typedef struct clap_plugin_timer_support {
    void(CLAP_ABI *on_timer)(const clap_plugin_t *plugin, clap_id timer_id);
} clap_plugin_timer_support_t;

typedef struct clap_host_timer_support {
    bool(CLAP_ABI *register_timer)(const clap_host_t *host, uint32_t period_ms, clap_id *timer_id);
    bool(CLAP_ABI *unregister_timer)(const clap_host_t *host, clap_id timer_id);
} clap_host_timer_support_t;

CLAP_ABI_EXTERN_C_END

#if CLAP_ABI_CHECK_64
CLAP_ABI_STATIC_ASSERT(sizeof(clap_plugin_timer_support_t) == 8, "clap_plugin_timer_support_t size");
CLAP_ABI_STATIC_ASSERT(sizeof(clap_host_timer_support_t) == 16, "clap_host_timer_support_t size");
#endif

#endif
