#!/usr/bin/python3
# Each program's page in headless Chromium, opened from disk and driven as a
# user drives it: boxes typed by id, every external action run and saved, a
# record uploaded and read with a component, a unit and a scale, the exact
# overlay on for a run, one run played on the display to its end, a refused
# run and a declined stability question. The downloads must hold the bytes
# the native build of the same binding composes for the same texts, and the
# messages the same words. Under an English browser the page is English, its
# switch gives the Japanese page exactly and back, and its saves are the
# Japanese saves' bytes. SWAY_PAGES_DIR: the web build (duosway.html,
# monosway.html); SWAY_WEB_TWIN: the native twin (see web/twin.cpp).
import os
import shutil
import subprocess
import tempfile
import unittest

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import Select, WebDriverWait

PAGES = os.path.abspath(os.environ.get('SWAY_PAGES_DIR', 'build-web'))
TWIN = os.environ.get('SWAY_WEB_TWIN', 'build/web/sway_web_twin')
KINDS = range(5)
EARTHQUAKE = 4


def hexed(value):
    return (value if isinstance(value, bytes) else value.encode()).hex()


class Twin:
    """The calls the page made, replayed on the native twin at once."""

    def __init__(self, program, language='0'):
        self.calls = [('set_language', language), ('open', hexed(program)), ('startup_texts', '1')]
        self.answers = None

    def call(self, name, *args):
        self.calls.append((name, '1', *args))
        return len(self.calls) - 1

    def language(self, language):
        self.calls.append(('set_language', language))

    def run_all(self):
        lines = '\n'.join('\t'.join(c) for c in self.calls) + '\n'
        done = subprocess.run([TWIN], input=lines.encode(), capture_output=True, check=True)
        self.answers = done.stdout.decode().split('\n')

    def text(self, at):
        return bytes.fromhex(self.answers[at]).decode()

    def bytes(self, at):
        return bytes.fromhex(self.answers[at])


def jma_record(rows):
    # Three components at 100 Hz in gal; the station 東京 in CP932.
    head = ('SITE CODE= \x93\x8C\x8B\x9E\r\nLAT.= 35.0\r\nLON.= 135.0\r\nSAMPLING RATE= 100Hz\r\n'
            'UNIT  = gal(cm/s/s)\r\nINITIAL TIME = 2001 02 03 04 05 06\r\n NS, EW, UD\r\n')
    body = ''.join(f'  {(k * 37) % 41 - 20}.5, {(k * 13) % 29 - 14}.25, {(k * 7) % 11 - 5}.0\r\n' for k in range(rows))
    return (head + body).encode('latin-1')


def column_record(rows):
    # Time and acceleration with no unit named, so the unit is the user's choice.
    return ('time,acc\n' + ''.join(f'{k * 0.02:.2f},{((k * 17) % 23 - 11) / 100}\n' for k in range(rows))).encode()


# Texts typed before each action's run: the building's, then the action's own boxes.
TYPED = {
    'duosway': {
        'building': [('txtK1', '250'), ('txtK2', '123'), ('txtM1', '90000'), ('txtM2', '70000.5'), ('txtH1', '3.7'),
                     ('txtH2', '1.3'), ('txtTl', '6')],
        0: [('txtLng1', '2.5'), ('txtLng2', '-1')], 1: [('txtVel1', '12'), ('txtVel2', '-30.25')],
        2: [('txtOrgCycle', '0.37'), ('txtMax', '150')], 3: [('txtOrgCyCleDis', '1.3'), ('txtDisMax', '2')],
    },
    'monosway': {
        'building': [('txtK', '123'), ('txtW', '90000.5'), ('txtH', '3.7'), ('txtTl', '6')],
        0: [('txtFirstDis', '2.5')], 1: [('txtFirstVel', '-12')],
        2: [('txtOrgCycle', '0.37'), ('txtCacMax', '150')], 3: [('txtOrgCycleDis', '1.3'), ('txtDisMax', '2')],
    },
}


# Whatever the page composes itself, without the script's own elements: what must not
# change between a page switched to a language and a page opened in it.
SNAPSHOT = """
    const page = document.documentElement.cloneNode(true);
    page.querySelectorAll('script, style').forEach((node) => node.remove());
    return page.outerHTML;"""


