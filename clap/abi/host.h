/* What the host hands every plug-in instance it creates. */
#ifndef BRINDLEWAVE_CLAP_ABI_HOST_H
#define BRINDLEWAVE_CLAP_ABI_HOST_H

#include "base.h"

CLAP_ABI_EXTERN_C_BEGIN

typedef struct clap_host {
    clap_version_t clap_version;
    void *host_data;
    const char *name;
    const char *vendor;
    const char *url;
    const char *version;
    /* Null when the host does not offer the extension. */
    const void *(CLAP_ABI *get_extension)(const struct clap_host *host, const char *extension_id);
    void(CLAP_ABI *request_restart)(const struct clap_host *host);
    void(CLAP_ABI *request_process)(const struct clap_host *host);
    void(CLAP_ABI *request_callback)(const struct clap_host *host);
} clap_host_t;

CLAP_ABI_EXTERN_C_END

#if CLAP_ABI_CHECK_64
CLAP_ABI_STATIC_ASSERT(sizeof(clap_host_t) == 88, "clap_host_t size");
CLAP_ABI_STATIC_ASSERT(offsetof(clap_host_t, host_data) == 16, "host.host_data");
CLAP_ABI_STATIC_ASSERT(offsetof(clap_host_t, name) == 24, "host.name");
CLAP_ABI_STATIC_ASSERT(offsetof(clap_host_t, vendor) == 32, "host.vendor");
CLAP_ABI_STATIC_ASSERT(offsetof(clap_host_t, url) == 40, "host.url");
CLAP_ABI_STATIC_ASSERT(offsetof(clap_host_t, version) == 48, "host.version");
CLAP_ABI_STATIC_ASSERT(offsetof(clap_host_t, get_extension) == 56, "host.get_extension");
CLAP_ABI_STATIC_ASSERT(offsetof(clap_host_t, request_restart) == 64, "host.request_restart");
CLAP_ABI_STATIC_ASSERT(offsetof(clap_host_t, request_process) == 72, "host.request_process");
CLAP_ABI_STATIC_ASSERT(offsetof(clap_host_t, request_callback) == 80, "host.request_callback");
#endif

#endif
