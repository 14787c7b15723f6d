// SPDX-License-Identifier: MIT
#pragma once

// A mistake on the command line: the message, already translated, names what is wrong. The
// program reports it and exits with status 2.

#include <QString>

struct TUsageError
{
    QString Message;
};
