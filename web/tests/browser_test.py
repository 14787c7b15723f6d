#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""The web page in a real browser: Debian's Chromium, headless, driven over WebDriver.

    web/tests/browser_test.py SITE_DIR AXE_JS SCREENSHOT_DIR ORMIZA_CALC

It serves SITE_DIR on a local port, types designs into the page as a person would, and reads
what the page shows; what ormiza-calc (ORMIZA_CALC) writes for the same designs is the reference
for the page's sweeps and standard parts. The screenshots it takes (desktop, 375 px wide, dark)
and the printed page (print.pdf) are for looking at.
"""

import base64
import functools
import http.server
import os
import re
import subprocess
import sys
import tempfile
import threading
import unittest

from selenium import webdriver
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.chrome.options import Options
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import Select, WebDriverWait

SITE, AXE, SHOTS, CALC = sys.argv[1:5] if len(sys.argv) >= 5 else (None, None, None, None)

WORKED_EXAMPLE = ["1,2", "0,015", "2,2", "45", "9", "0,35", "100", "60", "0,8", "125", "70",
                  "0,0002"]
# What the window shows for it, label by label.
WORKED_RESULTS = ["80,0", "12,4", "16", "0,70", "1,14", "1,19", "5,83", "0,79", "323", "48,80",
                  "116,1", "0,80", "72,6"]
NOT_A_NUMBER = " не является правильным числом."
NAMES = ["Uo1max", "Uo1mOut", "UceMin", "TambMax", "Uo", "Io", "Fp", "H21e", "H11b", "TjOverMax",
         "RthJa", "H22e"]


def ormiza_calc(*arguments):
    """What ormiza-calc writes for the design given as the page's field texts, in field order."""
    return subprocess.run([CALC, *arguments], check=True, capture_output=True,
                          env={**os.environ, "LC_ALL": "C.UTF-8"}).stdout


def command_line(texts):
    return [f"{n}={t.replace(',', '.')}" for n, t in zip(NAMES, texts)]


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


class Server:
    """The site on 127.0.0.1, a secure context for the service worker without a certificate."""

    def __init__(self, site=None):
        handler = functools.partial(QuietHandler, directory=site or SITE)
        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.url = f"http://127.0.0.1:{self.httpd.server_address[1]}/"
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)
        self.thread.start()

    def stop(self):
        self.httpd.shutdown()
        self.httpd.server_close()


def start_browser(profile):
    options = Options()
    options.binary_location = "/usr/bin/chromium"
    for argument in ("--headless=new", "--no-sandbox", "--disable-gpu", "--lang=ru-RU",
                     "--window-size=1024,900", f"--user-data-dir={profile}",
                     "--disable-dev-shm-usage", "--no-first-run", "--disable-quic",
                     # nothing of the browser's own may go out: this machine has no network
                     "--disable-background-networking", "--disable-component-update",
                     "--disable-sync"):
        options.add_argument(argument)
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    return webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)


