// SPDX-License-Identifier: MIT
#pragma once

// Under qemu-user (a cross build's tests) no program can be started: QProcess starts children
// with clone(CLONE_VM | CLONE_VFORK) on a stack of their own, which qemu-user 7.2 refuses
// (EINVAL). Tests that start one skip there; the build defines ORMIZA_EMULATED for them.

#include <gtest/gtest.h>

#if ORMIZA_EMULATED
#define SKIP_UNDER_EMULATION() GTEST_SKIP() << "qemu-user cannot start a child process for QProcess"
#else
#define SKIP_UNDER_EMULATION() static_cast<void>(0)
#endif
