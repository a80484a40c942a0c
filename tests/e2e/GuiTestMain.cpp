// The GUI tests' main: every test process gets an X server of its own before any test runs.

#include "PrivateXServer.h"

#include <gtest/gtest.h>

int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);
    const e2e::PrivateXServer server;

    if (! server.isRunning())
    {
        std::fprintf (stderr, "Xvfb did not start; the GUI tests need it (package xvfb)\n");
        return 1;
    }

    return RUN_ALL_TESTS();
}
