#pragma once

namespace clapwrapper
{
// The file descriptor of the framework's own connection to the X server, or -1 while it has
// none (no editor was ever shown, no X display, or not Linux). Main thread only.
int frameworkDisplayDescriptor();
} // namespace clapwrapper
