#pragma once

#include "EventLists.h"
#include "PluginInstance.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <span>
#include <thread>
#include <vector>

namespace claphost
{

// Keeps an activated plug-in processing, as a host does while its editor is open: a thread
// of its own is the audio thread and calls process with silent stereo blocks at the pace of
// real time. Parameter changes queued from the main thread go into the next block; what the
// plug-in sends back (gestures and values from its editor) is collected for the main thread.
class AudioStream
{
public:
    // Activates the plug-in on the calling (main) thread and starts processing; throws
    // HostError when it refuses either.
    AudioStream (PluginInstance& instance, double sampleRate, std::uint32_t blockSize);

    // Stops processing on the audio thread, then deactivates on the calling thread.
    ~AudioStream();

    AudioStream (const AudioStream&) = delete;
    AudioStream& operator= (const AudioStream&) = delete;

    // Queues changes for the next block; returns the number of the block that will carry them.
    std::uint64_t queue (std::span<const ParamChange> changes);

    std::uint64_t blocksProcessed() const noexcept { return processed.load(); }
    std::uint64_t errorBlocks() const noexcept { return errors.load(); }

    // The events the plug-in sent since the last call, in the order it sent them.
    std::vector<OutputEvent> takeOutputEvents();

private:
    void run();

    PluginInstance& instance;
    const double sampleRate;
    const std::uint32_t blockSize;

    std::mutex mutex; // guards `pending` and `received`; never held across a process call
    std::vector<ParamChange> pending;
    std::vector<OutputEvent> received;

    std::atomic<std::uint64_t> processed { 0 };
    std::atomic<std::uint64_t> errors { 0 };
    std::atomic<bool> stopping { false };
    std::atomic<bool> go { false }; // set once the host knows the thread as its audio thread
    std::atomic<bool> started { false };
    std::atomic<bool> startFailed { false };
    std::thread thread;
};

} // namespace claphost
