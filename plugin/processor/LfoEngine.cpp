#include "LfoEngine.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr double smoothingSeconds = 0.02;
constexpr double initialRateHz = 4.0;
constexpr double pi = 3.141592653589793;

double wrapOnce (double phase)
{
    return phase >= 1.0 ? phase - 1.0 : phase;
}

double glide (double current, double target, double gain)
{
    return (target - current) * gain + current;
}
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

void LfoEngine::tick()
{
    currentHz = glide (currentHz, targetHz, smoothGain);
    const double increment = currentHz / sampleRate;
    phaseL = wrapOnce (increment + phaseL);
    phaseR = wrapOnce (increment + phaseR);

    const double valueL = valueAt (phaseL);
    const double valueR = valueAt (phaseR);

    const double targetL = (1.0 - depthNow) + depthNow * valueL;
    const double targetR = (1.0 - depthNow) + depthNow * valueR;

    gainL = glide (gainL, targetL, smoothGain);
    gainR = glide (gainR, targetR, smoothGain);
}

double LfoEngine::valueAt (double phase) const
{
    double p = phase;

    if (swingNow > 0.0)
    {
        const double m = 0.5 - swingNow * 0.25;
        p = p < 0.5 ? p * (2.0 * m) : (2.0 * (1.0 - m)) * (p - 0.5) + m;
    }

    if (symmetryNow != 0.0)
    {
        const double k = ((symmetryNow + 1.0) * 0.5) * 0.9 + 0.05;
        p = p < k ? (p / k) * 0.5 : ((p - k) / (1.0 - k)) * 0.5 + 0.5;
    }

    const double square = p < 0.5 ? 1.0 : 0.0;
    const double triangle = p < 0.5 ? 2.0 * p : 2.0 - 2.0 * p;
    const double s = shapeNow;

    if (s <= 0.0)
        return square;

    if (s >= 2.0)
        return std::sin ((p * 2.0) * pi) * 0.5 + 0.5;

    if (s < 1.0)
        return (1.0 - s) * square + s * triangle;

    if (std::abs (s - 1.0) < 0.00001)
        return triangle;

    const double sine = std::sin ((p * 2.0) * pi) * 0.5 + 0.5;
    return (2.0 - s) * triangle + (s - 1.0) * sine;
}
