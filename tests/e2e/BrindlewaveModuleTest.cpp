#include "BrindlewaveModuleTest.h"
#include "StateBlob.h"

namespace e2e
{

std::vector<std::uint8_t> defaultStateBlob()
{
    return state_blob::defaultBlob();
}

void BrindlewaveModuleTest::SetUp()
{
    module = std::make_unique<claphost::PluginModule> (BRINDLEWAVE_MODULE_PATH);
}

std::unique_ptr<claphost::PluginInstance> BrindlewaveModuleTest::openPlugin (claphost::HostOptions options)
{
    auto instance = claphost::PluginInstance::open (*module, pluginId, std::move (options));
    EXPECT_NE (instance, nullptr);
    return instance;
}

std::vector<std::vector<float>> BrindlewaveModuleTest::constantSignal (std::size_t frames, float value)
{
    return { std::vector<float> (frames, value), std::vector<float> (frames, value) };
}

claphost::RenderResult BrindlewaveModuleTest::render (const std::vector<claphost::ParamChange>& settings,
                                                       const claphost::RenderSettings& renderSettings,
                                                       const std::vector<std::vector<float>>& input,
                                                       const claphost::AutomationSchedule& automation)
{
    const auto instance = openPlugin();

    if (instance == nullptr)
        return {};

    EXPECT_TRUE (instance->flushParams (settings));

    claphost::Renderer renderer (*instance, renderSettings);
    auto result = renderer.render (input, automation);
    EXPECT_EQ (result.errorBlocks, 0u);
    return result;
}

} // namespace e2e
