#include "StateExtension.h"

#include "ClapPluginInstance.h"
#include "PluginHooks.h"

#include <array>
#include <limits>

namespace clapwrapper
{
namespace
{
bool CLAP_ABI stateSave (const clap_plugin_t* plugin, const clap_ostream_t* stream)
{
    auto* instance = ClapPluginInstance::from (plugin);
    if (instance == nullptr)
        return false;
    instance->host().expectMainThread ("state.save");
    return instance->state().save (stream);
}

bool CLAP_ABI stateLoad (const clap_plugin_t* plugin, const clap_istream_t* stream)
{
    auto* instance = ClapPluginInstance::from (plugin);
    if (instance == nullptr)
        return false;
    instance->host().expectMainThread ("state.load");
    return instance->state().load (stream);
}

const clap_plugin_state_t stateTable { stateSave, stateLoad };
} // namespace

const clap_plugin_state_t* StateExtension::table()
{
    return &stateTable;
}

StateExtension::StateExtension (juce::AudioProcessor& processorToUse, ParamsExtension& paramsToUse)
    : processor (processorToUse), params (paramsToUse)
{
}

bool StateExtension::save (const clap_ostream_t* stream)
{
    if (stream == nullptr || stream->write == nullptr)
        return false;

    const std::lock_guard<std::mutex> guard (lock);
    buffer.reset();
    try
    {
        processor.getStateInformation (buffer);
    }
    catch (...) // out of memory: no exception may reach the host
    {
        return false;
    }

    const auto* bytes = static_cast<const char*> (buffer.getData());
    const auto total = static_cast<uint64_t> (buffer.getSize());
    uint64_t written = 0;

    while (written < total)
    {
        const auto result = stream->write (stream, bytes + written, total - written);
        if (result <= 0 || static_cast<uint64_t> (result) > total - written)
            return false;
        written += static_cast<uint64_t> (result);
    }
    return true;
}

bool StateExtension::load (const clap_istream_t* stream)
{
    if (stream == nullptr || stream->read == nullptr)
        return false;

    // The host's rescan may call back into the plug-in, so the lock is released before it.
    return params.restoreState ([this, stream] { return readAndApply (stream); });
}

bool StateExtension::readAndApply (const clap_istream_t* stream)
{
    const std::lock_guard<std::mutex> guard (lock);
    buffer.reset();

    std::array<char, readSize> piece;
    int64_t result = 0;

    for (;;)
    {
        result = stream->read (stream, piece.data(), piece.size());
        if (result <= 0)
            break;
        // A host claiming more bytes than asked for, or a blob the processor cannot take, is an error.
        if (result > readSize
            || buffer.getSize() + static_cast<size_t> (result) > static_cast<size_t> (std::numeric_limits<int>::max()))
            return false;
        try
        {
            buffer.append (piece.data(), static_cast<size_t> (result));
        }
        catch (...) // out of memory: no exception may reach the host
        {
            return false;
        }
    }

    if (result != 0 || buffer.isEmpty())
        return false;

    try
    {
        return loadPluginState (processor, buffer.getData(), static_cast<int> (buffer.getSize()));
    }
    catch (...)
    {
        return false;
    }
}
} // namespace clapwrapper
