/* Tail length in samples. */
#ifndef BRINDLEWAVE_CLAP_ABI_EXT_TAIL_H
#define BRINDLEWAVE_CLAP_ABI_EXT_TAIL_H

#include "../plugin.h"

CLAP_ABI_EXTERN_C_BEGIN

static const char CLAP_EXT_TAIL[] = "clap.tail";

typedef struct clap_plugin_tail {
    uint32_t(CLAP_ABI *get)(const clap_plugin_t *plugin); /* INT32_MAX or more means infinite */
} clap_plugin_tail_t;

typedef struct clap_host_tail {
    void(CLAP_ABI *changed)(const clap_host_t *host);
} clap_host_tail_t;

CLAP_ABI_EXTERN_C_END

#if CLAP_ABI_CHECK_64
CLAP_ABI_STATIC_ASSERT(sizeof(clap_plugin_tail_t) == 8, "clap_plugin_tail_t size");
CLAP_ABI_STATIC_ASSERT(sizeof(clap_host_tail_t) == 8, "clap_host_tail_t size");
#endif

#endif
