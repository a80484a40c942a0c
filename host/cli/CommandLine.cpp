#include "CommandLine.h"

#include <charconv>
#include <limits>

namespace claphost
{

namespace
{
    template <typename Number>
    Number parseNumber (const std::string& text, const std::string& what)
    {
        Number value {};
        const auto* const end = text.data() + text.size();
        const auto [parsedTo, error] = std::from_chars (text.data(), end, value);

        if (text.empty() || error != std::errc() || parsedTo != end)
            throw UsageError ("'" + text + "' is not a valid " + what);

        return value;
    }

    double parsePositive (const std::string& text, const std::string& what)
    {
        const auto value = parseNumber<double> (text, what);

        if (! (value > 0.0) || value > std::numeric_limits<double>::max())
            throw UsageError (what + " must be a positive number, not '" + text + "'");

        return value;
    }

    // "name=value": the value follows the last '=', so names may not contain one but values may be texts like "1/4".
    ParamSetting parseParamSetting (const std::string& text)
    {
        const auto equals = text.rfind ('=');

        if (equals == std::string::npos || equals == 0 || equals + 1 == text.size())
            throw UsageError ("expected a parameter setting NAME=VALUE, not '" + text + "'");

        return { text.substr (0, equals), text.substr (equals + 1) };
    }

    // "param@frame=value"
    AutomationSetting parseAutomationSetting (const std::string& text)
    {
        const auto equals = text.rfind ('=');
        const auto at = text.rfind ('@', equals);

        if (equals == std::string::npos || at == std::string::npos || at == 0 || at + 1 == equals || equals + 1 == text.size())
            throw UsageError ("--automate expects param@frame=value, not '" + text + "'");

        return { text.substr (0, at),
                 parseNumber<std::uint64_t> (text.substr (at + 1, equals - at - 1), "frame number"),
                 text.substr (equals + 1) };
    }

    class ArgumentReader
    {
    public:
        explicit ArgumentReader (const std::vector<std::string>& args) : arguments (args) {}

        bool atEnd() const noexcept { return next >= arguments.size(); }
        const std::string& take() { return arguments[next++]; }

        const std::string& valueOf (const std::string& option)
        {
            if (atEnd())
                throw UsageError (option + " needs a value");

            return take();
        }

    private:
        const std::vector<std::string>& arguments;
        std::size_t next = 0;
    };

    bool readStreamOption (const std::string& option, ArgumentReader& reader, CommandLineOptions& options)
    {
        StreamSetting* const setting = option.starts_with ("--state-read-")    ? &options.stateRead
                                     : option.starts_with ("--state-write-") ? &options.stateWrite
                                                                             : nullptr;
        if (setting == nullptr)
            return false;

        if (option.ends_with ("-chunk"))
        {
            const auto bytes = parseNumber<std::size_t> (reader.valueOf (option), "byte count");

            if (bytes == 0)
                throw UsageError (option + " must be at least 1");

            setting->bytesPerCall = bytes;
            return true;
        }

        if (option == "--state-read-fail-at-end")
        {
            setting->failAtEnd = true;
            return true;
        }

        if (option.ends_with ("-fail-after"))
        {
            setting->failAfterBytes = parseNumber<std::size_t> (reader.valueOf (option), "byte count");
            return true;
        }

        return false;
    }

    void readRenderOption (const std::string& option, ArgumentReader& reader, CommandLineOptions& options)
    {
        if (option == "--in")
            options.inputPath = reader.valueOf (option);
        else if (option == "--out")
            options.outputPath = reader.valueOf (option);
        else if (option == "--param")
            options.params.push_back (parseParamSetting (reader.valueOf (option)));
        else if (option == "--automate")
            options.automation.push_back (parseAutomationSetting (reader.valueOf (option)));
        else if (option == "--tempo")
            options.transport.tempo = parsePositive (reader.valueOf (option), "tempo");
        else if (option == "--no-tempo")
            options.transport.tempo.reset();
        else if (option == "--playing")
            options.transport.mode = TransportSettings::Mode::playing;
        else if (option == "--stopped")
            options.transport.mode = TransportSettings::Mode::stopped;
        else if (option == "--no-transport")
            options.transport.mode = TransportSettings::Mode::none;
        else if (option == "--block-size")
        {
            const auto size = parseNumber<std::uint32_t> (reader.valueOf (option), "block size");

            if (size == 0)
                throw UsageError ("--block-size must be at least 1");

            options.blockSize = size;
        }
        else if (option == "--sample-rate")
            options.sampleRate = parsePositive (reader.valueOf (option), "sample rate");
        else if (option == "--in-place")
            options.inPlace = true;
        else if (option == "--offline")
            options.offline = true;
        else if (option == "--load-state")
            options.loadStatePath = reader.valueOf (option);
        else if (option == "--save-state")
            options.saveStatePath = reader.valueOf (option);
        else if (option == "--quiet")
            options.quiet = true;
        else if (! readStreamOption (option, reader, options))
            throw UsageError ("unknown option '" + option + "' for render");
    }

