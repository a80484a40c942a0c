#include "FdCapture.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <stdexcept>
#include <unistd.h>

namespace e2e
{

FdCapture::FdCapture (int descriptor)
    : fd (descriptor)
{
    std::cout.flush();
    std::cerr.flush();
    std::fflush (nullptr);

    char name[] = "/tmp/brindlewave-capture-XXXXXX";
    file = mkstemp (name);

    if (file < 0)
        throw std::runtime_error ("cannot make a capture file");

    unlink (name);
    saved = dup (fd);
    dup2 (file, fd);
}

FdCapture::~FdCapture()
{
    finish();
    close (file);
}

std::string FdCapture::finish()
{
    if (finished)
        return {};

    std::cout.flush();
    std::cerr.flush();
    std::fflush (nullptr);
    dup2 (saved, fd);
    close (saved);
    finished = true;

    std::string text;
    lseek (file, 0, SEEK_SET);
    char buffer[4096];

    for (ssize_t count; (count = read (file, buffer, sizeof (buffer))) > 0;)
        text.append (buffer, static_cast<std::size_t> (count));

    return text;
}

} // namespace e2e
