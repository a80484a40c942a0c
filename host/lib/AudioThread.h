#pragma once

#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

namespace claphost
{

// A dedicated thread that plays the host's audio thread: jobs run there one at a time,
// and the caller waits for each, so processing happens where a plug-in expects it.
class AudioThread
{
public:
    AudioThread();
    ~AudioThread();

    AudioThread (const AudioThread&) = delete;
    AudioThread& operator= (const AudioThread&) = delete;

    // Runs the job on the audio thread and returns when it is done; an exception
    // thrown by the job is rethrown here.
    void run (const std::function<void()>& job);

    std::thread::id id() const noexcept { return threadId; }

private:
    void loop();

    std::mutex mutex;
    std::condition_variable wake;
    const std::function<void()>* pending = nullptr;
    std::exception_ptr failure;
    bool done = false;
    bool quitting = false;
    std::thread thread;
    std::thread::id threadId;
};

} // namespace claphost
