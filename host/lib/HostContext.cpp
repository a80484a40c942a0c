#include "HostContext.h"

#include <iostream>

namespace claphost
{

// The host-side extension tables: static C callbacks that find the context through host_data.
struct HostExtensionTables
{
    static HostContext& ctx (const clap_host_t* host) noexcept { return HostContext::from (host); }

    static void CLAP_ABI log (const clap_host_t* host, clap_log_severity severity, const char* message)
    {
        ctx (host).log (severity, message);
    }

    static bool CLAP_ABI isMainThread (const clap_host_t* host) { return ctx (host).isMainThread(); }
    static bool CLAP_ABI isAudioThread (const clap_host_t* host) { return ctx (host).isAudioThread(); }

    static void CLAP_ABI paramsRescan (const clap_host_t* host, clap_param_rescan_flags flags)
    {
        auto& context = ctx (host);
        ++context.counters.paramsRescan;
        context.counters.paramsRescanFlags |= flags;
    }
    static void CLAP_ABI paramsClear (const clap_host_t* host, clap_id, clap_param_clear_flags) { ++ctx (host).counters.paramsClear; }

    static void CLAP_ABI paramsRequestFlush (const clap_host_t* host)
    {
        auto& context = ctx (host);
        ++context.counters.paramsFlush;
        context.flushPending = true;
    }

    static void CLAP_ABI stateMarkDirty (const clap_host_t* host) { ++ctx (host).counters.stateDirty; }
    static void CLAP_ABI latencyChanged (const clap_host_t* host) { ++ctx (host).counters.latencyChanged; }
    static void CLAP_ABI tailChanged (const clap_host_t* host) { ++ctx (host).counters.tailChanged; }

    static bool CLAP_ABI audioPortsIsRescanFlagSupported (const clap_host_t*, uint32_t) { return false; }
    static void CLAP_ABI audioPortsRescan (const clap_host_t* host, uint32_t) { ++ctx (host).counters.audioPortsRescan; }

    static constexpr clap_host_log_t logTable { &log };
    static constexpr clap_host_thread_check_t threadCheckTable { &isMainThread, &isAudioThread };
    static constexpr clap_host_params_t paramsTable { &paramsRescan, &paramsClear, &paramsRequestFlush };
    static constexpr clap_host_state_t stateTable { &stateMarkDirty };
    static constexpr clap_host_latency_t latencyTable { &latencyChanged };
    static constexpr clap_host_tail_t tailTable { &tailChanged };
    static constexpr clap_host_audio_ports_t audioPortsTable { &audioPortsIsRescanFlagSupported, &audioPortsRescan };
};

HostContext::HostContext (HostOptions hostOptions)
    : options (std::move (hostOptions)),
      mainThread (std::this_thread::get_id()),
      host {
          CLAP_VERSION_INIT,
          this,
          "Brindlewave Host",
          "Quillfen",
          "https://www.quillfen.com",
          "1.0.0",
          &HostContext::getExtension,
          &HostContext::requestRestart,
          &HostContext::requestProcess,
          &HostContext::requestCallback,
      }
{
    offerExtension (CLAP_EXT_LOG, &HostExtensionTables::logTable);
    offerExtension (CLAP_EXT_THREAD_CHECK, &HostExtensionTables::threadCheckTable);
    offerExtension (CLAP_EXT_PARAMS, &HostExtensionTables::paramsTable);
    offerExtension (CLAP_EXT_STATE, &HostExtensionTables::stateTable);
    offerExtension (CLAP_EXT_LATENCY, &HostExtensionTables::latencyTable);
    offerExtension (CLAP_EXT_TAIL, &HostExtensionTables::tailTable);
    offerExtension (CLAP_EXT_AUDIO_PORTS, &HostExtensionTables::audioPortsTable);
}

void HostContext::offerExtension (std::string id, const void* table)
{
    if (options.withheldExtensions.count (id) == 0)
        extensions[std::move (id)] = table;
}

void HostContext::offerExtension (std::string id, const void* table, void* owner)
{
    owners[id] = owner;
    offerExtension (std::move (id), table);
}

void* HostContext::extensionOwner (const clap_host_t* clapHost, std::string_view id) noexcept
{
    const auto& context = from (clapHost);
    const auto found = context.owners.find (id);
    return found == context.owners.end() ? nullptr : found->second;
}

std::vector<LogEntry> HostContext::logEntries() const
{
    const std::lock_guard lock (logMutex);
    return entries;
}

std::size_t HostContext::logSize() const
{
    const std::lock_guard lock (logMutex);
    return entries.size();
}

void HostContext::clearLog()
{
    const std::lock_guard lock (logMutex);
    entries.clear();
}

HostRequests HostContext::requests() const noexcept
{
    return { counters.restart.load(),        counters.process.load(),         counters.callback.load(),
             counters.paramsFlush.load(),    counters.paramsRescan.load(),    counters.paramsRescanFlags.load(),
             counters.paramsClear.load(),    counters.stateDirty.load(),      counters.latencyChanged.load(),
             counters.tailChanged.load(),    counters.audioPortsRescan.load() };
}

HostContext& HostContext::from (const clap_host_t* clapHost) noexcept
{
    return *static_cast<HostContext*> (clapHost->host_data);
}

const void* HostContext::extension (const char* id) const noexcept
{
    if (id == nullptr)
        return nullptr;

    const auto found = extensions.find (std::string_view (id));
    return found == extensions.end() ? nullptr : found->second;
}

void HostContext::log (clap_log_severity severity, const char* message)
{
    LogEntry entry { severity, message != nullptr ? message : "" };

    if (options.echoLog)
        std::cerr << "[plug-in log " << severity << "] " << entry.message << '\n';

    const std::lock_guard lock (logMutex);
    entries.push_back (std::move (entry));
}

const void* CLAP_ABI HostContext::getExtension (const clap_host_t* clapHost, const char* id)
{
    return from (clapHost).extension (id);
}

void CLAP_ABI HostContext::requestRestart (const clap_host_t* clapHost)
{
    auto& context = from (clapHost);
    ++context.counters.restart;
    context.restartPending = true;
}

void CLAP_ABI HostContext::requestProcess (const clap_host_t* clapHost)
{
    ++from (clapHost).counters.process;
}

void CLAP_ABI HostContext::requestCallback (const clap_host_t* clapHost)
{
    auto& context = from (clapHost);
    ++context.counters.callback;
    context.callbackPending = true;
}

} // namespace claphost
