#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// Parameter IDs shared by the processor, its saved state and the editor.
namespace ParamIds
{
inline constexpr const char* sync = "sync";
inline constexpr const char* rateHz = "rateHz";
inline constexpr const char* rateSync = "rateSync";
inline constexpr const char* depth = "depth";
inline constexpr const char* shape = "shape";
inline constexpr const char* symmetry = "symmetry";
inline constexpr const char* swing = "swing";
inline constexpr const char* phase = "phase";
} // namespace ParamIds

// The eight parameters, in the order the host lists them.
juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout();
