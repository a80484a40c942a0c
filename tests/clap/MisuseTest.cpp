#include "WrappedPlugin.h"

#include <functional>
#include <thread>

#include <gtest/gtest.h>

using namespace clap_test;

namespace
{
struct Misuse
{
    const char* label;
    std::function<void (WrappedPlugin&, StereoBlock&)> calls;
    const char* report; // part of the logged text
};

// Host extensions may only be asked for from init on, so these all follow init.
const Misuse misuses[] = {
    { "activate twice",
      [] (WrappedPlugin& w, StereoBlock&) {
          w.start (48000.0, 64);
          EXPECT_FALSE (w.plugin->activate (w.plugin, 48000.0, 1, 64));
      },
      "activate called while already active" },
    { "activate with no frames",
      [] (WrappedPlugin& w, StereoBlock&) {
          ASSERT_TRUE (w.plugin->init (w.plugin));
          EXPECT_FALSE (w.plugin->activate (w.plugin, 48000.0, 1, 0));
      },
      "invalid sample rate or frame count" },
    { "process before activate",
      [] (WrappedPlugin& w, StereoBlock& block) {
          ASSERT_TRUE (w.plugin->init (w.plugin));
          block.fillInput (0.5f);
          EXPECT_EQ (w.plugin->process (w.plugin, block.process (nullptr, nullptr)), CLAP_PROCESS_ERROR);
          EXPECT_EQ (block.output (0)[0], 0.0f);
      },
      "process called while not active" },
    { "process before start_processing",
      [] (WrappedPlugin& w, StereoBlock& block) {
          ASSERT_TRUE (w.plugin->init (w.plugin));
          ASSERT_TRUE (w.plugin->activate (w.plugin, 48000.0, 1, 64));
          EXPECT_EQ (w.plugin->process (w.plugin, block.process (nullptr, nullptr)), CLAP_PROCESS_CONTINUE);
      },
      "process called before start_processing" },
    { "process with too many frames",
      [] (WrappedPlugin& w, StereoBlock& block) {
          w.start (48000.0, 32);
          EXPECT_EQ (w.plugin->process (w.plugin, block.process (nullptr, nullptr)), CLAP_PROCESS_ERROR);
      },
      "more frames than activate allowed" },
    { "process without a record",
      [] (WrappedPlugin& w, StereoBlock&) {
          w.start();
          EXPECT_EQ (w.plugin->process (w.plugin, nullptr), CLAP_PROCESS_ERROR);
      },
      "without a process record" },
    { "deactivate while inactive",
      [] (WrappedPlugin& w, StereoBlock&) {
          ASSERT_TRUE (w.plugin->init (w.plugin));
          w.plugin->deactivate (w.plugin);
      },
      "deactivate called while not active" },
    { "start_processing before activate",
      [] (WrappedPlugin& w, StereoBlock&) {
          ASSERT_TRUE (w.plugin->init (w.plugin));
          EXPECT_FALSE (w.plugin->start_processing (w.plugin));
      },
      "start_processing called while not active" },
    { "stop_processing without start",
      [] (WrappedPlugin& w, StereoBlock&) {
          ASSERT_TRUE (w.plugin->init (w.plugin));
          w.plugin->stop_processing (w.plugin);
      },
      "stop_processing called while not processing" },
    { "reset before activate",
      [] (WrappedPlugin& w, StereoBlock&) {
          ASSERT_TRUE (w.plugin->init (w.plugin));
          w.plugin->reset (w.plugin);
      },
      "reset called while not active" },
    { "init twice",
      [] (WrappedPlugin& w, StereoBlock&) {
          ASSERT_TRUE (w.plugin->init (w.plugin));
          EXPECT_TRUE (w.plugin->init (w.plugin));
      },
      "init called more than once" },
    { "activate off the main thread",
      [] (WrappedPlugin& w, StereoBlock&) {
          ASSERT_TRUE (w.plugin->init (w.plugin));
          std::thread other ([&w] { w.plugin->activate (w.plugin, 48000.0, 1, 64); });
          other.join();
      },
      "activate called outside the main thread" },
    { "process off the audio thread",
      [] (WrappedPlugin& w, StereoBlock& block) {
          w.start (48000.0, 64);
          w.host.setAudioThread (std::thread::id {});
          w.plugin->process (w.plugin, block.process (nullptr, nullptr));
      },
      "process called outside the audio thread" },
};

bool logged (const WrappedPlugin& wrapped, const std::string& text)
{
    for (const auto& entry : wrapped.host.logEntries())
        if (entry.severity == CLAP_LOG_HOST_MISBEHAVING && entry.message.find (text) != std::string::npos)
            return true;
    return false;
}
} // namespace

