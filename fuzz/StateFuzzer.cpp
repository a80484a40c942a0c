// Feeds arbitrary bytes, markup framed as a saved state, and valid saved states with bytes patched
// in, to setStateInformation.
// Whatever arrives, loading must not crash, and every parameter must stay inside its range.
#include "BrindlewaveProcessor.h"
#include "StateBlob.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace
{
struct FuzzedProcessor
{
    juce::ScopedJuceInitialiser_GUI juceRuntime;
    BrindlewaveProcessor processor;
    juce::MemoryBlock validState;

    FuzzedProcessor() { processor.getStateInformation (validState); }
};

FuzzedProcessor& fuzzed()
{
    static auto* instance = new FuzzedProcessor(); // lives for the whole fuzzing process
    return *instance;
}

void checkParametersInRange (BrindlewaveProcessor& processor)
{
    for (auto* parameter : processor.getParameters())
    {
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter);
        const float raw = processor.apvts.getRawParameterValue (ranged->getParameterID())->load();
        const auto& range = ranged->getNormalisableRange();
        if (! (raw >= range.start && raw <= range.end))
            std::abort();
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    auto& target = fuzzed();
    if (size == 0)
        return 0;

    std::vector<std::uint8_t> blob;
    if (data[0] == '<')
    {
        // Markup as it comes, framed as a saved state: the seeds and the dictionary work here.
        blob = state_blob::frame (std::string (reinterpret_cast<const char*> (data), size));
    }
    else if (data[0] % 2 == 0)
    {
        // Raw bytes as they come.
        blob.assign (data + 1, data + size);
    }
    else
    {
        // A valid state with the input's bytes written over it at an offset the input picks.
        const auto* valid = static_cast<const std::uint8_t*> (target.validState.getData());
        blob.assign (valid, valid + target.validState.getSize());
        if (size >= 3)
        {
            const std::size_t offset = (static_cast<std::size_t> (data[1]) << 8 | data[2]) % blob.size();
            for (std::size_t i = 3; i < size; ++i)
                blob[(offset + i - 3) % blob.size()] = data[i];
            if ((data[0] & 2) != 0)
                blob.resize (offset); // truncated
        }
    }

    target.processor.setStateInformation (blob.data(), static_cast<int> (blob.size()));
    checkParametersInRange (target.processor);

    // Whatever was accepted must save again.
    juce::MemoryBlock saved;
    target.processor.getStateInformation (saved);
    if (saved.getSize() < 9)
        std::abort();
    return 0;
}
