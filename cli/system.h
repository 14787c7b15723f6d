// SPDX-License-Identifier: MIT
#pragma once

// What ormiza-calc asks of the operating system beyond standard C++: the few places where POSIX
// systems and Windows differ.

#include <QString>

// Sets up the standard streams before anything else is opened: each closed one is put back as
// the null device (so that no file the program opens takes its number and receives what was meant
// for it), and says which of input and output were closed. Data passes unchanged (no line-end
// translation), and a reader that goes away makes writes fail instead of ending the program.
void PrepareStandardStreams(bool &InputClosed, bool &OutputClosed);

// Whether Fd has something to read now (data, its end or an error), without waiting.
bool ReadableNow(int Fd);

// Whether Fd reads from a regular file, rather than from a pipe, a terminal or a device.
bool IsRegularFile(int Fd);

// Opens the file at Path for reading; -1 with errno set when it cannot.
int OpenForReading(const QString &Path);
void CloseFile(int Fd);