TEST (ClapMisuse, IsReportedToTheHostLog)
{
    for (const auto& misuse : misuses)
    {
        WrappedPlugin wrapped;
        StereoBlock block (64, true);
        misuse.calls (wrapped, block);
        EXPECT_TRUE (logged (wrapped, misuse.report)) << misuse.label;
    }
}

TEST (ClapMisuse, GoesToStandardErrorWithoutAHostLog)
{
    testing::internal::CaptureStderr();
    {
        WrappedPlugin wrapped ({ { CLAP_EXT_LOG }, false });
        ASSERT_TRUE (wrapped.plugin->init (wrapped.plugin));
        wrapped.plugin->deactivate (wrapped.plugin);
    }
    EXPECT_EQ (testing::internal::GetCapturedStderr(), "Brindlewave: host misuse: deactivate called while not active\n");
}

TEST (ClapMisuse, BeforeInitGoesToStandardErrorAsTheLogIsNotYetKnown)
{
    testing::internal::CaptureStderr();
    {
        WrappedPlugin wrapped;
        EXPECT_FALSE (wrapped.plugin->activate (wrapped.plugin, 48000.0, 1, 64));
        EXPECT_EQ (wrapped.host.logSize(), 0u);
    }
    EXPECT_EQ (testing::internal::GetCapturedStderr(), "Brindlewave: host misuse: activate called before init\n");
}

TEST (ClapMisuse, ProcessWithoutStartIsReportedOncePerActivation)
{
    WrappedPlugin wrapped;
    StereoBlock block (64, true);
    ASSERT_TRUE (wrapped.plugin->init (wrapped.plugin));
    ASSERT_TRUE (wrapped.plugin->activate (wrapped.plugin, 48000.0, 1, 64));
    for (int i = 0; i < 5; ++i)
        wrapped.plugin->process (wrapped.plugin, block.process (nullptr, nullptr));
    EXPECT_EQ (wrapped.host.logSize(), 1u);
}

TEST (ClapMisuse, DestroyWhileProcessingIsReportedAndSafe)
{
    claphost::HostContext host;
    host.setAudioThread (std::this_thread::get_id());
    const auto& factory = pluginFactory();
    const auto* plugin = factory.create_plugin (&factory, host.clapHost(), brindlewaveId);
    ASSERT_NE (plugin, nullptr);
    ASSERT_TRUE (plugin->init (plugin));
    ASSERT_TRUE (plugin->activate (plugin, 48000.0, 1, 64));
    ASSERT_TRUE (plugin->start_processing (plugin));
    plugin->destroy (plugin);

    ASSERT_EQ (host.logSize(), 1u);
    EXPECT_NE (host.logEntries()[0].message.find ("destroy called while the plug-in is active"), std::string::npos);
}

TEST (ClapMisuse, LifecycleInOrderReportsNothing)
{
    WrappedPlugin wrapped;
    StereoBlock block (64, true);
    wrapped.start (44100.0, 64);
    EXPECT_EQ (wrapped.processor().getSampleRate(), 44100.0);
    EXPECT_EQ (wrapped.processor().getBlockSize(), 64);
    wrapped.plugin->process (wrapped.plugin, block.process (nullptr, nullptr));
    wrapped.plugin->reset (wrapped.plugin);
    wrapped.plugin->stop_processing (wrapped.plugin);
    wrapped.plugin->deactivate (wrapped.plugin);
    ASSERT_TRUE (wrapped.plugin->activate (wrapped.plugin, 96000.0, 1, 128));
    EXPECT_EQ (wrapped.processor().getSampleRate(), 96000.0);
    EXPECT_EQ (wrapped.processor().getBlockSize(), 128);
    ASSERT_TRUE (wrapped.plugin->start_processing (wrapped.plugin));
    wrapped.plugin->process (wrapped.plugin, block.process (nullptr, nullptr));
    wrapped.plugin->stop_processing (wrapped.plugin);
    wrapped.plugin->deactivate (wrapped.plugin);
    EXPECT_EQ (wrapped.host.logSize(), 0u);
}
