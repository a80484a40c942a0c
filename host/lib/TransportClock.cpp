#include "TransportClock.h"

#include <cmath>

namespace claphost
{

TransportClock::TransportClock (TransportSettings transportSettings, double rate)
    : settings (transportSettings), sampleRate (rate)
{
    transport.header.size = sizeof (clap_event_transport_t);
    transport.header.time = 0;
    transport.header.space_id = CLAP_CORE_EVENT_SPACE_ID;
    transport.header.type = CLAP_EVENT_TRANSPORT;
    transport.header.flags = 0;
    transport.tsig_num = 4;
    transport.tsig_denom = 4;
}

const clap_event_transport_t* TransportClock::at (std::uint64_t frame) noexcept
{
    using Mode = TransportSettings::Mode;

    if (settings.mode == Mode::none)
        return nullptr;

    const bool playing = settings.mode == Mode::playing;
    // Without a tempo the position still needs one to count beats; 120 is the usual assumption.
    const double tempo = settings.tempo.value_or (120.0);
    const double seconds = playing ? static_cast<double> (frame) / sampleRate : 0.0;
    const double beats = seconds * tempo / 60.0;
    const auto bar = static_cast<std::int32_t> (std::floor (beats / 4.0));

    transport.flags = CLAP_TRANSPORT_HAS_BEATS_TIMELINE | CLAP_TRANSPORT_HAS_SECONDS_TIMELINE | CLAP_TRANSPORT_HAS_TIME_SIGNATURE;

    if (settings.tempo.has_value())
        transport.flags |= CLAP_TRANSPORT_HAS_TEMPO;

    if (playing)
        transport.flags |= CLAP_TRANSPORT_IS_PLAYING;

    transport.song_pos_beats = std::llround (beats * static_cast<double> (CLAP_BEATTIME_FACTOR));
    transport.song_pos_seconds = std::llround (seconds * static_cast<double> (CLAP_SECTIME_FACTOR));
    transport.tempo = settings.tempo.value_or (0.0);
    transport.tempo_inc = 0.0;
    transport.loop_start_beats = 0;
    transport.loop_end_beats = 0;
    transport.loop_start_seconds = 0;
    transport.loop_end_seconds = 0;
    transport.bar_start = std::llround (bar * 4.0 * static_cast<double> (CLAP_BEATTIME_FACTOR));
    transport.bar_number = bar;
    return &transport;
}

} // namespace claphost
