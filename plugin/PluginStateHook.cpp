// How the wrapper learns whether Brindlewave took a saved state.

#include "BrindlewaveProcessor.h"
#include "PluginHooks.h"

namespace clapwrapper
{
bool loadPluginState (juce::AudioProcessor& processor, const void* data, int sizeInBytes)
{
    // The wrapper only ever holds the processor that createPluginFilter made.
    return static_cast<BrindlewaveProcessor&> (processor).loadState (data, sizeInBytes);
}
} // namespace clapwrapper