    // "X,Y" in window pixels, optionally ",BUTTON".
    GuiStep parseClick (const std::string& text)
    {
        GuiStep step;
        step.kind = GuiStep::Kind::click;
        const auto first = text.find (',');
        const auto second = first == std::string::npos ? std::string::npos : text.find (',', first + 1);

        if (first == std::string::npos)
            throw UsageError ("--click expects X,Y or X,Y,BUTTON, not '" + text + "'");

        step.x = parseNumber<int> (text.substr (0, first), "x coordinate");
        step.y = parseNumber<int> (text.substr (first + 1, second == std::string::npos ? std::string::npos : second - first - 1), "y coordinate");

        if (second != std::string::npos)
            step.button = parseNumber<unsigned int> (text.substr (second + 1), "mouse button");

        if (step.x < 0 || step.y < 0 || step.button < 1 || step.button > 5)
            throw UsageError ("--click needs a point inside the window and a button 1 to 5, not '" + text + "'");

        return step;
    }

    void readGuiOption (const std::string& option, ArgumentReader& reader, CommandLineOptions& options)
    {
        const auto countOf = [&] (const std::string& what) { return parseNumber<std::uint64_t> (reader.valueOf (option), what); };
        auto& steps = options.guiSteps;
        const auto make = [] (GuiStep::Kind kind, std::uint64_t count = 0) {
            GuiStep step;
            step.kind = kind;
            step.count = count;
            return step;
        };

        if (option == "--wait-ms" || option == "--after-ms")
            steps.push_back (make (GuiStep::Kind::waitMs, countOf ("duration in ms")));
        else if (option == "--wait-ticks")
            steps.push_back (make (GuiStep::Kind::waitTicks, countOf ("tick count")));
        else if (option == "--settle")
            steps.push_back (make (GuiStep::Kind::settle));
        else if (option == "--screenshot")
        {
            steps.push_back (make (GuiStep::Kind::screenshot));
            steps.back().path = reader.valueOf (option);
        }
        else if (option == "--click")
            steps.push_back (parseClick (reader.valueOf (option)));
        else if (option == "--set")
        {
            steps.push_back (make (GuiStep::Kind::set));
            steps.back().param = parseParamSetting (reader.valueOf (option));
        }
        else if (option == "--await-events")
            steps.push_back (make (GuiStep::Kind::awaitEvents, countOf ("event count")));
        else if (option == "--count-repaints")
            steps.push_back (make (GuiStep::Kind::countDamage, countOf ("tick count")));
        else if (option == "--reopen")
            steps.push_back (make (GuiStep::Kind::reopen));
        else if (option == "--param")
            options.params.push_back (parseParamSetting (reader.valueOf (option)));
        else if (option == "--duration-ms")
            options.durationMs = countOf ("duration in ms");
        else if (option == "--timeout-ms")
            options.stepTimeoutMs = countOf ("timeout in ms");
        else if (option == "--scale")
            options.guiScale = parsePositive (reader.valueOf (option), "scale");
        else if (option == "--process")
            options.guiProcess = true;
        else if (option == "--sample-rate")
            options.sampleRate = parsePositive (reader.valueOf (option), "sample rate");
        else if (option == "--block-size")
        {
            const auto size = parseNumber<std::uint32_t> (reader.valueOf (option), "block size");

            if (size == 0)
                throw UsageError ("--block-size must be at least 1");

            options.blockSize = size;
        }
        else
            throw UsageError ("unknown option '" + option + "' for gui");
    }

