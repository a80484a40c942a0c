// brindlewave-host: a command-line CLAP host. Lists a module's plug-ins, renders WAV files
// through them and opens their editors; the test harness of the Brindlewave module and the README's demo.

#include "CommandLine.h"
#include "GuiCommand.h"
#include "HostError.h"
#include "InfoReport.h"
#include "PluginModule.h"
#include "RenderCommand.h"
#include "WavFile.h"

#include <cmath>
#include <iostream>
#include <numbers>

namespace
{
    int info (const claphost::CommandLineOptions& options)
    {
        const claphost::PluginModule module (options.modulePath);
        const auto report = claphost::InfoReport::describe (module, options.pluginId);
        std::cout << report.dump (2) << std::endl;

        for (const auto& plugin : report["plugins"])
            if (! plugin.value ("created", false))
                return 1;

        return report["plugins"].empty() ? 1 : 0;
    }

    // A stereo sine, the right channel a quarter cycle behind, so both channels are audible and distinct.
    int tone (const claphost::CommandLineOptions& options)
    {
        claphost::AudioData audio;
        audio.sampleRate = options.sampleRate.value_or (48000.0);
        const auto frames = static_cast<std::size_t> (std::lround (options.seconds * audio.sampleRate));
        audio.channels.assign (2, std::vector<float> (frames));

        for (std::size_t frame = 0; frame < frames; ++frame)
        {
            const double phase = 2.0 * std::numbers::pi * options.frequency * static_cast<double> (frame) / audio.sampleRate;
            audio.channels[0][frame] = static_cast<float> (options.amplitude * std::sin (phase));
            audio.channels[1][frame] = static_cast<float> (options.amplitude * std::sin (phase - std::numbers::pi / 2.0));
        }

        claphost::WavFile::write (options.outputPath, audio);
        std::cout << "Test signal: " << std::filesystem::absolute (options.outputPath).string() << '\n';
        return 0;
    }
}

int main (int argc, char** argv)
{
    const std::string program = argc > 0 ? std::filesystem::path (argv[0]).filename().string() : "brindlewave-host";

    try
    {
        const auto options = claphost::CommandLine::parse ({ argv + 1, argv + argc });

        switch (options.command)
        {
            case claphost::CommandLineOptions::Command::info: return info (options);
            case claphost::CommandLineOptions::Command::render: return claphost::RenderCommand::run (options, std::cout);
            case claphost::CommandLineOptions::Command::tone: return tone (options);
            case claphost::CommandLineOptions::Command::gui: return claphost::GuiCommand::run (options, std::cout);
            case claphost::CommandLineOptions::Command::help: break;
        }

        std::cout << claphost::CommandLine::usage (program);
        return 0;
    }
    catch (const claphost::UsageError& error)
    {
        std::cerr << program << ": " << error.what() << "\n\n" << claphost::CommandLine::usage (program);
        return 2;
    }
    catch (const std::exception& error)
    {
        std::cerr << program << ": " << error.what() << '\n';
        return 1;
    }
}
