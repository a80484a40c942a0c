#include "BrindlewaveModuleTest.h"
#include "CliFixture.h"
#include "StateBlob.h"
#include "WavFile.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

namespace e2e
{
namespace
{

namespace fs = std::filesystem;

// The user's view: the command-line host run as a separate process on the built module.
class CliTest : public CliFixture
{
protected:
    void writeConstant (const fs::path& path, std::size_t frames, float value) const
    {
        claphost::WavFile::write (path, { 48000.0, { std::vector<float> (frames, value), std::vector<float> (frames, value) } });
    }
};

TEST_F (CliTest, InfoPrintsDescriptorPortsAndParametersAsJson)
{
    const auto result = run ({ "info", BRINDLEWAVE_MODULE_PATH });
    ASSERT_EQ (result.exitCode, 0) << result.err;

    const auto info = nlohmann::json::parse (result.out);
    ASSERT_EQ (info["plugins"].size(), 1u);
    const auto& plugin = info["plugins"][0];
    EXPECT_EQ (plugin["id"], pluginId);
    EXPECT_EQ (plugin["name"], "Brindlewave");
    EXPECT_EQ (plugin["vendor"], "Quillfen");
    EXPECT_EQ (plugin["version"], "1.0.0");
    EXPECT_EQ (plugin["clap_version"], "1.2.7");
    EXPECT_EQ (plugin["features"], nlohmann::json::array ({ "audio-effect" }));
    EXPECT_EQ (plugin["audio_ports"]["inputs"][0]["name"], "Input");
    EXPECT_EQ (plugin["audio_ports"]["outputs"][0]["channel_count"], 2);
    EXPECT_EQ (plugin["latency"], 0);
    EXPECT_EQ (plugin["tail"], 0);

    const auto& params = plugin["params"];
    ASSERT_EQ (params.size(), parameterIds.size());
    const std::array<const char*, 8> defaultTexts { "On", "4.00", "1/4T", "0.80", "1.00", "0.00", "0.00", "0.00" };

    for (std::size_t i = 0; i < params.size(); ++i)
    {
        EXPECT_EQ (params[i]["id"], stringHash (parameterIds[i])) << parameterIds[i];
        EXPECT_EQ (params[i]["default_text"], defaultTexts[i]) << parameterIds[i];
        EXPECT_EQ (params[i]["min"], 0.0);
        EXPECT_EQ (params[i]["max"], 1.0);
    }
    EXPECT_EQ (params[2]["max_text"], "4/1");
}

TEST_F (CliTest, WrongPluginIdPrintsOnlyTheWrappersWarningOnStandardOutput)
{
    writeConstant (file ("in.wav"), 480, 0.5f);
    const auto result = run ({ "render", BRINDLEWAVE_MODULE_PATH, "--plugin-id", "com.example.other", "--in", file ("in.wav").string(),
                               "--out", file ("out.wav").string() });

    EXPECT_NE (result.exitCode, 0);
    EXPECT_EQ (result.out, "Warning: CLAP asked for plugin_id 'com.example.other' and JuceCLAPWrapper ID is 'com.quillfen.brindlewave'\n");
    EXPECT_NE (result.err.find ("com.example.other"), std::string::npos) << result.err;
    EXPECT_FALSE (fs::exists (file ("out.wav")));
}

TEST_F (CliTest, RenderAppliesSettingsAndAutomationByNameOrId)
{
    writeConstant (file ("in.wav"), 4096, 0.5f);
    // Depth 0 until frame 700 of 512-frame blocks: the change belongs to the block from 512.
    const auto result = run ({ "render", BRINDLEWAVE_MODULE_PATH, "--in", file ("in.wav").string(), "--out", file ("out.wav").string(),
                               "--param", "Depth=0", "--automate", std::to_string (depthId) + "@700=1", "--block-size", "512",
                               "--stopped" });
    ASSERT_EQ (result.exitCode, 0) << result.err;
    EXPECT_NE (result.out.find (fs::absolute (file ("out.wav")).string()), std::string::npos) << "the user is told where the output is";

    const auto output = claphost::WavFile::read (file ("out.wav"));
    ASSERT_EQ (output.channels.size(), 2u);
    ASSERT_EQ (output.frameCount(), 4096u);
    EXPECT_EQ (output.sampleRate, 48000.0);

    for (std::size_t i = 0; i < 512; ++i)
        ASSERT_EQ (output.channels[0][i], 0.5f) << i;
    EXPECT_LT (output.channels[0][512], 0.5f);
}

TEST_F (CliTest, NewInstanceSavesTheDefaultBlobAndStateTravelsThroughFiles)
{
    writeConstant (file ("in.wav"), 1024, 0.5f);
    const auto in = file ("in.wav").string();

    auto result = run ({ "render", BRINDLEWAVE_MODULE_PATH, "--in", in, "--out", file ("a.wav").string(), "--save-state",
                         file ("default.state").string() });
    ASSERT_EQ (result.exitCode, 0) << result.err;
    EXPECT_EQ (readBytes (file ("default.state")), defaultStateBlob());

    result = run ({ "render", BRINDLEWAVE_MODULE_PATH, "--in", in, "--out", file ("b.wav").string(), "--param", "Rate (Sync)=1/4",
                    "--param", "Wave Shape=0.25", "--save-state", file ("changed.state").string() });
    ASSERT_EQ (result.exitCode, 0) << result.err;
    ASSERT_NE (readBytes (file ("changed.state")), defaultStateBlob());

    // Loaded one byte per read and saved again: the same bytes.
    result = run ({ "render", BRINDLEWAVE_MODULE_PATH, "--in", in, "--out", file ("c.wav").string(), "--load-state",
                    file ("changed.state").string(), "--state-read-chunk", "1", "--save-state", file ("again.state").string() });
    ASSERT_EQ (result.exitCode, 0) << result.err;
    EXPECT_EQ (readBytes (file ("again.state")), readBytes (file ("changed.state")));
    EXPECT_EQ (claphost::WavFile::read (file ("c.wav")).channels, claphost::WavFile::read (file ("b.wav")).channels);
}

// A project file can carry any state. One whose entities would make the framework's XML reader
// loop forever is refused like any unusable state: the render stops before it starts, naming the
// file, and writes nothing.
TEST_F (CliTest, CraftedStateIsRefusedAndNothingIsRendered)
{
    writeConstant (file ("in.wav"), 1024, 0.5f);
    const auto crafted = state_blob::frame ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                            "<!DOCTYPE Parameters [<!ENTITY e \"<x><?pi?>t</x>\">]> "
                                            "<Parameters><PARAM id=\"depth\" value=\"0.5\"/>&e;</Parameters>");
    std::ofstream (file ("crafted.state"), std::ios::binary).write (reinterpret_cast<const char*> (crafted.data()),
                                                                    static_cast<std::streamsize> (crafted.size()));