class PageCase(unittest.TestCase):
    """A headless Chromium whose browser language is browser_language."""
    browser_language = 'ja'

    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.mkdtemp(prefix='sway-page-')
        cls.downloads = os.path.join(cls.folder, 'downloads')
        os.mkdir(cls.downloads)
        options = webdriver.ChromeOptions()
        options.binary_location = '/usr/bin/chromium'
        for argument in ('--headless=new', '--no-sandbox', '--disable-gpu', '--disable-dev-shm-usage',
                         '--window-size=1280,1000', f'--lang={cls.browser_language}'):
            options.add_argument(argument)
        options.add_experimental_option('prefs', {
            'intl.accept_languages': cls.browser_language,
            'download.default_directory': cls.downloads,
            'download.prompt_for_download': False,
            'profile.default_content_setting_values.automatic_downloads': 1,
        })
        cls.driver = webdriver.Chrome(service=Service('/usr/bin/chromedriver'), options=options)

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()
        shutil.rmtree(cls.folder, ignore_errors=True)

    # ---- The page --------------------------------------------------------

    def js(self, script, *args):
        return self.driver.execute_script(script, *args)

    def state(self):
        return self.js('return document.body.dataset.runState')

    def wait(self, condition, what, timeout=20):
        try:
            return WebDriverWait(self.driver, timeout, poll_frequency=0.02).until(lambda d: condition())
        except Exception:
            self.fail(f'{self.program}: waited in vain for {what} (runState {self.state()!r}, '
                      f'message {self.by_id("message").text!r})')

    def by_id(self, name):
        return self.driver.find_element(By.ID, name)

    def type(self, name, value):
        # Everything in the box selected, then typed over.
        self.by_id(name).send_keys(Keys.CONTROL, 'a', Keys.NULL, value)
        self.typed[name] = value

    def check(self, name, on):
        if self.by_id(name).is_selected() != on:
            self.by_id(name).click()

    def dialog(self):
        """The open message: its title, text and buttons."""
        self.wait(lambda: self.js('return document.getElementById("dlgMessage").open'), 'a message')
        return self.js('return [document.getElementById("dlgMessageTitle").textContent,'
                       ' document.getElementById("dlgMessageText").textContent,'
                       ' [...document.getElementById("dlgMessageButtons").children].map((b) => b.value)]')

    def answer(self, button):
        self.by_id(f'dlg_{button}').click()
        self.wait(lambda: not self.js('return document.getElementById("dlgMessage").open'), 'the message to close')

    def boxes(self):
        return self.js('return [...document.querySelectorAll("#frmMain input[type=text]:not([readonly])")]'
                       '.filter((b) => b.id !== "txtSaveName").map((b) => [b.id, b.value])')

    def open_page(self, program, language='0'):
        self.program = program
        self.twin = Twin(program, language)
        self.record = None
        self.typed = {}
        self.expected_files = []
        self.expected_messages = []
        self.driver.get(f'file://{PAGES}/{program}.html')
        self.wait(lambda: self.state() == 'ready', 'the page to be ready')
        self.actions = self.js('return [...document.querySelectorAll("input[name=action]")].map((o) => o.id)')
        self.assertEqual(len(self.actions), 5)

    # ---- What the page does, mirrored on the twin ------------------------

    def sync_texts(self):
        boxes = self.boxes()
        for name, value in boxes:
            self.twin.call('set_text', hexed(name), hexed(value))
        shown = dict(boxes)
        for name, value in self.typed.items():
            self.assertEqual(shown.get(name, value), value, f'{self.program}: {name} as typed')

    def exact(self):
        return '1' if self.by_id('mnuExact').is_selected() else '0'

    def start(self, kind, animate=False):
        """Clicks 解析開始 with the option of kind; mirrors the run up to its question."""
        self.by_id(self.actions[kind]).click()
        self.check('chkPicture', animate)
        self.sync_texts()
        if kind == EARTHQUAKE and self.record:
            name, data, component, unit, scale = self.record
            self.twin.call('choose_record', hexed(name), hexed(data), str(component), str(unit), scale, '0')
        self.twin.call('set_animate', '1' if animate else '0')
        self.twin.call('set_exact', self.exact())
        self.twin.call('run', str(kind), '-1')
        self.twin.call('answer')
        at = self.twin.call('message')
        self.by_id('cmdStart').click()
        return at

    def run_quietly(self, kind, finished='解析終了'):
        self.start(kind)
        title, text, buttons = self.dialog()
        self.assertEqual((title, buttons), (finished, ['ok']), f'{self.program} kind {kind}: {text}')
        self.assertEqual(self.state(), 'finished')
        self.answer('ok')

    def save(self, base, label, saved='保存終了しました。'):
        for name in os.listdir(self.downloads):
            os.remove(os.path.join(self.downloads, name))
        self.type('txtSaveName', base)
        self.sync_texts()
        self.twin.call('set_exact', self.exact())
        count = self.twin.call('compose_files', hexed(base))
        named = [(self.twin.call('file_name', str(i)), self.twin.call('file_bytes', str(i))) for i in range(4)]
        self.by_id('cmdSave').click()
        self.assertEqual(self.dialog()[1], saved, label)
        self.answer('ok')
        expected = self.js('return window.swayPage.saved.length')

        def arrived():
            names = os.listdir(self.downloads)
            return (len(names) == expected and not any(n.endswith('.crdownload') for n in names)
                    and all(os.path.getsize(os.path.join(self.downloads, n)) > 0 for n in names))
        self.wait(arrived, f'{expected} downloads of {label}')
        got = {}
        for name in os.listdir(self.downloads):
            with open(os.path.join(self.downloads, name), 'rb') as file:
                got[name] = file.read()
        self.expected_files.append((label, count, named, got))

    def upload(self, name, data, component=None, unit=None, scale='1'):
        path = os.path.join(self.folder, name)
        with open(path, 'wb') as file:
            file.write(data)
        self.by_id('fileWave').send_keys(path)
        self.wait(lambda: self.by_id('lblChosen').text.endswith(name), f'{name} chosen')
        if component is not None:
            Select(self.by_id('cboComponent')).select_by_index(component)
        if unit is not None:
            Select(self.by_id('cboUnit')).select_by_index(unit)
        self.type('txtScale', scale)
        self.assertEqual(self.by_id('lblNotes').get_attribute('class'), '', self.by_id('lblNotes').text)
        self.record = (name, data, component or 0, unit or 0, scale)
        # The record's time step and duration went to their boxes.
        for box in ('txtTs', 'txtTl'):
            self.typed.pop(box, None)

    # ---- The comparison --------------------------------------------------

    def compare(self):
        self.twin.run_all()
        for label, count, named, got in self.expected_files:
            n = int(self.twin.answers[count])
            self.assertGreaterEqual(n, 2, label)
            want = {self.twin.text(name).split('/')[-1]: self.twin.bytes(data) for name, data in named[:n]}
            self.assertEqual(sorted(got), sorted(want), f'{self.program} {label}: the files saved')
            for name in want:
                self.assertTrue(got[name] == want[name], f'{self.program} {label}: {name} differs from the twin\'s')
        for label, at, shown in self.expected_messages:
            self.assertEqual(shown, self.twin.text(at), f'{self.program} {label}')