class Page:
    def __init__(self, driver):
        self.driver = driver

    def open(self, url):
        self.driver.get(url)
        self.wait_ready()

    def open_link(self, url):
        """A link opened afresh, not as a jump within the page already open."""
        self.driver.get("about:blank")
        self.open(url)

    def wait_ready(self):
        WebDriverWait(self.driver, 20).until(
            lambda d: d.execute_script("return document.documentElement.dataset.ready === 'true'"))

    def fields(self):
        return self.driver.find_elements(By.CSS_SELECTOR, ".inputs input")

    def type(self, texts):
        for field, text in zip(self.fields(), texts):
            field.clear()
            field.send_keys(text)

    def set(self, field_id, text):
        field = self.driver.find_element(By.ID, field_id)
        field.clear()
        field.send_keys(text)

    def calculate(self):
        self.driver.find_element(By.ID, "BitBtn1").click()

    def results(self):
        return [e.text for e in self.driver.find_elements(By.CSS_SELECTOR, "#design .results dd")]

    def message(self):
        """The message's two lines (the field's caption, the words), or None when none shows."""
        return self.driver.execute_script("""
            const m = document.getElementById('message');
            if (m.hidden) return null;
            const field = document.getElementById('message-field');
            return [field.hidden ? '' : field.textContent,
                    document.getElementById('message-text').textContent];""")

    def axe_violations(self):
        with open(AXE, encoding="utf-8") as f:
            self.driver.execute_script(f.read())
        return self.driver.execute_async_script("""
            const done = arguments[arguments.length - 1];
            axe.run(document).then((r) => done(r.violations.map(
                (v) => v.id + ': ' + v.nodes.map((n) => n.target.join(' ')).join(', '))));""")

    def sweep(self, name, start, stop, step, results=("Qcalc",)):
        Select(self.driver.find_element(By.ID, "sweep-input")).select_by_value(name)
        for field_id, text in (("sweep-start", start), ("sweep-stop", stop), ("sweep-step", step)):
            self.set(field_id, text)
        for box in self.driver.find_elements(By.CSS_SELECTOR, ".choices input"):
            if box.is_selected() != (box.get_attribute("value") in results):
                box.click()
        self.driver.find_element(By.ID, "sweep-draw").click()

    def download(self, link_id, folder):
        """Clicks a download link and returns the bytes of the file it saves."""
        # A folder of its own: a second file of the same name would wait for a new name.
        folder = tempfile.mkdtemp(dir=folder)
        self.driver.execute_cdp_cmd("Browser.setDownloadBehavior",
                                    {"behavior": "allow", "downloadPath": folder})
        before = set(os.listdir(folder))
        self.driver.find_element(By.ID, link_id).click()
        WebDriverWait(self.driver, 20).until(
            lambda d: [f for f in set(os.listdir(folder)) - before
                       if not f.endswith(".crdownload")])
        (name,) = set(os.listdir(folder)) - before
        with open(os.path.join(folder, name), "rb") as f:
            return f.read()

    def color_scheme(self, scheme):
        self.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {
            "features": [{"name": "prefers-color-scheme", "value": scheme}]})


