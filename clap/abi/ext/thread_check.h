/* Host thread check: lets the plug-in verify which thread calls it. */
#ifndef BRINDLEWAVE_CLAP_ABI_EXT_THREAD_CHECK_H
#define BRINDLEWAVE_CLAP_ABI_EXT_THREAD_CHECK_H

#include "../host.h"

CLAP_ABI_EXTERN_C_BEGIN

static const char CLAP_EXT_THREAD_CHECK[] = "clap.thread-check";

typedef struct clap_host_thread_check {
    bool(CLAP_ABI *is_main_thread)(const clap_host_t *host);
    bool(CLAP_ABI *is_audio_thread)(const clap_host_t *host);
} clap_host_thread_check_t;

CLAP_ABI_EXTERN_C_END

#if CLAP_ABI_CHECK_64
CLAP_ABI_STATIC_ASSERT(sizeof(clap_host_thread_check_t) == 16, "clap_host_thread_check_t size");
#endif

#endif
