// SPDX-License-Identifier: MIT
#pragma once

// Bringing up Qt's GUI object, for the application object.

#include <QApplication>

#include <memory>

// Creates the QApplication, with a last net in its event dispatch: an error that got past the
// handlers' guards is reported there instead of unwinding through Qt. Without a display to show
// windows on, or a platform with no screen, the process ends here with one line on standard
// error and exit code 0.
std::unique_ptr<QApplication> StartGui();

// The program's name as messages begin with it ("ormiza").
const char *ProgramShortName();

// Gives each of the standard descriptors 0 to 2 that is closed /dev/null. The first thing a
// program does, before it opens anything.
void KeepStandardStreamsOpen();

// Around the showing of the main window and the message loop of a GUI the program started
// itself: if the display goes away in between, the process ends with one line on standard error
// and exit code 0.
void EnterMessageLoop();
void LeaveMessageLoop();
