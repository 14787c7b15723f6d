// SPDX-License-Identifier: MIT
#pragma once

// Termination requests from outside: SIGTERM (logout, kill), SIGINT (Ctrl+C in the terminal) and
// SIGHUP (the terminal went away) close the main window as its close box does, so the program
// still shuts down in order and ends with exit code 0.

#include <QSocketNotifier>

#include <memory>

// Installs the handlers, which only note the request, and unblocks the three signals (a launcher
// may have left them blocked). Called first thing at start-up, so that a request that comes
// while the GUI is still being built is kept for the message loop instead of killing the
// process. Safe to call again; does nothing if the note cannot be set up.
void CatchTerminationSignals();

// What acts on the noted requests once the message loop runs (catching them first if that has
// not been done). Returns nothing if the requests cannot be noted.
std::unique_ptr<QSocketNotifier> WatchTerminationSignals();
