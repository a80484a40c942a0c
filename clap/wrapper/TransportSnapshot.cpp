#include "TransportSnapshot.h"

#include <cmath>

namespace clapwrapper
{
namespace
{
bool has (uint32_t flags, uint32_t flag)
{
    return (flags & flag) != 0;
}

double beats (clap_beattime time)
{
    return static_cast<double> (time) / static_cast<double> (CLAP_BEATTIME_FACTOR);
}

double seconds (clap_sectime time)
{
    return static_cast<double> (time) / static_cast<double> (CLAP_SECTIME_FACTOR);
}
} // namespace

void TransportSnapshot::take (const clap_event_transport_t* newTransport)
{
    present = newTransport != nullptr;
    if (present)
        transport = *newTransport;
}

juce::Optional<juce::AudioPlayHead::PositionInfo> TransportSnapshot::position() const
{
    if (! present)
        return {};

    const auto flags = transport.flags;
    juce::AudioPlayHead::PositionInfo info;

    info.setIsPlaying (has (flags, CLAP_TRANSPORT_IS_PLAYING));
    info.setIsRecording (has (flags, CLAP_TRANSPORT_IS_RECORDING));
    info.setIsLooping (has (flags, CLAP_TRANSPORT_IS_LOOP_ACTIVE));

    // A tempo that is not a number counts as no tempo.
    if (has (flags, CLAP_TRANSPORT_HAS_TEMPO) && std::isfinite (transport.tempo))
        info.setBpm (transport.tempo);

    if (has (flags, CLAP_TRANSPORT_HAS_BEATS_TIMELINE))
    {
        info.setPpqPosition (beats (transport.song_pos_beats));
        info.setPpqPositionOfLastBarStart (beats (transport.bar_start));
        info.setBarCount (static_cast<int64_t> (transport.bar_number));
        if (has (flags, CLAP_TRANSPORT_IS_LOOP_ACTIVE))
            info.setLoopPoints (juce::AudioPlayHead::LoopPoints { beats (transport.loop_start_beats),
                                                                  beats (transport.loop_end_beats) });
    }

    if (has (flags, CLAP_TRANSPORT_HAS_SECONDS_TIMELINE))
        info.setTimeInSeconds (seconds (transport.song_pos_seconds));

    if (has (flags, CLAP_TRANSPORT_HAS_TIME_SIGNATURE))
        info.setTimeSignature (juce::AudioPlayHead::TimeSignature { static_cast<int> (transport.tsig_num),
                                                                    static_cast<int> (transport.tsig_denom) });
    return info;
}
} // namespace clapwrapper
