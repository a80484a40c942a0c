#include "HostServices.h"

#include <cstdio>

namespace clapwrapper
{
namespace
{
template <typename Extension>
const Extension* hostExtension (const clap_host_t* host, const char* id)
{
    if (host == nullptr || host->get_extension == nullptr)
        return nullptr;
    return static_cast<const Extension*> (host->get_extension (host, id));
}
} // namespace

HostServices::HostServices (const clap_host_t* hostToUse, const char* name)
    : host (hostToUse), pluginName (name != nullptr ? name : "")
{
}

void HostServices::queryExtensions()
{
    log = hostExtension<clap_host_log_t> (host, CLAP_EXT_LOG);
    threadCheck = hostExtension<clap_host_thread_check_t> (host, CLAP_EXT_THREAD_CHECK);
    params = hostExtension<clap_host_params_t> (host, CLAP_EXT_PARAMS);
    timerSupport = hostExtension<clap_host_timer_support_t> (host, CLAP_EXT_TIMER_SUPPORT);

    // A partly filled table is as good as none.
    if (log != nullptr && log->log == nullptr)
        log = nullptr;
    if (threadCheck != nullptr && (threadCheck->is_main_thread == nullptr || threadCheck->is_audio_thread == nullptr))
        threadCheck = nullptr;
    if (params != nullptr && params->request_flush == nullptr)
        params = nullptr;
    if (timerSupport != nullptr && (timerSupport->register_timer == nullptr || timerSupport->unregister_timer == nullptr))
        timerSupport = nullptr;
}

void HostServices::reportMisuse (const char* message) const
{
    // A fixed buffer: this may run on the audio thread, where nothing may allocate.
    char text[512];
    std::snprintf (text, sizeof (text), "%s: host misuse: %s", pluginName, message);

    if (log != nullptr)
        log->log (host, CLAP_LOG_HOST_MISBEHAVING, text);
    else
        std::fprintf (stderr, "%s\n", text);
}

void HostServices::expectMainThread (const char* call) const
{
    if (threadCheck != nullptr && ! threadCheck->is_main_thread (host))
        reportWrongThread (call, "main");
}

void HostServices::expectAudioThread (const char* call) const
{
    if (threadCheck != nullptr && ! threadCheck->is_audio_thread (host))
        reportWrongThread (call, "audio");
}

void HostServices::reportWrongThread (const char* call, const char* expectedThread) const
{
    char text[256];
    std::snprintf (text, sizeof (text), "%s called outside the %s thread", call, expectedThread);
    reportMisuse (text);
}

bool HostServices::requestParamsFlush() const
{
    if (params == nullptr)
        return false;
    params->request_flush (host);
    return true;
}

void HostServices::rescanParamValues() const
{
    if (params != nullptr && params->rescan != nullptr)
        params->rescan (host, CLAP_PARAM_RESCAN_VALUES);
}

bool HostServices::registerTimer (uint32_t periodMs, clap_id& timerId) const
{
    timerId = CLAP_INVALID_ID;
    return timerSupport != nullptr && timerSupport->register_timer (host, periodMs, &timerId);
}

bool HostServices::unregisterTimer (clap_id timerId) const
{
    return timerSupport != nullptr && timerSupport->unregister_timer (host, timerId);
}
} // namespace clapwrapper
