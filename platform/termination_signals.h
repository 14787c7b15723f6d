// SPDX-License-Identifier: MIT
#pragma once

// Termination requests from outside: SIGTERM (logout, kill), SIGINT (Ctrl+C in the terminal) and
// SIGHUP (the terminal went away) close the main window as its close box does, so the program
// still shuts down in order and ends with exit code 0.

#include <QSocketNotifier>

#include <memory>

// Installs the handlers and returns what watches for them in the message loop; it must go before
// the QApplication does. Returns nothing if the pipe the handlers write to cannot be made.
std::unique_ptr<QSocketNotifier> WatchTerminationSignals();
