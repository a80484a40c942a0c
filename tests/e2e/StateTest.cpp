#include "BrindlewaveModuleTest.h"

#include <cstring>

namespace e2e
{
namespace
{

std::vector<double> paramValues (const claphost::PluginInstance& instance)
{
    std::vector<double> values;
    for (const auto& param : instance.params())
        values.push_back (instance.paramValue (param.id).value_or (-1.0));
    return values;
}

// Values away from every default, set through params.flush as a host would before saving.
const std::vector<claphost::ParamChange> changedValues { { syncId, 0.0 },       { stringHash ("rateHz"), 0.5 },
                                                         { rateSyncId, rateSyncChoice (7) }, { depthId, 0.35 },
                                                         { shapeId, 0.25 },     { stringHash ("symmetry"), 0.75 },
                                                         { stringHash ("swing"), 0.6 },      { stringHash ("phase"), 0.5 } };

using StateTest = BrindlewaveModuleTest;

TEST_F (StateTest, TheExpectedBlobIsThe356BytesOfANewInstance)
{
    const auto blob = defaultStateBlob();
    ASSERT_EQ (blob.size(), 356u);
    EXPECT_EQ (blob[4], 0x5B);
    EXPECT_EQ (blob[5], 0x01);
}

TEST_F (StateTest, NewInstanceSavesExactlyTheDefaultBlob)
{
    const auto instance = openPlugin();
    ASSERT_NE (instance, nullptr);

    const auto saved = instance->saveState();
    ASSERT_TRUE (saved.has_value());
    EXPECT_EQ (*saved, defaultStateBlob());
}

TEST_F (StateTest, SavedStateReloadsIntoANewInstanceByteForByte)
{
    const auto first = openPlugin();
    ASSERT_NE (first, nullptr);
    ASSERT_TRUE (first->flushParams (changedValues));
    const auto saved = first->saveState();
    ASSERT_TRUE (saved.has_value());
    ASSERT_NE (*saved, defaultStateBlob());

    const auto second = openPlugin();
    ASSERT_NE (second, nullptr);
    ASSERT_TRUE (second->loadState (*saved));

    EXPECT_EQ (paramValues (*second), paramValues (*first));
    EXPECT_EQ (second->saveState(), saved);
}

// A host stream may hand over the state in pieces as small as one byte.
TEST_F (StateTest, LoadSurvivesAStreamThatDeliversOneBytePerRead)
{
    const auto first = openPlugin();
    ASSERT_NE (first, nullptr);
    ASSERT_TRUE (first->flushParams (changedValues));
    const auto saved = first->saveState();
    ASSERT_TRUE (saved.has_value());

    const auto second = openPlugin();
    ASSERT_NE (second, nullptr);
    ASSERT_TRUE (second->loadState (*saved, { 1, std::nullopt }));
    EXPECT_EQ (paramValues (*second), paramValues (*first));
    EXPECT_EQ (second->saveState(), saved);
}

// Saving is all or nothing: a stream that takes one byte per call gets the whole blob or a failure.
TEST_F (StateTest, SaveThroughAShortWritingStreamIsWholeOrFails)
{
    const auto instance = openPlugin();
    ASSERT_NE (instance, nullptr);

    const auto saved = instance->saveState ({ 1, std::nullopt });
    if (saved.has_value())
    {
        EXPECT_EQ (*saved, defaultStateBlob());
    }
}

TEST_F (StateTest, SaveFailsWhenTheStreamFails)
{
    const auto instance = openPlugin();
    ASSERT_NE (instance, nullptr);

    for (const std::size_t failAfter : { std::size_t { 0 }, std::size_t { 8 }, std::size_t { 355 } })
        EXPECT_FALSE (instance->saveState ({ std::nullopt, failAfter }).has_value()) << "failing after " << failAfter;
}

struct FailureCase
{
    const char* name;
    claphost::StreamBehaviour behaviour;
};

class FailingStateStreamTest : public BrindlewaveModuleTest, public ::testing::WithParamInterface<FailureCase>
{
};

// A read error anywhere leaves the instance exactly as it was: no parameter moves and the next
// save is the same blob as before.
TEST_P (FailingStateStreamTest, FailedLoadLeavesEverythingUnchanged)
{
    const auto source = openPlugin();
    ASSERT_NE (source, nullptr);
    ASSERT_TRUE (source->flushParams (changedValues));
    const auto other = source->saveState();
    ASSERT_TRUE (other.has_value());

    const auto instance = openPlugin();
    ASSERT_NE (instance, nullptr);
    const auto valuesBefore = paramValues (*instance);
    const auto blobBefore = instance->saveState();

    EXPECT_FALSE (instance->loadState (*other, GetParam().behaviour));
    EXPECT_EQ (paramValues (*instance), valuesBefore);
    EXPECT_EQ (instance->saveState(), blobBefore);
}

INSTANTIATE_TEST_SUITE_P (
    FailurePoints, FailingStateStreamTest,
    ::testing::Values (FailureCase { "at_the_first_read", { std::nullopt, 0 } },
                       FailureCase { "after_100_bytes", { std::nullopt, 100 } },
                       FailureCase { "after_200_single_bytes", { 1, 200 } },
                       // Every byte arrives, but the end is reported as an error instead of 0.
                       FailureCase { "at_the_end", { std::nullopt, std::nullopt, true } },
                       FailureCase { "at_the_end_after_single_bytes", { 1, std::nullopt, true } }),
    [] (const auto& testCase) { return std::string (testCase.param.name); });

TEST_F (StateTest, EmptyStreamIsRefusedAndChangesNothing)
{
    const auto instance = openPlugin();
    ASSERT_NE (instance, nullptr);
    const auto before = instance->saveState();

    EXPECT_FALSE (instance->loadState ({}));
    EXPECT_EQ (instance->saveState(), before);
}

TEST_F (StateTest, UnusableBlobIsIgnoredSilently)
{
    const auto instance = openPlugin();
    ASSERT_NE (instance, nullptr);
    auto blob = defaultStateBlob();
    blob[0] = 'X';

    ASSERT_TRUE (instance->flushParams (changedValues));
    const auto before = instance->saveState();
    EXPECT_FALSE (instance->loadState (blob));
    EXPECT_EQ (instance->saveState(), before);
}

// A host that loads a project learns of the restored values as CLAP prescribes for a preset: one
// rescan of values, and no events at the next flush that it would take for edits of the plug-in's own.
TEST_F (StateTest, RestoredValuesReachTheHostAsOneRescan)
{
    const auto source = openPlugin();
    ASSERT_NE (source, nullptr);
    ASSERT_TRUE (source->flushParams (changedValues));
    const auto saved = source->saveState();
    ASSERT_TRUE (saved.has_value());

    const auto instance = openPlugin();
    ASSERT_NE (instance, nullptr);
    ASSERT_TRUE (instance->loadState (*saved));

    const auto requests = instance->host().requests();
    EXPECT_EQ (requests.paramsRescan, 1);
    EXPECT_EQ (requests.paramsRescanFlags, static_cast<clap_param_rescan_flags> (CLAP_PARAM_RESCAN_VALUES));
    EXPECT_EQ (requests.paramsFlush, 0);

    claphost::OutputEventList sent;
    ASSERT_TRUE (instance->flushParams ({}, &sent));
    EXPECT_TRUE (sent.received().empty());
    EXPECT_EQ (paramValues (*instance), paramValues (*source));
}

TEST_F (StateTest, ALoadThatChangesNoValueTellsTheHostNothing)
{
    const auto instance = openPlugin();
    ASSERT_NE (instance, nullptr);
    ASSERT_TRUE (instance->loadState (defaultStateBlob()));

    EXPECT_EQ (instance->host().requests().paramsRescan, 0);
    EXPECT_EQ (instance->host().requests().paramsFlush, 0);
    claphost::OutputEventList sent;
    ASSERT_TRUE (instance->flushParams ({}, &sent));
    EXPECT_TRUE (sent.received().empty());
}

} // namespace
} // namespace e2e
