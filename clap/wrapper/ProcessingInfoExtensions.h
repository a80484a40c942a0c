#pragma once

#include "clap_abi.h"

namespace clapwrapper
{
// The small extensions that answer from the processor's fixed properties: latency, tail,
// render mode, track info (ignored) and note names (none).
struct ProcessingInfoExtensions
{
    static const clap_plugin_latency_t* latencyTable();
    static const clap_plugin_tail_t* tailTable();
    static const clap_plugin_render_t* renderTable();
    static const clap_plugin_track_info_t* trackInfoTable();
    static const clap_plugin_note_name_t* noteNameTable();
};
} // namespace clapwrapper
