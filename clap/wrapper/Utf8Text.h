#pragma once

#include <cstddef>

#include <juce_core/juce_core.h>

namespace clapwrapper
{
// Copies text into a fixed C buffer as UTF-8, cut at a character boundary so it stays valid,
// always terminated. Returns false when there is no room even for the terminator.
bool copyUtf8 (const juce::String& text, char* destination, std::size_t capacity);
} // namespace clapwrapper
