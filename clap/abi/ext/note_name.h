/* Note names: names for keys (Brindlewave names none). */
#ifndef BRINDLEWAVE_CLAP_ABI_EXT_NOTE_NAME_H
#define BRINDLEWAVE_CLAP_ABI_EXT_NOTE_NAME_H

#include "../plugin.h"

CLAP_ABI_EXTERN_C_BEGIN

static const char CLAP_EXT_NOTE_NAME[] = "clap.note-name";

typedef struct clap_note_name {
    char name[CLAP_NAME_SIZE];
    int16_t port;    /* -1 for every port */
    int16_t key;     /* -1 for every key */
    int16_t channel; /* -1 for every channel */
} clap_note_name_t;

typedef struct clap_plugin_note_name {
    uint32_t(CLAP_ABI *count)(const clap_plugin_t *plugin);
    bool(CLAP_ABI *get)(const clap_plugin_t *plugin, uint32_t index, clap_note_name_t *note_name);
} clap_plugin_note_name_t;

typedef struct clap_host_note_name {
    void(CLAP_ABI *changed)(const clap_host_t *host);
} clap_host_note_name_t;

CLAP_ABI_EXTERN_C_END

#if CLAP_ABI_CHECK_64
CLAP_ABI_STATIC_ASSERT(sizeof(clap_note_name_t) == 262, "clap_note_name_t size");
CLAP_ABI_STATIC_ASSERT(offsetof(clap_note_name_t, port) == 256, "note_name.port");
CLAP_ABI_STATIC_ASSERT(offsetof(clap_note_name_t, channel) == 260, "note_name.channel");
CLAP_ABI_STATIC_ASSERT(sizeof(clap_plugin_note_name_t) == 16, "clap_plugin_note_name_t size");
#endif

#endif
