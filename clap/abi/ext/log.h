/* Host log: where the plug-in reports problems. */
#ifndef BRINDLEWAVE_CLAP_ABI_EXT_LOG_H
#define BRINDLEWAVE_CLAP_ABI_EXT_LOG_H

#include "../host.h"

CLAP_ABI_EXTERN_C_BEGIN

static const char CLAP_EXT_LOG[] = "clap.log";

typedef int32_t clap_log_severity;
enum {
    CLAP_LOG_DEBUG = 0,
    CLAP_LOG_INFO = 1,
    CLAP_LOG_WARNING = 2,
    CLAP_LOG_ERROR = 3,
    CLAP_LOG_FATAL = 4,
    CLAP_LOG_HOST_MISBEHAVING = 5,   /* the host broke the protocol */
    CLAP_LOG_PLUGIN_MISBEHAVING = 6, /* the plug-in broke the protocol */
};

typedef struct clap_host_log {
    void(CLAP_ABI *log)(const clap_host_t *host, clap_log_severity severity, const char *msg);
} clap_host_log_t;

CLAP_ABI_EXTERN_C_END

#if CLAP_ABI_CHECK_64
CLAP_ABI_STATIC_ASSERT(sizeof(clap_host_log_t) == 8, "clap_host_log_t size");
#endif

#endif