    void readToneOption (const std::string& option, ArgumentReader& reader, CommandLineOptions& options)
    {
        if (option == "--out")
            options.outputPath = reader.valueOf (option);
        else if (option == "--seconds")
            options.seconds = parsePositive (reader.valueOf (option), "duration");
        else if (option == "--frequency")
            options.frequency = parsePositive (reader.valueOf (option), "frequency");
        else if (option == "--amplitude")
            options.amplitude = parsePositive (reader.valueOf (option), "amplitude");
        else if (option == "--sample-rate")
            options.sampleRate = parsePositive (reader.valueOf (option), "sample rate");
        else
            throw UsageError ("unknown option '" + option + "' for tone");
    }
}

CommandLineOptions CommandLine::parse (const std::vector<std::string>& arguments)
{
    CommandLineOptions options;
    ArgumentReader reader (arguments);

    if (reader.atEnd())
        return options;

    const auto& command = reader.take();

    if (command == "help" || command == "--help" || command == "-h")
        return options;

    if (command == "info")
        options.command = CommandLineOptions::Command::info;
    else if (command == "render")
        options.command = CommandLineOptions::Command::render;
    else if (command == "tone")
        options.command = CommandLineOptions::Command::tone;
    else if (command == "gui")
        options.command = CommandLineOptions::Command::gui;
    else
        throw UsageError ("unknown command '" + command + "'");

    while (! reader.atEnd())
    {
        const auto& argument = reader.take();

        if (! argument.starts_with ("--"))
        {
            if (options.command == CommandLineOptions::Command::tone || ! options.modulePath.empty())
                throw UsageError ("unexpected argument '" + argument + "'");

            options.modulePath = argument;
        }
        else if (argument == "--plugin-id" && options.command != CommandLineOptions::Command::tone)
            options.pluginId = reader.valueOf (argument);
        else if (options.command == CommandLineOptions::Command::render)
            readRenderOption (argument, reader, options);
        else if (options.command == CommandLineOptions::Command::tone)
            readToneOption (argument, reader, options);
        else if (options.command == CommandLineOptions::Command::gui)
            readGuiOption (argument, reader, options);
        else
            throw UsageError ("unknown option '" + argument + "' for info");
    }

    if (options.command != CommandLineOptions::Command::tone && options.modulePath.empty())
        throw UsageError ("which module? give the path of a .clap file");

    if (options.command == CommandLineOptions::Command::render && options.inputPath.empty())
        throw UsageError ("render needs --in <file.wav>");

    if ((options.command == CommandLineOptions::Command::render || options.command == CommandLineOptions::Command::tone)
        && options.outputPath.empty())
        throw UsageError (command + " needs --out <file.wav>");

    return options;
}

std::string CommandLine::usage (const std::string& programName)
{
    return "Usage:\n"
           "  " + programName + " info <module.clap> [--plugin-id ID]\n"
           "      Prints the module's plug-ins as JSON: descriptor, audio ports, parameters.\n"
           "  " + programName + " render <module.clap> --in IN.wav --out OUT.wav [options]\n"
           "      Runs IN.wav through the plug-in and writes OUT.wav (32-bit float).\n"
           "  " + programName + " tone --out OUT.wav [--seconds S] [--frequency HZ] [--amplitude A] [--sample-rate SR]\n"
           "      Writes a stereo sine test signal.\n"
           "  " + programName + " gui <module.clap> [options] [steps]\n"
           "      Opens the plug-in's editor in an X11 window. Without steps or --duration-ms it stays\n"
           "      open until the window is closed. Prints what happens as JSON lines: the window, the\n"
           "      plug-in's gestures and parameter values, screenshots, repaint counts.\n"
           "\n"
           "Render options:\n"
           "  --plugin-id ID          plug-in to create (default: the module's first)\n"
           "  --param P=V             set parameter P before rendering; P is the CLAP id or the name,\n"
           "                          V a value in the parameter's range or a text such as \"1/4\"\n"
           "  --automate P@FRAME=V    change P to V at sample FRAME, as an event inside its block\n"
           "  --tempo BPM             host tempo (default 120)      --no-tempo   send no tempo\n"
           "  --playing | --stopped | --no-transport                (default --playing)\n"
           "  --block-size N          frames per process call (default 512)\n"
           "  --sample-rate SR        rate the plug-in runs at (default: the input file's)\n"
           "  --in-place              share input and output buffers\n"
           "  --offline               tell the plug-in it renders offline (render extension)\n"
           "  --load-state FILE       restore the plug-in's state from FILE before rendering\n"
           "  --save-state FILE       store the plug-in's state in FILE after rendering\n"
           "  --state-read-chunk N    the state stream delivers at most N bytes per read\n"
           "  --state-read-fail-after N    ... and fails once N bytes were read\n"
           "  --state-read-fail-at-end      ... and reports its end as an error instead of 0\n"
           "  --state-write-chunk N   the state stream takes at most N bytes per write\n"
           "  --state-write-fail-after N   ... and fails once N bytes were written\n"
           "  --quiet                 print nothing but errors\n"
           "\n"
           "GUI options:\n"
           "  --param P=V             set P before the editor opens (as for render)\n"
           "  --scale S               ask the plug-in for a GUI scale (set_scale)\n"
           "  --process               activate the plug-in and process silence on an audio thread meanwhile\n"
           "  --sample-rate SR, --block-size N   for --process (default 48000, 512)\n"
           "  --duration-ms N         keep the window open N ms from opening, then close it\n"
           "  --timeout-ms N          how long a waiting step may wait (default 10000); exit code 3 if it runs out\n"
           "GUI steps, run in the order given:\n"
           "  --wait-ms N | --after-ms N   run the host's loop for N ms\n"
           "  --wait-ticks N          run until the plug-in's timers fired N more times\n"
           "  --settle                run until the window was drawn into for no 250 ms and 8 ticks\n"
           "  --screenshot FILE.png   save the window's pixels\n"
           "  --click X,Y[,BUTTON]    press and release a mouse button there (window pixels, XTEST)\n"
           "  --set P=V               host automation of P (params.flush, or the next block with --process)\n"
           "  --await-events N        run until the plug-in has sent N events in all\n"
           "  --count-repaints N      count drawing into the window during the next N timer ticks\n"
           "  --reopen                close the editor (hide, destroy) and open it again\n";
}

} // namespace claphost
