#include "AudioThread.h"

#include <utility>

namespace claphost
{

AudioThread::AudioThread()
    : thread ([this] { loop(); })
{
    threadId = thread.get_id();
}

AudioThread::~AudioThread()
{
    {
        const std::lock_guard lock (mutex);
        quitting = true;
    }
    wake.notify_all();
    thread.join();
}

void AudioThread::run (const std::function<void()>& job)
{
    std::unique_lock lock (mutex);
    pending = &job;
    done = false;
    failure = nullptr;
    wake.notify_all();
    wake.wait (lock, [this] { return done; });

    if (failure != nullptr)
        std::rethrow_exception (std::exchange (failure, nullptr));
}

void AudioThread::loop()
{
    std::unique_lock lock (mutex);

    for (;;)
    {
        wake.wait (lock, [this] { return quitting || pending != nullptr; });

        if (pending == nullptr)
            return;

        const auto* job = std::exchange (pending, nullptr);
        lock.unlock();

        std::exception_ptr thrown;
        try
        {
            (*job)();
        }
        catch (...)
        {
            thrown = std::current_exception();
        }

        lock.lock();
        failure = thrown;
        done = true;
        wake.notify_all();
    }
}

} // namespace claphost
