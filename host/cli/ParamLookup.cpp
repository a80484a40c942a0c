#include "ParamLookup.h"

#include "CommandLine.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace claphost
{

namespace
{
    bool equalIgnoringCase (const std::string& a, const std::string& b)
    {
        return std::equal (a.begin(), a.end(), b.begin(), b.end(), [] (char x, char y) {
            return std::tolower (static_cast<unsigned char> (x)) == std::tolower (static_cast<unsigned char> (y));
        });
    }

    template <typename Number>
    bool parseWhole (const std::string& text, Number& value)
    {
        const auto* const end = text.data() + text.size();
        const auto [parsedTo, error] = std::from_chars (text.data(), end, value);
        return ! text.empty() && error == std::errc() && parsedTo == end;
    }
}

ParamLookup::ParamLookup (const PluginInstance& pluginInstance)
    : instance (pluginInstance), params (pluginInstance.params())
{
}

const ParamInfo& ParamLookup::find (const std::string& param) const
{
    // Ids are 32-bit; some plug-ins derive them from signed hashes, so both spellings are accepted.
    clap_id id = CLAP_INVALID_ID;
    std::int32_t signedId = 0;
    const bool isNumber = parseWhole (param, id) || (parseWhole (param, signedId) && ((id = static_cast<clap_id> (signedId)), true));

    for (const auto& info : params)
        if ((isNumber && info.id == id) || equalIgnoringCase (info.name, param))
            return info;

    std::string known;
    for (const auto& info : params)
        known += "\n  " + std::to_string (info.id) + "  " + info.name;

    throw UsageError ("the plug-in has no parameter '" + param + "'; its parameters are:" + known);
}

double ParamLookup::value (const ParamInfo& param, const std::string& text) const
{
    double number = 0.0;

    if (parseWhole (text, number))
    {
        if (number < param.minValue || number > param.maxValue)
            throw UsageError ("value " + text + " for '" + param.name + "' lies outside its range "
                              + std::to_string (param.minValue) + " to " + std::to_string (param.maxValue));
        return number;
    }

    if (const auto fromText = instance.textToValue (param.id, text))
        return *fromText;

    throw UsageError ("'" + param.name + "' does not accept the value '" + text + "'");
}

ParamChange ParamLookup::change (const ParamSetting& setting) const
{
    const auto& param = find (setting.param);
    return { param.id, value (param, setting.value) };
}

} // namespace claphost
