// Drives one wrapped plug-in through the C ABI with what a host may send: well-formed but odd
// event lists (unknown ids, out-of-range and non-finite values, unsorted times, events past the
// block end, other event types and spaces), odd transports, random state streams, and texts for
// the parameters that need not be UTF-8.
// Whatever arrives, nothing may crash and every parameter must stay a finite value in 0..1.
#include "clap_abi.h"

#include <juce_events/juce_events.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

namespace
{
constexpr uint32_t maxFrames = 512;

// Reads the fuzzer's bytes as a sequence of choices; zeros once they run out.
class Choices
{
public:
    Choices (const uint8_t* bytes, size_t count) : data (bytes), size (count) {}

    uint8_t byte() { return position < size ? data[position++] : 0; }

    template <typename T>
    T raw()
    {
        uint8_t bytes[sizeof (T)] {};
        for (auto& b : bytes)
            b = byte();
        T value;
        std::memcpy (&value, bytes, sizeof (T));
        return value;
    }

    bool empty() const { return position >= size; }

private:
    const uint8_t* data;
    size_t size;
    size_t position = 0;
};

// An input event list in whatever order the fuzzer chose.
struct UnsortedEvents
{
    std::vector<clap_event_param_value_t> events;
    clap_input_events_t list { this, size, get };

    static uint32_t CLAP_ABI size (const clap_input_events_t* l)
    {
        return static_cast<uint32_t> (static_cast<const UnsortedEvents*> (l->ctx)->events.size());
    }

    static const clap_event_header_t* CLAP_ABI get (const clap_input_events_t* l, uint32_t index)
    {
        const auto& self = *static_cast<const UnsortedEvents*> (l->ctx);
        return index < self.events.size() ? &self.events[index].header : nullptr;
    }
};

// Accepts some output events, refuses others, as a full host queue would.
struct PickyOutput
{
    uint32_t accepted = 0;
    clap_output_events_t list { this, tryPush };

    static bool CLAP_ABI tryPush (const clap_output_events_t* l, const clap_event_header_t* event)
    {
        auto& self = *static_cast<PickyOutput*> (l->ctx);
        if (event == nullptr || event->size < sizeof (clap_event_header_t))
            std::abort();
        return (self.accepted++ % 5) != 4;
    }
};

struct ByteStream
{
    const uint8_t* bytes = nullptr;
    size_t size = 0;
    size_t position = 0;
    size_t chunk = 1;
    size_t failAt = SIZE_MAX;
    clap_istream_t stream { this, read };

    static int64_t CLAP_ABI read (const clap_istream_t* s, void* buffer, uint64_t wanted)
    {
        auto& self = *static_cast<ByteStream*> (s->ctx);
        if (self.position >= self.failAt)
            return -1;
        const auto count = std::min<uint64_t> ({ wanted, self.chunk, self.size - self.position });
        std::memcpy (buffer, self.bytes + self.position, count);
        self.position += count;
        return static_cast<int64_t> (count);
    }
};

struct CollectingStream
{
    std::vector<uint8_t> bytes;
    clap_ostream_t stream { this, write };

    static int64_t CLAP_ABI write (const clap_ostream_t* s, const void* buffer, uint64_t size)
    {
        auto& self = *static_cast<CollectingStream*> (s->ctx);
        const auto* b = static_cast<const uint8_t*> (buffer);
        self.bytes.insert (self.bytes.end(), b, b + size);
        return static_cast<int64_t> (size);
    }
};

const clap_host_t fuzzHost { CLAP_VERSION_INIT, nullptr, "fuzz host", "", "", "1",
                             [] (const clap_host_t*, const char*) -> const void* { return nullptr; },
                             [] (const clap_host_t*) {}, [] (const clap_host_t*) {}, [] (const clap_host_t*) {} };

struct Fixture
{
    juce::ScopedJuceInitialiser_GUI juceRuntime;
    const clap_plugin_t* plugin = nullptr;
    const clap_plugin_params_t* params = nullptr;
    const clap_plugin_state_t* state = nullptr;
    std::vector<clap_id> ids;
    std::array<float, 2 * maxFrames> inputs {};
    std::array<float, 2 * maxFrames> outputs {};

