#pragma once

// What the wrapper needs from the plug-in it wraps. The plug-in defines both hooks once;
// the wrapper knows nothing else about it.

namespace juce
{
class AudioProcessor;
}

namespace clapwrapper
{
// Descriptor values fixed when the module is built. Every string is non-null.
struct PluginIdentity
{
    const char* id;
    const char* name;
    const char* vendor;
    const char* url;
    const char* manualUrl;
    const char* supportUrl;
    const char* version;
    const char* description;
    const char* const* features; // ends with a null entry
};

const PluginIdentity& pluginIdentity();
} // namespace clapwrapper

// The framework's creation hook: a new processor, owned by the caller.
juce::AudioProcessor* createPluginFilter();
