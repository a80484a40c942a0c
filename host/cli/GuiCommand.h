#pragma once

#include "CommandLine.h"

#include <iosfwd>

namespace claphost
{

// The CLI's gui: opens the plug-in's editor in an X11 window of the host's, runs the steps
// (waits, screenshots, clicks, host automation, repaint counts, reopening) in order and
// prints one JSON object per line for each thing that happens, the plug-in's gestures and
// values included. Returns the exit code: 0, or 3 when a step's wait timed out.
class GuiCommand
{
public:
    static int run (const CommandLineOptions& options, std::ostream& report);
};

} // namespace claphost
