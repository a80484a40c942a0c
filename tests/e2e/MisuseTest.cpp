#include "AudioThread.h"
#include "BrindlewaveModuleTest.h"
#include "FdCapture.h"
#include "StereoBlock.h"

#include <functional>

namespace e2e
{
namespace
{

constexpr uint32_t blockFrames = 64;

// What a misbehaving host does; it leaves the instance inactive and not processing.
struct MisuseCase
{
    const char* name;
    std::function<void (const clap_plugin_t*, claphost::AudioThread&)> misuse;
};

void PrintTo (const MisuseCase& c, std::ostream* os) { *os << c.name; }

const std::vector<MisuseCase> misuseCases {
    { "process_before_activate",
      [] (const clap_plugin_t* p, claphost::AudioThread& audio) {
          StereoBlock block (blockFrames, false);
          block.fillInput (0.5f);
          audio.run ([&] { p->process (p, block.process()); });
      } },
    { "start_processing_while_inactive",
      [] (const clap_plugin_t* p, claphost::AudioThread& audio) {
          audio.run ([&] {
              if (p->start_processing (p))
                  p->stop_processing (p);
          });
      } },
    { "activate_twice",
      [] (const clap_plugin_t* p, claphost::AudioThread&) {
          p->activate (p, 48000.0, 1, blockFrames);
          p->activate (p, 48000.0, 1, blockFrames);
          p->deactivate (p);
      } },
    { "deactivate_while_inactive", [] (const clap_plugin_t* p, claphost::AudioThread&) { p->deactivate (p); } },
    { "process_on_the_main_thread",
      [] (const clap_plugin_t* p, claphost::AudioThread& audio) {
          StereoBlock block (blockFrames, false);
          block.fillInput (0.5f);
          if (! p->activate (p, 48000.0, 1, blockFrames))
              return;
          bool started = false;
          audio.run ([&] { started = p->start_processing (p); });
          p->process (p, block.process());
          audio.run ([&] {
              if (started)
                  p->stop_processing (p);
          });
          p->deactivate (p);
      } },
    { "activate_on_the_audio_thread",
      [] (const clap_plugin_t* p, claphost::AudioThread& audio) {
          bool activated = false;
          audio.run ([&] { activated = p->activate (p, 48000.0, 1, blockFrames); });
          if (activated)
              p->deactivate (p);
      } },
    { "state_save_on_the_audio_thread",
      [] (const clap_plugin_t* p, claphost::AudioThread& audio) {
          const auto* state = static_cast<const clap_plugin_state_t*> (p->get_extension (p, CLAP_EXT_STATE));
          claphost::MemoryOutputStream stream;
          audio.run ([&] { state->save (p, stream.clapStream()); });
      } },
};

class MisuseTest : public BrindlewaveModuleTest, public ::testing::WithParamInterface<MisuseCase>
{
protected:
    // After the misuse the instance still works: a normal render gives modulated audio without errors.
    void expectStillWorks (claphost::PluginInstance& instance)
    {
        claphost::RenderSettings settings;
        settings.blockSize = blockFrames;
        claphost::Renderer renderer (instance, settings);
        const auto result = renderer.render (constantSignal (4096, 0.5f));
        EXPECT_EQ (result.errorBlocks, 0u);
        ASSERT_EQ (result.output.size(), 2u);
        EXPECT_LT (result.output[0].back(), 0.5f);
    }
};

TEST_P (MisuseTest, IsReportedToTheHostLogAndNotCrashedOn)
{
    const auto instance = openPlugin();
    ASSERT_NE (instance, nullptr);
    claphost::AudioThread audioThread;
    instance->host().setAudioThread (audioThread.id());

    GetParam().misuse (instance->plugin(), audioThread);

    const auto log = instance->host().logEntries();
    ASSERT_FALSE (log.empty()) << "the misuse went unreported";
    for (const auto& entry : log)
    {
        EXPECT_EQ (entry.severity, CLAP_LOG_HOST_MISBEHAVING) << entry.message;
        EXPECT_NE (entry.message.find ("host misuse"), std::string::npos) << entry.message;
    }

    expectStillWorks (*instance);
}

TEST_P (MisuseTest, WithoutAHostLogGoesToStandardError)
{
    claphost::HostOptions options;
    options.withheldExtensions.insert (CLAP_EXT_LOG);
    const auto instance = openPlugin (options);
    ASSERT_NE (instance, nullptr);
    claphost::AudioThread audioThread;
    instance->host().setAudioThread (audioThread.id());

    FdCapture stderrCapture (2);
    GetParam().misuse (instance->plugin(), audioThread);
    const auto printed = stderrCapture.finish();

    EXPECT_NE (printed.find ("host misuse"), std::string::npos) << printed;
    expectStillWorks (*instance);
}

INSTANTIATE_TEST_SUITE_P (Misuses, MisuseTest, ::testing::ValuesIn (misuseCases),
                          [] (const auto& testCase) { return std::string (testCase.param.name); });

TEST_F (BrindlewaveModuleTest, WellBehavedHostGetsNoMisuseReports)
{
    const auto instance = openPlugin();
    ASSERT_NE (instance, nullptr);

    claphost::RenderSettings settings;
    settings.blockSize = 100;
    claphost::Renderer renderer (*instance, settings);
    renderer.render (constantSignal (1000, 0.5f));
    ASSERT_TRUE (instance->saveState().has_value());
    ASSERT_TRUE (instance->flushParams (std::vector<claphost::ParamChange> { { depthId, 0.5 } }));

    EXPECT_TRUE (instance->host().logEntries().empty());
}

} // namespace
} // namespace e2e
