#include "ProcessingInfoExtensions.h"

#include "ClapPluginInstance.h"

#include <cmath>
#include <limits>

namespace clapwrapper
{
namespace
{
uint32_t CLAP_ABI latencyGet (const clap_plugin_t* plugin)
{
    auto* instance = ClapPluginInstance::from (plugin);
    if (instance == nullptr)
        return 0;
    return static_cast<uint32_t> (std::max (0, instance->processor().getLatencySamples()));
}

uint32_t CLAP_ABI tailGet (const clap_plugin_t* plugin)
{
    auto* instance = ClapPluginInstance::from (plugin);
    if (instance == nullptr)
        return 0;
    const auto& processor = instance->processor();
    const auto samples = processor.getTailLengthSeconds() * processor.getSampleRate();
    if (! (samples > 0.0))
        return 0;
    // Anything this long counts as an endless tail.
    constexpr auto endless = static_cast<uint32_t> (std::numeric_limits<int32_t>::max());
    return samples >= static_cast<double> (endless) ? endless : static_cast<uint32_t> (std::lround (samples));
}

bool CLAP_ABI renderHasHardRealtimeRequirement (const clap_plugin_t*)
{
    return false;
}

// Offline rendering runs the same code; the processor is only told which mode it is in.
bool CLAP_ABI renderSet (const clap_plugin_t* plugin, clap_plugin_render_mode mode)
{
    auto* instance = ClapPluginInstance::from (plugin);
    if (instance == nullptr || (mode != CLAP_RENDER_REALTIME && mode != CLAP_RENDER_OFFLINE))
        return false;
    instance->processor().setNonRealtime (mode == CLAP_RENDER_OFFLINE);
    return true;
}

void CLAP_ABI trackInfoChanged (const clap_plugin_t*)
{
}

uint32_t CLAP_ABI noteNameCount (const clap_plugin_t*)
{
    return 0;
}

bool CLAP_ABI noteNameGet (const clap_plugin_t*, uint32_t, clap_note_name_t*)
{
    return false;
}

const clap_plugin_latency_t latencyVTable { latencyGet };
const clap_plugin_tail_t tailVTable { tailGet };
const clap_plugin_render_t renderVTable { renderHasHardRealtimeRequirement, renderSet };
const clap_plugin_track_info_t trackInfoVTable { trackInfoChanged };
const clap_plugin_note_name_t noteNameVTable { noteNameCount, noteNameGet };
} // namespace

const clap_plugin_latency_t* ProcessingInfoExtensions::latencyTable()
{
    return &latencyVTable;
}

const clap_plugin_tail_t* ProcessingInfoExtensions::tailTable()
{
    return &tailVTable;
}

const clap_plugin_render_t* ProcessingInfoExtensions::renderTable()
{
    return &renderVTable;
}

const clap_plugin_track_info_t* ProcessingInfoExtensions::trackInfoTable()
{
    return &trackInfoVTable;
}

const clap_plugin_note_name_t* ProcessingInfoExtensions::noteNameTable()
{
    return &noteNameVTable;
}
} // namespace clapwrapper
