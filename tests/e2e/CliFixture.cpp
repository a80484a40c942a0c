#include "CliFixture.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

namespace e2e
{

namespace fs = std::filesystem;

std::string readText (const fs::path& path)
{
    std::ifstream file (path, std::ios::binary | std::ios::ate);
    std::string text (static_cast<std::size_t> (std::max<std::streamoff> (file.tellg(), 0)), '\0');
    file.seekg (0);
    file.read (text.data(), static_cast<std::streamsize> (text.size()));
    return text;
}

std::vector<std::uint8_t> readBytes (const fs::path& path)
{
    const auto text = readText (path);
    return { text.begin(), text.end() };
}

void CliFixture::SetUp()
{
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    directory = fs::temp_directory_path() / ("brindlewave-cli-" + std::string (test->name()) + "-" + std::to_string (getpid()));
    fs::create_directories (directory);
}

void CliFixture::TearDown()
{
    fs::remove_all (directory);
}

CliRun CliFixture::run (const std::vector<std::string>& arguments) const
{
    std::string command = quote (BRINDLEWAVE_HOST_CLI);
    // Appended piece by piece: g++ 12 at -O3 warns (-Wrestrict) inside libstdc++ on "literal" + string.
    for (const auto& argument : arguments)
        command.append (" ").append (quote (argument));

    const auto outPath = directory / "stdout.txt";
    const auto errPath = directory / "stderr.txt";
    command.append (" > ").append (quote (outPath.string())).append (" 2> ").append (quote (errPath.string()));

    const int status = std::system (command.c_str());
    return { WIFEXITED (status) ? WEXITSTATUS (status) : -1, readText (outPath), readText (errPath) };
}

std::string CliFixture::quote (const std::string& text)
{
    std::string quoted = "'";
    for (const char c : text)
        quoted += c == '\'' ? std::string ("'\\''") : std::string (1, c);
    return quoted + "'";
}

} // namespace e2e
