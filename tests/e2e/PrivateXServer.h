#pragma once

#include <string>
#include <sys/types.h>

namespace e2e
{

// An Xvfb of the test's own (screen 0: 1280 x 1024, 24 bits), started with -displayfd so that
// parallel tests never pick the same display, and made this process's DISPLAY. A test that
// moves the pointer or reads the screen is then alone with it: nothing another test opens can
// cover its window or catch its clicks.
class PrivateXServer
{
public:
    PrivateXServer();
    ~PrivateXServer();

    PrivateXServer (const PrivateXServer&) = delete;
    PrivateXServer& operator= (const PrivateXServer&) = delete;

    bool isRunning() const noexcept { return ! displayName.empty(); }
    const std::string& display() const noexcept { return displayName; }

private:
    pid_t pid = -1;
    std::string displayName;
};

} // namespace e2e
