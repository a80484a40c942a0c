#pragma once

#include <optional>

namespace claphost
{

// What the host tells the plug-in about its transport in every block.
struct TransportSettings
{
    enum class Mode
    {
        none,    // no transport with the blocks at all
        stopped, // a transport that is not playing
        playing  // a playing transport whose position advances with the blocks
    };

    Mode mode = Mode::playing;
    std::optional<double> tempo = 120.0; // beats per minute; empty sends no tempo
};

} // namespace claphost
