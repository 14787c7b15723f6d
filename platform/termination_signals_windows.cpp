// SPDX-License-Identifier: MIT
#include "platform/termination_signals.h"

#include "platform/application.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <atomic>

#include <windows.h>

namespace
{

// The console calls the handler on a thread of its own: it only notes the request, and the
// message loop, once it runs, closes the window on its own thread.
std::atomic<bool> GRequested{false};
std::atomic<QObject *> GWatcher{nullptr};

void CloseMainForm()
{
    GRequested = false;
    EndOnRequest();
}

BOOL WINAPI NoteTerminationRequest(DWORD Event)
{
    if (Event != CTRL_C_EVENT && Event != CTRL_BREAK_EVENT && Event != CTRL_CLOSE_EVENT)
        return FALSE;
    GRequested = true;
    if (QObject *Watcher = GWatcher.load())
        QMetaObject::invokeMethod(Watcher, CloseMainForm, Qt::QueuedConnection);
    return TRUE;
}

} // namespace

void CatchTerminationSignals()
{
    static const bool Installed = SetConsoleCtrlHandler(NoteTerminationRequest, TRUE) != 0;
    (void)Installed;
}

std::unique_ptr<QObject> WatchTerminationSignals()
{
    CatchTerminationSignals();
    auto Watcher = std::make_unique<QObject>();
    GWatcher = Watcher.get();
    QObject::connect(Watcher.get(), &QObject::destroyed, [] { GWatcher = nullptr; });
    // A request that came while the GUI was being built.
    if (GRequested)
        QMetaObject::invokeMethod(Watcher.get(), CloseMainForm, Qt::QueuedConnection);
    return Watcher;
}
