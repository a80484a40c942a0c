/* One audio port's channels for one block. */
#ifndef BRINDLEWAVE_CLAP_ABI_AUDIO_BUFFER_H
#define BRINDLEWAVE_CLAP_ABI_AUDIO_BUFFER_H

#include "base.h"

CLAP_ABI_EXTERN_C_BEGIN

typedef struct clap_audio_buffer {
    float **data32;  /* one pointer per channel, or null when 64-bit is used */
    double **data64; /* one pointer per channel, or null when 32-bit is used */
    uint32_t channel_count;
    uint32_t latency;
    uint64_t constant_mask; /* bit n set: channel n holds one value for the whole block */
} clap_audio_buffer_t;

CLAP_ABI_EXTERN_C_END

#if CLAP_ABI_CHECK_64
CLAP_ABI_STATIC_ASSERT(sizeof(clap_audio_buffer_t) == 32, "clap_audio_buffer_t size");
CLAP_ABI_STATIC_ASSERT(offsetof(clap_audio_buffer_t, data64) == 8, "audio_buffer.data64");
CLAP_ABI_STATIC_ASSERT(offsetof(clap_audio_buffer_t, channel_count) == 16, "audio_buffer.channel_count");
CLAP_ABI_STATIC_ASSERT(offsetof(clap_audio_buffer_t, latency) == 20, "audio_buffer.latency");
CLAP_ABI_STATIC_ASSERT(offsetof(clap_audio_buffer_t, constant_mask) == 24, "audio_buffer.constant_mask");
#endif

#endif
