#include "LfoEngine.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr double smoothingSeconds = 0.02;
constexpr double initialRateHz = 4.0;
} // namespace

void LfoEngine::prepare (double newSampleRate)
{
    sampleRate = newSampleRate;
    phaseL = 0.0;
    phaseR = 0.0;
    lastStereoPhase = -1.0;
    smoothCoeff = std::exp (-1.0 / (sampleRate * smoothingSeconds));
    smoothGain = 1.0 - smoothCoeff;
    currentHz = initialRateHz;
    targetHz = initialRateHz;
    gainL = 1.0;
    gainR = 1.0;
    refresh();
}

void LfoEngine::refresh()
{
    depthNow = depth;
    shapeNow = shape;
    symmetryNow = symmetry;
    swingNow = swing;

    // Written as a negated equality so that a NaN stereo phase counts as a change.
    if (! (stereoPhase == lastStereoPhase))
    {
        phaseR = wrapOnce (stereoPhase + phaseL);
        lastStereoPhase = stereoPhase;
    }

    if (sync != 0.0)
    {
        // Truncate toward zero, then clamp; done in double so out-of-range values cannot overflow an int.
        const double truncated = std::clamp (std::trunc (rateSyncIndex), 0.0, 9.0);
        const auto index = std::isnan (truncated) ? std::size_t { 0 } : static_cast<std::size_t> (truncated);
        beatsPerCycle = noteDivisionBeats[index];
    }
}
