#pragma once

#include "clap_abi.h"

#include <juce_audio_basics/juce_audio_basics.h>

namespace clapwrapper
{
// The current block's transport, as the framework's play head position.
class TransportSnapshot
{
public:
    // Null means the host sent no transport with the block.
    void take (const clap_event_transport_t* transport);

    // Empty without a transport; the tempo only when the host marks it present and it is finite.
    juce::Optional<juce::AudioPlayHead::PositionInfo> position() const;

private:
    bool present = false;
    clap_event_transport_t transport {};
};
} // namespace clapwrapper