class PageTest(PageCase):
    # ---- The programs ----------------------------------------------------

    def exercise(self, program, short_run):
        # short_run: an analysis time whose display lasts over a second, so that 'running' is seen.
        self.open_page(program)
        # Every action but the earthquake: the first on the start-up texts, the others on texts typed
        # (the building's before the second); one with the overlay.
        for kind in range(4):
            typed = [] if kind == 0 else TYPED[program][kind]
            for name, value in (TYPED[program]['building'] if kind == 1 else []) + typed:
                self.type(name, value)
            self.by_id(self.actions[kind]).click()
            if kind == 2:
                self.check('mnuExact', True)
            self.run_quietly(kind)
            self.save('結果' if kind == 0 else f'run{kind}', f'action {kind}')
            self.check('mnuExact', False)
        self.assertEqual(len(self.expected_files[2][3]), 3, 'the overlay adds the exact file')
        # An earthquake on a record's second component, halved; then on a table read in m/s², doubled.
        self.upload('jma.csv', jma_record(300), component=1, scale='0.5')
        self.run_quietly(EARTHQUAKE)
        self.save('eq', 'earthquake, component EW')
        self.upload('table.csv', column_record(250), unit=2, scale='2')
        self.run_quietly(EARTHQUAKE)
        self.save('eq2', 'earthquake, unit m/s²')
        self.spectrum_follows('table.csv')
        # One run on the display, played to its end.
        self.type('txtTl', short_run)
        self.start(2, animate=True)
        self.assertEqual(self.state(), 'running')
        self.wait(lambda: self.state() == 'finished', 'the display to end')
        self.assertEqual(self.dialog()[:2], self.js('return SWAY_PROGRAMS[SWAY_PROGRAM].finished'))
        self.assertFalse(self.by_id('frmPicture').get_attribute('hidden'))
        pace = self.js('return document.body.dataset')
        self.assertGreater(int(pace.get('displayTicks', 0)), 10, 'the display\'s ticks told')
        self.assertGreater(float(pace['displayLastTick']), float(pace['displayFirstTick']))
        self.answer('ok')
        self.save('shown', 'the displayed run')
        digest = self.js('return window.swayPage.text("digest")')
        # A refused run: the core's message, in the dialog and in #message.
        self.type('txtTs', '0')
        at = self.start(2)
        title, text, buttons = self.dialog()
        self.assertEqual(self.state(), 'refused')
        self.expected_messages.append(('refusal in the dialog', at, text))
        self.expected_messages.append(('refusal in #message', at, self.by_id('message').text))
        self.answer('ok')
        # The stability question declined: refused, nothing kept.
        self.type('txtTs', '1.5')
        at = self.start(0)
        title, text, buttons = self.dialog()
        self.assertEqual(buttons, ['yes', 'no'])
        self.expected_messages.append(('the question', at, text))
        self.answer('no')
        self.wait(lambda: self.state() == 'refused', 'the declined run refused')
        self.expected_messages.append(('the question in #message', at, self.by_id('message').text))
        self.assertEqual(self.js('return window.swayPage.text("digest")'), digest, 'a declined run keeps nothing')
        self.assertTrue(self.by_id('cmdStart').is_enabled())
        self.save('declined', 'after the declined question')
        self.compare()

    def spectrum_follows(self, record):
        """The spectrum panel opens on the record last run, draws its curves and, for two masses, the floors."""
        self.by_id('mnuSpectrum').click()
        self.wait(lambda: record in self.by_id('lblRecord').text, 'the panel to name the record')
        self.wait(lambda: self.by_id('lblStatus').text != '計算中…', 'the spectrum to be computed')
        self.assertEqual(self.by_id('lblErrors').text, '')
        # Pixels of the first damping's colour: the curve is drawn, not only the axes.
        blue = self.js("""
            const canvas = document.querySelector('#spectrum canvas');
            const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
            let count = 0;
            for (let i = 0; i < data.length; i += 4) count += data[i] < 60 && data[i + 1] < 60 && data[i + 2] > 200;
            return count;""")
        self.assertGreater(blue, 100, 'the first curve drawn')
        if self.js('return SWAY_PROGRAM') == 'duosway':
            self.assertGreater(len(self.by_id('tblFloors').find_elements(By.TAG_NAME, 'td')), 4)
        self.by_id('mnuSpectrum').click()
        self.assertFalse(self.by_id('spectrum').is_displayed())

    def test_duosway(self):
        self.exercise('duosway', '1')

    def test_monosway(self):
        self.exercise('monosway', '3')



