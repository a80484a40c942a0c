#pragma once

#include <filesystem>
#include <vector>

namespace claphost
{

// Planar 32-bit float audio, one vector per channel, all of the same length.
struct AudioData
{
    double sampleRate = 48000.0;
    std::vector<std::vector<float>> channels;

    std::size_t frameCount() const noexcept { return channels.empty() ? 0 : channels.front().size(); }
};

// WAV files through libsndfile: any format it reads comes in as float, and
// output is written as 32-bit float WAV so nothing the plug-in made is rounded.
class WavFile
{
public:
    static AudioData read (const std::filesystem::path& path);
    static void write (const std::filesystem::path& path, const AudioData& audio);
};

} // namespace claphost
