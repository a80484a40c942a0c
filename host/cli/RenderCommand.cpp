#include "RenderCommand.h"

#include "HostError.h"
#include "ParamLookup.h"
#include "PluginChoice.h"
#include "PluginInstance.h"
#include "PluginModule.h"
#include "Renderer.h"
#include "WavFile.h"

#include <fstream>
#include <iterator>
#include <ostream>

namespace claphost
{

namespace
{
    std::vector<std::uint8_t> readBytes (const std::filesystem::path& path)
    {
        std::ifstream file (path, std::ios::binary);

        if (! file)
            throw HostError ("cannot read state file '" + path.string() + "'");

        return { std::istreambuf_iterator<char> (file), std::istreambuf_iterator<char>() };
    }

    void writeBytes (const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes)
    {
        std::ofstream file (path, std::ios::binary | std::ios::trunc);
        file.write (reinterpret_cast<const char*> (bytes.data()), static_cast<std::streamsize> (bytes.size()));

        if (! file)
            throw HostError ("cannot write state file '" + path.string() + "'");
    }

    StreamBehaviour behaviourOf (const StreamSetting& setting)
    {
        return { setting.bytesPerCall, setting.failAfterBytes, setting.failAtEnd };
    }
}

int RenderCommand::run (const CommandLineOptions& options, std::ostream& report)
{
    auto input = WavFile::read (options.inputPath);

    const PluginModule module (options.modulePath);
    const auto pluginId = choosePluginId (module, options.pluginId);
    const auto instance = PluginInstance::open (module, pluginId, HostOptions { {}, true });

    if (instance == nullptr)
        throw HostError ("the module made no plug-in for the id '" + pluginId + "'");

    if (options.loadStatePath.has_value())
    {
        const auto bytes = readBytes (*options.loadStatePath);

        if (! instance->loadState (bytes, behaviourOf (options.stateRead)))
            throw HostError ("the plug-in refused the state in '" + options.loadStatePath->string()
                             + "'; nothing was rendered");

        instance->serviceHostRequests();
    }

    const ParamLookup lookup (*instance);
    std::vector<ParamChange> settings;

    for (const auto& setting : options.params)
        settings.push_back (lookup.change (setting));

    if (! settings.empty() && ! instance->flushParams (settings))
        throw HostError ("the plug-in has no parameters to set");

    AutomationSchedule automation;

    for (const auto& point : options.automation)
    {
        const auto& param = lookup.find (point.param);
        automation.add ({ param.id, point.frame, lookup.value (param, point.value) });
    }

    RenderSettings renderSettings;
    renderSettings.sampleRate = options.sampleRate.value_or (input.sampleRate);
    renderSettings.blockSize = options.blockSize;
    renderSettings.transport = options.transport;
    renderSettings.inPlace = options.inPlace;
    renderSettings.offline = options.offline;

    Renderer renderer (*instance, renderSettings);
    auto result = renderer.render (input.channels, automation);
    instance->serviceHostRequests();

    if (result.errorBlocks > 0)
        throw HostError ("the plug-in reported an error in " + std::to_string (result.errorBlocks) + " of "
                         + std::to_string (result.blocks) + " blocks");

    AudioData output { renderSettings.sampleRate, std::move (result.output) };
    WavFile::write (options.outputPath, output);

    if (options.saveStatePath.has_value())
    {
        const auto bytes = instance->saveState (behaviourOf (options.stateWrite));

        if (! bytes.has_value())
            throw HostError ("the plug-in did not save its state");

        writeBytes (*options.saveStatePath, *bytes);
    }

    if (! options.quiet)
    {
        report << "Rendered " << input.frameCount() << " frames (" << output.channels.size() << " channels, "
               << renderSettings.sampleRate << " Hz, blocks of " << renderSettings.blockSize << ") through '"
               << instance->description().name << "'.\n"
               << "Output: " << std::filesystem::absolute (options.outputPath).string() << '\n';

        if (options.saveStatePath.has_value())
            report << "State: " << std::filesystem::absolute (*options.saveStatePath).string() << '\n';
    }

    return 0;
}

} // namespace claphost
