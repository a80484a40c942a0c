#pragma once

#include "HostServices.h"

#include <cstdio>

#include <juce_events/juce_events.h>

namespace clapwrapper
{
// The framework's components and its message queue belong to its message thread: the thread
// that created the first plug-in instance, which is the host's main thread. A call on any other
// thread is reported and must be ignored, since nothing there may touch them; on it, the host's
// own thread check still has its say.
inline bool onMessageThread (const HostServices& host, const char* call)
{
    if (! juce::MessageManager::existsAndIsCurrentThread())
    {
        char text[256];
        std::snprintf (text, sizeof (text), "%s called outside the main thread; ignored", call);
        host.reportMisuse (text);
        return false;
    }
    host.expectMainThread (call);
    return true;
}
} // namespace clapwrapper
