#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""A sweep of 10^4 points in the web page: from pressing «Построить» to the charts on screen.

    bench/web/sweep_bench.py [SITE_DIR] [ROUNDS]

The worked example with the ripple frequency swept over 1:10000:1 and one chart (the achieved
smoothing factor), in headless Chromium: the time from the click to the first frame painted
after the charts are drawn, which includes calculating every design, writing the CSV and
building the SVG. The median over ROUNDS sweeps, after one sweep to warm up.
"""

import os
import statistics
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "web", "tests"))
from browser_test import WORKED_EXAMPLE, Page, Server, start_browser  # noqa: E402

SITE = sys.argv[1] if len(sys.argv) > 1 else "build-web/site"
ROUNDS = int(sys.argv[2]) if len(sys.argv) > 2 else 15
SWEEP = """
    const done = arguments[arguments.length - 1];
    const start = performance.now();
    document.getElementById('sweep-draw').click();
    // The click runs the sweep to its end; the frame after it shows the charts.
    requestAnimationFrame(() => setTimeout(() => done([performance.now() - start,
        document.querySelector('.chart .line').getAttribute('d').split('L').length])));"""


def main():
    server = Server(SITE)
    try:
        with tempfile.TemporaryDirectory() as profile:
            driver = start_browser(profile)
            try:
                page = Page(driver)
                page.open(server.url)
                page.type(WORKED_EXAMPLE)
                for field_id, text in (("sweep-start", "1"), ("sweep-stop", "10000"),
                                       ("sweep-step", "1")):
                    page.set(field_id, text)
                times = []
                for _ in range(ROUNDS + 1):
                    elapsed, points = driver.execute_async_script(SWEEP)
                    times.append(elapsed)
            finally:
                driver.quit()
    finally:
        server.stop()
    times = times[1:]
    print(f"sweep of {points} points, calculated and drawn: median {statistics.median(times):.0f} ms "
          f"(min {min(times):.0f}, max {max(times):.0f}, {ROUNDS} rounds; target under 200 ms)")


if __name__ == "__main__":
    main()
