// SPDX-License-Identifier: MIT
#pragma once

#include "calc/float_env.h"

namespace Support
{

// Whether the floating-point environment that start-up loads is in force.
inline bool StartupEnvironmentLoaded()
{
    return FloatingPointEnvironmentLoaded();
}

} // namespace Support
