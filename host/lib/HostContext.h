#pragma once

#include "clap_abi.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace claphost
{

// One message the plug-in sent to the host's log.
struct LogEntry
{
    clap_log_severity severity = CLAP_LOG_INFO;
    std::string message;
};

// What the host offers one plug-in instance.
struct HostOptions
{
    // Extensions to keep from the plug-in, by id (e.g. CLAP_EXT_LOG to see where
    // a plug-in reports when the host has no log).
    std::set<std::string> withheldExtensions;

    // Copy every log message to standard error as it arrives.
    bool echoLog = false;
};

// Counts of the plug-in's requests to the host, for the host's main loop to answer
// and for tests to check.
struct HostRequests
{
    int restart = 0;
    int process = 0;
    int callback = 0;
    int paramsFlush = 0;
    int paramsRescan = 0;
    clap_param_rescan_flags paramsRescanFlags = 0; // every rescan's flags, or-ed together
    int paramsClear = 0;
    int stateDirty = 0;
    int latencyChanged = 0;
    int tailChanged = 0;
    int audioPortsRescan = 0;
};

// The clap_host_t that one plug-in instance talks to, with the host-side extensions:
// log, thread-check, params, state, latency, tail and audio-ports. Further extensions
// (gui, timer-support, ...) can be offered through offerExtension.
// The address must stay fixed while the plug-in lives, so it is not copyable.
class HostContext
{
public:
    explicit HostContext (HostOptions options = {});

    HostContext (const HostContext&) = delete;
    HostContext& operator= (const HostContext&) = delete;

    const clap_host_t* clapHost() const noexcept { return &host; }

    // Makes `table` the answer to get_extension(id); the table must outlive the plug-in.
    void offerExtension (std::string id, const void* table);

    // The same, for a table whose static callbacks need an object of the host's: they find
    // it again with extensionOwner (host, id). The owner must outlive the plug-in too.
    void offerExtension (std::string id, const void* table, void* owner);
    static void* extensionOwner (const clap_host_t* clapHost, std::string_view id) noexcept;

    // Thread identities the host answers thread-check with. The main thread is the one
    // that made this context.
    void setAudioThread (std::thread::id id) noexcept { audioThread.store (id); }
    bool isMainThread() const noexcept { return std::this_thread::get_id() == mainThread; }
    bool isAudioThread() const noexcept { return std::this_thread::get_id() == audioThread.load(); }

    std::vector<LogEntry> logEntries() const;
    std::size_t logSize() const;
    void clearLog();

    HostRequests requests() const noexcept;

    // Clears the pending-request flags that the host's main loop acts on and returns
    // whether each was set.
    bool takeCallbackRequest() noexcept { return callbackPending.exchange (false); }
    bool takeFlushRequest() noexcept { return flushPending.exchange (false); }
    bool takeRestartRequest() noexcept { return restartPending.exchange (false); }

private:
    static HostContext& from (const clap_host_t* clapHost) noexcept;
    const void* extension (const char* id) const noexcept;
    void log (clap_log_severity severity, const char* message);

    static const void* CLAP_ABI getExtension (const clap_host_t*, const char* id);
    static void CLAP_ABI requestRestart (const clap_host_t*);
    static void CLAP_ABI requestProcess (const clap_host_t*);
    static void CLAP_ABI requestCallback (const clap_host_t*);

    const HostOptions options;
    const std::thread::id mainThread;
    std::atomic<std::thread::id> audioThread;
    clap_host_t host;
    std::map<std::string, const void*, std::less<>> extensions;
    std::map<std::string, void*, std::less<>> owners;

    mutable std::mutex logMutex;
    std::vector<LogEntry> entries;

    struct Counters
    {
        std::atomic<int> restart { 0 }, process { 0 }, callback { 0 }, paramsFlush { 0 }, paramsRescan { 0 },
            paramsClear { 0 }, stateDirty { 0 }, latencyChanged { 0 }, tailChanged { 0 }, audioPortsRescan { 0 };
        std::atomic<clap_param_rescan_flags> paramsRescanFlags { 0 };
    } counters;

    std::atomic<bool> callbackPending { false };
    std::atomic<bool> flushPending { false };
    std::atomic<bool> restartPending { false };

    friend struct HostExtensionTables;
};

} // namespace claphost
