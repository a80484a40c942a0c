// The built module's process against the processor's own processBlock, at 48 kHz and 512-frame
// stereo blocks with the transport playing at 120 bpm: the ratio is what the CLAP wrapper adds
// (transport copy, event scan, buffer mapping, play head), measured in one run, both as two
// separate benchmarks and block by block in alternation.
#include "BrindlewaveProcessor.h"
#include "PlayingAt120.h"
#include "RatioReporter.h"
#include "clap_abi.h"

#include <benchmark/benchmark.h>

#include <dlfcn.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr uint32_t blockSize = 512;

struct Settings
{
    const char* name;
    float shape;
    bool synced;
};

const Settings settingsCases[] = { { "triangle/synced", 1.0f, true }, { "sine/free", 2.0f, false } };

// The same stereo block storage on both sides, so memory layout does not tip the ratio.
struct Samples
{
    Samples()
    {
        for (auto& channel : channels)
            for (uint32_t i = 0; i < blockSize; ++i)
                channel[i] = 0.25f + 0.0001f * static_cast<float> (i);
    }

    alignas (64) std::array<std::array<float, blockSize>, 2> channels;
};

// The processor on its own, driven as the framework's own hosts drive it.
class ProcessorRunner
{
public:
    explicit ProcessorRunner (Settings settings)
    {
        processor.setPlayHead (&playHead);
        const auto setPlain = [this] (const char* id, float value) {
            auto* parameter = processor.apvts.getParameter (id);
            parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
        };
        setPlain ("shape", settings.shape);
        setPlain ("sync", settings.synced ? 1.0f : 0.0f);
        setPlain ("rateHz", 5.0f);
        processor.prepareToPlay (sampleRate, static_cast<int> (blockSize));
    }

    void block()
    {
        processor.processBlock (buffer, midi);
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
        benchmark::ClobberMemory();
    }

private:
    BrindlewaveProcessor processor;
    PlayingAt120 playHead;
    Samples samples;
    float* channels[2] = { samples.channels[0].data(), samples.channels[1].data() };
    juce::AudioBuffer<float> buffer { channels, 2, static_cast<int> (blockSize) };
    juce::MidiBuffer midi;
};

void processBlockBench (benchmark::State& state, Settings settings)
{
    ProcessorRunner runner (settings);
    for (auto _ : state)
        runner.block();
    state.SetItemsProcessed (state.iterations() * blockSize);
}

// The module as a host sees it: loaded from disk, reached through clap_entry only.
class LoadedModule
{
public:
    LoadedModule()
    {
        handle = dlopen (BRINDLEWAVE_MODULE_PATH, RTLD_NOW | RTLD_LOCAL);
        if (handle == nullptr)
            return;
        entry = static_cast<const clap_plugin_entry_t*> (dlsym (handle, "clap_entry"));
        if (entry != nullptr && entry->init (BRINDLEWAVE_MODULE_PATH))
            factory = static_cast<const clap_plugin_factory_t*> (entry->get_factory (CLAP_PLUGIN_FACTORY_ID));
    }

    ~LoadedModule()
    {
        if (entry != nullptr)
            entry->deinit();
        if (handle != nullptr)
            dlclose (handle);
    }

    LoadedModule (const LoadedModule&) = delete;
    LoadedModule& operator= (const LoadedModule&) = delete;

    const clap_plugin_factory_t* factory = nullptr;

private:
    void* handle = nullptr;
    const clap_plugin_entry_t* entry = nullptr;
};

const clap_host_t benchHost { CLAP_VERSION_INIT, nullptr, "bench", "", "", "1",
                              [] (const clap_host_t*, const char*) -> const void* { return nullptr; },
                              [] (const clap_host_t*) {}, [] (const clap_host_t*) {}, [] (const clap_host_t*) {} };

// The first block's parameter events; later blocks carry none, as in steady playback.
struct SettingEvents
{
    std::vector<clap_event_param_value_t> events;
    clap_input_events_t list { this, size, get };

