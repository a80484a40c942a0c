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
};
