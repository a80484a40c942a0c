#include "BrindlewaveModuleTest.h"

namespace e2e
{

// The saved state of a new instance: the framework's binary frame (magic "VC2!", 32-bit
// little-endian text length, the XML text, one zero byte) around the parameter tree.
std::vector<std::uint8_t> defaultStateBlob()
{
    const std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?> <Parameters>"
                            "<PARAM id=\"depth\" value=\"0.7999999523162842\"/>"
                            "<PARAM id=\"phase\" value=\"0.0\"/>"
                            "<PARAM id=\"rateHz\" value=\"3.999999761581421\"/>"
                            "<PARAM id=\"rateSync\" value=\"3.0\"/>"
                            "<PARAM id=\"shape\" value=\"1.0\"/>"
                            "<PARAM id=\"swing\" value=\"0.0\"/>"
                            "<PARAM id=\"symmetry\" value=\"0.0\"/>"
                            "<PARAM id=\"sync\" value=\"1.0\"/>"
                            "</Parameters>";

    const auto length = static_cast<std::uint32_t> (xml.size());
    std::vector<std::uint8_t> blob { 0x56, 0x43, 0x32, 0x21 };

    for (int shift = 0; shift < 32; shift += 8)
        blob.push_back (static_cast<std::uint8_t> (length >> shift));

    blob.insert (blob.end(), xml.begin(), xml.end());
    blob.push_back (0);
    return blob;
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
