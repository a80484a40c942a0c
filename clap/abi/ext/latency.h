/* Latency in samples. */
#ifndef BRINDLEWAVE_CLAP_ABI_EXT_LATENCY_H
#define BRINDLEWAVE_CLAP_ABI_EXT_LATENCY_H

#include "../plugin.h"

CLAP_ABI_EXTERN_C_BEGIN

static const char CLAP_EXT_LATENCY[] = "clap.latency";

typedef struct clap_plugin_latency {
    uint32_t(CLAP_ABI *get)(const clap_plugin_t *plugin);
} clap_plugin_latency_t;

typedef struct clap_host_latency {
    void(CLAP_ABI *changed)(const clap_host_t *host);
} clap_host_latency_t;

CLAP_ABI_EXTERN_C_END

#if CLAP_ABI_CHECK_64
CLAP_ABI_STATIC_ASSERT(sizeof(clap_plugin_latency_t) == 8, "clap_plugin_latency_t size");
CLAP_ABI_STATIC_ASSERT(sizeof(clap_host_latency_t) == 8, "clap_host_latency_t size");
#endif

#endif
