#pragma once

// What the wrapper needs from the plug-in it wraps. The plug-in defines these hooks once;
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

// Hands a saved state to the processor that createPluginFilter made. True when the processor
// took it (also when no value changed), false when it refused it and nothing changed: the
// framework's setStateInformation cannot say which, and a host needs to know.
bool loadPluginState (juce::AudioProcessor& processor, const void* data, int sizeInBytes);
} // namespace clapwrapper

// The framework's creation hook: a new processor, owned by the caller.
juce::AudioProcessor* createPluginFilter();
