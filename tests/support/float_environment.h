// SPDX-License-Identifier: MIT
#pragma once

#include "platform/float_env.h"

namespace Support
{

// Whether the floating-point environment that start-up loads is in force. Bit 6 of the control
// word is reserved and reads back as one.
inline bool StartupEnvironmentLoaded()
{
    return (CurrentControlWord() & ~0x40) == OrmizaControlWord;
}

} // namespace Support