    Fixture()
    {
        clap_entry.init ("");
        const auto* factory = static_cast<const clap_plugin_factory_t*> (clap_entry.get_factory (CLAP_PLUGIN_FACTORY_ID));
        plugin = factory->create_plugin (factory, &fuzzHost, factory->get_plugin_descriptor (factory, 0)->id);
        if (plugin == nullptr || ! plugin->init (plugin) || ! plugin->activate (plugin, 48000.0, 1, maxFrames)
            || ! plugin->start_processing (plugin))
            std::abort();
        params = static_cast<const clap_plugin_params_t*> (plugin->get_extension (plugin, CLAP_EXT_PARAMS));
        state = static_cast<const clap_plugin_state_t*> (plugin->get_extension (plugin, CLAP_EXT_STATE));
        for (uint32_t i = 0; i < params->count (plugin); ++i)
        {
            clap_param_info_t info;
            params->get_info (plugin, i, &info);
            ids.push_back (info.id);
        }
    }

    void restart() const
    {
        plugin->stop_processing (plugin);
        plugin->deactivate (plugin);
        if (! plugin->activate (plugin, 48000.0, 1, maxFrames) || ! plugin->start_processing (plugin))
            std::abort();
    }

    void checkParameters() const
    {
        for (const auto id : ids)
        {
            double value = -1.0;
            if (! params->get_value (plugin, id, &value) || ! std::isfinite (value) || value < 0.0 || value > 1.0)
                std::abort();
        }
    }
};

Fixture& fixture()
{
    static auto* instance = new Fixture(); // lives for the whole fuzzing process
    return *instance;
}

double pickValue (Choices& choices)
{
    constexpr auto infinity = std::numeric_limits<double>::infinity();
    static constexpr double edges[] = { 0.0, 1.0, 0.5, -0.0, -1.0, 2.0, 1.0e300, -1.0e300, 1.0e-320,
                                        infinity, -infinity, std::numeric_limits<double>::quiet_NaN() };
    const auto how = choices.byte();
    if (how < 128)
        return static_cast<double> (choices.byte()) / 255.0;
    if (how < 200)
        return edges[choices.byte() % std::size (edges)];
    return choices.raw<double>();
}

clap_event_param_value_t pickEvent (Choices& choices, const std::vector<clap_id>& ids, uint32_t frames)
{
    clap_event_param_value_t event {};
    const auto shape = choices.byte();
    event.header.size = sizeof (event);
    event.header.space_id = CLAP_CORE_EVENT_SPACE_ID;
    event.header.type = CLAP_EVENT_PARAM_VALUE;
    event.header.time = shape & 1 ? choices.raw<uint32_t>() : choices.byte() % (frames + 1);
    if (shape & 2)
        event.header.type = static_cast<uint16_t> (choices.byte() % 14); // gestures, notes, transport...
    if (shape & 4)
        event.header.space_id = choices.byte();
    if ((shape & 0x18) == 0x18)
        event.header.size = choices.byte() % sizeof (event);
    event.param_id = shape & 0x20 ? choices.raw<uint32_t>() : ids[choices.byte() % ids.size()];
    event.note_id = -1;
    event.port_index = event.channel = event.key = -1;
    event.value = pickValue (choices);
    return event;
}

void fuzzProcess (Fixture& f, Choices& choices)
{
    const auto frames = static_cast<uint32_t> (choices.byte()) * 2 % (maxFrames + 1);
    const bool inPlace = choices.byte() & 1;

    UnsortedEvents in;
    const unsigned eventCount = choices.byte() % 64u;
    for (unsigned i = 0; i < eventCount; ++i)
        in.events.push_back (pickEvent (choices, f.ids, frames));

    clap_event_transport_t transport {};
    transport.header.size = sizeof (transport);
    transport.header.type = CLAP_EVENT_TRANSPORT;
    transport.flags = choices.byte();
    const bool saneTempo = choices.byte() < 200;
    transport.tempo = saneTempo ? 20.0 + choices.byte() : pickValue (choices);
    const bool withTransport = choices.byte() & 1;

    auto& inputs = f.inputs;
    auto& outputs = f.outputs;
    std::fill (inputs.begin(), inputs.end(), 0.5f);
    std::fill (outputs.begin(), outputs.end(), 7.0f);
    float* inputChannels[2] = { inputs.data(), inputs.data() + maxFrames };
    float* outputChannels[2] = { inPlace ? inputChannels[0] : outputs.data(),
                                 inPlace ? inputChannels[1] : outputs.data() + maxFrames };
    clap_audio_buffer_t inputBuffer { inputChannels, nullptr, 2, 0, 0 };
    clap_audio_buffer_t outputBuffer { outputChannels, nullptr, 2, 0, 0 };

    PickyOutput out;
    clap_process_t process {};
    process.steady_time = -1;
    process.frames_count = frames;
    process.transport = withTransport ? &transport : nullptr;
    process.audio_inputs = &inputBuffer;
    process.audio_inputs_count = 1;
    process.audio_outputs = &outputBuffer;
    process.audio_outputs_count = 1;
    process.in_events = &in.list;
    process.out_events = &out.list;

    if (f.plugin->process (f.plugin, &process) != CLAP_PROCESS_CONTINUE)
        std::abort();
    f.checkParameters();

    // With a usable tempo the audio must stay finite. An absurd one (1e300 bpm) may leave the
    // LFO beyond repair, which only the next activation mends, as it would in a host.
    if (saneTempo || ! withTransport || ! (transport.flags & CLAP_TRANSPORT_HAS_TEMPO))
    {
        for (uint32_t i = 0; i < frames; ++i)
            if (! std::isfinite (outputChannels[0][i]) || ! std::isfinite (outputChannels[1][i]))
                std::abort();
    }
    else
    {
        f.restart();
    }

    // The same events through flush, as a host does while not processing.
    f.params->flush (f.plugin, &in.list, &out.list);
    f.checkParameters();
}

void fuzzState (Fixture& f, Choices& choices, const uint8_t* rest, size_t restSize)
{
    ByteStream stream;
    stream.bytes = rest;
    stream.size = restSize;
    stream.chunk = 1 + choices.byte() % 64 * 97;
    stream.failAt = choices.byte() < 32 ? choices.byte() : SIZE_MAX;

    f.state->load (f.plugin, &stream.stream);
    f.checkParameters();

    // Whatever was loaded saves again and loads back.
    CollectingStream saved;
    if (! f.state->save (f.plugin, &saved.stream))
        std::abort();
    ByteStream again;
    again.bytes = saved.bytes.data();
    again.size = saved.bytes.size();
    again.chunk = 4096;
    if (! f.state->load (f.plugin, &again.stream))
        std::abort();
    f.checkParameters();
}
// Text a person typed into the host: any bytes. The host's buffer ends at its terminator, so a
// read past it is caught; whatever is accepted must be a value in 0..1 that has a text again.
void fuzzText (Fixture& f, const uint8_t* bytes, size_t count)
{
    if (count == 0)
        return;
    const auto id = f.ids[bytes[0] % f.ids.size()];
    const auto length = count - 1;
    const auto text = std::make_unique<char[]> (length + 1);
    std::memcpy (text.get(), bytes + 1, length);
    text[length] = '\0';

    double value = -1.0;
    if (! f.params->text_to_value (f.plugin, id, text.get(), &value))
        return;
    char shown[64];
    if (! (value >= 0.0 && value <= 1.0) || ! f.params->value_to_text (f.plugin, id, value, shown, sizeof (shown)))
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    auto& f = fixture();
    Choices choices (data, std::min<size_t> (size, 8));
    if (size == 0)
        return 0;

    if (data[0] & 1)
    {
        Choices all (data + 1, size - 1);
        while (! all.empty())
            fuzzProcess (f, all);
    }
    else if (data[0] & 2)
    {
        fuzzText (f, data + 1, size - 1);
    }
    else
    {
        choices.byte();
        const auto header = std::min<size_t> (size, 3);
        fuzzState (f, choices, data + header, size - header);
    }
    return 0;
}
