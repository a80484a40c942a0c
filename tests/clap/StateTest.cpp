#include "EventLists.h"
#include "GestureChecks.h"
#include "MemoryStreams.h"
#include "StateBlob.h"
#include "WrappedPlugin.h"

#include <atomic>
#include <optional>
#include <random>
#include <thread>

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

const clap_plugin_params_t& params (const WrappedPlugin& wrapped)
{
    return wrapped.extension<clap_plugin_params_t> (CLAP_EXT_PARAMS);
}

std::vector<double> allValues (const WrappedPlugin& wrapped)
{
    std::vector<double> values;
    for (uint32_t index = 0; index < params (wrapped).count (wrapped.plugin); ++index)
    {
        clap_param_info_t info {};
        double value = -1.0;
        if (! params (wrapped).get_info (wrapped.plugin, index, &info) || ! params (wrapped).get_value (wrapped.plugin, info.id, &value))
            throw std::runtime_error ("no parameter value");
        values.push_back (value);
    }
    return values;
}

// What the plug-in hands the host at a params flush with no host events.
std::vector<claphost::OutputEvent> flushOut (const WrappedPlugin& wrapped)
{
    claphost::InputEventList none;
    claphost::OutputEventList received;
    params (wrapped).flush (wrapped.plugin, none.clapEvents(), received.clapEvents());
    return received.received();
}

