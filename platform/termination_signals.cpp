// SPDX-License-Identifier: MIT
#include "platform/termination_signals.h"

#include "platform/application.h"

#include <QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace
{

constexpr int TerminationSignals[] = {SIGTERM, SIGINT, SIGHUP};

// A signal handler may do next to nothing: it only writes a byte, and the message loop, woken by
// the byte, does the rest. A request that comes before the loop runs stays in the pipe until it
// does.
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
    EndOnRequest();
}

} // namespace

void CatchTerminationSignals()
{
    if (GSignalPipe[0] >= 0 || pipe2(GSignalPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    struct sigaction Action = {};
    Action.sa_handler = NoteTerminationSignal;
    sigemptyset(&Action.sa_mask);
    Action.sa_flags = SA_RESTART;
    sigset_t Unblock;
    sigemptyset(&Unblock);
    for (int Signal : TerminationSignals)
    {
        sigaction(Signal, &Action, nullptr);
        sigaddset(&Unblock, Signal);
    }
    // Unblocked only now that the handlers are in place: a request that was pending from the
    // launcher is delivered to them.
    sigprocmask(SIG_UNBLOCK, &Unblock, nullptr);
}

std::unique_ptr<QObject> WatchTerminationSignals()
{
    CatchTerminationSignals();
    if (GSignalPipe[0] < 0)
        return nullptr;
    auto Notifier = std::make_unique<QSocketNotifier>(GSignalPipe[0], QSocketNotifier::Read);
    QObject::connect(Notifier.get(), &QSocketNotifier::activated, CloseMainForm);
    return Notifier;
}
