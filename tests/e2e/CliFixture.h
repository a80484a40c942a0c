#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace e2e
{

struct CliRun
{
    int exitCode = -1;
    std::string out;
    std::string err;
};

std::string readText (const std::filesystem::path& path);
std::vector<std::uint8_t> readBytes (const std::filesystem::path& path);

// The user's view: the command-line host run as a separate process, in a scratch folder of
// the test's own that goes with the test.
class CliFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    CliRun run (const std::vector<std::string>& arguments) const;
    std::filesystem::path file (const std::string& name) const { return directory / name; }

    static std::string quote (const std::string& text);

    std::filesystem::path directory;
};

} // namespace e2e
