// SPDX-License-Identifier: MIT
#pragma once

// Heap growth per error report shown in a real message box. Shows Count reports through Report,
// each box closed as soon as it is up, and prints the heap in use after a warm-up and at the end,
// and the growth per report between the two. Run on a real display (run-report-memory-bench.sh
// starts one): the offscreen platform would not show what the X11 platform keeps.

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <malloc.h>

inline long HeapInUse()
{
    const struct mallinfo2 Info = mallinfo2();
    return static_cast<long>(Info.uordblks + Info.hblkhd);
}

inline int MeasureReports(const char *Name, int Count, const std::function<void()> &Report)
{
    // Closes each box once it is up, as a user pressing OK would.
    QTimer Closer;
    QObject::connect(&Closer, &QTimer::timeout,
                     []
                     {
                         if (auto *Box =
                                 qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
                             Box->accept();
                     });
    Closer.start(1);
    constexpr int WarmUp = 100;
    long Before = 0;
    for (int I = 0; I < WarmUp + Count; ++I)
    {
        if (I == WarmUp)
            Before = HeapInUse();
        Report();
    }
    const long After = HeapInUse();
    std::printf("%-7s %d reports: heap %ld -> %ld bytes, %.1f bytes per report\n", Name, Count,
                Before, After, static_cast<double>(After - Before) / Count);
    return 0;
}

inline int ReportCount(int Argc, char **Argv)
{
    return Argc > 1 ? std::atoi(Argv[1]) : 3000;
}