    const auto result = run ({ "render", BRINDLEWAVE_MODULE_PATH, "--in", file ("in.wav").string(), "--out",
                               file ("out.wav").string(), "--load-state", file ("crafted.state").string(),
                               "--save-state", file ("after.state").string() });
    EXPECT_EQ (result.exitCode, 1);
    EXPECT_NE (result.err.find ("the plug-in refused the state in '" + file ("crafted.state").string() + "'"),
               std::string::npos)
        << result.err;
    EXPECT_FALSE (fs::exists (file ("out.wav")));
    EXPECT_FALSE (fs::exists (file ("after.state")));
}

TEST_F (CliTest, FailingStateStreamIsReportedAndWritesNothing)
{
    writeConstant (file ("in.wav"), 1024, 0.5f);
    auto result = run ({ "render", BRINDLEWAVE_MODULE_PATH, "--in", file ("in.wav").string(), "--out", file ("a.wav").string(),
                         "--save-state", file ("default.state").string() });
    ASSERT_EQ (result.exitCode, 0) << result.err;

    result = run ({ "render", BRINDLEWAVE_MODULE_PATH, "--in", file ("in.wav").string(), "--out", file ("b.wav").string(),
                    "--load-state", file ("default.state").string(), "--state-read-fail-after", "100" });
    EXPECT_EQ (result.exitCode, 1);
    EXPECT_NE (result.err.find ("refused the state"), std::string::npos) << result.err;
    EXPECT_FALSE (fs::exists (file ("b.wav")));
}

TEST_F (CliTest, UsageErrorsExitWithTwoAndExplain)
{
    for (const std::vector<std::string>& arguments : { std::vector<std::string> { "render", BRINDLEWAVE_MODULE_PATH, "--in", "x.wav" },
                                                       std::vector<std::string> { "render", BRINDLEWAVE_MODULE_PATH, "--bogus" },
                                                       std::vector<std::string> { "frobnicate" } })
    {
        const auto result = run (arguments);
        EXPECT_EQ (result.exitCode, 2) << arguments.back();
        EXPECT_NE (result.err.find ("Usage:"), std::string::npos);
    }
}

TEST_F (CliTest, UnknownParameterNameIsAUsageErrorListingTheParameters)
{
    writeConstant (file ("in.wav"), 256, 0.5f);
    const auto result = run ({ "render", BRINDLEWAVE_MODULE_PATH, "--in", file ("in.wav").string(), "--out", file ("a.wav").string(),
                               "--param", "Dept=0.5" });
    EXPECT_EQ (result.exitCode, 2);
    EXPECT_NE (result.err.find ("Stereo Phase"), std::string::npos) << result.err;
}

} // namespace
} // namespace e2e
