#!/usr/bin/python3
"""Screenshots of both pages in a language, at a desktop's width and a
phone's 360 px, after a run shown on the display to its end: the whole page,
one PNG each, into docs/screenshots/ (Debian's chromium, chromium-driver and
python3-selenium, as web/check_web_pages.sh installs them).

Usage: web/screenshots.py [PAGES_DIR] [LANGUAGE]   (build-web, en)
"""
import base64
import os
import sys
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.support.ui import WebDriverWait

PAGES = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else 'build-web')
LANGUAGE = sys.argv[2] if len(sys.argv) > 2 else 'en'
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'docs', 'screenshots')
WIDTHS = {'': (1280, 1.0), '-phone': (360, 2.0)}  # CSS px and device pixels per px


def shoot(program, suffix, width, scale):
    options = webdriver.ChromeOptions()
    options.binary_location = '/usr/bin/chromium'
    for argument in ('--headless=new', '--no-sandbox', '--disable-gpu', '--disable-dev-shm-usage',
                     f'--window-size={width},900', f'--lang={LANGUAGE}', '--hide-scrollbars'):
        options.add_argument(argument)
    options.add_experimental_option('prefs', {'intl.accept_languages': LANGUAGE})
    driver = webdriver.Chrome(service=Service('/usr/bin/chromedriver'), options=options)
    try:
        driver.execute_cdp_cmd('Emulation.setDeviceMetricsOverride',
                               {'width': width, 'height': 900, 'deviceScaleFactor': scale, 'mobile': width < 600})
        driver.get(f'file://{PAGES}/{program}.html')
        state = lambda: driver.execute_script('return document.body.dataset.runState')
        WebDriverWait(driver, 20).until(lambda d: state() == 'ready')
        driver.execute_script("""
            document.getElementById('txtTl').value = '2';
            document.getElementById('mnuExact').click();
            document.getElementById('cmdStart').click();""")
        WebDriverWait(driver, 30).until(lambda d: state() == 'finished')
        driver.execute_script("document.getElementById('dlgMessage').close(); window.scrollTo(0, 0);")
        time.sleep(0.3)
        size = driver.execute_script('return [document.documentElement.scrollWidth, document.documentElement.scrollHeight]')
        shot = driver.execute_cdp_cmd('Page.captureScreenshot', {
            'format': 'png', 'captureBeyondViewport': True,
            'clip': {'x': 0, 'y': 0, 'width': size[0], 'height': size[1], 'scale': 1}})
        name = os.path.join(OUT, f'{program}-web-{LANGUAGE}{suffix}.png')
        with open(name, 'wb') as file:
            file.write(base64.b64decode(shot['data']))
        print(name)
    finally:
        driver.quit()


for program in ('duosway', 'monosway'):
    for suffix, (width, scale) in WIDTHS.items():
        shoot(program, suffix, width, scale)
