#pragma once

#include <string>

namespace e2e
{

// Redirects a file descriptor (1 for standard output, 2 for standard error) into a
// temporary file while it lives, so text a module writes there can be checked.
class FdCapture
{
public:
    explicit FdCapture (int fd);
    ~FdCapture();

    FdCapture (const FdCapture&) = delete;
    FdCapture& operator= (const FdCapture&) = delete;

    // Restores the descriptor and returns everything written meanwhile.
    std::string finish();

private:
    int fd;
    int saved = -1;
    int file = -1;
    bool finished = false;
};

} // namespace e2e
