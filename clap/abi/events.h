/* Events exchanged in process() and params.flush(), and the lists that carry them. */
#ifndef BRINDLEWAVE_CLAP_ABI_EVENTS_H
#define BRINDLEWAVE_CLAP_ABI_EVENTS_H

#include "base.h"

CLAP_ABI_EXTERN_C_BEGIN

typedef struct clap_event_header {
    uint32_t size;     /* size of the whole event, header included */
    uint32_t time;     /* sample offset within the block */
    uint16_t space_id; /* CLAP_CORE_EVENT_SPACE_ID for the events below */
    uint16_t type;     /* CLAP_EVENT_* */
    uint32_t flags;    /* clap_event_flags */
} clap_event_header_t;

#define CLAP_CORE_EVENT_SPACE_ID 0

typedef uint32_t clap_event_flags;
enum {
    CLAP_EVENT_IS_LIVE = 1 << 0,
    CLAP_EVENT_DONT_RECORD = 1 << 1,
};

/* Event types of the core space. */
enum {
    CLAP_EVENT_NOTE_ON = 0,
    CLAP_EVENT_NOTE_OFF = 1,
    CLAP_EVENT_NOTE_CHOKE = 2,
    CLAP_EVENT_NOTE_END = 3,
    CLAP_EVENT_NOTE_EXPRESSION = 4,
    CLAP_EVENT_PARAM_VALUE = 5,
    CLAP_EVENT_PARAM_MOD = 6,
    CLAP_EVENT_PARAM_GESTURE_BEGIN = 7,
    CLAP_EVENT_PARAM_GESTURE_END = 8,
    CLAP_EVENT_TRANSPORT = 9,
    CLAP_EVENT_MIDI = 10,
    CLAP_EVENT_MIDI_SYSEX = 11,
    CLAP_EVENT_MIDI2 = 12,
};

typedef struct clap_event_param_value {
    clap_event_header_t header;
    clap_id param_id;
    void *cookie;
    int32_t note_id; /* -1 = any */
    int16_t port_index;
    int16_t channel;
    int16_t key;
    double value;
} clap_event_param_value_t;

typedef struct clap_event_param_mod {
    clap_event_header_t header;
    clap_id param_id;
    void *cookie;
    int32_t note_id;
    int16_t port_index;
    int16_t channel;
    int16_t key;
    double amount;
} clap_event_param_mod_t;

/* Both CLAP_EVENT_PARAM_GESTURE_BEGIN and CLAP_EVENT_PARAM_GESTURE_END. */
typedef struct clap_event_param_gesture {
    clap_event_header_t header;
    clap_id param_id;
} clap_event_param_gesture_t;

typedef uint32_t clap_transport_flags;
enum {
    CLAP_TRANSPORT_HAS_TEMPO = 1 << 0,
    CLAP_TRANSPORT_HAS_BEATS_TIMELINE = 1 << 1,
    CLAP_TRANSPORT_HAS_SECONDS_TIMELINE = 1 << 2,
    CLAP_TRANSPORT_HAS_TIME_SIGNATURE = 1 << 3,
    CLAP_TRANSPORT_IS_PLAYING = 1 << 4,
    CLAP_TRANSPORT_IS_RECORDING = 1 << 5,
    CLAP_TRANSPORT_IS_LOOP_ACTIVE = 1 << 6,
    CLAP_TRANSPORT_IS_WITHIN_PRE_ROLL = 1 << 7,
};

typedef struct clap_event_transport {
    clap_event_header_t header;
    uint32_t flags; /* clap_transport_flags */
    clap_beattime song_pos_beats;
    clap_sectime song_pos_seconds;
    double tempo;     /* beats per minute */
    double tempo_inc; /* tempo increment per sample */
    clap_beattime loop_start_beats;
    clap_beattime loop_end_beats;
    clap_sectime loop_start_seconds;
    clap_sectime loop_end_seconds;
    clap_beattime bar_start;
    int32_t bar_number;
    uint16_t tsig_num;
    uint16_t tsig_denom;
} clap_event_transport_t;

/* Events the host hands in, sorted by time. */
typedef struct clap_input_events {
    void *ctx;
    uint32_t(CLAP_ABI *size)(const struct clap_input_events *list);
    const clap_event_header_t *(CLAP_ABI *get)(const struct clap_input_events *list, uint32_t index);
} clap_input_events_t;

/* Events the plug-in hands out; the host copies each pushed event. */
typedef struct clap_output_events {
    void *ctx;
    bool(CLAP_ABI *try_push)(const struct clap_output_events *list, const clap_event_header_t *event);
} clap_output_events_t;

CLAP_ABI_EXTERN_C_END