    void add (const char* parameterId, double normalised)
    {
        clap_event_param_value_t event {};
        event.header.size = sizeof (event);
        event.header.space_id = CLAP_CORE_EVENT_SPACE_ID;
        event.header.type = CLAP_EVENT_PARAM_VALUE;
        event.param_id = static_cast<clap_id> (juce::String (parameterId).hashCode());
        event.note_id = -1;
        event.port_index = event.channel = event.key = -1;
        event.value = normalised;
        events.push_back (event);
    }

    static uint32_t CLAP_ABI size (const clap_input_events_t* l)
    {
        return static_cast<uint32_t> (static_cast<const SettingEvents*> (l->ctx)->events.size());
    }

    static const clap_event_header_t* CLAP_ABI get (const clap_input_events_t* l, uint32_t index)
    {
        return &static_cast<const SettingEvents*> (l->ctx)->events[index].header;
    }
};

const clap_input_events_t noEvents { nullptr, [] (const clap_input_events_t*) -> uint32_t { return 0; },
                                     [] (const clap_input_events_t*, uint32_t) -> const clap_event_header_t* { return nullptr; } };
const clap_output_events_t ignoredEvents { nullptr, [] (const clap_output_events_t*, const clap_event_header_t*) { return true; } };

// One instance of the loaded module, started and given the settings with its first block.
class ModuleRunner
{
public:
    ModuleRunner (Settings settings, const LoadedModule& module)
    {
        const auto* factory = module.factory;
        plugin = factory->create_plugin (factory, &benchHost, factory->get_plugin_descriptor (factory, 0)->id);
        if (plugin == nullptr || ! plugin->init (plugin) || ! plugin->activate (plugin, sampleRate, 1, blockSize)
            || ! plugin->start_processing (plugin))
            return;

        transport.header.size = sizeof (transport);
        transport.header.type = CLAP_EVENT_TRANSPORT;
        transport.flags = CLAP_TRANSPORT_HAS_TEMPO | CLAP_TRANSPORT_IS_PLAYING;
        transport.tempo = 120.0;

        settingEvents.add ("shape", static_cast<double> (settings.shape) / 2.0);
        settingEvents.add ("sync", settings.synced ? 1.0 : 0.0);
        settingEvents.add ("rateHz", (5.0 - 0.1) / 19.9);

        process.steady_time = -1;
        process.frames_count = blockSize;
        process.transport = &transport;
        process.audio_inputs = &buffer;
        process.audio_inputs_count = 1;
        process.audio_outputs = &buffer;
        process.audio_outputs_count = 1;
        process.in_events = &settingEvents.list;
        process.out_events = &ignoredEvents;
        plugin->process (plugin, &process);
        process.in_events = &noEvents;
        started = true;
    }

    ~ModuleRunner()
    {
        if (plugin == nullptr)
            return;
        if (started)
        {
            plugin->stop_processing (plugin);
            plugin->deactivate (plugin);
        }
        plugin->destroy (plugin);
    }

    ModuleRunner (const ModuleRunner&) = delete;
    ModuleRunner& operator= (const ModuleRunner&) = delete;

    bool isStarted() const { return started; }

    void block()
    {
        benchmark::DoNotOptimize (plugin->process (plugin, &process));
        benchmark::ClobberMemory();
    }

private:
    const clap_plugin_t* plugin = nullptr;
    bool started = false;
    Samples samples;
    float* channels[2] = { samples.channels[0].data(), samples.channels[1].data() };
    clap_audio_buffer_t buffer { channels, nullptr, 2, 0, 0 };
    clap_event_transport_t transport {};
    SettingEvents settingEvents;
    clap_process_t process {};
};

void moduleProcessBench (benchmark::State& state, Settings settings, const LoadedModule* module)
{
    ModuleRunner runner (settings, *module);
    if (! runner.isStarted())
    {
        state.SkipWithError ("the module did not start");
        return;
    }
    for (auto _ : state)
        runner.block();
    state.SetItemsProcessed (state.iterations() * blockSize);
}

double medianOf (std::vector<double>& values)
{
    std::sort (values.begin(), values.end());
    return values[values.size() / 2];
}

