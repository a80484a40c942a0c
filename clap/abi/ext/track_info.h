/* Track info: the host's track name, colour and channel layout. */
#ifndef BRINDLEWAVE_CLAP_ABI_EXT_TRACK_INFO_H
#define BRINDLEWAVE_CLAP_ABI_EXT_TRACK_INFO_H

#include "../plugin.h"

CLAP_ABI_EXTERN_C_BEGIN

static const char CLAP_EXT_TRACK_INFO[] = "clap.track-info/1";
/* Id used by hosts written against the draft of this extension. */
static const char CLAP_EXT_TRACK_INFO_COMPAT[] = "clap.track-info.draft/1";

enum {
    CLAP_TRACK_INFO_HAS_TRACK_NAME = 1 << 0,
    CLAP_TRACK_INFO_HAS_TRACK_COLOR = 1 << 1,
    CLAP_TRACK_INFO_HAS_AUDIO_CHANNEL = 1 << 2,
    CLAP_TRACK_INFO_IS_FOR_RETURN_TRACK = 1 << 3,
    CLAP_TRACK_INFO_IS_FOR_BUS = 1 << 4,
    CLAP_TRACK_INFO_IS_FOR_MASTER = 1 << 5,
};

typedef struct clap_track_info {
    uint64_t flags;
    char name[CLAP_NAME_SIZE];
    clap_color_t color;
    int32_t audio_channel_count;
    const char *audio_port_type;
} clap_track_info_t;

typedef struct clap_plugin_track_info {
    void(CLAP_ABI *changed)(const clap_plugin_t *plugin);
} clap_plugin_track_info_t;

typedef struct clap_host_track_info {
    bool(CLAP_ABI *get)(const clap_host_t *host, clap_track_info_t *info);
} clap_host_track_info_t;

CLAP_ABI_EXTERN_C_END

#if CLAP_ABI_CHECK_64
CLAP_ABI_STATIC_ASSERT(sizeof(clap_track_info_t) == 280, "clap_track_info_t size");
CLAP_ABI_STATIC_ASSERT(offsetof(clap_track_info_t, name) == 8, "track_info.name");
CLAP_ABI_STATIC_ASSERT(offsetof(clap_track_info_t, color) == 264, "track_info.color");
CLAP_ABI_STATIC_ASSERT(offsetof(clap_track_info_t, audio_channel_count) == 268, "track_info.audio_channel_count");
CLAP_ABI_STATIC_ASSERT(offsetof(clap_track_info_t, audio_port_type) == 272, "track_info.audio_port_type");
CLAP_ABI_STATIC_ASSERT(sizeof(clap_plugin_track_info_t) == 8, "clap_plugin_track_info_t size");
#endif

#endif
