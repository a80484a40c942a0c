#include "LfoEngine.h"

#include <cmath>

#include <gtest/gtest.h>

namespace
{
LfoEngine engineWith (double shape, double swing = 0.0, double symmetry = 0.0)
{
    LfoEngine engine;
    engine.shape = shape;
    engine.swing = swing;
    engine.symmetry = symmetry;
    engine.refresh();
    return engine;
}

double sineAt (double p)
{
    return std::sin ((p * 2.0) * 3.141592653589793) * 0.5 + 0.5;
}
} // namespace

TEST (LfoEngine, ConstructionValues)
{
    const LfoEngine engine;
    EXPECT_EQ (engine.sampleRate, 44100.0);
    EXPECT_EQ (engine.sync, 1.0);
    EXPECT_EQ (engine.rateHz, 4.0);
    EXPECT_EQ (engine.rateSyncIndex, 3.0);
    EXPECT_EQ (engine.depth, 0.8);
    EXPECT_EQ (engine.shape, 1.0);
    EXPECT_EQ (engine.depthNow, 0.0);
    EXPECT_EQ (engine.shapeNow, 0.0);
    EXPECT_EQ (engine.beatsPerCycle, 1.0);
    EXPECT_EQ (engine.smoothCoeff, std::exp (-0.0011337868480725624));
    EXPECT_EQ (engine.smoothGain, 1.0 - std::exp (-0.0011337868480725624));
    EXPECT_EQ (engine.currentHz, 4.0);
    EXPECT_EQ (engine.targetHz, 4.0);
    EXPECT_EQ (engine.gainL, 1.0);
    EXPECT_EQ (engine.gainR, 1.0);
    EXPECT_EQ (engine.lastStereoPhase, -1.0);
}

TEST (LfoEngine, ValueAtAcrossShapesSwingAndSymmetry)
{
    struct Case
    {
        double shape, swing, symmetry, phase, expected;
    };
    const Case cases[] = {
        // The three basic waves.
        { 0.0, 0, 0, 0.0, 1.0 },
        { 0.0, 0, 0, 0.49, 1.0 },
        { 0.0, 0, 0, 0.5, 0.0 },
        { 1.0, 0, 0, 0.0, 0.0 },
        { 1.0, 0, 0, 0.25, 0.5 },
        { 1.0, 0, 0, 0.5, 1.0 },
        { 1.0, 0, 0, 0.75, 0.5 },
        { 2.0, 0, 0, 0.0, 0.5 },
        { 2.0, 0, 0, 0.25, 1.0 },
        { 2.0, 0, 0, 0.75, sineAt (0.75) },
        // Out-of-range shapes fall back to the end waves.
        { -0.5, 0, 0, 0.25, 1.0 },
        { 2.5, 0, 0, 0.25, 1.0 },
        // Morphs.
        { 0.5, 0, 0, 0.25, 0.75 },
        { 1.5, 0, 0, 0.25, 0.75 },
        { 1.5, 0, 0, 0.1, 0.5 * 0.2 + 0.5 * sineAt (0.1) },
        // The triangle tolerance applies only above 1.
        { 1.000005, 0, 0, 0.1, 0.2 },
        { 1.00002, 0, 0, 0.1, (2.0 - 1.00002) * 0.2 + (1.00002 - 1.0) * sineAt (0.1) },
        { 0.999995, 0, 0, 0.1, (1.0 - 0.999995) * 1.0 + 0.999995 * 0.2 },
        // Swing 1 (m = 0.25) on the triangle: 0.25 -> 0.125, 0.5 -> 0.25, 0.75 -> 0.625.
        { 1.0, 1.0, 0, 0.25, 0.25 },
        { 1.0, 1.0, 0, 0.5, 0.5 },
        { 1.0, 1.0, 0, 0.75, 0.75 },
        // Swing 0.5 puts the half-way point at 0.6 of the cycle.
        { 0.0, 0.5, 0, 0.59, 1.0 },
        { 0.0, 0.5, 0, 0.61, 0.0 },
        // Symmetry moves the half-way point to k = 0.05 .. 0.95.
        { 1.0, 0, -1.0, 0.05, 1.0 },
        { 1.0, 0, 1.0, 0.95, 1.0 },
        { 1.0, 0, 1.0, 0.475, 0.5 },
        { 0.0, 0, 1.0, 0.9, 1.0 },
        // Symmetry acts on the phase that swing produced: 0.75 -swing 1-> 0.625 -symmetry -1-> 0.5 + 0.5 * 0.575 / 0.95.
        { 1.0, 1.0, -1.0, 0.75, 2.0 - 2.0 * (((0.625 - 0.05) / 0.95) * 0.5 + 0.5) },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (::testing::Message() << "shape " << c.shape << " swing " << c.swing << " symmetry " << c.symmetry
                                           << " phase " << c.phase);
        const auto engine = engineWith (c.shape, c.swing, c.symmetry);
        EXPECT_NEAR (engine.valueAt (c.phase), c.expected, 1e-12);
    }
}

