#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace e2e
{

// The gui command's report: one JSON object per line.
std::vector<nlohmann::json> jsonLines (const std::string& text);

// The lines whose "event" is `event`, in order.
std::vector<nlohmann::json> eventsNamed (const std::vector<nlohmann::json>& lines, const std::string& event);

// Just the "event" names, in order, leaving out those in `ignored`.
std::vector<std::string> eventNames (const std::vector<nlohmann::json>& lines, const std::vector<std::string>& ignored = {});

} // namespace e2e
