// SPDX-License-Identifier: MIT
// Ormiza: the program's entry.

#include "app/run_application.h"
#include "calc/float_env.h"
#include "platform/application.h"
#include "platform/startup.h"
#include "platform/termination_signals.h"
#include "ui/ormiza.h"

// The command line is not read; the arguments are named so that Windows' entry point (which
// calls main as qMain(argc, argv)) finds it.
int main(int, char **)
{
    // Every calculation relies on this environment; nothing may run before it.
    LoadFloatingPointEnvironment();
    // Then, before anything is opened or takes time: closed standard descriptors are filled, and
    // a request to end that comes during start-up is kept for the message loop.
    KeepStandardStreamsOpen();
    CatchTerminationSignals();
    TApplication ApplicationObject;
    return RunApplication(Ormiza);
}
