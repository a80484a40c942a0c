#include "GuiJson.h"

#include <algorithm>
#include <sstream>

namespace e2e
{

std::vector<nlohmann::json> jsonLines (const std::string& text)
{
    std::vector<nlohmann::json> lines;
    std::istringstream stream (text);

    for (std::string line; std::getline (stream, line);)
        if (! line.empty())
            lines.push_back (nlohmann::json::parse (line));

    return lines;
}

std::vector<nlohmann::json> eventsNamed (const std::vector<nlohmann::json>& lines, const std::string& event)
{
    std::vector<nlohmann::json> found;
    std::copy_if (lines.begin(), lines.end(), std::back_inserter (found), [&] (const auto& line) { return line.value ("event", "") == event; });
    return found;
}

std::vector<std::string> eventNames (const std::vector<nlohmann::json>& lines, const std::vector<std::string>& ignored)
{
    std::vector<std::string> names;

    for (const auto& line : lines)
    {
        const auto name = line.value ("event", "");
        if (std::find (ignored.begin(), ignored.end(), name) == ignored.end())
            names.push_back (name);
    }

    return names;
}

} // namespace e2e
