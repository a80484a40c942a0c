/* Everything of the CLAP 1.2.7 binary interface that Brindlewave's wrapper and host use. */
#ifndef BRINDLEWAVE_CLAP_ABI_H
#define BRINDLEWAVE_CLAP_ABI_H

#include "base.h"
#include "events.h"
#include "audio_buffer.h"
#include "process.h"
#include "stream.h"
#include "host.h"
#include "plugin.h"
#include "factory.h"
#include "entry.h"

#include "ext/audio_ports.h"
#include "ext/note_ports.h"
#include "ext/params.h"
#include "ext/state.h"
#include "ext/latency.h"
#include "ext/tail.h"
#include "ext/render.h"
#include "ext/track_info.h"
#include "ext/timer_support.h"
#include "ext/gui.h"
#include "ext/note_name.h"
#include "ext/log.h"
#include "ext/thread_check.h"

#endif
