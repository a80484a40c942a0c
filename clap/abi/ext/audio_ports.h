/* Audio ports: which audio inputs and outputs the plug-in has. */
#ifndef BRINDLEWAVE_CLAP_ABI_EXT_AUDIO_PORTS_H
#define BRINDLEWAVE_CLAP_ABI_EXT_AUDIO_PORTS_H

#include "../plugin.h"

CLAP_ABI_EXTERN_C_BEGIN

static const char CLAP_EXT_AUDIO_PORTS[] = "clap.audio-ports";
static const char CLAP_PORT_MONO[] = "mono";
static const char CLAP_PORT_STEREO[] = "stereo";

enum {
    CLAP_AUDIO_PORT_IS_MAIN = 1 << 0,
    CLAP_AUDIO_PORT_SUPPORTS_64BITS = 1 << 1,
    CLAP_AUDIO_PORT_PREFERS_64BITS = 1 << 2,
    CLAP_AUDIO_PORT_REQUIRES_COMMON_SAMPLE_SIZE = 1 << 3,
};

typedef struct clap_audio_port_info {
    clap_id id;
    char name[CLAP_NAME_SIZE];
    uint32_t flags;
    uint32_t channel_count;
    const char *port_type; /* CLAP_PORT_MONO, CLAP_PORT_STEREO, other or null */
    clap_id in_place_pair; /* CLAP_INVALID_ID when none */
} clap_audio_port_info_t;

typedef struct clap_plugin_audio_ports {
    uint32_t(CLAP_ABI *count)(const clap_plugin_t *plugin, bool is_input);
    bool(CLAP_ABI *get)(const clap_plugin_t *plugin, uint32_t index, bool is_input, clap_audio_port_info_t *info);
} clap_plugin_audio_ports_t;

enum {
    CLAP_AUDIO_PORTS_RESCAN_NAMES = 1 << 0,
    CLAP_AUDIO_PORTS_RESCAN_FLAGS = 1 << 1,
    CLAP_AUDIO_PORTS_RESCAN_CHANNEL_COUNT = 1 << 2,
    CLAP_AUDIO_PORTS_RESCAN_PORT_TYPE = 1 << 3,
    CLAP_AUDIO_PORTS_RESCAN_IN_PLACE_PAIR = 1 << 4,
    CLAP_AUDIO_PORTS_RESCAN_LIST = 1 << 5,
};

typedef struct clap_host_audio_ports {
    bool(CLAP_ABI *is_rescan_flag_supported)(const clap_host_t *host, uint32_t flag);
    void(CLAP_ABI *rescan)(const clap_host_t *host, uint32_t flags);
} clap_host_audio_ports_t;

CLAP_ABI_EXTERN_C_END

#if CLAP_ABI_CHECK_64
CLAP_ABI_STATIC_ASSERT(sizeof(clap_audio_port_info_t) == 288, "clap_audio_port_info_t size");
CLAP_ABI_STATIC_ASSERT(offsetof(clap_audio_port_info_t, name) == 4, "audio_port_info.name");
CLAP_ABI_STATIC_ASSERT(offsetof(clap_audio_port_info_t, flags) == 260, "audio_port_info.flags");
CLAP_ABI_STATIC_ASSERT(offsetof(clap_audio_port_info_t, channel_count) == 264, "audio_port_info.channel_count");
CLAP_ABI_STATIC_ASSERT(offsetof(clap_audio_port_info_t, port_type) == 272, "audio_port_info.port_type");
CLAP_ABI_STATIC_ASSERT(offsetof(clap_audio_port_info_t, in_place_pair) == 280, "audio_port_info.in_place_pair");
CLAP_ABI_STATIC_ASSERT(sizeof(clap_plugin_audio_ports_t) == 16, "clap_plugin_audio_ports_t size");
CLAP_ABI_STATIC_ASSERT(sizeof(clap_host_audio_ports_t) == 16, "clap_host_audio_ports_t size");
#endif

#endif
