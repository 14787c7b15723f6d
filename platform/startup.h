// SPDX-License-Identifier: MIT
#pragma once

// Bringing up Qt's GUI object, for the application object.

#include <QApplication>

#include <memory>

// Creates the QApplication, with a last net in its event dispatch: an error that got past the
// handlers' guards is reported there instead of unwinding through Qt. Without a display to show
// windows on, the process ends here with one line on standard error and exit code 0.
std::unique_ptr<QApplication> StartGui();