class EnglishPageTest(PageCase):
    """Both pages under an English browser: English words, a live switch, the same files."""
    browser_language = 'en-US'

    def english(self, japanese):
        return self.js('return SWAY_PROGRAMS[SWAY_PROGRAM].english[arguments[0]]', japanese)

    def switch(self, language):
        Select(self.by_id('cboLanguage')).select_by_value(language)
        self.assertEqual(self.js('return document.documentElement.lang'), language)

    def assert_english(self, label, within='html'):
        """No Japanese word, nothing unsaid, outside the switch and what the cores say."""
        found = self.js("""
            const japanese = /[\\u3000-\\u9fff\\uff00-\\uffef]|\\[object|undefined/;
            const cores = '#languageSwitch, script, style, #lblRecord, #lblStatus, #lblErrors, #lblBuilding, #tblFloors td,'
              + ' #tblFloors thead, #tblFloors tbody th, #lblSpectrumMessage';
            const found = [];
            const root = document.querySelector(arguments[0]);
            const walker = document.createTreeWalker(root, NodeFilter.SHOW_TEXT);
            for (let node; (node = walker.nextNode());)
              if (japanese.test(node.nodeValue) && !node.parentElement.closest(cores)) found.push(node.nodeValue);
            for (const node of root.querySelectorAll('*'))
              for (const name of ['aria-label', 'title', 'placeholder'])
                if (japanese.test(node.getAttribute(name) || '') && !node.closest(cores)) found.push(`${node.id} ${name}`);
            return found;""", within)
        self.assertEqual(found, [], f'{self.program} {label}: Japanese or unsaid texts')

    def assert_labelled(self):
        """Every control has a name it is heard by, and no id is given twice."""
        unnamed = self.js("""
            return [...document.querySelectorAll('input, select, button')].filter((control) => {
              const labels = [...control.labels || []].some((label) => label.textContent.trim() !== '');
              return !labels && !(control.getAttribute('aria-label') || '').trim()
                && !(control.tagName === 'BUTTON' && control.textContent.trim());
            }).map((control) => control.id);""")
        self.assertEqual(unnamed, [], f'{self.program}: controls without a name')
        twice = self.js("""
            const ids = [...document.querySelectorAll('[id]')].map((node) => node.id);
            return ids.filter((id, i) => ids.indexOf(id) !== i);""")
        self.assertEqual(twice, [], f'{self.program}: ids given twice')

    def test_pages_in_english(self):
        for program in ('monosway', 'duosway'):
            self.open_page(program, '1')
            self.assertEqual(self.js('return navigator.languages[0]'), 'en-US')
            self.assertEqual(self.js('return [document.documentElement.lang, document.title]'),
                             ['en', self.english(self.js('return SWAY_PROGRAMS[SWAY_PROGRAM].title'))])
            self.assertEqual(self.by_id('cmdStart').text, 'Run analysis')
            self.assertEqual(self.by_id('cmdStart').get_attribute('accesskey'), 'a')
            self.assertEqual(self.js('return document.querySelector("label[for=txtTs]").textContent'), 'Time step (s):')
            self.assert_english('opened')
            self.assert_labelled()
            # The switch gives the Japanese page exactly, kept for the next page; and back.
            english = self.js(SNAPSHOT)
            self.switch('ja')
            switched = self.js(SNAPSHOT)
            self.driver.refresh()
            self.wait(lambda: self.state() == 'ready', 'the page again')
            self.assertEqual(self.js('return document.documentElement.lang'), 'ja', 'the choice kept')
            self.assertEqual(switched, self.js(SNAPSHOT), f'{program}: switched to Japanese as opened in Japanese')
            self.switch('en')
            self.assertEqual(english, self.js(SNAPSHOT), f'{program}: switched back to English')
            self.assert_labelled()
        self.live_switch()

    def live_switch(self):
        """Duosway: a refusal, a save in both languages, a record, the display and the spectrum, switched."""
        # A refusal in English, then in Japanese where it stands.
        self.type('txtTs', '0')
        at = self.start(2)
        japanese = self.twin.call('message_in', '0')
        title, text, buttons = self.dialog()
        self.expected_messages.append(('refusal in English', at, text))
        self.switch('ja')
        self.expected_messages.append(('refusal switched to Japanese', japanese, self.by_id('dlgMessageText').text))
        self.expected_messages.append(('#message switched to Japanese', japanese, self.by_id('message').text))
        self.switch('en')
        self.expected_messages.append(('#message switched back', at, self.by_id('message').text))
        self.answer('ok')
        # The same files in either language.
        self.type('txtTs', '0.01')
        self.run_quietly(0, self.english('解析終了'))
        self.save('same', 'saved in English', 'The files are saved.')
        self.switch('ja')
        self.save('same', 'saved in Japanese')
        self.assertEqual(self.expected_files[0][3], self.expected_files[1][3], 'the same files in both languages')
        self.switch('en')
        # A record's facts, said again in the other language.
        self.upload('jma.csv', jma_record(300), component=1)
        self.assertEqual(self.by_id('lblSamples').text, '300 samples')
        self.switch('ja')
        self.assertEqual(self.by_id('lblSamples').text, '300 個')
        self.switch('en')
        # The display with the overlay, played to its end, then switched: the cores' captions and line again.
        self.check('mnuExact', True)
        self.type('txtTl', '1')
        self.start(3, animate=True)
        self.wait(lambda: self.state() == 'finished', 'the display to end')
        self.answer('ok')
        self.twin.call('start_display')
        for _ in range(int(self.js('return document.body.dataset.displayTicks'))):
            self.twin.call('next_frame', '3', '')
        self.twin.language('0')
        shown = self.twin.call('display_texts')
        self.twin.language('1')
        self.switch('ja')
        self.expected_messages.append(('the display in Japanese', shown, ''.join(
            f'{tag}\t{self.by_id(name).text}\n' if tag == 'A' else f'K\t{name}\t{self.by_id(name).text}\n'
            for tag, name in [('A', 'lblAccuracy'), ('K', 'lblCac'), ('K', 'lblDisplayCac')])
            .replace('K\tlblDisplayCac', 'K\tlblCacHeight\t255\nK\tlblDisplayCac')))
        self.switch('en')
        # The spectrum panel's own texts in English, and in Japanese once switched.
        self.by_id('mnuSpectrum').click()
        self.wait(lambda: self.by_id('lblRecord').text != '', 'the panel to name what it is of')
        self.assert_english('the spectrum panel', '#spectrum')
        self.switch('ja')
        self.assertEqual(self.js('return document.querySelector("#spectrum h2").textContent'), '応答スペクトル')
        self.switch('en')
        self.assertEqual(self.js('return document.querySelector("#fraAxes legend").textContent'), 'Axes')
        self.compare()


if __name__ == '__main__':
    unittest.main(verbosity=2)
