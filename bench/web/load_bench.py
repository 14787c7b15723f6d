#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""The web page's first load: what it transfers and how long until it can calculate.

    bench/web/load_bench.py [SITE_DIR] [ROUNDS]

Size: every file the browser fetched on a first visit (the page's own requests and the service
worker's), each counted at its gzip -9 size, as a static host that compresses sends it. Time:
from navigation to the moment the page's script has its engine and enables Calculate (the
performance mark "ormiza-ready"), in headless Chromium on this machine; the median over ROUNDS
first visits, each in a fresh browser profile, and over as many later visits, served by the
service worker.
"""

import gzip
import os
import statistics
import sys
import tempfile
from urllib.parse import urlparse

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "web", "tests"))
from browser_test import Page, Server, start_browser  # noqa: E402
from selenium.webdriver.support.ui import WebDriverWait  # noqa: E402

SITE = sys.argv[1] if len(sys.argv) > 1 else "build-web/site"
ROUNDS = int(sys.argv[2]) if len(sys.argv) > 2 else 15
READY = "return performance.getEntriesByName('ormiza-ready')[0].startTime"


def gzip_size(path):
    with open(path, "rb") as f:
        return len(gzip.compress(f.read(), 9))


def main():
    server = Server(SITE)
    first, later, fetched = [], [], set()
    try:
        for _ in range(ROUNDS):
            with tempfile.TemporaryDirectory() as profile:
                driver = start_browser(profile)
                try:
                    page = Page(driver)
                    page.open(server.url)
                    first.append(driver.execute_script(READY))
                    WebDriverWait(driver, 20).until(lambda d: d.execute_script(
                        "return navigator.serviceWorker.controller !== null"))
                    fetched.update(urlparse(u).path for u in driver.execute_script(
                        "return [location.href, ...performance.getEntriesByType('resource')"
                        ".map((e) => e.name)]"))
                    fetched.update(urlparse(u).path for u in driver.execute_script(
                        "return caches.keys().then((k) => caches.open(k[0]))"
                        ".then((c) => c.keys()).then((r) => r.map((q) => q.url))"))
                    driver.refresh()
                    page.wait_ready()
                    later.append(driver.execute_script(READY))
                finally:
                    driver.quit()
    finally:
        server.stop()
    fetched.add("/sw.js")  # the worker's own script, which resource timing does not list
    files = sorted({"index.html" if p.endswith("/") else p.lstrip("/") for p in fetched})
    sizes = {f: gzip_size(os.path.join(SITE, f)) for f in files}
    for f in files:
        print(f"  {f:28} {sizes[f]:8} bytes gzip")
    total = sum(sizes.values())
    print(f"first load: {len(files)} files, {total} bytes gzip ({total / 1000:.1f} KB; "
          f"target at most 500 KB)")
    print(f"navigation to ready, first visit: median {statistics.median(first):.0f} ms "
          f"(min {min(first):.0f}, max {max(first):.0f}, {ROUNDS} visits; target under 1000 ms)")
    print(f"navigation to ready, from the service worker: median {statistics.median(later):.0f} ms "
          f"(min {min(later):.0f}, max {max(later):.0f})")


if __name__ == "__main__":
    main()
