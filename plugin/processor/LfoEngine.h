#pragma once

#include <array>
#include <cmath>

// LFO cycle length, in quarter-note beats, for each "rateSync" choice index.
inline constexpr std::array<double, 10> noteDivisionBeats {
    0.25, 1.0 / 3.0, 0.5, 2.0 / 3.0, 1.0, 4.0 / 3.0, 2.0, 4.0, 8.0, 16.0
};

// The tremolo's signal state: cached parameters, LFO phases, the rate glide and the
// per-channel gain glides. Plain double-precision record driven by the processor's
// audio callbacks; it allocates nothing and takes no lock.
struct LfoEngine
{
    double sampleRate = 44100.0;

    // Cached raw parameter values, widened from float.
    double sync = 1.0;
    double rateHz = 4.0;
    double rateSyncIndex = 3.0;
    double depth = 0.8;
    double shape = 1.0;
    double symmetry = 0.0;
    double swing = 0.0;
    double stereoPhase = 0.0;

    // Working copies read per sample; filled by refresh().
    double depthNow = 0.0;
    double shapeNow = 0.0;
    double symmetryNow = 0.0;
    double swingNow = 0.0;

    double beatsPerCycle = 1.0;

    double phaseL = 0.0;
    double phaseR = 0.0;

    // One-pole smoothing with a 20 ms time constant.
    double smoothCoeff = std::exp (-1.0 / (44100.0 * 0.02));
    double smoothGain = 1.0 - std::exp (-1.0 / (44100.0 * 0.02));

    double currentHz = 4.0;
    double targetHz = 4.0;

    double gainL = 1.0;
    double gainR = 1.0;

    double lastStereoPhase = -1.0;

    void prepare (double newSampleRate);
    void refresh();
    void tick();
    double valueAt (double phase) const;

    static constexpr double pi = 3.141592653589793;

    // Keeps an advanced phase in [0, 1); one subtraction suffices, since no step exceeds a cycle.
    static double wrapOnce (double phase) { return phase >= 1.0 ? phase - 1.0 : phase; }

    // One step of the 20 ms one-pole glide, in the order that fixes its rounding.
    static double glide (double current, double target, double gain) { return (target - current) * gain + current; }
};

// tick and valueAt run once per sample; defined here so the audio loop can inline them
// and keep the engine's state in registers.


inline void LfoEngine::tick()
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

inline double LfoEngine::valueAt (double phase) const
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
