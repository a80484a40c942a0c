#include "EventLists.h"
#include "MemoryStreams.h"
#include "WrappedPlugin.h"

#include <gtest/gtest.h>

using namespace clap_test;

namespace
{
using Bytes = std::vector<std::uint8_t>;

const clap_plugin_state_t& state (const WrappedPlugin& wrapped)
{
    return wrapped.extension<clap_plugin_state_t> (CLAP_EXT_STATE);
}

Bytes save (const WrappedPlugin& wrapped, claphost::StreamBehaviour behaviour = {})
{
    claphost::MemoryOutputStream stream (behaviour);
    if (! state (wrapped).save (wrapped.plugin, stream.clapStream()))
        throw std::runtime_error ("save failed");
    return stream.bytes();
}

bool load (const WrappedPlugin& wrapped, const Bytes& bytes, claphost::StreamBehaviour behaviour = {})
{
    claphost::MemoryInputStream stream (bytes, behaviour);
    return state (wrapped).load (wrapped.plugin, stream.clapStream());
}

// A blob whose depth and rate choice differ from the defaults.
Bytes changedBlob()
{
    WrappedPlugin source;
    source.start();
    claphost::InputEventList events;
    events.addParamValue (paramId ("depth"), 0, 0.25);
    events.addParamValue (paramId ("rateSync"), 0, 1.0);
    StereoBlock block (32, true);
    source.plugin->process (source.plugin, block.process (events.clapEvents(), nullptr));
    return save (source);
}
} // namespace

TEST (ClapState, NewInstanceSavesTheFramedBlob)
{
    WrappedPlugin wrapped;
    ASSERT_TRUE (wrapped.plugin->init (wrapped.plugin));
    const auto blob = save (wrapped);

    ASSERT_EQ (blob.size(), 356u);
    EXPECT_EQ (std::string (blob.begin(), blob.begin() + 4), "VC2!");
    EXPECT_EQ (blob[4] | (blob[5] << 8) | (blob[6] << 16) | (blob[7] << 24), 347);
    EXPECT_EQ (blob.back(), 0u);
}

TEST (ClapState, ReloadsByteForByteEvenOneByteAtATime)
{
    const auto blob = changedBlob();

    for (const std::size_t bytesPerCall : { std::size_t { 1 }, std::size_t { 7 }, std::size_t { 4096 } })
    {
        WrappedPlugin target;
        ASSERT_TRUE (target.plugin->init (target.plugin));
        ASSERT_TRUE (load (target, blob, { bytesPerCall, std::nullopt, false })) << bytesPerCall;
        EXPECT_NEAR (target.value ("depth"), 0.25, 1.0e-6) << bytesPerCall;
        EXPECT_EQ (target.value ("rateSync"), 1.0) << bytesPerCall;
        EXPECT_EQ (save (target), blob) << bytesPerCall;
    }
}

TEST (ClapState, SavesThroughAStreamThatTakesOneByteAtATime)
{
    WrappedPlugin wrapped;
    ASSERT_TRUE (wrapped.plugin->init (wrapped.plugin));
    EXPECT_EQ (save (wrapped, { std::size_t { 1 }, std::nullopt, false }), save (wrapped));
}

TEST (ClapState, FailingOrEmptyStreamsChangeNothing)
{
    const auto blob = changedBlob();

    struct Case
    {
        const char* label;
        Bytes bytes;
        claphost::StreamBehaviour behaviour;
    };
    const Case cases[] = {
        { "error before any byte", blob, { std::nullopt, std::size_t { 0 }, false } },
        { "error halfway", blob, { std::size_t { 10 }, std::size_t { 200 }, false } },
        { "error instead of the end", blob, { std::nullopt, std::nullopt, true } },
        { "nothing to read", {}, {} },
    };

    for (const auto& c : cases)
    {
        WrappedPlugin target;
        ASSERT_TRUE (target.plugin->init (target.plugin));
        const auto before = save (target);
        EXPECT_FALSE (load (target, c.bytes, c.behaviour)) << c.label;
        EXPECT_EQ (save (target), before) << c.label;
        EXPECT_NEAR (target.value ("depth"), static_cast<double> (0.79999995f), 1.0e-7) << c.label;
    }
}

TEST (ClapState, SaveFailsWhenTheStreamFails)
{
    WrappedPlugin wrapped;
    ASSERT_TRUE (wrapped.plugin->init (wrapped.plugin));

    for (const std::size_t failAfter : { std::size_t { 0 }, std::size_t { 100 }, std::size_t { 355 } })
    {
        claphost::MemoryOutputStream stream ({ std::nullopt, failAfter, false });
        EXPECT_FALSE (state (wrapped).save (wrapped.plugin, stream.clapStream())) << failAfter;
    }
}

TEST (ClapState, AStreamClaimingMoreThanAskedIsRefused)
{
    struct Greedy
    {
        static int64_t CLAP_ABI read (const clap_istream_t*, void*, uint64_t size) { return static_cast<int64_t> (size) + 1; }
    };
    const clap_istream_t greedy { nullptr, Greedy::read };

    WrappedPlugin wrapped;
    ASSERT_TRUE (wrapped.plugin->init (wrapped.plugin));
    EXPECT_FALSE (state (wrapped).load (wrapped.plugin, &greedy));
    EXPECT_FALSE (state (wrapped).load (wrapped.plugin, nullptr));
}
