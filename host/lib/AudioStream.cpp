#include "AudioStream.h"

#include "HostError.h"

#include <chrono>
#include <utility>

namespace claphost
{

AudioStream::AudioStream (PluginInstance& pluginInstance, double rate, std::uint32_t frames)
    : instance (pluginInstance), sampleRate (rate), blockSize (frames)
{
    if (blockSize == 0 || ! (sampleRate > 0.0))
        throw HostError ("processing needs a positive sample rate and block size");

    if (! instance.isActive() && ! instance.activate (sampleRate, 1, blockSize))
        throw HostError ("the plug-in refused to activate");

    pending.reserve (256);
    received.reserve (4096);
    thread = std::thread ([this] { run(); });
    instance.host().setAudioThread (thread.get_id());
    go = true;

    // Report a refusal to start here, on the caller's thread, rather than from the stream.
    while (! started.load() && ! startFailed.load())
        std::this_thread::yield();

    if (startFailed.load())
    {
        thread.join();
        instance.deactivate();
        throw HostError ("the plug-in refused to start processing");
    }
}

AudioStream::~AudioStream()
{
    stopping = true;
    thread.join();

    if (instance.isActive() && ! instance.isProcessing())
        instance.deactivate();
}

std::uint64_t AudioStream::queue (std::span<const ParamChange> changes)
{
    const std::lock_guard lock (mutex);
    pending.insert (pending.end(), changes.begin(), changes.end());
    return processed.load() + 1;
}

std::vector<OutputEvent> AudioStream::takeOutputEvents()
{
    const std::lock_guard lock (mutex);
    return std::exchange (received, {});
}

void AudioStream::run()
{
    while (! go.load())
        std::this_thread::yield();

    if (! instance.startProcessing())
    {
        startFailed = true;
        return;
    }

    started = true;

    std::vector<float> silence (blockSize * 2, 0.0f), output (blockSize * 2, 0.0f);
    float* inputChannels[] { silence.data(), silence.data() + blockSize };
    float* outputChannels[] { output.data(), output.data() + blockSize };

    clap_audio_buffer_t inputBuffer { inputChannels, nullptr, 2, 0, 0 };
    clap_audio_buffer_t outputBuffer { outputChannels, nullptr, 2, 0, 0 };

    InputEventList events (256);
    OutputEventList sent;

    clap_process_t process {};
    process.frames_count = blockSize;
    process.audio_inputs = &inputBuffer;
    process.audio_outputs = &outputBuffer;
    process.audio_inputs_count = 1;
    process.audio_outputs_count = 1;
    process.in_events = events.clapEvents();
    process.out_events = sent.clapEvents();

    const auto blockDuration = std::chrono::duration<double> (blockSize / sampleRate);
    const auto start = std::chrono::steady_clock::now();

    for (std::uint64_t block = 0; ! stopping.load(); ++block)
    {
        events.clear();
        sent.clear();
        {
            const std::lock_guard lock (mutex);
            for (const auto& change : pending)
                events.addParamValue (change.paramId, 0, change.value);
            pending.clear();
        }

        process.steady_time = static_cast<std::int64_t> (block * blockSize);

        if (instance.process (process) == CLAP_PROCESS_ERROR)
            ++errors;

        {
            const std::lock_guard lock (mutex);
            received.insert (received.end(), sent.received().begin(), sent.received().end());
        }

        processed = block + 1;
        std::this_thread::sleep_until (start + std::chrono::duration_cast<std::chrono::steady_clock::duration> (blockDuration * static_cast<double> (block + 1)));
    }

    instance.stopProcessing();
}

} // namespace claphost
