#include "StereoBlock.h"

namespace e2e
{

StereoBlock::StereoBlock (std::uint32_t frames, float inputValue, float outputFill)
    : in { std::vector<float> (frames, inputValue), std::vector<float> (frames, inputValue) },
      out { std::vector<float> (frames, outputFill), std::vector<float> (frames, outputFill) },
      inPointers { in[0].data(), in[1].data() },
      outPointers { out[0].data(), out[1].data() }
{
    inBuffer = { inPointers.data(), nullptr, 2, 0, 0 };
    outBuffer = { outPointers.data(), nullptr, 2, 0, 0 };
    process.steady_time = 0;
    process.frames_count = frames;
    process.audio_inputs = &inBuffer;
    process.audio_outputs = &outBuffer;
    process.audio_inputs_count = 1;
    process.audio_outputs_count = 1;
    process.in_events = noEvents.clapEvents();
    process.out_events = sent.clapEvents();
}

} // namespace e2e
