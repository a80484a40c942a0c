/* The module's one exported symbol. */
#ifndef BRINDLEWAVE_CLAP_ABI_ENTRY_H
#define BRINDLEWAVE_CLAP_ABI_ENTRY_H

#include "base.h"

CLAP_ABI_EXTERN_C_BEGIN

typedef struct clap_plugin_entry {
    clap_version_t clap_version;
    bool(CLAP_ABI *init)(const char *plugin_path);
    void(CLAP_ABI *deinit)(void);
    /* Null for unknown factory ids. */
    const void *(CLAP_ABI *get_factory)(const char *factory_id);
} clap_plugin_entry_t;

/* Defined by the module; hosts look it up by this name. */
CLAP_EXPORT extern const clap_plugin_entry_t clap_entry;

CLAP_ABI_EXTERN_C_END

#if CLAP_ABI_CHECK_64
CLAP_ABI_STATIC_ASSERT(sizeof(clap_plugin_entry_t) == 40, "clap_plugin_entry_t size");
CLAP_ABI_STATIC_ASSERT(offsetof(clap_plugin_entry_t, init) == 16, "entry.init");
CLAP_ABI_STATIC_ASSERT(offsetof(clap_plugin_entry_t, deinit) == 24, "entry.deinit");
CLAP_ABI_STATIC_ASSERT(offsetof(clap_plugin_entry_t, get_factory) == 32, "entry.get_factory");
#endif

#endif