class PageTests(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server = Server()
        cls.profile = tempfile.TemporaryDirectory()
        cls.driver = start_browser(cls.profile.name)
        cls.page = Page(cls.driver)

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()
        cls.server.stop()
        cls.profile.cleanup()

    def setUp(self):
        self.driver.set_window_size(1024, 900)
        self.page.color_scheme("light")
        self.page.open(self.server.url)

    def test_worked_example_shows_the_windows_results_and_announces_them(self):
        page = self.page
        self.assertEqual(page.results(), [""] * 13)
        self.assertEqual(self.driver.switch_to.active_element.get_attribute("id"), "Edit1")
        page.type(WORKED_EXAMPLE)
        # Enter in a field calculates, as the button does.
        page.fields()[-1].send_keys(Keys.ENTER)
        self.assertEqual(page.results(), WORKED_RESULTS)
        spoken = self.driver.find_element(By.ID, "announce").get_attribute("textContent")
        self.assertIn("Заданный коэффициент сглаживания, qз, ед.: 80,0", spoken)
        self.assertTrue(spoken.endswith("КПД фильтра, %: 72,6"))
        # The same design with a point, and digits grouped as Russian documents write them.
        page.set("Edit8", "1\u00a0000")
        page.set("Edit1", "1.2")
        page.calculate()
        self.assertEqual(page.results()[8], "32")
        self.assertIsNone(page.message())

    def test_a_refusal_names_the_field_keeps_the_results_and_goes_back_to_the_field(self):
        page = self.page
        page.type(WORKED_EXAMPLE)
        page.calculate()
        hebrew = "\u05e9\u05dc\u05d5\u05dd"
        cases = [
            # field, text typed, caption named, words shown
            ("Edit7", "abc", "Ток нагрузки, Io, A", "«abc»" + NOT_A_NUMBER),
            ("Edit1", "", "Амплитуда пульсации первой гармоники на входе фильтра, Uo1max, В",
             "«»" + NOT_A_NUMBER),
            ("Edit4", "<img src=x onerror=alert(1)>",
             "Максимальная окружающая температура, tокр.max, °C",
             "«<img src=x onerror=alert(1)>»" + NOT_A_NUMBER),
            ("Edit13", hebrew, "Rт.переход-среда, °С/Вт",
             "\u200e«\u2068" + hebrew + "\u2069»" + NOT_A_NUMBER),
            ("Edit9", "1" * 50 + "x", "h21э транзистора VT1, раз",
             "«" + "1" * 40 + "…»" + NOT_A_NUMBER),
            ("Edit14", "1e39", "h22э транзистора VT1, Cm",
             "Переполнение при вычислении с плавающей точкой."),
        ]
        for field_id, text, caption, words in cases:
            with self.subTest(field=field_id, text=text[:20]):
                page.type(WORKED_EXAMPLE)
                page.set(field_id, text)
                page.calculate()
                self.assertEqual(page.message(), [caption, words])
                self.assertEqual(page.results(), WORKED_RESULTS)
                active = self.driver.switch_to.active_element
                self.assertEqual(active.get_attribute("id"), field_id)
                self.assertEqual(active.get_attribute("aria-invalid"), "true")
                self.assertEqual(self.driver.execute_script(
                    "const e = document.activeElement; return [e.selectionStart, e.selectionEnd]"),
                    [0, len(text)])
                self.assertEqual(
                    self.driver.find_elements(By.CSS_SELECTOR, "#message *:not(p)"), [])
        # A fault of the calculation itself names no field; the results stay.
        page.type(WORKED_EXAMPLE)
        page.set("Edit2", "0")
        page.calculate()
        self.assertEqual(page.message(),
                         ["", "Деление на ноль при вычислении с плавающей точкой."])
        self.assertEqual(page.results(), WORKED_RESULTS)
        # A good design clears the message.
        page.set("Edit2", "0,015")
        page.calculate()
        self.assertIsNone(page.message())
        self.assertEqual(self.driver.find_elements(By.CSS_SELECTOR, "[aria-invalid]"), [])

    def test_every_screen_is_usable_and_accessible(self):
        page = self.page
        page.type(WORKED_EXAMPLE)
        page.calculate()
        page.sweep("Fp", "50", "400", "50", ("Qcalc", "CbMicro"))
        os.makedirs(SHOTS, exist_ok=True)
        screens = (("desktop", 1024, "light"), ("dark", 1024, "dark"),
                   ("narrow-375", 375, "light"), ("narrow-375-dark", 375, "dark"),
                   # then with a refusal on screen
                   ("desktop-message", 1024, "light"), ("narrow-375-message", 375, "dark"))
        for name, width, scheme in screens:
            with self.subTest(screen=name):
                if name.endswith("-message") and page.message() is None:
                    page.set("Edit7", "abc")
                    page.calculate()
                self.driver.set_window_size(width, 900)
                page.color_scheme(scheme)
                inner = self.driver.execute_script("return window.innerWidth")
                if width == 375:
                    # The window's inner width, whatever the browser's frame takes.
                    self.driver.set_window_size(width + (width - inner), 900)
                    self.assertEqual(self.driver.execute_script("return window.innerWidth"), 375)
                    self.assertLessEqual(self.driver.execute_script(
                        "return document.documentElement.scrollWidth"), 375)
                    small = self.driver.execute_script("""
                        // a box's target is its label, which toggles it too
                        return Array.from(document.querySelectorAll(
                            'input:not([type=checkbox]), button, select, a.button, label.choice'))
                          .filter((e) => e.getClientRects().length > 0)
                          .map((e) => [e.id || e.textContent, e.getBoundingClientRect()])
                          .filter(([, r]) => r.width < 44 || r.height < 44).map(([id]) => id);""")
                    self.assertEqual(small, [])
                self.assertEqual(page.axe_violations(), [])
                height = self.driver.execute_script(
                    "return document.documentElement.scrollHeight")
                self.driver.set_window_size(self.driver.get_window_size()["width"], height + 100)
                self.driver.save_screenshot(os.path.join(SHOTS, f"{name}.png"))

    def test_the_page_stays_on_its_own_origin_and_breaks_no_rule_of_its_policy(self):
        self.driver.get_log("browser")  # what earlier pages said
        self.page.open(self.server.url)
        self.page.type(WORKED_EXAMPLE)
        self.page.calculate()
        foreign = self.driver.execute_script("""
            return performance.getEntriesByType('resource').map((e) => e.name)
              .filter((n) => !n.startsWith(location.origin + '/'));""")
        self.assertEqual(foreign, [])
        problems = [e["message"] for e in self.driver.get_log("browser")
                    if e["level"] in ("SEVERE", "WARNING")]
        self.assertEqual(problems, [])
        policy = self.driver.find_element(
            By.CSS_SELECTOR, "meta[http-equiv='Content-Security-Policy']").get_attribute("content")
        self.assertIn("script-src 'self' 'wasm-unsafe-eval';", policy)
        self.assertNotIn("unsafe-inline", policy)

    def test_standard_parts_are_ormiza_calcs(self):
        page = self.page
        page.type(WORKED_EXAMPLE)
        page.calculate()
        for name in ("E24", "E6", "E192"):
            with self.subTest(series=name):
                Select(self.driver.find_element(By.ID, "series")).select_by_value(name)
                table = ormiza_calc(*command_line(WORKED_EXAMPLE), "--series", name)
                expected = [line.split()[-3].replace(".", ",")
                            for line in table.decode().splitlines()[-4:]]
                self.assertEqual(
                    [e.text for e in self.driver.find_elements(By.CSS_SELECTOR, ".standard dd")],
                    expected)
                self.assertEqual(
                    self.driver.find_element(By.CSS_SELECTOR, ".standard dt").text,
                    f"Стандартный резистор Rб из ряда {name}, кОм")
        self.assertEqual(page.results(), WORKED_RESULTS)

    def test_a_sweep_draws_its_points_and_downloads_ormiza_calcs_csv(self):
        page = self.page
        page.type(WORKED_EXAMPLE)
        cases = [
            # input, start, stop, step, the points drawn (a fault leaves a gap)
            ("Fp", "50", "400", "50", 8),
            ("Uo1mOut", "0", "0,02", "0,005", 4),
            ("H21e", "20", "200", "0,5", 0),  # 361 points: a line, no dots
        ]
        with tempfile.TemporaryDirectory() as folder:
            for name, start, stop, step, drawn in cases:
                with self.subTest(input=name):
                    page.sweep(name, start, stop, step)
                    self.assertFalse(self.driver.find_element(By.ID, "sweep-message").is_displayed())
                    self.assertEqual(
                        len(self.driver.find_elements(By.CSS_SELECTOR, ".chart .point")), drawn)
                    texts = list(WORKED_EXAMPLE)
                    texts[NAMES.index(name)] = f"{start}:{stop}:{step}"
                    self.assertEqual(page.download("sweep-csv", folder),
                                     ormiza_calc(*command_line(texts)))
                    if name == "Uo1mOut":  # the first design divides by zero
                        path = self.driver.find_element(By.CSS_SELECTOR, ".chart .line")
                        self.assertEqual(path.get_attribute("d").count("M"), 1)
                        self.assertNotIn("M76.0", path.get_attribute("d"))
        # Pointing at a chart, and the keys on it, show a point's values.
        page.sweep("Fp", "50", "400", "50", ("Qcalc", "CbMicro"))
        charts = self.driver.find_elements(By.CSS_SELECTOR, ".chart")
        self.assertEqual(len(charts), 2)
        ActionChains(self.driver).move_to_element(charts[1]).perform()
        point = self.driver.find_element(By.ID, "chart-point")
        self.assertRegex(point.text, r"^Частота пульсации, fп, Гц: \d+; "
                                     r"Ёмкость конденсатора Cб, мкФ: \d+; "
                                     r"Рассчитанный коэффициент сглаживания, q, ед: 116,1$")
        charts[0].send_keys(Keys.END)
        self.assertEqual(point.text, "Частота пульсации, fп, Гц: 400; Ёмкость конденсатора Cб, "
                                     "мкФ: 81; Рассчитанный коэффициент сглаживания, q, ед: 116,1")

    def test_a_refused_sweep_names_its_field(self):
        page = self.page
        page.type(WORKED_EXAMPLE)
        cases = [
            # start, stop, step, the field named, the words
            ("50", "400", "0", "Шаг", "Шаг равен нулю."),
            ("50", "400", "30", "Шаг", "Шаг не укладывается в конец − начало целое число раз; "
                                       "последний целый шаг кончается на 380."),
            ("400", "50", "50", "Конец", "Конец меньше начала."),
            ("0", "1000000", "1", "Шаг",
             "В диапазоне 1000001 значений, больше предела в 100000 точек."),
            ("abc", "400", "50", "Начало", "«abc»" + NOT_A_NUMBER),
        ]
        for start, stop, step, field, words in cases:
            with self.subTest(range=f"{start}:{stop}:{step}"):
                page.sweep("Fp", start, stop, step)
                self.assertEqual(self.driver.execute_script("""
                    return [document.getElementById('sweep-message-field').textContent,
                            document.getElementById('sweep-message-text').textContent,
                            document.activeElement.labels[0].textContent]"""),
                    [field, words, field])

    def test_a_link_opens_its_design_and_a_hostile_one_leaves_the_page_whole(self):
        page = self.page
        design = "&".join(f"{n}={t}" for n, t in zip(NAMES, WORKED_EXAMPLE))
        page.open_link(f"{self.server.url}#{design}&series=E6")
        self.assertEqual(page.results(), WORKED_RESULTS)
        self.assertEqual([f.get_attribute("value") for f in page.fields()], WORKED_EXAMPLE)
        self.assertEqual(self.driver.find_element(By.ID, "series").get_attribute("value"), "E6")
        # The address follows the design on show, and the link field holds it.
        page.set("Edit8", "200")
        page.calculate()
        self.assertIn("&Fp=200&", self.driver.current_url)
        self.assertEqual(self.driver.find_element(By.ID, "link").get_attribute("value"),
                         self.driver.current_url)
        hostile = [
            # the fragment, the field named, the words
            ("Uo1max=<script>alert(1)</script>", "Edit1", "«<script>alert(1)</script>»"),
            # beyond even the extended range: the window refuses it as no number
            ("Io=" + "9" * 1_000_000, "Edit7", "«" + "9" * 40 + "…»" + NOT_A_NUMBER),
            ("Fp=%E0%A4%A&H21e=%ZZ", "Edit8", "«\ufffd%A»"),
            ("Uo1max=1&Uo1max=%00%0A", "Edit1", None),  # the first of two
        ]
        for fragment, field_id, words in hostile:
            with self.subTest(link=fragment[:40]):
                page.open_link(f"{self.server.url}#{fragment}")
                self.assertEqual(len(self.driver.find_elements(By.TAG_NAME, "script")), 1)
                self.assertEqual(self.driver.find_element(By.TAG_NAME, "h1").text, "Ormiza")
                if words is None:
                    self.assertEqual(self.driver.find_element(By.ID, field_id)
                                     .get_attribute("value"), "1")
                    continue
                message = page.message()
                self.assertEqual(self.driver.switch_to.active_element.get_attribute("id"),
                                 field_id)
                self.assertTrue(message[1].startswith(words), message[1][:80])
                self.assertEqual(page.results(), [""] * 13)

    def test_the_design_prints_on_one_a4_page(self):
        page = self.page
        page.type(WORKED_EXAMPLE)
        page.calculate()
        pdf = base64.b64decode(self.driver.execute_cdp_cmd(
            "Page.printToPDF", {"preferCSSPageSize": True, "printBackground": True})["data"])
        os.makedirs(SHOTS, exist_ok=True)
        with open(os.path.join(SHOTS, "print.pdf"), "wb") as f:
            f.write(pdf)
        self.assertEqual(len(re.findall(rb"/Type\s*/Page\b", pdf)), 1)
        # A4 in points: 595 x 842.
        box = re.search(rb"/MediaBox\s*\[0 0 ([\d.]+) ([\d.]+)\]", pdf)
        self.assertIsNotNone(box, "the PDF names no page size")
        self.assertEqual([round(float(v)) for v in box.groups()], [595, 842])


class OfflineTests(unittest.TestCase):
    def test_after_one_visit_the_page_calculates_with_the_network_gone(self):
        server = Server()
        with tempfile.TemporaryDirectory() as profile:
            driver = start_browser(profile)
            try:
                page = Page(driver)
                page.open(server.url)
                WebDriverWait(driver, 20).until(lambda d: d.execute_script(
                    "return navigator.serviceWorker.controller !== null"))
                server.stop()
                driver.refresh()
                page.wait_ready()
                page.type(WORKED_EXAMPLE)
                page.calculate()
                self.assertEqual(page.results(), WORKED_RESULTS)
            finally:
                driver.quit()


if __name__ == "__main__":
    if SITE is None:
        sys.exit(__doc__)
    unittest.main(argv=sys.argv[:1], verbosity=2)