// Both sides block by block in alternating order, each block timed on its own: the load of a
// shared machine then falls on both alike, and the median ratio is reported as "ratio".
void pairedBench (benchmark::State& state, Settings settings, const LoadedModule* module)
{
    ModuleRunner moduleRunner (settings, *module);
    ProcessorRunner processorRunner (settings);
    if (! moduleRunner.isStarted())
    {
        state.SkipWithError ("the module did not start");
        return;
    }

    using Clock = std::chrono::steady_clock;
    std::vector<double> moduleTimes, processorTimes;
    moduleTimes.reserve (1 << 16);
    processorTimes.reserve (1 << 16);
    bool moduleFirst = true;

    for (auto _ : state)
    {
        const auto timeOne = [] (auto& runner) {
            const auto start = Clock::now();
            runner.block();
            return std::chrono::duration<double, std::nano> (Clock::now() - start).count();
        };
        if (moduleFirst)
        {
            moduleTimes.push_back (timeOne (moduleRunner));
            processorTimes.push_back (timeOne (processorRunner));
        }
        else
        {
            processorTimes.push_back (timeOne (processorRunner));
            moduleTimes.push_back (timeOne (moduleRunner));
        }
        moduleFirst = ! moduleFirst;
    }

    if (! moduleTimes.empty())
    {
        state.counters["module_ns"] = medianOf (moduleTimes);
        state.counters["processBlock_ns"] = medianOf (processorTimes);
        state.counters["ratio"] = state.counters["module_ns"] / state.counters["processBlock_ns"];
    }
}
// Also keeps the paired benchmarks' median "ratio" counters for the closing line.
class ModuleBenchReporter : public RatioReporter
{
public:
    void ReportRuns (const std::vector<Run>& runs) override
    {
        for (const auto& run : runs)
        {
            const auto name = run.run_name.str();
            const auto ratio = run.counters.find ("ratio");
            const bool isMedian = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            const bool isSingle = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
            if (name.rfind ("paired/", 0) == 0 && ratio != run.counters.end() && (isMedian || isSingle))
                pairedRatios[name] = ratio->second.value;
        }
        RatioReporter::ReportRuns (runs);
    }

    double largestPairedRatio() const
    {
        double largest = 0.0;
        for (const auto& [name, ratio] : pairedRatios)
            largest = std::max (largest, ratio);
        return largest;
    }

private:
    std::map<std::string, double> pairedRatios;
};
} // namespace

int main (int argc, char** argv)
{
    const juce::ScopedJuceInitialiser_GUI juceRuntime;
    const LoadedModule module;
    if (module.factory == nullptr)
    {
        std::fprintf (stderr, "cannot load %s\n", BRINDLEWAVE_MODULE_PATH);
        return 1;
    }

    std::vector<RatioReporter::Pairing> pairings;
    for (const auto& settings : settingsCases)
    {
        const auto moduleName = std::string ("moduleProcess/") + settings.name;
        const auto baselineName = std::string ("processBlock/") + settings.name;
        benchmark::RegisterBenchmark (baselineName.c_str(), processBlockBench, settings);
        benchmark::RegisterBenchmark (moduleName.c_str(), moduleProcessBench, settings, &module);
        pairings.push_back ({ moduleName, baselineName });
        benchmark::RegisterBenchmark ((std::string ("paired/") + settings.name).c_str(), pairedBench, settings, &module);
    }

    auto arguments = RatioReporter::withDefaultRepetitions (argc, argv);
    int argumentCount = static_cast<int> (arguments.size());
    benchmark::Initialize (&argumentCount, arguments.data());
    ModuleBenchReporter reporter;
    benchmark::RunSpecifiedBenchmarks (&reporter);
    const auto separate = reporter.printRatios (pairings);
    std::printf ("\nmodule process / processBlock, largest ratio (target 1.05 or less):\n"
                 "  block by block, alternating:  %.3f\n"
                 "  separate benchmarks:          %.3f (sensitive to the machine's other load)\n",
                 reporter.largestPairedRatio(), separate);
    benchmark::Shutdown();
    return 0;
}
