/* The plug-in factory, reached through the entry's get_factory. */
#ifndef BRINDLEWAVE_CLAP_ABI_FACTORY_H
#define BRINDLEWAVE_CLAP_ABI_FACTORY_H

#include "plugin.h"

CLAP_ABI_EXTERN_C_BEGIN

static const char CLAP_PLUGIN_FACTORY_ID[] = "clap.plugin-factory";

typedef struct clap_plugin_factory {
    uint32_t(CLAP_ABI *get_plugin_count)(const struct clap_plugin_factory *factory);
    const clap_plugin_descriptor_t *(CLAP_ABI *get_plugin_descriptor)(const struct clap_plugin_factory *factory,
                                                                      uint32_t index);
    /* Null when the id is unknown or creation failed. */
    const clap_plugin_t *(CLAP_ABI *create_plugin)(const struct clap_plugin_factory *factory, const clap_host_t *host,
                                                   const char *plugin_id);
} clap_plugin_factory_t;

CLAP_ABI_EXTERN_C_END

#if CLAP_ABI_CHECK_64
CLAP_ABI_STATIC_ASSERT(sizeof(clap_plugin_factory_t) == 24, "clap_plugin_factory_t size");
CLAP_ABI_STATIC_ASSERT(offsetof(clap_plugin_factory_t, get_plugin_descriptor) == 8, "factory.get_plugin_descriptor");
CLAP_ABI_STATIC_ASSERT(offsetof(clap_plugin_factory_t, create_plugin) == 16, "factory.create_plugin");
#endif

#endif