#if CLAP_ABI_CHECK_64
CLAP_ABI_STATIC_ASSERT(sizeof(clap_event_header_t) == 16, "clap_event_header_t size");
CLAP_ABI_STATIC_ASSERT(offsetof(clap_event_header_t, time) == 4, "header.time");
CLAP_ABI_STATIC_ASSERT(offsetof(clap_event_header_t, space_id) == 8, "header.space_id");
CLAP_ABI_STATIC_ASSERT(offsetof(clap_event_header_t, type) == 10, "header.type");
CLAP_ABI_STATIC_ASSERT(offsetof(clap_event_header_t, flags) == 12, "header.flags");

CLAP_ABI_STATIC_ASSERT(sizeof(clap_event_param_value_t) == 56, "clap_event_param_value_t size");
CLAP_ABI_STATIC_ASSERT(offsetof(clap_event_param_value_t, param_id) == 16, "param_value.param_id");
CLAP_ABI_STATIC_ASSERT(offsetof(clap_event_param_value_t, cookie) == 24, "param_value.cookie");
CLAP_ABI_STATIC_ASSERT(offsetof(clap_event_param_value_t, note_id) == 32, "param_value.note_id");
CLAP_ABI_STATIC_ASSERT(offsetof(clap_event_param_value_t, port_index) == 36, "param_value.port_index");
CLAP_ABI_STATIC_ASSERT(offsetof(clap_event_param_value_t, channel) == 38, "param_value.channel");
CLAP_ABI_STATIC_ASSERT(offsetof(clap_event_param_value_t, key) == 40, "param_value.key");
CLAP_ABI_STATIC_ASSERT(offsetof(clap_event_param_value_t, value) == 48, "param_value.value");

CLAP_ABI_STATIC_ASSERT(sizeof(clap_event_param_mod_t) == 56, "clap_event_param_mod_t size");
CLAP_ABI_STATIC_ASSERT(offsetof(clap_event_param_mod_t, amount) == 48, "param_mod.amount");

CLAP_ABI_STATIC_ASSERT(sizeof(clap_event_param_gesture_t) == 20, "clap_event_param_gesture_t size");
CLAP_ABI_STATIC_ASSERT(offsetof(clap_event_param_gesture_t, param_id) == 16, "gesture.param_id");

CLAP_ABI_STATIC_ASSERT(sizeof(clap_event_transport_t) == 104, "clap_event_transport_t size");
CLAP_ABI_STATIC_ASSERT(offsetof(clap_event_transport_t, flags) == 16, "transport.flags");
CLAP_ABI_STATIC_ASSERT(offsetof(clap_event_transport_t, song_pos_beats) == 24, "transport.song_pos_beats");
CLAP_ABI_STATIC_ASSERT(offsetof(clap_event_transport_t, song_pos_seconds) == 32, "transport.song_pos_seconds");
CLAP_ABI_STATIC_ASSERT(offsetof(clap_event_transport_t, tempo) == 40, "transport.tempo");
CLAP_ABI_STATIC_ASSERT(offsetof(clap_event_transport_t, tempo_inc) == 48, "transport.tempo_inc");
CLAP_ABI_STATIC_ASSERT(offsetof(clap_event_transport_t, loop_start_beats) == 56, "transport.loop_start_beats");
CLAP_ABI_STATIC_ASSERT(offsetof(clap_event_transport_t, loop_end_beats) == 64, "transport.loop_end_beats");
CLAP_ABI_STATIC_ASSERT(offsetof(clap_event_transport_t, loop_start_seconds) == 72, "transport.loop_start_seconds");
CLAP_ABI_STATIC_ASSERT(offsetof(clap_event_transport_t, loop_end_seconds) == 80, "transport.loop_end_seconds");
CLAP_ABI_STATIC_ASSERT(offsetof(clap_event_transport_t, bar_start) == 88, "transport.bar_start");
CLAP_ABI_STATIC_ASSERT(offsetof(clap_event_transport_t, bar_number) == 96, "transport.bar_number");
CLAP_ABI_STATIC_ASSERT(offsetof(clap_event_transport_t, tsig_num) == 100, "transport.tsig_num");
CLAP_ABI_STATIC_ASSERT(offsetof(clap_event_transport_t, tsig_denom) == 102, "transport.tsig_denom");

CLAP_ABI_STATIC_ASSERT(sizeof(clap_input_events_t) == 24, "clap_input_events_t size");
CLAP_ABI_STATIC_ASSERT(offsetof(clap_input_events_t, size) == 8, "input_events.size");
CLAP_ABI_STATIC_ASSERT(offsetof(clap_input_events_t, get) == 16, "input_events.get");
CLAP_ABI_STATIC_ASSERT(sizeof(clap_output_events_t) == 16, "clap_output_events_t size");
CLAP_ABI_STATIC_ASSERT(offsetof(clap_output_events_t, try_push) == 8, "output_events.try_push");
#endif

#endif
