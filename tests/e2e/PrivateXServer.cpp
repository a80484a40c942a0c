#include "PrivateXServer.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace e2e
{

PrivateXServer::PrivateXServer()
{
    int fds[2];

    if (pipe (fds) != 0)
        return;

    const pid_t testProcess = getpid();
    pid = fork();

    if (pid == 0)
    {
        // The server goes with the test, even one that dies without running its destructors.
        prctl (PR_SET_PDEATHSIG, SIGTERM);
        if (getppid() != testProcess)
            _exit (1);

        close (fds[0]);
        const int devNull = open ("/dev/null", O_WRONLY);
        dup2 (devNull, STDOUT_FILENO);
        dup2 (devNull, STDERR_FILENO);
        const auto fd = std::to_string (fds[1]);
        execlp ("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp", "-noreset",
                static_cast<char*> (nullptr));
        _exit (127);
    }

    close (fds[1]);

    // Xvfb writes the display number once it accepts connections.
    std::string number;
    pollfd readable { fds[0], POLLIN, 0 };

    while (pid > 0 && poll (&readable, 1, 20000) > 0)
    {
        char c = 0;
        if (read (fds[0], &c, 1) != 1 || c == '\n')
            break;
        number += c;
    }

    close (fds[0]);

    if (number.empty())
        return;

    displayName = ":" + number;
    setenv ("DISPLAY", displayName.c_str(), 1);
}

PrivateXServer::~PrivateXServer()
{
    if (pid <= 0)
        return;

    kill (pid, SIGTERM);
    int status = 0;
    while (waitpid (pid, &status, 0) < 0 && errno == EINTR) {}
}

} // namespace e2e
