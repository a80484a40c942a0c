// The built module's process against the processor's own processBlock, at 48 kHz and 512-frame
// stereo blocks with the transport playing at 120 bpm: the ratio is what the CLAP wrapper adds
// (transport copy, event scan, buffer mapping, play head), measured in one run.
#include "BrindlewaveProcessor.h"
#include "RatioReporter.h"
#include "clap_abi.h"

#include <benchmark/benchmark.h>

#include <dlfcn.h>

#include <array>
#include <cstdio>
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

class PlayingAt120 final : public juce::AudioPlayHead
{
public:
    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo info;
        info.setIsPlaying (true);
        info.setBpm (120.0);
        return info;
    }
};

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

void processBlockBench (benchmark::State& state, Settings settings)
{
    BrindlewaveProcessor processor;
    PlayingAt120 playHead;
    processor.setPlayHead (&playHead);
    const auto setPlain = [&processor] (const char* id, float value) {
        auto* parameter = processor.apvts.getParameter (id);
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
    };
    setPlain ("shape", settings.shape);
    setPlain ("sync", settings.synced ? 1.0f : 0.0f);
    setPlain ("rateHz", 5.0f);
    processor.prepareToPlay (sampleRate, static_cast<int> (blockSize));

    Samples samples;
    float* channels[2] = { samples.channels[0].data(), samples.channels[1].data() };
    juce::AudioBuffer<float> buffer (channels, 2, static_cast<int> (blockSize));
    juce::MidiBuffer midi;

    for (auto _ : state)
    {
        processor.processBlock (buffer, midi);
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
        benchmark::ClobberMemory();
    }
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

void moduleProcessBench (benchmark::State& state, Settings settings, const LoadedModule* module)
{
    const auto* factory = module->factory;
    const auto* plugin = factory->create_plugin (factory, &benchHost, factory->get_plugin_descriptor (factory, 0)->id);
    if (plugin == nullptr || ! plugin->init (plugin) || ! plugin->activate (plugin, sampleRate, 1, blockSize)
        || ! plugin->start_processing (plugin))
    {
        state.SkipWithError ("the module did not start");
        return;
    }

    Samples samples;
    float* channels[2] = { samples.channels[0].data(), samples.channels[1].data() };
    clap_audio_buffer_t buffer { channels, nullptr, 2, 0, 0 };

    clap_event_transport_t transport {};
    transport.header.size = sizeof (transport);
    transport.header.type = CLAP_EVENT_TRANSPORT;
    transport.flags = CLAP_TRANSPORT_HAS_TEMPO | CLAP_TRANSPORT_IS_PLAYING;
    transport.tempo = 120.0;

    SettingEvents settingEvents;
    settingEvents.add ("shape", static_cast<double> (settings.shape) / 2.0);
    settingEvents.add ("sync", settings.synced ? 1.0 : 0.0);
    settingEvents.add ("rateHz", (5.0 - 0.1) / 19.9);

    clap_process_t process {};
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

    for (auto _ : state)
    {
        benchmark::DoNotOptimize (plugin->process (plugin, &process));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed (state.iterations() * blockSize);

    plugin->stop_processing (plugin);
    plugin->deactivate (plugin);
    plugin->destroy (plugin);
}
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
    }

    auto arguments = RatioReporter::withDefaultRepetitions (argc, argv);
    int argumentCount = static_cast<int> (arguments.size());
    benchmark::Initialize (&argumentCount, arguments.data());
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks (&reporter);
    const auto largest = reporter.printRatios (pairings);
    std::printf ("\nmodule process / processBlock, largest ratio: %.3f (target 1.05 or less)\n", largest);
    benchmark::Shutdown();
    return 0;
}
