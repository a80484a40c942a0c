#pragma once

#include "PluginInstance.h"
#include "PluginModule.h"
#include "Renderer.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace e2e
{

inline constexpr const char* pluginId = "com.quillfen.brindlewave";

// The framework's 32-bit string hash (h = h * 31 + code point), which names each parameter to the host.
constexpr clap_id stringHash (std::string_view text)
{
    std::uint32_t hash = 0;
    for (const char c : text)
        hash = hash * 31u + static_cast<unsigned char> (c);
    return hash;
}

inline constexpr std::array<const char*, 8> parameterIds { "sync", "rateHz", "rateSync", "depth", "shape", "symmetry", "swing", "phase" };

inline constexpr clap_id syncId = stringHash ("sync");
inline constexpr clap_id rateSyncId = stringHash ("rateSync");
inline constexpr clap_id depthId = stringHash ("depth");
inline constexpr clap_id shapeId = stringHash ("shape");

// Normalised value of a "rateSync" choice index (ten choices).
constexpr double rateSyncChoice (int index) { return index / 9.0; }

// The 356-byte saved state of a new instance.
std::vector<std::uint8_t> defaultStateBlob();

// Every test loads the built module through the host library, as a CLAP host would.
class BrindlewaveModuleTest : public ::testing::Test
{
protected:
    void SetUp() override;

    std::unique_ptr<claphost::PluginInstance> openPlugin (claphost::HostOptions options = {});

    // A constant stereo signal.
    static std::vector<std::vector<float>> constantSignal (std::size_t frames, float value);

    // Renders `input` through a fresh instance after setting `settings` through params.flush.
    claphost::RenderResult render (const std::vector<claphost::ParamChange>& settings,
                                   const claphost::RenderSettings& renderSettings,
                                   const std::vector<std::vector<float>>& input,
                                   const claphost::AutomationSchedule& automation = {});

    std::unique_ptr<claphost::PluginModule> module;
};

} // namespace e2e
