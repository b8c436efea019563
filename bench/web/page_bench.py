#!/usr/bin/python3
# The pages' figures in headless Chromium, measured in one go: each page
# file's size, the time from opening the file to runState "ready" (the
# page's own clock, from the navigation's start: first in a browser just
# started, beside an empty page's, then reopened), and the display's pace: the
# wall time between its first and last tick against the timer interval times
# the ticks between them, for the start-up run played to its end.
# Usage: bench/web/page_bench.py [web build dir] (default build-web; build
# the target sway_pages first). Not a test: it prints the figures.
import os
import shutil
import statistics
import sys
import tempfile

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.support.ui import WebDriverWait

PAGES = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else 'build-web')
LOADS = 7
COLD = 3
# Notes the page's clock when the run state turns "ready".
READY_CLOCK = """
new MutationObserver((changes, observer) => {
  if (document.body.dataset.runState !== 'ready') return;
  window.swayReadyAt = performance.now();
  observer.disconnect();
}).observe(document, { subtree: true, attributes: true, attributeFilter: ['data-run-state'] });
"""


def browser():
    options = webdriver.ChromeOptions()
    options.binary_location = '/usr/bin/chromium'
    for argument in ('--headless=new', '--no-sandbox', '--disable-gpu', '--disable-dev-shm-usage',
                     '--window-size=1280,1000'):
        options.add_argument(argument)
    driver = webdriver.Chrome(service=Service('/usr/bin/chromedriver'), options=options)
    driver.execute_cdp_cmd('Page.addScriptToEvaluateOnNewDocument', {'source': READY_CLOCK})
    return driver


def ready_ms(driver, page):
    driver.get('about:blank')
    driver.get(f'file://{page}')
    WebDriverWait(driver, 30, poll_frequency=0.01).until(
        lambda d: d.execute_script('return window.swayReadyAt !== undefined'))
    return driver.execute_script('return window.swayReadyAt')


def pace(driver):
    # The start-up texts' steady run, on the display to its end.
    driver.execute_script('document.getElementById("chkPicture").checked = true;'
                          'document.getElementById("cmdStart").click()')
    WebDriverWait(driver, 120, poll_frequency=0.05).until(
        lambda d: d.execute_script('return document.body.dataset.runState') == 'finished')
    d = driver.execute_script('return document.body.dataset')
    ticks, interval = int(d['displayTicks']), float(d['displayInterval'])
    wall = float(d['displayLastTick']) - float(d['displayFirstTick'])
    return ticks, interval, wall, (ticks - 1) * interval


def cold_ms(page):
    """The first opening in a browser just started (nothing cached)."""
    driver = browser()
    try:
        driver.get('about:blank')
        return ready_ms(driver, page)
    finally:
        driver.quit()


def main():
    # The floor a fresh browser sets: a page of one paragraph that is ready at once.
    folder = tempfile.mkdtemp(prefix='sway-bench-')
    floor_page = os.path.join(folder, 'floor.html')
    with open(floor_page, 'w', encoding='utf-8') as file:
        file.write('<!DOCTYPE html><html lang="ja"><body><p>解析</p>'
                   '<script>document.body.dataset.runState = "ready"</script></body></html>')
    floor = statistics.median(cold_ms(floor_page) for _ in range(COLD))
    shutil.rmtree(folder)
    print(f'load average {os.getloadavg()[0]:.2f}; an empty page in a fresh browser: ready after {floor:.0f} ms '
          f'(median of {COLD})')
    for program in ('duosway', 'monosway'):
        page = os.path.join(PAGES, f'{program}.html')
        cold = statistics.median(cold_ms(page) for _ in range(COLD))
        driver = browser()
        try:
            loads = [ready_ms(driver, page) for _ in range(LOADS)]
            ticks, interval, wall, due = pace(driver)
        finally:
            driver.quit()
        print(f'{program}.html: {os.path.getsize(page) / 1e6:.3f} MB; ready after {cold:.0f} ms in a fresh browser '
              f'(median of {COLD}), {statistics.median(loads[1:]):.0f} ms reopened (median of {LOADS - 1}, slowest '
              f'{max(loads[1:]):.0f} ms); display {ticks} ticks at {interval:g} ms: {wall:.0f} ms for {due:.0f} ms '
              f'due ({100 * (wall / due - 1):+.2f} %)')


if __name__ == '__main__':
    main()