TEST (LfoEngine, TriangleToleranceGivesTheTriangleExactly)
{
    const auto exact = engineWith (1.0);
    const auto nearlyOne = engineWith (1.000005);
    for (double p = 0.0; p < 1.0; p += 0.0625)
        EXPECT_EQ (nearlyOne.valueAt (p), exact.valueAt (p));
}

TEST (LfoEngine, ValueAtReadsOnlyTheWorkingCopies)
{
    LfoEngine engine = engineWith (0.0);
    engine.shape = 1.0; // cached but not refreshed
    EXPECT_EQ (engine.valueAt (0.25), 1.0);
    engine.refresh();
    EXPECT_EQ (engine.valueAt (0.25), 0.5);
}

TEST (LfoEngine, StereoPhaseChangeMovesOnlyTheRightChannel)
{
    struct Case
    {
        double phaseL, stereoPhase, expectedR;
    };
    const Case cases[] = {
        { 0.75, 0.5, 0.25 },
        { 0.75, 1.0, 0.75 },
        { 0.1, 0.25, 0.35 },
        { 0.0, 0.0, 0.0 },
    };
    for (const auto& c : cases)
    {
        LfoEngine engine;
        engine.lastStereoPhase = 0.9; // some earlier stereo phase
        engine.phaseL = c.phaseL;
        engine.phaseR = 0.123;
        engine.stereoPhase = c.stereoPhase;
        engine.refresh();
        EXPECT_DOUBLE_EQ (engine.phaseR, c.expectedR);
        EXPECT_EQ (engine.phaseL, c.phaseL);
        EXPECT_EQ (engine.lastStereoPhase, c.stereoPhase);
    }
}

TEST (LfoEngine, UnchangedStereoPhaseLeavesTheRightPhaseAlone)
{
    LfoEngine engine;
    engine.stereoPhase = 0.5;
    engine.lastStereoPhase = 0.5;
    engine.phaseL = 0.2;
    engine.phaseR = 0.9;
    engine.refresh();
    EXPECT_EQ (engine.phaseR, 0.9);

    engine.stereoPhase = std::nan ("");
    engine.lastStereoPhase = std::nan ("");
    engine.refresh();
    EXPECT_TRUE (std::isnan (engine.phaseR)) << "a NaN stereo phase counts as a change every time";
}

TEST (LfoEngine, SyncIndexIsTruncatedThenClamped)
{
    struct Case
    {
        double index, expectedBeats;
    };
    const Case cases[] = {
        { 0.0, 0.25 }, { 1.0, 1.0 / 3.0 }, { 3.0, 2.0 / 3.0 }, { 3.9, 2.0 / 3.0 }, { 5.0, 4.0 / 3.0 },
        { 9.0, 16.0 }, { 12.0, 16.0 }, { -0.5, 0.25 }, { -7.0, 0.25 }, { 1.0e12, 16.0 },
    };
    for (const auto& c : cases)
    {
        LfoEngine engine;
        engine.sync = 1.0;
        engine.rateSyncIndex = c.index;
        engine.refresh();
        EXPECT_EQ (engine.beatsPerCycle, c.expectedBeats) << "index " << c.index;
    }

    LfoEngine free;
    free.sync = 0.0;
    free.rateSyncIndex = 9.0;
    free.beatsPerCycle = 0.5;
    free.refresh();
    EXPECT_EQ (free.beatsPerCycle, 0.5);
}

