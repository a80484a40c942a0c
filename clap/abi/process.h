/* The argument of clap_plugin_t::process and its result. */
#ifndef BRINDLEWAVE_CLAP_ABI_PROCESS_H
#define BRINDLEWAVE_CLAP_ABI_PROCESS_H

#include "audio_buffer.h"
#include "events.h"

CLAP_ABI_EXTERN_C_BEGIN

typedef int32_t clap_process_status;
enum {
    CLAP_PROCESS_ERROR = 0,
    CLAP_PROCESS_CONTINUE = 1,
    CLAP_PROCESS_CONTINUE_IF_NOT_QUIET = 2,
    CLAP_PROCESS_TAIL = 3,
    CLAP_PROCESS_SLEEP = 4,
};

typedef struct clap_process {
    int64_t steady_time; /* sample counter, -1 when unavailable */
    uint32_t frames_count;
    const clap_event_transport_t *transport; /* null: no transport (free running) */
    const clap_audio_buffer_t *audio_inputs;
    clap_audio_buffer_t *audio_outputs;
    uint32_t audio_inputs_count;
    uint32_t audio_outputs_count;
    const clap_input_events_t *in_events;
    const clap_output_events_t *out_events;
} clap_process_t;

CLAP_ABI_EXTERN_C_END

#if CLAP_ABI_CHECK_64
CLAP_ABI_STATIC_ASSERT(sizeof(clap_process_t) == 64, "clap_process_t size");
CLAP_ABI_STATIC_ASSERT(offsetof(clap_process_t, frames_count) == 8, "process.frames_count");
CLAP_ABI_STATIC_ASSERT(offsetof(clap_process_t, transport) == 16, "process.transport");
CLAP_ABI_STATIC_ASSERT(offsetof(clap_process_t, audio_inputs) == 24, "process.audio_inputs");
CLAP_ABI_STATIC_ASSERT(offsetof(clap_process_t, audio_outputs) == 32, "process.audio_outputs");
CLAP_ABI_STATIC_ASSERT(offsetof(clap_process_t, audio_inputs_count) == 40, "process.audio_inputs_count");
CLAP_ABI_STATIC_ASSERT(offsetof(clap_process_t, audio_outputs_count) == 44, "process.audio_outputs_count");
CLAP_ABI_STATIC_ASSERT(offsetof(clap_process_t, in_events) == 48, "process.in_events");
CLAP_ABI_STATIC_ASSERT(offsetof(clap_process_t, out_events) == 56, "process.out_events");
#endif

#endif
