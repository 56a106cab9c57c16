"""The page in a real browser: Debian's chromium, headless, through chromedriver.

Usage: browser_test.py NUKAPORU_WEB NUKAPORU SCREENSHOT_DIR

Opens the page, chooses 2年 and a kind, presses 問題作成, waits for the preview, reads the
seed from the address, checks the PDF against `nukaporu --pdf` with the same options and
seed, makes a class set of 3 with answer pages, makes a dated, scored 百ます計算 for a class of 30
and finds one pupil's answers from the code on that pupil's sheet, and shows a bad value's
message. Takes
screenshots of the page at desktop and phone size into SCREENSHOT_DIR.
"""

import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import unittest
import urllib.parse
import urllib.request

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import Select, WebDriverWait

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from webtesting import WebServerProcess  # noqa: E402

WEB, PROGRAM, SHOTS = sys.argv[1:4]
WAIT = 60  # seconds for anything the page does; a slow machine only takes longer
JIS_B5_MM = (182, 257)


def page_mm(info):
    """The page size pdfinfo gives, in whole millimetres."""
    width, _, height = info["Page size"].split()[:3]
    return round(float(width) * 25.4 / 72), round(float(height) * 25.4 / 72)


def run(*command):
    return subprocess.run(command, check=True, capture_output=True, text=True).stdout


def pdf_info(path):
    fields = {}
    for line in run("pdfinfo", path).splitlines():
        name, _, value = line.partition(":")
        fields[name.strip()] = value.strip()
    return fields


def command_line_of(query):
    """The command line's options for a page query: the same names, with dashes."""
    arguments = []
    for name, value in urllib.parse.parse_qsl(query, keep_blank_values=True):
        if name == "columns-form":
            arguments.append("--columns-form")
        else:
            arguments += ["--" + name, value]
    return arguments


def browser(download_dir):
    options = webdriver.ChromeOptions()
    options.binary_location = shutil.which("chromium") or "/usr/bin/chromium"
    for flag in ("--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                 "--disable-background-networking", "--disable-component-update",
                 "--disable-sync", "--user-data-dir=" + tempfile.mkdtemp(prefix="nukaporu-chromium-")):
        options.add_argument(flag)
    if hasattr(os, "geteuid") and os.geteuid() == 0:
        options.add_argument("--no-sandbox")  # Chromium does not start as root without it
    options.add_experimental_option("prefs", {"download.default_directory": download_dir,
                                              "download.prompt_for_download": False})
    driver = webdriver.Chrome(service=Service(shutil.which("chromedriver") or "/usr/bin/chromedriver"),
                              options=options)
    driver.execute_cdp_cmd("Page.setDownloadBehavior", {"behavior": "allow", "downloadPath": download_dir})
    return driver