TEST (LfoEngine, PrepareRestartsPhasesGlidesAndSmoothing)
{
    LfoEngine engine;
    engine.stereoPhase = 0.25;
    engine.phaseL = 0.6;
    engine.gainL = 0.3;
    engine.gainR = 0.4;
    engine.currentHz = 9.0;
    engine.targetHz = 9.0;
    engine.depth = 0.5;
    engine.prepare (48000.0);

    EXPECT_EQ (engine.sampleRate, 48000.0);
    EXPECT_EQ (engine.phaseL, 0.0);
    EXPECT_EQ (engine.phaseR, 0.25);
    EXPECT_EQ (engine.smoothCoeff, std::exp (-1.0 / 960.0));
    EXPECT_EQ (engine.smoothGain, 1.0 - std::exp (-1.0 / 960.0));
    EXPECT_EQ (engine.currentHz, 4.0);
    EXPECT_EQ (engine.targetHz, 4.0);
    EXPECT_EQ (engine.gainL, 1.0);
    EXPECT_EQ (engine.gainR, 1.0);
    EXPECT_EQ (engine.depthNow, 0.5);
    EXPECT_EQ (engine.lastStereoPhase, 0.25);

    engine.stereoPhase = 1.0;
    engine.prepare (96000.0);
    EXPECT_EQ (engine.phaseR, 0.0);
    EXPECT_EQ (engine.smoothCoeff, std::exp (-1.0 / 1920.0));
}

TEST (LfoEngine, FirstTickAdvancesBeforeUse)
{
    LfoEngine engine;
    engine.shape = 1.0;
    engine.depth = 0.8;
    engine.stereoPhase = 0.25;
    engine.prepare (48000.0);
    engine.tick();

    const double increment = 4.0 / 48000.0;
    EXPECT_EQ (engine.currentHz, 4.0);
    EXPECT_EQ (engine.phaseL, increment);
    EXPECT_EQ (engine.phaseR, increment + 0.25);

    const double g = engine.smoothGain;
    const double targetL = (1.0 - 0.8) + 0.8 * (2.0 * increment);
    const double targetR = (1.0 - 0.8) + 0.8 * (2.0 * (increment + 0.25));
    EXPECT_EQ (engine.gainL, (targetL - 1.0) * g + 1.0);
    EXPECT_EQ (engine.gainR, (targetR - 1.0) * g + 1.0);
}

TEST (LfoEngine, RateGlidesWithTheTwentyMillisecondConstant)
{
    LfoEngine engine;
    engine.prepare (48000.0);
    engine.targetHz = 5.0;
    for (int i = 0; i < 960; ++i) // 20 ms
        engine.tick();
    // After one time constant 1 - 1/e of the step is done.
    EXPECT_NEAR (engine.currentHz, 4.0 + (1.0 - std::exp (-1.0)), 1e-9);
}

TEST (LfoEngine, PhasesWrapIntoTheUnitInterval)
{
    LfoEngine engine;
    engine.stereoPhase = 0.9;
    engine.prepare (100.0);
    engine.targetHz = 30.0;
    engine.currentHz = 30.0;
    for (int i = 0; i < 1000; ++i)
    {
        engine.tick();
        ASSERT_GE (engine.phaseL, 0.0);
        ASSERT_LT (engine.phaseL, 1.0);
        ASSERT_GE (engine.phaseR, 0.0);
        ASSERT_LT (engine.phaseR, 1.0);
    }
}

TEST (LfoEngine, DepthBoundsTheGainTargets)
{
    LfoEngine silent;
    silent.depth = 0.0;
    silent.shape = 0.0;
    silent.prepare (48000.0);
    for (int i = 0; i < 48000; ++i)
    {
        silent.tick();
        ASSERT_EQ (silent.gainL, 1.0);
        ASSERT_EQ (silent.gainR, 1.0);
    }

    // Depth 1 with the square: the gains head for 1 in the first half of the cycle and for 0 in the second.
    LfoEngine full;
    full.depth = 1.0;
    full.shape = 0.0;
    full.prepare (48000.0);
    double lowest = 1.0;
    for (int i = 0; i < 12000; ++i) // one 4 Hz cycle
    {
        full.tick();
        if (full.phaseL < 0.5)
        {
            EXPECT_EQ (full.gainL, 1.0);
        }
        lowest = std::min (lowest, full.gainL);
    }
    EXPECT_NEAR (lowest, std::exp (-6000.0 / 960.0), std::exp (-6000.0 / 960.0) * 0.01);
}
