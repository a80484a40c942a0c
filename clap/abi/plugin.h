/* The plug-in descriptor and the plug-in instance record. */
#ifndef BRINDLEWAVE_CLAP_ABI_PLUGIN_H
#define BRINDLEWAVE_CLAP_ABI_PLUGIN_H

#include "host.h"
#include "process.h"

CLAP_ABI_EXTERN_C_BEGIN

typedef struct clap_plugin_descriptor {
    clap_version_t clap_version;
    const char *id; /* mandatory, reverse-domain */
    const char *name;
    const char *vendor;
    const char *url;
    const char *manual_url;
    const char *support_url;
    const char *version;
    const char *description;
    const char *const *features; /* null-terminated list */
} clap_plugin_descriptor_t;

/* Feature strings used in the descriptor's features list. */
static const char CLAP_PLUGIN_FEATURE_INSTRUMENT[] = "instrument";
static const char CLAP_PLUGIN_FEATURE_AUDIO_EFFECT[] = "audio-effect";
static const char CLAP_PLUGIN_FEATURE_NOTE_EFFECT[] = "note-effect";
static const char CLAP_PLUGIN_FEATURE_ANALYZER[] = "analyzer";
static const char CLAP_PLUGIN_FEATURE_STEREO[] = "stereo";

typedef struct clap_plugin {
    const clap_plugin_descriptor_t *desc;
    void *plugin_data;
    bool(CLAP_ABI *init)(const struct clap_plugin *plugin);
    void(CLAP_ABI *destroy)(const struct clap_plugin *plugin);
    bool(CLAP_ABI *activate)(const struct clap_plugin *plugin, double sample_rate, uint32_t min_frames_count,
                             uint32_t max_frames_count);
    void(CLAP_ABI *deactivate)(const struct clap_plugin *plugin);
    bool(CLAP_ABI *start_processing)(const struct clap_plugin *plugin);
    void(CLAP_ABI *stop_processing)(const struct clap_plugin *plugin);
    void(CLAP_ABI *reset)(const struct clap_plugin *plugin);
    clap_process_status(CLAP_ABI *process)(const struct clap_plugin *plugin, const clap_process_t *process);
    const void *(CLAP_ABI *get_extension)(const struct clap_plugin *plugin, const char *id);
    void(CLAP_ABI *on_main_thread)(const struct clap_plugin *plugin);
} clap_plugin_t;

CLAP_ABI_EXTERN_C_END

#if CLAP_ABI_CHECK_64
CLAP_ABI_STATIC_ASSERT(sizeof(clap_plugin_descriptor_t) == 88, "clap_plugin_descriptor_t size");
CLAP_ABI_STATIC_ASSERT(offsetof(clap_plugin_descriptor_t, id) == 16, "descriptor.id");
CLAP_ABI_STATIC_ASSERT(offsetof(clap_plugin_descriptor_t, name) == 24, "descriptor.name");
CLAP_ABI_STATIC_ASSERT(offsetof(clap_plugin_descriptor_t, vendor) == 32, "descriptor.vendor");
CLAP_ABI_STATIC_ASSERT(offsetof(clap_plugin_descriptor_t, url) == 40, "descriptor.url");
CLAP_ABI_STATIC_ASSERT(offsetof(clap_plugin_descriptor_t, manual_url) == 48, "descriptor.manual_url");
CLAP_ABI_STATIC_ASSERT(offsetof(clap_plugin_descriptor_t, support_url) == 56, "descriptor.support_url");
CLAP_ABI_STATIC_ASSERT(offsetof(clap_plugin_descriptor_t, version) == 64, "descriptor.version");
CLAP_ABI_STATIC_ASSERT(offsetof(clap_plugin_descriptor_t, description) == 72, "descriptor.description");
CLAP_ABI_STATIC_ASSERT(offsetof(clap_plugin_descriptor_t, features) == 80, "descriptor.features");

CLAP_ABI_STATIC_ASSERT(sizeof(clap_plugin_t) == 96, "clap_plugin_t size");
CLAP_ABI_STATIC_ASSERT(offsetof(clap_plugin_t, plugin_data) == 8, "plugin.plugin_data");
CLAP_ABI_STATIC_ASSERT(offsetof(clap_plugin_t, init) == 16, "plugin.init");
CLAP_ABI_STATIC_ASSERT(offsetof(clap_plugin_t, destroy) == 24, "plugin.destroy");
CLAP_ABI_STATIC_ASSERT(offsetof(clap_plugin_t, activate) == 32, "plugin.activate");
CLAP_ABI_STATIC_ASSERT(offsetof(clap_plugin_t, deactivate) == 40, "plugin.deactivate");
CLAP_ABI_STATIC_ASSERT(offsetof(clap_plugin_t, start_processing) == 48, "plugin.start_processing");
CLAP_ABI_STATIC_ASSERT(offsetof(clap_plugin_t, stop_processing) == 56, "plugin.stop_processing");
CLAP_ABI_STATIC_ASSERT(offsetof(clap_plugin_t, reset) == 64, "plugin.reset");
CLAP_ABI_STATIC_ASSERT(offsetof(clap_plugin_t, process) == 72, "plugin.process");
CLAP_ABI_STATIC_ASSERT(offsetof(clap_plugin_t, get_extension) == 80, "plugin.get_extension");
CLAP_ABI_STATIC_ASSERT(offsetof(clap_plugin_t, on_main_thread) == 88, "plugin.on_main_thread");
#endif

#endif
