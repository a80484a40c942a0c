#include "WavFile.h"

#include "HostError.h"

#include <sndfile.h>

#include <cmath>
#include <memory>

namespace claphost
{

namespace
{
    struct SndfileCloser
    {
        void operator() (SNDFILE* file) const noexcept { sf_close (file); }
    };

    using SndfileHandle = std::unique_ptr<SNDFILE, SndfileCloser>;
}

AudioData WavFile::read (const std::filesystem::path& path)
{
    SF_INFO info {};
    SndfileHandle file (sf_open (path.c_str(), SFM_READ, &info));

    if (file == nullptr)
        throw HostError ("cannot read audio file '" + path.string() + "': " + sf_strerror (nullptr));

    if (info.channels <= 0 || info.frames < 0)
        throw HostError ("audio file '" + path.string() + "' has no channels");

    const auto channelCount = static_cast<std::size_t> (info.channels);
    const auto frameCount = static_cast<std::size_t> (info.frames);
    std::vector<float> interleaved (channelCount * frameCount);

    if (sf_readf_float (file.get(), interleaved.data(), info.frames) != info.frames)
        throw HostError ("audio file '" + path.string() + "' ended early: " + sf_strerror (file.get()));

    AudioData audio;
    audio.sampleRate = static_cast<double> (info.samplerate);
    audio.channels.assign (channelCount, std::vector<float> (frameCount));

    for (std::size_t frame = 0; frame < frameCount; ++frame)
        for (std::size_t channel = 0; channel < channelCount; ++channel)
            audio.channels[channel][frame] = interleaved[frame * channelCount + channel];

    return audio;
}

void WavFile::write (const std::filesystem::path& path, const AudioData& audio)
{
    if (audio.channels.empty())
        throw HostError ("nothing to write to '" + path.string() + "': no channels");

    SF_INFO info {};
    info.samplerate = static_cast<int> (std::lround (audio.sampleRate));
    info.channels = static_cast<int> (audio.channels.size());
    info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;

    SndfileHandle file (sf_open (path.c_str(), SFM_WRITE, &info));

    if (file == nullptr)
        throw HostError ("cannot write audio file '" + path.string() + "': " + sf_strerror (nullptr));

    const auto channelCount = audio.channels.size();
    const auto frameCount = audio.frameCount();
    std::vector<float> interleaved (channelCount * frameCount);

    for (std::size_t frame = 0; frame < frameCount; ++frame)
        for (std::size_t channel = 0; channel < channelCount; ++channel)
            interleaved[frame * channelCount + channel] = audio.channels[channel][frame];

    const auto frames = static_cast<sf_count_t> (frameCount);

    if (sf_writef_float (file.get(), interleaved.data(), frames) != frames)
        throw HostError ("writing '" + path.string() + "' failed: " + sf_strerror (file.get()));
}

} // namespace claphost
