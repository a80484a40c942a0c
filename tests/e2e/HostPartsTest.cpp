// The host's own parts that the module tests lean on: how the command line is read and which
// automation points a block receives. A fault here would make the module tests prove nothing.

#include "AutomationSchedule.h"
#include "CommandLine.h"
#include "MemoryStreams.h"

#include <gtest/gtest.h>

namespace e2e
{
namespace
{

using claphost::CommandLine;
using claphost::CommandLineOptions;

TEST (HostCommandLine, ReadsRenderOptions)
{
    const auto options = CommandLine::parse ({ "render", "m.clap", "--in", "a.wav", "--out", "b.wav", "--param", "Rate (Sync)=1/4",
                                               "--automate", "Depth@700=0.5", "--automate", "3356859922@0=1", "--tempo", "90",
                                               "--stopped", "--block-size", "64", "--state-read-chunk", "1", "--state-write-fail-after", "0" });

    EXPECT_EQ (options.command, CommandLineOptions::Command::render);
    EXPECT_EQ (options.modulePath, "m.clap");
    ASSERT_EQ (options.params.size(), 1u);
    EXPECT_EQ (options.params[0].param, "Rate (Sync)");
    EXPECT_EQ (options.params[0].value, "1/4");
    ASSERT_EQ (options.automation.size(), 2u);
    EXPECT_EQ (options.automation[0].param, "Depth");
    EXPECT_EQ (options.automation[0].frame, 700u);
    EXPECT_EQ (options.automation[0].value, "0.5");
    EXPECT_EQ (options.automation[1].param, "3356859922");
    EXPECT_EQ (options.transport.tempo, std::optional<double> (90.0));
    EXPECT_EQ (options.transport.mode, claphost::TransportSettings::Mode::stopped);
    EXPECT_EQ (options.blockSize, 64u);
    EXPECT_EQ (options.stateRead.bytesPerCall, std::optional<std::size_t> (1));
    EXPECT_EQ (options.stateWrite.failAfterBytes, std::optional<std::size_t> (0));
}

TEST (HostCommandLine, RefusesWhatMakesNoSense)
{
    const std::vector<std::vector<std::string>> wrong {
        { "render", "m.clap", "--in", "a.wav" },                                       // no output
        { "render", "--in", "a.wav", "--out", "b.wav" },                                // no module
        { "render", "m.clap", "--in", "a.wav", "--out", "b.wav", "--block-size", "0" },
        { "render", "m.clap", "--in", "a.wav", "--out", "b.wav", "--tempo", "-5" },
        { "render", "m.clap", "--in", "a.wav", "--out", "b.wav", "--automate", "depth=1" },
        { "render", "m.clap", "--in", "a.wav", "--out", "b.wav", "--automate", "depth@x=1" },
        { "render", "m.clap", "--in", "a.wav", "--out", "b.wav", "--param", "depth" },
        { "info", "m.clap", "--tempo", "120" },
    };

    for (const auto& arguments : wrong)
        EXPECT_THROW (CommandLine::parse (arguments), claphost::UsageError) << arguments.back();
}

TEST (HostAutomationSchedule, BlockGetsExactlyItsPointsInFrameOrder)
{
    claphost::AutomationSchedule schedule;
    schedule.add ({ 1, 700, 0.1 });
    schedule.add ({ 2, 511, 0.2 });
    schedule.add ({ 3, 512, 0.3 });
    schedule.add ({ 4, 700, 0.4 });
    schedule.add ({ 5, 1024, 0.5 });

    const auto block = schedule.pointsInBlock (512, 512);
    ASSERT_EQ (block.size(), 3u);
    EXPECT_EQ (block[0].paramId, 3u);
    EXPECT_EQ (block[1].paramId, 1u); // same frame: the order they were given
    EXPECT_EQ (block[2].paramId, 4u);

    EXPECT_EQ (schedule.pointsInBlock (0, 511).size(), 0u);
    EXPECT_EQ (schedule.pointsInBlock (1024, 1).size(), 1u);
}

TEST (HostStreams, InputStreamHonoursChunkAndFailurePoint)
{
    const std::vector<std::uint8_t> bytes { 1, 2, 3, 4, 5 };
    std::array<std::uint8_t, 8> buffer {};

    claphost::MemoryInputStream oneByOne (bytes, { 1, std::nullopt });
    const auto* stream = oneByOne.clapStream();
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ (stream->read (stream, buffer.data(), buffer.size()), 1);
    EXPECT_EQ (stream->read (stream, buffer.data(), buffer.size()), 0);

    claphost::MemoryInputStream failing (bytes, { std::nullopt, 3 });
    stream = failing.clapStream();
    EXPECT_EQ (stream->read (stream, buffer.data(), buffer.size()), 3);
    EXPECT_EQ (stream->read (stream, buffer.data(), buffer.size()), -1);

    claphost::MemoryInputStream failingAtEnd (bytes, { std::nullopt, std::nullopt, true });
    stream = failingAtEnd.clapStream();
    EXPECT_EQ (stream->read (stream, buffer.data(), buffer.size()), 5);
    EXPECT_EQ (stream->read (stream, buffer.data(), buffer.size()), -1);
}

} // namespace
} // namespace e2e
