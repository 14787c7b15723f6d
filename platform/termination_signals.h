// SPDX-License-Identifier: MIT
#pragma once

// Termination requests from outside close the main window as its close box does, so the program
// still shuts down in order and ends with exit code 0: on POSIX systems SIGTERM (logout, kill),
// SIGINT (Ctrl+C in the terminal) and SIGHUP (the terminal went away); on Windows Ctrl+C and
// Ctrl+Break in the console and the console's closing.

#include <QObject>

#include <memory>

// Installs the handlers, which only note the request (and on POSIX systems unblocks the three
// signals, which a launcher may have left blocked). Called first thing at start-up, so that a
// request that comes while the GUI is still being built is kept for the message loop instead of
// killing the process. Safe to call again; does nothing if the note cannot be set up.
void CatchTerminationSignals();

// What acts on the noted requests once the message loop runs (catching them first if that has
// not been done). Returns nothing if the requests cannot be noted.
std::unique_ptr<QObject> WatchTerminationSignals();
