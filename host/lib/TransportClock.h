#pragma once

#include "TransportSettings.h"
#include "clap_abi.h"

#include <cstdint>

namespace claphost
{

// Builds the transport record for each block: tempo, play state and a song position
// that advances with the rendered frames while playing (4/4 time).
class TransportClock
{
public:
    TransportClock (TransportSettings settings, double sampleRate);

    // The transport for a block starting at `frame`, or null when the host sends none.
    // The record stays valid until the next call.
    const clap_event_transport_t* at (std::uint64_t frame) noexcept;

private:
    TransportSettings settings;
    double sampleRate;
    clap_event_transport_t transport {};
};

} // namespace claphost
