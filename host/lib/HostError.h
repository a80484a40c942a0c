#pragma once

#include <stdexcept>

namespace claphost
{

// Anything the host cannot do: a module that does not load, a file it cannot read,
// a plug-in that refuses a step the host needs.
class HostError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

} // namespace claphost