Bytes depthOnly (const char* root, const char* value)
{
    return state_blob::frame (state_blob::document (root, std::string ("<PARAM id=\"depth\" value=\"") + value + "\"/>"));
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

// The host learns whether its state came back: false for every blob the plug-in refuses (and then
// nothing changed), true for every blob it takes, also one that changes nothing.
TEST (ClapState, LoadReportsWhetherThePluginTookTheState)
{
    const auto ownSave = changedBlob();
    auto withoutTerminator = ownSave;
    withoutTerminator.pop_back();
    auto wrongMagic = ownSave;
    wrongMagic[0] = 'W';
    Bytes randomBytes (1 << 20);
    std::mt19937 random (20261212);
    for (auto& byte : randomBytes)
        byte = static_cast<std::uint8_t> (random());

    struct Case
    {
        const char* label;
        Bytes blob;
        std::optional<double> depthAfter; // none: the blob is refused
    };
    const Case cases[] = {
        { "random bytes", randomBytes, std::nullopt },
        { "wrong magic", wrongMagic, std::nullopt },
        { "text that is not XML", state_blob::frame ("depth = 0.5"), std::nullopt },
        { "another root tag", depthOnly ("State", "0.5"), std::nullopt },
        { "document type with entities",
          state_blob::frame ("<?xml version=\"1.0\"?> <!DOCTYPE Parameters [<!ENTITY v \"0.5\">]>"
                             "<Parameters><PARAM id=\"depth\" value=\"&v;\"/></Parameters>"),
          std::nullopt },
        { "its own save", ownSave, 0.25 },
        { "its own save without the terminator", withoutTerminator, 0.25 },
        { "the root tag in capitals", depthOnly ("PARAMETERS", "0.25"), 0.25 },
        { "a state that changes no value", depthOnly ("Parameters", "0.5"), 0.5 },
        { "an unknown element only", state_blob::frame (state_blob::document ("Parameters", "<Later id=\"x\" a=\"1\"/>")), 0.5 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.label);
        WrappedPlugin target;
        ASSERT_TRUE (target.plugin->init (target.plugin));
        claphost::InputEventList setup;
        setup.addParamValue (paramId ("depth"), 0, 0.5);
        setup.addParamValue (paramId ("swing"), 0, 0.75);
        claphost::OutputEventList ignored;
        params (target).flush (target.plugin, setup.clapEvents(), ignored.clapEvents());
        const auto valuesBefore = allValues (target);
        const auto savedBefore = save (target);

        EXPECT_EQ (load (target, c.blob), c.depthAfter.has_value());
        if (c.depthAfter.has_value())
        {
            EXPECT_NEAR (target.value ("depth"), *c.depthAfter, 1.0e-6);
        }
        else
        {
            EXPECT_EQ (allValues (target), valuesBefore);
            EXPECT_EQ (save (target), savedBefore);
        }
    }
}

// Restored values reach the host as one rescan of values, not as edits of the plug-in's own.
TEST (ClapState, ALoadThatChangesValuesAsksForOneRescanAndSendsNoEvents)
{
    WrappedPlugin target;
    ASSERT_TRUE (target.plugin->init (target.plugin));

    ASSERT_TRUE (load (target, changedBlob()));
    EXPECT_EQ (target.host.requests().paramsRescan, 1);
    EXPECT_EQ (target.host.requests().paramsRescanFlags, static_cast<clap_param_rescan_flags> (CLAP_PARAM_RESCAN_VALUES));
    EXPECT_EQ (target.host.requests().paramsFlush, 0);
    EXPECT_TRUE (flushOut (target).empty());
    EXPECT_NEAR (target.value ("depth"), 0.25, 1.0e-6);

    // The same state again changes nothing, so the host hears nothing.
    ASSERT_TRUE (load (target, changedBlob()));
    EXPECT_EQ (target.host.requests().paramsRescan, 1);
    EXPECT_TRUE (flushOut (target).empty());
}

TEST (ClapState, ALoadThatChangesNoValueAsksForNothing)
{
    WrappedPlugin target;
    ASSERT_TRUE (target.plugin->init (target.plugin));
    ASSERT_TRUE (load (target, state_blob::defaultBlob()));
    EXPECT_FALSE (load (target, depthOnly ("State", "0.1")));

    EXPECT_EQ (target.host.requests().paramsRescan, 0);
    EXPECT_EQ (target.host.requests().paramsFlush, 0);
    EXPECT_TRUE (flushOut (target).empty());
}

// Edits still waiting for the host when a state is loaded: one of a parameter the load changes
// goes out with the loaded value, so the host ends with the plug-in's values; one of a parameter
// the load leaves alone goes out as it was made; an edit right after the load, as always. The
// load itself sends nothing. Both ways the host collects them: params.flush while the plug-in is
// idle, the next block while it processes.
TEST (ClapState, EditsWaitingAcrossALoadLeaveTheHostWithTheLoadedValues)
{
    for (const bool processing : { false, true })
    {
        SCOPED_TRACE (processing ? "processing" : "idle, through flush");
        WrappedPlugin target;
        if (processing)
            target.start();
        else
            ASSERT_TRUE (target.plugin->init (target.plugin));

        StereoBlock block (64, true);
        const auto collect = [&] {
            if (! processing)
                return flushOut (target);
            claphost::OutputEventList received;
            target.plugin->process (target.plugin, block.process (nullptr, received.clapEvents()));
            return received.received();
        };

        editDepth (target.processor(), 0.4f);
        editParameter (target.processor(), "symmetry", 0.3f);
        ASSERT_TRUE (load (target, depthOnly ("Parameters", "0.1")));
        EXPECT_EQ (target.host.requests().paramsRescan, 1);

        const auto events = collect();
        ASSERT_EQ (events.size(), 6u);
        expectGestureAroundValue ({ events.begin(), events.begin() + 3 }, paramId ("depth"), 0.1);
        expectGestureAroundValue ({ events.begin() + 3, events.end() }, paramId ("symmetry"), 0.3);
        EXPECT_NEAR (target.value ("depth"), 0.1, 1.0e-6);

        editDepth (target.processor(), 0.6f);
        expectGestureAroundValue (collect(), paramId ("depth"), 0.6);
        if (processing)
        {
            EXPECT_EQ (target.host.requests().paramsFlush, 0) << "the host processes anyway";
        }
    }
}

// Loads on the main thread overlap blocks on the audio thread that carry host automation. Neither
// comes back to the host as events; every load that changed values asks for its rescan; the one
// edit made in between, of a parameter the loads leave alone, arrives once, whole.
TEST (ClapState, LoadsOverlappingAutomatedBlocksSendBackOnlyTheEdit)
{
    WrappedPlugin target;
    target.start();
    const Bytes states[] = { depthOnly ("Parameters", "0.25"), depthOnly ("Parameters", "0.75") };

    std::atomic<bool> loading { true };
    claphost::OutputEventList received;
    std::thread audio ([&] {
        target.host.setAudioThread (std::this_thread::get_id());
        StereoBlock block (64, true);
        claphost::InputEventList automation;
        for (int i = 0; loading.load(); ++i)
        {
            automation.clear();
            automation.addParamValue (paramId ("phase"), 0, (i % 2) * 0.5);
            automation.addParamValue (paramId ("swing"), 10, (i % 3) * 0.25);
            target.plugin->process (target.plugin, block.process (automation.clapEvents(), received.clapEvents()));
        }
    });

    constexpr int loads = 2000;
    for (int i = 0; i < loads; ++i)
    {
        if (i == loads / 2)
            editParameter (target.processor(), "symmetry", 0.5f);
        EXPECT_TRUE (load (target, states[i % 2]));
    }
    loading = false;
    audio.join();
    // One more block, so the edit is handed over however the two threads were scheduled.
    target.host.setAudioThread (std::this_thread::get_id());
    StereoBlock lastBlock (64, true);
    target.plugin->process (target.plugin, lastBlock.process (nullptr, received.clapEvents()));

    expectGestureAroundValue (received.received(), paramId ("symmetry"), 0.5);
    EXPECT_EQ (target.host.requests().paramsRescan, loads);
    EXPECT_NEAR (target.value ("depth"), 0.75, 1.0e-6);
}