class PageInBrowser(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server = WebServerProcess(WEB)
        cls.downloads = tempfile.mkdtemp(prefix="nukaporu-downloads-")
        cls.work = tempfile.mkdtemp(prefix="nukaporu-browser-")
        cls.driver = browser(cls.downloads)
        cls.driver.set_window_size(1280, 1000)

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()
        cls.server.stop()
        shutil.rmtree(cls.downloads, ignore_errors=True)
        shutil.rmtree(cls.work, ignore_errors=True)

    def wait(self, condition, message):
        return WebDriverWait(self.driver, WAIT).until(lambda d: condition(), message)

    def open_page(self, query=""):
        self.driver.get(self.server.base + "/" + query)
        self.wait(lambda: len(Select(self.find("kind")).options) > 0, "the kind list stays empty")

    def find(self, element_id):
        return self.driver.find_element(By.ID, element_id)

    def address_query(self):
        return urllib.parse.urlsplit(self.driver.current_url).query

    def preview_loaded(self, query):
        return self.driver.execute_script(
            "const img = document.getElementById('preview');"
            "return !img.hidden && img.complete && img.naturalWidth > 0 && !img.classList.contains('stale')"
            " && img.src.endsWith(arguments[0]);", "/sheet.png?" + query)

    def make_sheet(self, row):
        self.driver.find_element(By.XPATH, "//label[normalize-space()='2年']").click()
        Select(self.find("kind")).select_by_index(row)
        self.driver.find_element(By.XPATH, "//button[normalize-space()='問題作成']").click()
        self.wait(lambda: "seed=" in self.address_query(), "問題作成 put no seed in the address")
        query = self.address_query()
        self.wait(lambda: self.preview_loaded(query), "the preview did not load")
        return query

    def fetch(self, url, path):
        with urllib.request.urlopen(url, timeout=WAIT) as reply, open(path, "wb") as out:
            out.write(reply.read())
            return reply

    def test_every_control_is_labelled(self):
        self.driver.get_log("browser")  # what earlier tests left there
        self.open_page()
        # The page loads whole: nothing it asks for is missing or refused.
        errors = [e["message"] for e in self.driver.get_log("browser") if e["level"] == "SEVERE"]
        self.assertEqual(errors, [])
        unlabelled = self.driver.execute_script(
            "return [...document.querySelectorAll('input, select, button')]"
            ".filter((c) => c.tagName === 'BUTTON' ? !c.textContent.trim() : c.labels.length === 0)"
            ".map((c) => c.id || c.name);")
        self.assertEqual(unlabelled, [])

    def test_sheet_pdf_is_the_command_lines(self):
        self.open_page()
        row = 5
        query = self.make_sheet(row)
        params = dict(urllib.parse.parse_qsl(query))
        self.assertEqual(params["year"], "2")
        self.assertEqual(params["kind"], str(row))
        seed = params["seed"]
        self.assertRegex(seed, r"^[0-9]+$")

        pdf_link = self.find("pdf").get_attribute("href")
        self.assertEqual(urllib.parse.urlsplit(pdf_link).query, query)
        web_pdf = os.path.join(self.work, "web.pdf")
        reply = self.fetch(pdf_link, web_pdf)
        self.assertEqual(reply.headers["Content-Type"], "application/pdf")
        self.assertIn("filename*=UTF-8''", reply.headers["Content-Disposition"])

        cli_pdf = os.path.join(self.work, "cli.pdf")
        run(PROGRAM, *command_line_of(query), "--pdf", cli_pdf)
        web_info, cli_info = pdf_info(web_pdf), pdf_info(cli_pdf)
        self.assertEqual(page_mm(web_info), JIS_B5_MM)
        self.assertEqual(web_info["Pages"], "1")
        label = Select(self.find("kind")).first_selected_option.text
        self.assertEqual(web_info["Title"], label)
        for field in ("Page size", "Pages", "Title", "Creator"):
            self.assertEqual(web_info[field], cli_info[field], field)
        web_text = run("pdftotext", "-layout", web_pdf, "-")
        self.assertEqual(web_text, run("pdftotext", "-layout", cli_pdf, "-"))
        self.assertIn(label, web_text)

        # A change keeps the seed: the address and the preview follow, with the same problems.
        across = self.find("across")
        across.send_keys(Keys.CONTROL, "a")
        across.send_keys("3")
        self.wait(lambda: "across=3" in self.address_query(), "the address did not follow 横に")
        changed = self.address_query()
        self.assertEqual(dict(urllib.parse.parse_qsl(changed))["seed"], seed)
        self.wait(lambda: self.preview_loaded(changed), "the preview did not follow 横に")

        # The address brings the same sheet back, as a bookmark would.
        self.open_page("?" + changed)
        self.wait(lambda: self.preview_loaded(changed), "a bookmarked address showed no preview")
        self.assertEqual(self.find("across").get_attribute("value"), "3")
        self.assertEqual(Select(self.find("kind")).first_selected_option.text, label)

        # 問題作成 again, from the keyboard: a new seed.
        self.find("make").send_keys(Keys.ENTER)
        self.wait(lambda: dict(urllib.parse.parse_qsl(self.address_query())).get("seed") != seed,
                  "問題作成 kept the old seed")

    def test_change_of_year_leaves_no_stale_sheet(self):
        """After 学年 changes, address, PDF button and preview hold nothing of the old sheet."""
        self.open_page()
        pdf = self.find("pdf")
        self.assertIsNone(pdf.get_attribute("href"), "the greyed PDF button has an address")
        old = self.make_sheet(1)
        self.assertIn("year=2", pdf.get_attribute("href"))
        self.driver.find_element(By.XPATH, "//label[normalize-space()='1年']").click()
        self.wait(lambda: "kind=" not in self.address_query(), "the address kept the old kind")
        self.assertIn("year=1", self.address_query())
        self.assertIsNone(pdf.get_attribute("href"), "the PDF button still opens the old sheet")
        self.assertEqual(pdf.get_attribute("aria-disabled"), "true")
        self.assertFalse(self.find("preview").is_displayed(), "the old preview is still shown")
        # A kind of the new year: the address, the button and the preview follow it.
        Select(self.find("kind")).select_by_index(0)
        self.wait(lambda: "kind=" in self.address_query(), "the address did not follow the kind")
        query = self.address_query()
        self.assertNotEqual(query, old)
        self.assertIn("year=1", query)
        self.wait(lambda: self.preview_loaded(query), "the preview did not follow the kind")
        self.assertTrue(pdf.get_attribute("href").endswith("sheet.pdf?" + query))

    def at_size(self, width, height):
        self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": width, "height": height, "deviceScaleFactor": 1, "mobile": False})

    def test_layouts_for_school_screens(self):
        """Phone, iPad upright and Chromebook: 問題作成 in sight as the page opens, the preview
        the whole sheet within the screen and wide enough to read, 答えのページ not cut."""
        screens = {"phone": (390, 844, 300), "iPad upright": (820, 1180, 560),
                   "Chromebook": (1366, 768, 380)}
        try:
            for screen, (width, height, readable) in screens.items():
                self.at_size(width, height)
                self.open_page("?year=2&kind=1&seed=9")
                make = self.find("make").rect
                self.assertLessEqual(make["y"] + make["height"], height,
                                     f"{screen}: 問題作成 is below the screen")
                query = self.address_query()
                self.wait(lambda: self.preview_loaded(query), f"{screen}: no preview")
                preview = self.driver.execute_script(
                    "const r = document.getElementById('preview').getBoundingClientRect();"
                    "return [r.width, r.height];")
                self.assertLessEqual(preview[1], height, f"{screen}: preview taller than the screen")
                self.assertGreaterEqual(preview[0], readable, f"{screen}: preview {preview}")
                given, needed = self.driver.execute_script(
                    "const s = document.getElementById('answer-pages');"
                    "const c = s.cloneNode(true); c.style.width = 'auto';"
                    "c.style.position = 'absolute'; document.body.append(c);"
                    "const need = c.getBoundingClientRect().width; c.remove();"
                    "return [s.getBoundingClientRect().width, need];")
                self.assertGreaterEqual(given + 1, needed, f"{screen}: 答えのページ is cut off")
        finally:
            self.driver.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})

    def test_squares_and_no_repeats_reach_the_sheet(self):
        """マス目 (under 筆算の形 only) and 同じ問題を出さない go into the address and the PDF."""
        with urllib.request.urlopen(self.server.base + "/api/kinds", timeout=WAIT) as reply:
            kinds = json.load(reply)
        row = next(k["row"] for k in kinds if k["year"] == 2 and k["columnForm"])
        self.open_page(f"?year=2&kind={row}&seed=5")
        squares, form, repeats = self.find("squares"), self.find("columns-form"), self.find("no-repeats")
        self.assertFalse(squares.is_enabled(), "マス目 offered without 筆算の形")

        def tick(box):  # in the middle of the screen, clear of the buttons kept at its foot
            self.driver.execute_script("arguments[0].scrollIntoView({block: 'center'})", box)
            box.click()

        tick(form)
        self.wait(lambda: squares.is_enabled(), "マス目 not offered with 筆算の形")
        tick(squares)
        tick(repeats)
        self.wait(lambda: "squares=1" in self.address_query() and "no-repeats=1" in self.address_query(),
                  "the address did not take マス目 and 同じ問題を出さない")
        query = self.address_query()
        self.wait(lambda: self.preview_loaded(query), "the preview did not follow")
        with urllib.request.urlopen(self.find("pdf").get_attribute("href"), timeout=WAIT) as reply:
            self.assertEqual(reply.status, 200)
            self.assertTrue(reply.read().startswith(b"%PDF-"))

    def test_mix_kinds_with_counts(self):
        """混ぜて作る: a second kind ticked with counts, shuffled, reaches address and PDF, and
        the address brings the choice back."""
        self.open_page("?year=2&kind=0&seed=5")
        area = self.find("mix-area")
        self.driver.execute_script("arguments[0].open = true; arguments[0].scrollIntoView()", area)
        lines = [line for line in area.find_elements(By.CSS_SELECTOR, ".mix-kind")
                 if line.find_elements(By.CSS_SELECTOR, ".mix-box") and line.is_displayed()]
        other = lines[0]
        box = other.find_element(By.CSS_SELECTOR, ".mix-box")
        row = box.get_attribute("value")
        self.driver.execute_script("arguments[0].scrollIntoView({block: 'center'})", box)
        box.click()
        self.find("mix-main-count").send_keys("12")
        other.find_element(By.CSS_SELECTOR, ".mix-count").send_keys("8")
        shuffle = self.find("shuffle")
        self.driver.execute_script("arguments[0].scrollIntoView({block: 'center'})", shuffle)
        shuffle.click()
        self.wait(lambda: f"mix=0%3A12%2C{row}%3A8" in self.address_query(),
                  f"the address did not take the mix: {self.address_query()}")
        query = self.address_query()
        self.assertIn(f"kind=0%2C{row}", query)
        self.assertIn("shuffle=1", query)
        self.wait(lambda: self.preview_loaded(query), "the preview of the mix did not load")
        with urllib.request.urlopen(self.find("pdf").get_attribute("href"), timeout=WAIT) as reply:
            self.assertTrue(reply.read().startswith(b"%PDF-"))
        self.open_page("?" + query)
        self.assertTrue(self.find("mix-area").get_attribute("open"))
        self.assertEqual(self.find("mix-main-count").get_attribute("value"), "12")
        self.wait(lambda: self.preview_loaded(query), "the mix's address did not bring it back")

    def test_link_ticks_boxes_as_it_says(self):
        """columns-form=0 in a link leaves 筆算の形 clear, columns-form=1 ticks it."""
        with urllib.request.urlopen(self.server.base + "/api/kinds", timeout=WAIT) as reply:
            kinds = json.load(reply)
        row = next(k["row"] for k in kinds if k["year"] == 2 and k["columnForm"])
        for value, ticked in (("0", False), ("1", True)):
            self.open_page(f"?year=2&kind={row}&columns-form={value}&seed=5")
            self.assertEqual(self.find("columns-form").is_selected(), ticked,
                             f"columns-form={value}")

    def test_class_set_with_answer_pages(self):
        self.open_page()
        self.make_sheet(2)
        sheets = self.find("sheets")
        sheets.send_keys(Keys.CONTROL, "a")
        sheets.send_keys("3")
        Select(self.find("answer-pages")).select_by_value("each")
        self.find("make-set").click()
        self.wait(lambda: [f for f in os.listdir(self.downloads) if f.endswith(".pdf")],
                  "no class set was downloaded")
        (name,) = [f for f in os.listdir(self.downloads) if f.endswith(".pdf")]
        info = pdf_info(os.path.join(self.downloads, name))
        self.assertEqual(info["Pages"], "6")
        self.assertEqual(page_mm(info), JIS_B5_MM)
        text = run("pdftotext", os.path.join(self.downloads, name), "-")
        self.assertIn("No. 3", text)
        self.assertIn("（答え）", text)

    def test_dated_scored_grid_for_a_class_and_its_answers(self):
        """A 百ます計算 with 日付 and 点数 for a class of 30, then one pupil's answers from the
        code at the foot of that pupil's sheet, typed into the page's 答えを出す."""
        self.open_page()
        Select(self.find("grid-drill")).select_by_value("plus")
        for field in ("date", "score"):
            box = self.driver.find_element(By.CSS_SELECTOR, f"input.header-field[value='{field}']")
            box.click()
        self.driver.find_element(By.XPATH, "//button[normalize-space()='問題作成']").click()
        self.wait(lambda: "seed=" in self.address_query(), "問題作成 put no seed in the address")
        query = self.address_query()
        params = dict(urllib.parse.parse_qsl(query))
        self.assertEqual((params.get("grid-drill"), params.get("header")), ("plus", "date,score"))
        self.assertNotIn("kind", params)
        self.wait(lambda: self.preview_loaded(query), "the preview did not load")
        sheets = self.find("sheets")
        sheets.send_keys(Keys.CONTROL, "a")
        sheets.send_keys("30")
        # No answer pages: the codes are the way back to the answers.
        Select(self.find("answer-pages")).select_by_value("none")
        before = set(os.listdir(self.downloads))
        self.find("make-set").click()
        new = lambda: [f for f in os.listdir(self.downloads)
                       if f.endswith(".pdf") and f not in before]
        self.wait(new, "no class set was downloaded")
        (name,) = new()
        pdf = os.path.join(self.downloads, name)
        self.assertEqual(pdf_info(pdf)["Pages"], "30")

        codes = {}
        for page in range(1, 31):
            text = run("pdftotext", "-layout", "-f", str(page), "-l", str(page), pdf, "-")
            self.assertIn("百ます計算（たし算）", text)
            self.assertIn("／100", text)
            self.assertRegex(text, "月\\s+日")
            found = re.search(r"([0-9A-Z]{4}(?:-[0-9A-Z]{1,4})+)\s+No\. (\d+)", text)
            self.assertIsNotNone(found, f"no code at the foot of page {page}")
            self.assertEqual(found.group(2), str(page))
            codes[page] = (found.group(1), text)
        self.assertEqual(len({code for code, _ in codes.values()}), 30, "two pupils got one code")

        code, pupil = codes[17]
        # A code with one letter changed is told beside the field, and nothing is saved.
        altered = code[:-1] + ("0" if code[-1] != "0" else "1")
        field = self.find("code")
        field.send_keys(altered)
        before = set(os.listdir(self.downloads))
        self.find("find-answers").click()
        error = self.find("code-error")
        self.wait(lambda: error.text, "a wrong code was not told beside its field")
        self.assertIn("答えのコードが正しくありません", error.text)
        self.assertEqual(field.get_attribute("aria-invalid"), "true")
        self.assertEqual(len(self.driver.window_handles), 1)

        field.send_keys(Keys.CONTROL, "a")
        field.send_keys(code)
        self.find("find-answers").click()
        self.wait(new, "答えを出す saved no answer page")
        self.wait(lambda: not error.text, "the message stayed after the code was mended")
        (answers_name,) = new()
        web_answers = os.path.join(self.downloads, answers_name)
        cli_answers = os.path.join(self.work, "cli-answers.pdf")
        run(PROGRAM, "--answers-for", code, "--pdf", cli_answers)
        answer_text = run("pdftotext", "-layout", web_answers, "-")
        self.assertEqual(answer_text, run("pdftotext", "-layout", cli_answers, "-"))
        self.assertIn("（答え）", answer_text)
        # The same top row as the pupil's sheet: the code led back to that sheet.
        top = lambda text: next(line.split() for line in text.splitlines()
                                if line.lstrip().startswith("＋"))
        self.assertEqual(top(answer_text), top(pupil))

    def test_bad_value_is_shown_beside_its_control(self):
        self.open_page()
        self.make_sheet(1)
        down = self.find("down")
        down.send_keys(Keys.CONTROL, "a")
        down.send_keys("0")
        error = self.find("down-error")
        self.wait(lambda: error.text, "no message beside 縦に")
        self.assertIn("1 から 100", error.text)
        self.assertEqual(down.get_attribute("aria-invalid"), "true")
        # Mended, the message goes.
        down.send_keys(Keys.CONTROL, "a")
        down.send_keys("12")
        self.wait(lambda: not error.text, "the message stayed after the value was mended")

    def test_note_under_the_preview(self):
        # A sheet that would print too small: the note under the preview, and its button
        # puts in the grid that reads well, after which the note goes.
        query = "year=1&kind=0&paper=" + urllib.parse.quote("B6横") + "&seed=3"
        self.open_page("?" + query)
        note = self.find("readability-note")
        self.wait(lambda: note.is_displayed() and note.text, "no note under the preview")
        self.assertTrue(note.text.startswith("この並べ方では問題の文字が "), note.text)
        button = self.find("readable-grid")
        self.assertTrue(button.is_displayed())
        down = re.search(r"縦に ([0-9]+) 問", button.text).group(1)
        button.click()
        self.wait(lambda: not note.is_displayed(), "the note stayed after the grid was put in")
        self.assertEqual(self.find("down").get_attribute("value"), down)
        self.wait(lambda: "down=" + down in self.address_query(), "the address kept the old grid")

    def test_screenshots(self):
        os.makedirs(SHOTS, exist_ok=True)
        for name, width, height in (("desktop", 1280, 1000), ("tablet", 820, 1180), ("phone", 390, 844)):
            self.driver.set_window_size(width, height)
            self.open_page()
            self.driver.save_screenshot(os.path.join(SHOTS, f"web-{name}-start.png"))
            self.make_sheet(0)
            wide = self.driver.execute_script("return document.documentElement.scrollWidth > window.innerWidth")
            self.assertFalse(wide, f"the page is wider than a {name} screen")
            # After 問題作成 the preview is in sight, whatever the screen.
            seen = self.driver.execute_script(
                "const r = document.getElementById('preview').getBoundingClientRect();"
                "return r.top < window.innerHeight && r.bottom > 0;")
            self.assertTrue(seen, f"the preview is out of sight on a {name} screen")
            self.driver.save_screenshot(os.path.join(SHOTS, f"web-{name}-sheet.png"))
        self.driver.set_window_size(1280, 1000)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
