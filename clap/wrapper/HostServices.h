#pragma once

#include "clap_abi.h"

namespace clapwrapper
{
// The host's optional services that the wrapper uses: its log, its thread check, its
// parameter flush and rescan requests and its timers. Reports host misuse to the log, or to standard error without one.
class HostServices
{
public:
    HostServices (const clap_host_t* host, const char* pluginName);

    // Host extensions may only be queried from init onwards.
    void queryExtensions();

    // Safe on any thread, the audio thread included: it formats into a fixed buffer.
    void reportMisuse (const char* message) const;

    // Report when the host says the calling thread is the wrong one; silent without a thread check.
    void expectMainThread (const char* call) const;
    void expectAudioThread (const char* call) const;

    // Asks the host to call process or params.flush soon; false when it cannot be asked.
    bool requestParamsFlush() const;

    // Main thread: tells the host that parameter values changed by other means than events, as
    // after loading a state, so it reads them all again.
    void rescanParamValues() const;

    // Main thread: a periodic on_timer call from the host; false when the host offers none.
    bool registerTimer (uint32_t periodMs, clap_id& timerId) const;
    bool unregisterTimer (clap_id timerId) const;

private:
    void reportWrongThread (const char* call, const char* expectedThread) const;

    const clap_host_t* host = nullptr;
    const char* pluginName = "";
    const clap_host_log_t* log = nullptr;
    const clap_host_thread_check_t* threadCheck = nullptr;
    const clap_host_params_t* params = nullptr;
    const clap_host_timer_support_t* timerSupport = nullptr;
};
} // namespace clapwrapper
