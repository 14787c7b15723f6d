#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""ormiza-calc's CSV batch against the straightforward single-threaded loop (cli_baseline).

Usage: bench/cli/cli_bench.py BUILD_DIR [--rows 1000000] [--rss-rows 10000000] [--repeat 3]

Writes a batch of realistic designs, runs the baseline, ormiza-calc on one worker thread and on
every processor, and prints designs per second (wall clock, and per CPU second, which a machine
shared with other work measures more fairly) and the speed-up. Then streams a long batch through
a pipe into ormiza-calc and prints its peak resident memory. Each figure is the best of --repeat
runs.
"""
import argparse
import os
import resource
import subprocess
import sys
import tempfile
import time


def run(command, stdin=None):
    """Runs command with output to /dev/null; returns (wall seconds, CPU seconds)."""
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    start = time.perf_counter()
    with open(os.devnull, "wb") as sink:
        subprocess.run(command, stdin=stdin, stdout=sink, check=True)
    wall = time.perf_counter() - start
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    cpu = (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)
    return wall, cpu


def best(command, repeat):
    runs = [run(command) for _ in range(repeat)]
    return min(r[0] for r in runs), min(r[1] for r in runs)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("--rows", type=int, default=1000000)
    parser.add_argument("--rss-rows", type=int, default=10000000)
    parser.add_argument("--repeat", type=int, default=3)
    args = parser.parse_args()
    baseline = os.path.join(args.build, "bench/cli/cli_baseline")
    calc = os.path.join(args.build, "cli/ormiza-calc")
    cores = os.cpu_count()

    with tempfile.TemporaryDirectory() as work:
        batch = os.path.join(work, "batch.csv")
        with open(batch, "wb") as out:
            subprocess.run([baseline, "--generate", str(args.rows)], stdout=out, check=True)
        rows = args.rows
        print(f"batch: {rows} designs, {os.path.getsize(batch) / 1e6:.1f} MB, {cores} processors,"
              f" load average {os.getloadavg()[0]:.1f}")
        results = {
            "baseline (strtold, CalculateFilter, printf %.9g)": best([baseline, batch], args.repeat),
            "ormiza-calc --jobs 1": best([calc, "--csv", batch, "--jobs", "1"], args.repeat),
            f"ormiza-calc (all {cores} processors)": best([calc, "--csv", batch], args.repeat),
        }
        base_wall, base_cpu = next(iter(results.values()))
        print(f"{'':50} {'designs/s':>12} {'per CPU s':>12} {'speed-up':>9}")
        for name, (wall, cpu) in results.items():
            print(f"{name:50} {rows / wall:12.0f} {rows / cpu:12.0f} {base_wall / wall:8.1f}x")

    # Peak memory of a long batch fed through a pipe: the input is never on disk or in memory.
    generator = subprocess.Popen([baseline, "--generate", str(args.rss_rows)],
                                 stdout=subprocess.PIPE)
    start = time.perf_counter()
    with open(os.devnull, "wb") as sink:
        calc_process = subprocess.Popen([calc, "--csv", "-"], stdin=generator.stdout, stdout=sink)
        generator.stdout.close()
        _, status, usage = os.wait4(calc_process.pid, 0)
    generator.wait()
    wall = time.perf_counter() - start
    if status != 0:
        sys.exit(f"ormiza-calc failed on the long batch: status {status}")
    print(f"{args.rss_rows} designs through a pipe: peak RSS {usage.ru_maxrss / 1024:.1f} MiB, "
          f"{args.rss_rows / wall:.0f} designs/s (generator included)")


if __name__ == "__main__":
    main()
