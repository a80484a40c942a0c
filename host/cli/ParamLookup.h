#pragma once

#include "CommandLine.h"
#include "PluginInstance.h"

#include <string>
#include <vector>

namespace claphost
{

// Finds a plug-in's parameter by what a user typed (its CLAP id in decimal, or its name,
// ignoring letter case) and reads a value as a number or, failing that, as the
// parameter's own text ("1/4", "On").
class ParamLookup
{
public:
    explicit ParamLookup (const PluginInstance& instance);

    // Throws UsageError naming the parameter when nothing matches.
    const ParamInfo& find (const std::string& param) const;
    double value (const ParamInfo& param, const std::string& text) const;

    // find and value together, for a setting as typed.
    ParamChange change (const ParamSetting& setting) const;

private:
    const PluginInstance& instance;
    std::vector<ParamInfo> params;
};

} // namespace claphost
