// SPDX-License-Identifier: MIT
// The entry of the GoogleTest programs that drive the window: one Qt application for all their
// tests, set up as the program sets up its own; each test's window has an application object of
// its own on top of it.

#include "tests/support/window.h"

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    // Headless always, also when CTest lists the tests (it sets no environment for that).
    Support::PrepareHeadless();
    testing::InitGoogleTest(&argc, argv);
    TApplication Shared;
    Shared.Initialize();
    return RUN_ALL_TESTS();
}
