// SPDX-License-Identifier: MIT
#include "platform/termination_signals.h"

#include "platform/application.h"

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace
{

// A signal handler may do next to nothing: it only writes a byte, and the message loop, woken by
// the byte, does the rest.
int GSignalPipe[2] = {-1, -1};

extern "C" void NoteTerminationSignal(int)
{
    const char Byte = 1;
    const ssize_t Written = write(GSignalPipe[1], &Byte, 1);
    (void)Written;
}

void CloseMainForm()
{
    char Bytes[16];
    while (read(GSignalPipe[0], Bytes, sizeof Bytes) > 0)
    {
    }
    if (Application == nullptr)
        return;
    if (Application->MainForm() != nullptr && Application->MainForm()->isVisible())
        Application->MainForm()->close();
    else
        Application->Terminate();
}

} // namespace

std::unique_ptr<QSocketNotifier> WatchTerminationSignals()
{
    if (pipe2(GSignalPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return nullptr;
    struct sigaction Action = {};
    Action.sa_handler = NoteTerminationSignal;
    sigemptyset(&Action.sa_mask);
    Action.sa_flags = SA_RESTART;
    for (int Signal : {SIGTERM, SIGINT, SIGHUP})
        sigaction(Signal, &Action, nullptr);
    auto Notifier = std::make_unique<QSocketNotifier>(GSignalPipe[0], QSocketNotifier::Read);
    QObject::connect(Notifier.get(), &QSocketNotifier::activated, CloseMainForm);
    return Notifier;
}
