#include "GuiCommand.h"

#include "GuiHost.h"
#include "HostError.h"
#include "ParamLookup.h"
#include "PluginChoice.h"
#include "PngFile.h"

#include <nlohmann/json.hpp>

#include <map>
#include <ostream>

namespace claphost
{

namespace
{
    using Json = nlohmann::ordered_json;
    using std::chrono::milliseconds;

    constexpr milliseconds settleQuiet { 250 };
    constexpr std::uint64_t settleTicks = 8;

    class Session
    {
    public:
        Session (const CommandLineOptions& commandLine, std::ostream& out)
            : options (commandLine), report (out), stepTimeout (commandLine.stepTimeoutMs)
        {
        }

        int run()
        {
            // The display first: the plug-in's toolkit may look at the server as soon as it is created.
            HostDisplay display;
            const PluginModule module (options.modulePath);
            const auto pluginId = choosePluginId (module, options.pluginId);
            const auto instance = PluginInstance::create (module, pluginId, HostOptions { {}, true });

            if (instance == nullptr)
                throw HostError ("the module made no plug-in for the id '" + pluginId + "'");

            GuiHost gui (*instance, display);

            if (! instance->init())
                throw HostError ("plug-in '" + pluginId + "' failed to initialise");

            const ParamLookup lookup (*instance);
            for (const auto& param : instance->params())
                names[param.id] = param.name;

            std::vector<ParamChange> settings;
            for (const auto& setting : options.params)
                settings.push_back (lookup.change (setting));

            if (! settings.empty() && ! instance->flushParams (settings))
                throw HostError ("the plug-in has no parameters to set");

            open (gui);
            const auto openedAt = GuiHost::Clock::now();

            if (options.guiProcess)
                gui.startProcessing (options.sampleRate.value_or (48000.0), options.blockSize);

            for (const auto& step : options.guiSteps)
            {
                runStep (gui, lookup, step);
                printOutputEvents (gui);
            }

            if (options.durationMs.has_value())
                gui.runUntil ([&] { return gui.closeWanted(); },
                              std::chrono::duration_cast<milliseconds> (openedAt + milliseconds (*options.durationMs) - GuiHost::Clock::now()));
            else if (options.guiSteps.empty())
                while (! gui.runUntil ([&] { return gui.closeWanted(); }, milliseconds (60000))) {}

            gui.stopProcessing();
            printOutputEvents (gui);
            gui.close();
            print ({ { "event", "closed" } });
            return failed ? 3 : 0;
        }

    private:
        void print (const Json& line)
        {
            report << line.dump() << std::endl;
        }

        Json param (clap_id id) const
        {
            const auto found = names.find (id);
            return found != names.end() ? Json (found->second) : Json (nullptr);
        }

        void open (GuiHost& gui)
        {
            const auto opened = gui.open (options.guiScale);
            Json line { { "event", "opened" }, { "api", "x11" }, { "width", opened.width }, { "height", opened.height },
                        { "resizable", opened.resizable }, { "timers", gui.timers().size() } };

            if (options.guiScale.has_value())
                line["scale_accepted"] = opened.scaleAccepted;

            print (line);
        }

        void printOutputEvents (const GuiHost& gui)
        {
            const auto& events = gui.outputEvents();

            for (; printed < events.size(); ++printed)
            {
                const auto& event = events[printed];

                switch (event.type)
                {
                    case CLAP_EVENT_PARAM_GESTURE_BEGIN:
                        print ({ { "event", "gesture_begin" }, { "param_id", event.paramId }, { "param", param (event.paramId) } });
                        break;
                    case CLAP_EVENT_PARAM_GESTURE_END:
                        print ({ { "event", "gesture_end" }, { "param_id", event.paramId }, { "param", param (event.paramId) } });
                        break;
                    case CLAP_EVENT_PARAM_VALUE:
                        print ({ { "event", "param_value" }, { "param_id", event.paramId }, { "param", param (event.paramId) },
                                 { "value", event.value } });
                        break;
                    default:
                        print ({ { "event", "plugin_event" }, { "type", event.type } });
                        break;
                }
            }
        }

        void timedOut (const char* step)
        {
            failed = true;
            print ({ { "event", "timeout" }, { "step", step } });
        }

        void runStep (GuiHost& gui, const ParamLookup& lookup, const GuiStep& step)
        {
            switch (step.kind)
            {
                case GuiStep::Kind::waitMs:
                    gui.runFor (milliseconds (step.count));
                    break;

                case GuiStep::Kind::waitTicks:
                    if (! gui.runTicks (step.count, stepTimeout))
                        timedOut ("wait-ticks");
                    break;

                case GuiStep::Kind::settle:
                {
                    const bool settled = gui.settle (settleQuiet, settleTicks, stepTimeout);
                    print ({ { "event", "settled" }, { "ok", settled } });
                    if (! settled)
                        failed = true;
                    break;
                }

                case GuiStep::Kind::screenshot:
                {
                    const auto image = gui.hostWindow().capture();
                    PngFile::write (step.path, image);
                    print ({ { "event", "screenshot" }, { "path", std::filesystem::absolute (step.path).string() },
                             { "width", image.width }, { "height", image.height } });
                    break;
                }

                case GuiStep::Kind::click:
                    gui.hostWindow().click (step.x, step.y, step.button);
                    print ({ { "event", "click" }, { "x", step.x }, { "y", step.y }, { "button", step.button } });
                    break;

                case GuiStep::Kind::set:
                {
                    const auto change = lookup.change (step.param);

                    if (! gui.setParams ({ &change, 1 }))
                        timedOut ("set");

                    print ({ { "event", "set" }, { "param_id", change.paramId }, { "param", param (change.paramId) },
                             { "value", change.value } });
                    break;
                }

                case GuiStep::Kind::awaitEvents:
                {
                    const bool arrived = gui.runUntil ([&] { return gui.outputEvents().size() >= step.count; }, stepTimeout);
                    if (! arrived)
                        timedOut ("await-events");
                    break;
                }

                case GuiStep::Kind::countDamage:
                {
                    const auto before = gui.hostWindow().damageEvents();
                    const auto ticksBefore = gui.timers().ticks();

                    if (! gui.runTicks (step.count, stepTimeout))
                        timedOut ("count-repaints");

                    print ({ { "event", "repaints" }, { "ticks", gui.timers().ticks() - ticksBefore },
                             { "count", gui.hostWindow().damageEvents() - before } });
                    break;
                }

                case GuiStep::Kind::reopen:
                    gui.close();
                    print ({ { "event", "closed" } });
                    open (gui);
                    break;
            }
        }

        const CommandLineOptions& options;
        std::ostream& report;
        const milliseconds stepTimeout;
        std::map<clap_id, std::string> names;
        std::size_t printed = 0;
        bool failed = false;
    };
}

int GuiCommand::run (const CommandLineOptions& options, std::ostream& report)
{
    return Session (options, report).run();
}

} // namespace claphost
