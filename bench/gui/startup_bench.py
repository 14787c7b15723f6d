#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Start-up cost of the program against the floors Qt itself sets.

The floor that counts is a bare Qt Widgets window showing one bold Cyrillic label in the window's
face (text_first_paint): it already pays for fontconfig, FreeType and HarfBuzz, so what the
program takes beyond it is the program's own. The empty window (bare_first_paint) is the second
reference.

Each run is timed from just before the process is spawned to the moment it reports its window
painted and flushed to the display (the programs print that moment themselves, on the same
monotonic clock). At that moment each program also reads its peak resident memory so far (VmHWM in
/proc/self/status), which is the figure the memory target is judged on. The peak the kernel reports
when the process exits (ru_maxrss) is shown beside it but judged on nothing: Linux keeps those
counts per processor and adds them up only approximately for it, so that it comes out below what
the same process read of itself earlier (by 0.05 to 0.2 MiB on the machine this was written on), by
an amount that differs from program to program. The programs run in interleaved rounds, one run of
each, in an order that turns from round to round, after a few warm-up runs; the figures are
medians, and the ratios are medians of the per-round ratios.

Usage: startup_bench.py BUILD_DIR [ROUNDS]   (needs DISPLAY; run-startup-bench.sh provides one)
"""

import itertools
import os
import statistics
import sys
import time

STARTUP_TARGET = 1.10  # against the text window
MEMORY_TARGET = 1.05


def run(program):
    read_end, write_end = os.pipe()
    environment = dict(os.environ, QT_QPA_PLATFORM="xcb")
    start = time.monotonic_ns()
    pid = os.posix_spawn(
        program,
        [program],
        environment,
        file_actions=[
            (os.POSIX_SPAWN_DUP2, write_end, 1),
            (os.POSIX_SPAWN_CLOSE, read_end),
        ],
    )
    os.close(write_end)
    output = b""
    while chunk := os.read(read_end, 4096):
        output += chunk
    os.close(read_end)
    _, status, usage = os.wait4(pid, 0)
    if os.waitstatus_to_exitcode(status) != 0 or not output.strip():
        sys.exit(f"{program} failed (status {status}, output {output!r})")
    painted, peak = (int(field) for field in output.split()[:2])
    return (painted - start) / 1e6, peak, usage.ru_maxrss  # milliseconds, KiB, KiB


def ratio(figures, program, floor):
    return statistics.median(p / f for p, f in zip(figures[program], figures[floor]))


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    build = sys.argv[1]
    rounds = int(sys.argv[2]) if len(sys.argv) == 3 else 40
    if rounds < 30:
        sys.exit("use at least 30 rounds")
    if not os.environ.get("DISPLAY"):
        sys.exit("no DISPLAY: run run-startup-bench.sh, which starts Xvfb")
    programs = {
        name: os.path.join(build, "bench", "gui", f"{name}_first_paint")
        for name in ("ormiza", "text", "bare")
    }
    ormiza, text, bare = programs.values()

    for _ in range(3):  # page cache, font cache
        for program in programs.values():
            run(program)

    orders = list(itertools.permutations(programs.values()))
    times = {program: [] for program in programs.values()}
    memory = {program: [] for program in programs.values()}
    at_exit = {program: [] for program in programs.values()}
    for round_ in range(rounds):
        for program in orders[round_ % len(orders)]:
            elapsed, peak, peak_at_exit = run(program)
            times[program].append(elapsed)
            memory[program].append(peak)
            at_exit[program].append(peak_at_exit)

    def ms(program):
        return f"{statistics.median(times[program]):.1f} ms"

    def mib(figures, program):
        return f"{statistics.median(figures[program]) / 1024:.2f} MiB"

    time_ratio = ratio(times, ormiza, text)
    memory_ratio = ratio(memory, ormiza, text)
    print(f"rounds: {rounds}, load average {os.getloadavg()[0]:.2f}")
    print(
        f"start-up to first painted frame: ormiza {ms(ormiza)}, text {ms(text)}, "
        f"bare {ms(bare)}"
    )
    print(
        f"  ratio to text {time_ratio:.3f} (target <= {STARTUP_TARGET}), "
        f"to bare {ratio(times, ormiza, bare):.3f}, text to bare {ratio(times, text, bare):.3f}"
    )
    print(
        f"peak RSS: ormiza {mib(memory, ormiza)}, text {mib(memory, text)}, "
        f"bare {mib(memory, bare)}"
    )
    print(
        f"  ratio to text {memory_ratio:.3f} (target <= {MEMORY_TARGET}), "
        f"to bare {ratio(memory, ormiza, bare):.3f}"
    )
    print(
        f"the kernel's approximate peak at exit: ormiza {mib(at_exit, ormiza)}, "
        f"text {mib(at_exit, text)}, bare {mib(at_exit, bare)}; "
        f"ratio to text {ratio(at_exit, ormiza, text):.3f}"
    )
    met = time_ratio <= STARTUP_TARGET and memory_ratio <= MEMORY_TARGET
    print("targets met" if met else "TARGETS MISSED")
    return 0 if met else 1


if __name__ == "__main__":
    sys.exit(main())
