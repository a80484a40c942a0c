#pragma once

#include "EventLists.h"
#include "clap_abi.h"

#include <array>
#include <vector>

namespace e2e
{

// One stereo block with separate input and output buffers and no events, ready for a
// direct process call. The output starts filled with `outputFill`, so a plug-in that
// leaves it alone shows.
struct StereoBlock
{
    StereoBlock (std::uint32_t frames, float inputValue, float outputFill);

    StereoBlock (const StereoBlock&) = delete;
    StereoBlock& operator= (const StereoBlock&) = delete;

    std::array<std::vector<float>, 2> in;
    std::array<std::vector<float>, 2> out;
    std::array<float*, 2> inPointers;
    std::array<float*, 2> outPointers;
    clap_audio_buffer_t inBuffer {};
    clap_audio_buffer_t outBuffer {};
    claphost::InputEventList noEvents;
    claphost::OutputEventList sent;
    clap_process_t process {};
};

} // namespace e2e
