#pragma once

#include "TransportSettings.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace claphost
{

// A parameter named by the user (CLAP id in decimal, or the parameter's name) and a
// value as typed: a number in the parameter's range, or a text for the plug-in to read.
struct ParamSetting
{
    std::string param;
    std::string value;
};

struct AutomationSetting
{
    std::string param;
    std::uint64_t frame = 0;
    std::string value;
};

// How the host's state stream behaves, so the plug-in's stream handling can be driven
// through its awkward paths: short reads or writes, and a failure part-way.
struct StreamSetting
{
    std::optional<std::size_t> bytesPerCall;
    std::optional<std::size_t> failAfterBytes;
    bool failAtEnd = false;
};

// One step of the gui command, run in command-line order while the editor is open.
struct GuiStep
{
    enum class Kind { waitMs, waitTicks, settle, screenshot, click, set, awaitEvents, countDamage, reopen };

    Kind kind = Kind::waitMs;
    std::uint64_t count = 0;          // ms, ticks or events
    std::filesystem::path path;       // screenshot
    int x = 0, y = 0;                 // click, in window coordinates
    unsigned int button = 1;
    ParamSetting param;               // set
};

struct CommandLineOptions
{
    enum class Command { help, info, render, tone, gui };

    Command command = Command::help;
    std::filesystem::path modulePath;
    std::optional<std::string> pluginId;

    // render
    std::filesystem::path inputPath;
    std::filesystem::path outputPath;
    std::vector<ParamSetting> params;
    std::vector<AutomationSetting> automation;
    TransportSettings transport;
    std::optional<double> sampleRate;
    std::uint32_t blockSize = 512;
    bool inPlace = false;
    bool offline = false;
    std::optional<std::filesystem::path> loadStatePath;
    std::optional<std::filesystem::path> saveStatePath;
    StreamSetting stateRead;
    StreamSetting stateWrite;
    bool quiet = false;

    // gui (also --param, --sample-rate, --block-size)
    std::vector<GuiStep> guiSteps;
    std::optional<double> guiScale;
    bool guiProcess = false;
    std::optional<std::uint64_t> durationMs;
    std::uint64_t stepTimeoutMs = 10000;

    // tone
    double seconds = 2.0;
    double frequency = 220.0;
    double amplitude = 0.5;
};

// Reads the command line; throws UsageError with a message for the user when it makes no sense.
class CommandLine
{
public:
    static CommandLineOptions parse (const std::vector<std::string>& arguments);
    static std::string usage (const std::string& programName);
};

class UsageError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

} // namespace claphost
