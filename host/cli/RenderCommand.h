#pragma once

#include "CommandLine.h"

#include <iosfwd>

namespace claphost
{

// The CLI's render: WAV in, through the plug-in, WAV out, with parameter settings,
// automation, transport, state loading and saving. Returns the process exit code.
class RenderCommand
{
public:
    static int run (const CommandLineOptions& options, std::ostream& report);
};

} // namespace claphost
