// The page of one program (SWAY_PROGRAM, configured in SWAY_PROGRAMS): the
// main window's controls, the record's choice, the display and the saves,
// all through the cores' binding. The page composes no number and judges no
// input: it passes the boxes' texts and shows what the cores answer.
'use strict';

const config = SWAY_PROGRAMS[SWAY_PROGRAM];
const $ = (id) => document.getElementById(id);
const encoder = new TextEncoder();
const decoder = new TextDecoder();

// ---- The cores -------------------------------------------------------------

let cores = null;
let session = 0;

// Calls a binding function: texts go in as UTF-8, bytes as they are.
function call(name, ...args) {
  const held = [];
  const pass = args.map((arg) => {
    if (typeof arg !== 'string' && !(arg instanceof Uint8Array)) return arg;
    const bytes = typeof arg === 'string' ? encoder.encode(arg) : arg;
    const at = cores._malloc(bytes.length + 1);
    cores.HEAPU8.set(bytes, at);
    cores.HEAPU8[at + bytes.length] = 0;
    held.push(at);
    return at;
  });
  try {
    return cores[`_sway_web_${name}`](...pass);
  } finally {
    held.forEach((at) => cores._free(at));
  }
}

function textAt(at) {
  const heap = cores.HEAPU8;
  let end = at;
  while (heap[end] !== 0) ++end;
  return decoder.decode(heap.subarray(at, end));
}

const text = (name, ...args) => textAt(call(name, session, ...args));
const lines = (answer) => answer.split('\n').filter((line) => line !== '');

// ---- The language ----------------------------------------------------------

// Japanese is the source and the default. A text the page says is its
// Japanese with its English beside it: the program's from config.english,
// the page's own where it is used; the cores say theirs in the language set.
const kKeptLanguage = 'sway.language';
let language = 'ja';
const said = (ja, en = config.english[ja]) => ({ ja, en });
const both = (text) => (typeof text === 'string' ? said(text) : text);
function sayIn(text) {
  if (text === null || text === undefined) return '';
  if (typeof text === 'string') return text;
  return language === 'en' && text.en !== undefined ? text.en : text.ja;
}
// A text with {0}, {1}, ... where its arguments go.
const sayWith = (text, ...args) => sayIn(text).replace(/\{(\d)\}/g, (m, n) => args[Number(n)]);

// The browser's languages decide, the first English or Japanese one; a choice once made is kept.
function startingLanguage() {
  try {
    const kept = localStorage.getItem(kKeptLanguage);
    if (kept === 'ja' || kept === 'en') return kept;
  } catch (e) {
    // A page opened where nothing may be kept starts from the browser's languages.
  }
  for (const tag of navigator.languages || [navigator.language || '']) {
    if (/^en/i.test(tag)) return 'en';
    if (/^ja/i.test(tag)) return 'ja';
  }
  return 'ja';
}

// What is said again when the language changes: [node, where, text].
const wordings = [];
function put(node, where, text) {
  const shown = sayIn(text);
  if (where === 'text') node.textContent = shown;
  else if (where === 'caption') captioned(node, shown);
  else node.setAttribute(where, shown);
}
function word(node, where, text) {
  wordings.push([node, where, text]);
  put(node, where, text);
  return node;
}
const spokenText = (text) => word(document.createTextNode(''), 'text', text);
const isSaid = (value) => value !== null && typeof value === 'object' && 'ja' in value && 'en' in value;

// ---- Building the controls -------------------------------------------------

function el(tag, props = {}, ...children) {
  const node = document.createElement(tag);
  for (const [key, value] of Object.entries(props)) {
    if (isSaid(value)) word(node, key, value);
    else if (key === 'class') node.className = value;
    else if (key === 'for') node.htmlFor = value;
    else if (key.startsWith('data-') || key.startsWith('aria-') || key === 'role') node.setAttribute(key, value);
    else node[key] = value;
  }
  for (const child of children) {
    if (isSaid(child)) node.append(spokenText(child));
    else if (child !== null && child !== undefined) node.append(child);
  }
  return node;
}

// A desktop caption "解析開始(&A)": its text "解析開始(A)" and its access key.
function captioned(node, caption) {
  if (typeof caption !== 'string') return word(node, 'caption', caption);
  const key = /&(\w)/.exec(caption);
  node.textContent = caption.replace(/&(\w)/, '$1');
  if (key) node.accessKey = key[1].toLowerCase();
  return node;
}

const boxNames = [];
function box(name, spoken, readOnly = false) {
  if (!readOnly) boxNames.push(name);
  return el('input', { type: 'text', id: name, name, class: 'number', inputMode: 'decimal', spellcheck: false,
                       readOnly, 'aria-label': both(spoken), 'data-name': name.replace(/^frmPicture-/, '') });
}
const hiddenLabel = (name, spoken) => el('label', { for: name, class: 'vh' }, both(spoken));
const button = (name, caption) => captioned(el('button', { type: 'button', id: name }), both(caption));

function buildStories(frame, fieldset) {
  const grid = el('div', { class: 'grid stories' });
  grid.append(el('span'), ...frame.heads.map((head) => el('span', { class: 'head' }, said(head))));
  for (const row of frame.rows) {
    if (row.heading) {
      grid.append(el('span', { class: 'head wide' }, said(row.heading)));
      continue;
    }
    const [first, second] = row.boxes;
    grid.append(el('label', { for: first[0], class: 'caption' }, said(row.caption)), box(first[0], first[1]));
    grid.append(second ? el('span', { class: 'pair' }, hiddenLabel(second[0], second[1]), box(second[0], second[1]))
                       : el('span'));
  }
  fieldset.append(grid);
}

function buildPlain(frame, fieldset) {
  const grid = el('div', { class: 'grid plain' });
  for (const row of frame.rows) {
    const [name, spoken] = row.boxes[0];
    grid.append(el('label', { for: name, class: 'caption' }, said(row.caption)), box(name, spoken));
  }
  fieldset.append(grid);
}

function buildActions(frame, fieldset) {
  const grid = el('div', { class: 'grid actions', role: 'radiogroup', 'aria-label': said(frame.caption) });
  frame.actions.forEach((action, kind) => {
    const [name, caption] = action.option;
    const option = el('input', { type: 'radio', id: name, name: 'action', value: String(kind) });
    grid.append(el('label', { class: 'option', for: name }, option, ' ', said(caption)));
    const place = el('div', { class: 'actionBoxes' });
    if (action.heads) {
      action.boxes.forEach(([boxName], i) => place.append(el('span', { class: 'pair' },
        el('label', { for: boxName, class: 'smallHead' }, said(action.heads[i])), box(boxName, action.heads[i]))));
    } else if (action.boxes) {
      for (const [boxName, spoken] of action.boxes) place.append(hiddenLabel(boxName, spoken), box(boxName, spoken));
    }
    if (action.waveButtonHere) place.append(button(...config.waveButton));
    grid.append(place);
    for (const [caption, boxName, spoken] of action.rows || []) {
      grid.append(el('label', { for: boxName, class: 'caption sub' }, said(caption)),
                  el('div', { class: 'actionBoxes' }, box(boxName, spoken)));
    }
  });
  fieldset.append(grid);
}

function periodRow([name, caption]) {
  const spoken = said(caption.replace(/：$/, ''), (config.english[caption] || '').replace(/:$/, '') || undefined);
  return el('div', { class: 'period' }, el('span', { id: `${name}Caption` }, said(caption)),
            el('output', { id: name, 'aria-label': spoken }, '0'));
}

function buildMain() {
  const frames = $('mainFrames');
  const buttons = $('mainButtons');
  const builders = { stories: buildStories, plain: buildPlain, actions: buildActions };
  for (const frame of config.frames) {
    const fieldset = el('fieldset', { id: frame.id }, el('legend', {}, said(frame.caption)));
    builders[frame.layout](frame, fieldset);
    frames.append(fieldset);
    if (frame.id === 'Frame1') {
      // The one-mass window: the period and the display's check box below the settings.
      fieldset.append(...config.periods.map(periodRow));
    }
  }
  const picture = el('label', { class: 'check', for: 'chkPicture' },
                     el('input', { type: 'checkbox', id: 'chkPicture', checked: true }), ' ', said('動画表示', 'Animate'));
  const save = el('div', { class: 'saveName' },
                  el('label', { for: 'txtSaveName' }, said('保存ファイル名：', 'Save file name:')),
                  el('input', { type: 'text', id: 'txtSaveName', spellcheck: false,
                                placeholder: said('例：結果', 'e.g. result') }));
  const list = [button('cmdCycle', said('固有周期の表示', 'Natural periods'))];
  if (config.periodsBesideButtons) list.push(button(...config.waveButton));
  list.push(button('cmdStart', said('解析開始(&A)', 'Run &analysis')), button(...config.saveButton), save,
            button('cmdSave', said('保存(&S)', '&Save')));
  if (config.periodsBesideButtons) list.push(picture, ...config.periods.map(periodRow));
  else $('Frame1').append(picture);
  buttons.append(...list);
  buttons.classList.toggle('column', config.periodsBesideButtons);
}

// ---- The record's choice ---------------------------------------------------

const wave = { name: '', bytes: null, scale: 1, usable: false, chosen: '' };

function buildWave() {
  const section = $('waveSection');
  const row = (captionName, caption, field) => [el('div', { class: 'fact' },
    el('label', { id: captionName, for: field.id }, caption), field)];
  const fact = (name, spoken) => el('output', { id: name, 'aria-label': spoken });
  const s = said;
  const unit = el('select', { id: 'cboUnit', disabled: true });
  for (let i = 0; i < 4; ++i) unit.append(el('option', { value: String(i) }, ''));
  const panel = el('div', { class: 'facts', id: 'fraRecord', role: 'group', 'aria-label': s('記録の内容', 'Record') },
    ...row('lblFormatCaption', s('形式：', 'Format:'), fact('lblFormat', s('形式', 'Format'))),
    ...row('lblHeaderCaption', s('観測記録：', 'Recording:'), fact('lblHeader', s('観測記録', 'Recording'))),
    ...row('lblComponent', s('成分(C)：', 'Component:'), el('select', { id: 'cboComponent', disabled: true, accessKey: 'c' })),
    ...row('lblUnit', s('単位(U)：', 'Unit:'), Object.assign(unit, { accessKey: 'u' })),
    ...row('lblScale', s('倍率(S)：', 'Scale:'), el('input', { type: 'text', id: 'txtScale', value: '1', class: 'number',
                                                               accessKey: 's', inputMode: 'decimal' })),
    ...row('lblTimeStepCaption', s('分割時間：', 'Time step:'), fact('lblTimeStep', s('分割時間', 'Time step'))),
    ...row('lblSamplesCaption', s('データ数：', 'Samples:'), fact('lblSamples', s('データ数', 'Samples'))),
    ...row('lblDurationCaption', s('継続時間：', 'Duration:'), fact('lblDuration', s('継続時間', 'Duration'))),
    ...row('lblPeakCaption', s('最大加速度：', 'Peak acceleration:'), fact('lblPeak', s('最大加速度', 'Peak acceleration'))));
  section.append(
    el('h2', { id: 'waveTitle' }, said(config.waveTitle)),
    el('div', { class: 'fileRow' }, el('label', { for: 'fileWave' }, s('記録ファイル：', 'Record file:')),
       el('input', { type: 'file', id: 'fileWave' })),
    el('p', { id: 'lblChosen', role: 'status' }),
    panel,
    el('canvas', { id: 'pctRecord', role: 'img', 'aria-label': s('記録の波形', 'Recorded waveform'), width: 300 * density(),
                   height: 110 * density() }),
    el('label', { class: 'check', for: 'chkCutToFit' }, el('input', { type: 'checkbox', id: 'chkCutToFit' }),
       ' ', s('長い記録は解析できる最初の32765個に切り詰める(K)', 'Keep only the first 32765 samples of a long record, as a run can take')),
    el('p', { id: 'lblNotes', 'aria-label': s('注意', 'Notes'), 'aria-live': 'polite' }));
  $('chkCutToFit').accessKey = 'k';
  $('fileWave').addEventListener('change', readWaveFile);
  drawTrace(null);
  for (const id of ['cboComponent', 'cboUnit', 'chkCutToFit']) $(id).addEventListener('change', showRecord);
  $('txtScale').addEventListener('input', showRecord);
}

function density() {
  return Math.max(1, Math.min(3, window.devicePixelRatio || 1));
}

// The record's trace as the wave dialog draws it: each pixel column its
// least and largest value where samples outnumber the columns, the peak
// ringed, its value and time above, the span below.
function drawTrace(facts) {
  const canvas = $('pctRecord');
  const context = canvas.getContext('2d');
  const d = density();
  context.setTransform(d, 0, 0, d, 0, 0);
  const width = 300, height = 110;
  context.fillStyle = '#fff';
  context.fillRect(0, 0, width, height);
  context.strokeStyle = '#a0a0a0';
  context.lineWidth = 1;
  context.strokeRect(0.5, 0.5, width - 1, height - 1);
  const area = { left: 6, top: 18, width: width - 12, height: height - 36 };
  const middle = area.top + area.height / 2;
  context.strokeStyle = 'gray';
  context.beginPath();
  context.moveTo(area.left, middle);
  context.lineTo(area.left + area.width, middle);
  context.stroke();
  const count = facts ? call('preview_sample_count', session) : 0;
  if (count === 0) return;
  const at = call('preview_samples', session) / 8;
  const values = cores.HEAPF64.subarray(at, at + count);
  const peakIndex = Number(facts.tracePeakIndex[0]);
  const reach = Math.abs(values[peakIndex]) > 0 ? Math.abs(values[peakIndex]) : 1;
  const last = count > 1 ? count - 1 : 1;
  const point = (i) => [area.left + (area.width * i) / last, middle - ((area.height / 2) * values[i]) / reach];
  const trace = [];
  const columns = Math.max(1, area.width);
  if (count <= 2 * columns) {
    for (let i = 0; i < count; ++i) trace.push(point(i));
  } else {
    const perColumn = Math.ceil(count / columns);
    for (let first = 0; first < count; first += perColumn) {
      let low = first, high = first;
      for (let i = first; i < Math.min(count, first + perColumn); ++i) {
        if (values[i] < values[low]) low = i;
        if (values[i] > values[high]) high = i;
      }
      trace.push(point(Math.min(low, high)), point(Math.max(low, high)));
    }
  }
  context.strokeStyle = 'rgb(0,0,128)';
  context.beginPath();
  trace.forEach(([x, y], i) => (i === 0 ? context.moveTo(x, y) : context.lineTo(x, y)));
  context.stroke();
  const [mx, my] = point(peakIndex);
  context.strokeStyle = 'red';
  context.lineWidth = 1.5;
  context.beginPath();
  context.arc(mx, my, 4, 0, 2 * Math.PI);
  context.stroke();
  context.fillStyle = '#000';
  context.font = `12px ${getComputedStyle(document.body).fontFamily}`;
  context.textBaseline = 'middle';
  context.textAlign = 'left';
  context.fillText(sayWith(said('最大 {0} cm/s² ({1} 秒)', 'Peak {0} cm/s² (at {1} s)'), facts.tracePeak[0],
                           facts.tracePeakTime[0]), area.left, area.top / 2);
  context.textAlign = 'right';
  context.fillText(sayWith(said('0 秒 … {0} 秒', '0 s … {0} s'), facts.traceEnd[0]), area.left + area.width, height - 9);
}

function clearFacts(note) {
  drawTrace(null);
  for (const id of ['lblFormat', 'lblHeader', 'lblTimeStep', 'lblSamples', 'lblDuration', 'lblPeak']) $(id).textContent = '';
  $('cboComponent').replaceChildren();
  $('cboComponent').disabled = true;
  $('cboUnit').disabled = true;
  $('lblNotes').textContent = note;
  $('lblNotes').classList.toggle('refusal', note !== '');
}

async function readWaveFile() {
  const file = $('fileWave').files[0];
  wave.usable = false;
  if (!file) {
    wave.bytes = null;
    clearFacts('');
    return;
  }
  wave.name = file.name;
  wave.bytes = new Uint8Array(await file.arrayBuffer());
  // Another file: its own component, unit and a scale of 1 until chosen otherwise.
  $('cboUnit').value = '0';
  $('txtScale').value = '1';
  $('cboComponent').replaceChildren();
  showRecord();
}

function factsOf(answer) {
  const facts = {};
  for (const line of lines(answer)) {
    const tab = line.indexOf('\t');
    const key = line.slice(0, tab);
    (facts[key] ||= []).push(line.slice(tab + 1));
  }
  return facts;
}

// The chosen file's facts as the wave dialog shows them; a usable record is
// taken at once, as OK would take it, and its time step and duration written.
function showRecord() {
  wave.usable = false;
  if (!wave.bytes || !showFacts()) return;
  wave.usable = true;
  chooseRecord(true);
}

// The facts alone, in the language now; true when the record can be chosen.
function showFacts() {
  if (!wave.bytes) {
    clearFacts('');
    return false;
  }
  const component = Math.max(0, $('cboComponent').selectedIndex);
  const unit = Number($('cboUnit').value);
  const cut = $('chkCutToFit').checked ? 1 : 0;
  const facts = factsOf(text('preview_record', wave.name, wave.bytes, wave.bytes.length, component, unit,
                             $('txtScale').value, cut));
  const one = (key) => (facts[key] || [''])[0];
  const units = facts.units || [];
  if (one('ok') !== '1') {
    clearFacts(one('message'));
    return false;
  }
  $('lblFormat').textContent = one('format');
  const where = [], when = [];
  if (one('station')) where.push(sayWith(said('観測点 {0}', 'Station {0}'), one('station')));
  if (one('direction')) where.push(sayWith(said('方向 {0}', 'direction {0}'), one('direction')));
  if (one('event')) where.push(sayWith(said('地震 {0}', 'event {0}'), one('event')));
  if (one('originTime')) when.push(sayWith(said('時刻 {0}', 'Time {0}'), one('originTime')));
  if (facts.headerPeak) when.push(sayWith(said('最大 {0} gal', 'peak {0} gal'), one('headerPeak')));
  const apart = sayIn(said('　', ', '));
  $('lblHeader').textContent = where.join(apart) + '\n' + when.join(apart);
  const components = facts.components || [sayIn(said('1成分', '1 component'))];
  const select = $('cboComponent');
  select.replaceChildren(...components.map((name, i) => el('option', { value: String(i) }, name)));
  select.selectedIndex = Math.min(component, components.length - 1);
  select.disabled = components.length <= 1;
  const unitSelect = $('cboUnit');
  units.forEach((name, i) => { unitSelect.options[i].textContent = name; });
  unitSelect.options[0].textContent = sayWith(said('ファイルのとおり: {0}', 'As in the file: {0}'),
                                              facts.namedUnit ? one('namedUnit') : sayIn(said('記載なし', 'not stated')));
  // A time-and-acceleration table, or a file naming no unit, may be read in another unit.
  unitSelect.disabled = !(one('formatKind') === '4' || !facts.namedUnit);
  const seconds = said('{0} 秒', '{0} s');
  $('lblTimeStep').textContent = sayWith(seconds, one('timeStep'));
  $('lblSamples').textContent = sayWith(said('{0} 個', '{0} samples'), one('samples'));
  $('lblDuration').textContent = sayWith(seconds, one('duration'));
  const notes = facts.note || [];
  if (facts.scaleProblem) {
    // The facts that do not depend on the scale stay; the peak waits for a number.
    $('lblPeak').textContent = '';
    $('lblNotes').textContent = sayIn(one('scaleProblem') === 'notNumber'
      ? said('倍率を数値で入力して下さい。', 'Enter the scale as a number.')
      : said('倍率が大きすぎます。倍率を小さくして下さい。', 'The scale is too large. Enter a smaller scale.'));
    $('lblNotes').classList.add('refusal');
    wave.scale = NaN;
    drawTrace(null);
    return false;
  }
  let peak = sayWith(said('{0} cm/s²（{1} g）', '{0} cm/s² ({1} g)'), one('peak'), one('peakG'));
  if (!facts.namedUnit) {
    peak += '\n' + sayIn(unit === 0 ? said('単位の記載なし：cm/s² とみなしました', 'No unit stated: read as cm/s²')
                                     : said('単位の記載なし：選んだ単位で読みました', 'No unit stated: read in the unit chosen'));
  }
  $('lblPeak').textContent = peak;
  drawTrace(facts);
  $('lblNotes').textContent = notes.join('\n');
  $('lblNotes').classList.toggle('refusal', one('fits') !== '1');
  wave.scale = Number(one('scale'));
  return one('fits') === '1';
}

// The record as chosen now into the session; boxes: the time step and the
// duration go to their boxes, as the dialog's OK writes them.
function chooseRecord(boxes) {
  const component = Math.max(0, $('cboComponent').selectedIndex);
  const taken = call('choose_record', session, wave.name, wave.bytes, wave.bytes.length, component,
                     Number($('cboUnit').value), wave.scale, $('chkCutToFit').checked ? 1 : 0);
  if (!taken) return false;
  if (boxes) {
    const [timeStep, duration] = text('answer').split('\t');
    setBox('txtTs', timeStep);
    setBox('txtTl', duration);
    wave.chosen = wave.name;
    showChosen();
    refreshSpectrum();
  }
  return true;
}

function showChosen() {
  $('lblChosen').textContent = wave.chosen ? sayWith(said('選択中の記録：{0}', 'Chosen record: {0}'), wave.chosen) : '';
}

// ---- Messages --------------------------------------------------------------

let messageDone = null;
const answerTexts = { ok: said('OK', 'OK'), yes: said('はい(Y)', 'Yes'), no: said('いいえ(N)', 'No') };
// The open message's title and text, and the status line's text, in both languages.
const shownMessage = { title: null, text: null, status: null };

// The last failure as the cores word it, in both languages.
const fromCores = (what) => ({ ja: text(`${what}_in`, 0), en: text(`${what}_in`, 1) });

function setStatus(message) {
  shownMessage.status = message;
  $('message').textContent = sayIn(message);
}

// Shows a message in the page's dialog (title and message: a program's
// Japanese, or a text in both languages); resolves with the button pressed
// ('closed' when another message replaced it).
function showMessage(title, message, icon, buttons = ['ok']) {
  const dialog = $('dlgMessage');
  if (dialog.open) closeMessage();
  shownMessage.title = both(title);
  shownMessage.text = both(message);
  $('dlgMessageTitle').textContent = sayIn(shownMessage.title);
  $('dlgMessageText').textContent = sayIn(shownMessage.text);
  dialog.dataset.icon = icon;
  $('dlgMessageButtons').replaceChildren(...buttons.map((answer) => {
    const pressed = el('button', { value: answer, id: `dlg_${answer}` }, sayIn(answerTexts[answer]));
    if (answer !== 'ok') pressed.accessKey = answer[0];
    return pressed;
  }));
  setStatus(shownMessage.text);
  dialog.showModal();
  $('dlgMessageButtons').firstChild.focus();
  return new Promise((resolve) => {
    messageDone = resolve;
  });
}

function closeMessage() {
  const dialog = $('dlgMessage');
  if (dialog.open) dialog.close('closed');
}

function onMessageClosed() {
  const done = messageDone;
  messageDone = null;
  const value = $('dlgMessage').returnValue;
  if (done) done(value === '' ? (($('dlgMessageButtons').children.length > 1) ? 'no' : 'ok') : value);
}

const showOutcome = () => showMessage(fromCores('title'), fromCores('message'), 'warning');

// ---- Boxes and state -------------------------------------------------------

function setBox(name, value) {
  $(name).value = value;
  call('set_text', session, name, value);
}

// A number shown whole where it fits, else rounded to the digits that fit, as
// the desktop's boxes show it; the box keeps the full text (the peaks are
// read back from it).
const measure = document.createElement('canvas').getContext('2d');
function charsOf(node) {
  const style = getComputedStyle(node);
  const inner = node.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight);
  if (!(inner > 0)) return 0;
  measure.font = `${style.fontSize} ${style.fontFamily}`;
  return Math.max(1, Math.floor(inner / measure.measureText('0').width));
}

function showNumber(node, full) {
  node.dataset.full = full;
  if (!node.fitChars) node.fitChars = charsOf(node);
  const chars = node.fitChars;
  const shown = chars === 0 || full.length <= chars ? full : text('fit_number', full, chars);
  if (node.tagName === 'INPUT') node.value = shown;
  else node.textContent = shown;
  node.title = shown === full ? '' : full;
}

function refitNumbers() {
  for (const node of document.querySelectorAll('[data-full]')) {
    node.fitChars = 0;
    showNumber(node, node.dataset.full);
  }
}

function syncTexts() {
  for (const name of boxNames) call('set_text', session, name, $(name).value);
}

function setRunState(state) {
  document.body.dataset.runState = state;
}

function selectedKind() {
  const chosen = document.querySelector('input[name="action"]:checked');
  return chosen ? Number(chosen.value) : 2;
}

function showPeriods() {
  lines(text('period_texts')).forEach((period, i) => {
    if (config.periods[i]) showNumber($(config.periods[i][0]), period);
  });
}

// ---- The display -----------------------------------------------------------

const layout = { graph: [7335, 2055], axes: [], segments: [], exact: [], foot: [0, 0], values: [], peaks: [], palette: [] };
const graphNames = ['Cac', 'Acc', 'Vel', 'Dis'];
const kExactBandPixels = 5;
let graphs = [];
let figure = null;

function colourOf(number) {
  if (number < 0) return '#000';
  const [r, g, b] = layout.palette[number];
  return `rgb(${r},${g},${b})`;
}

// A display box's id: its desktop name, unless the main window has a control
// of that name (the one-mass program's txtCacMax and txtDisMax are both an
// amplitude's box and a peak box): then "frmPicture-" before it.
function pictureId(name) {
  return $(name) ? `frmPicture-${name}` : name;
}

function readLayout() {
  for (const line of lines(text('display_layout'))) {
    const [tag, ...f] = line.split('\t');
    const n = f.map(Number);
    if (tag === 'G') layout.graph = n;
    if (tag === 'X') layout.axes.push(n);
    if (tag === 'S') layout.segments.push(n);
    if (tag === 'E') layout.exact.push(n);
    if (tag === 'F') layout.foot = n;
    if (tag === 'V') layout.values = f.map(pictureId);
    if (tag === 'P') layout.peaks = f.map(pictureId);
    if (tag === 'R') layout.palette[n[0]] = n.slice(1);
  }
}

// A canvas drawn in twips; its pixels follow the screen's density.
function twipCanvas(name, width, height, spoken) {
  const canvas = el('canvas', { id: name, role: 'img', 'aria-label': spoken });
  const density = Math.max(1, Math.min(3, window.devicePixelRatio || 1));
  canvas.width = Math.round((width / 15) * density);
  canvas.height = Math.round((height / 15) * density);
  canvas.style.aspectRatio = `${width} / ${height}`;
  const context = canvas.getContext('2d');
  return { canvas, context, scale: canvas.width / width, density };
}

function stroke(target, [x1, y1, x2, y2, colour], weight = 1) {
  const { context, scale, density } = target;
  context.strokeStyle = colourOf(colour);
  context.lineWidth = weight * density;
  context.beginPath();
  context.moveTo(x1 * scale, y1 * scale);
  context.lineTo(x2 * scale, y2 * scale);
  context.stroke();
}

function buildDisplay() {
  const display = config.display;
  const section = $('frmPicture');
  const graphColumn = el('div', { class: 'graphs' });
  graphs = graphNames.map((name, g) => {
    const target = twipCanvas(`pct${name}`, layout.graph[0], layout.graph[1], said(display.captions[g]));
    const legend = el('div', { class: 'legend', hidden: true,
                               'aria-label': said('凡例 計算値 厳密解', 'Legend: computed, exact solution') });
    const side = el('div', { class: 'graphSide' }, el('div', { class: 'graphCaption', id: `lbl${name}` }));
    layout.peaks.forEach((peak, p) => {
      if (!peak.includes(name)) return;
      side.append(el('label', { for: peak }, said(display.peakHeads[p])), box(peak, display.peakHeads[p], true));
    });
    graphColumn.append(el('div', { class: 'graphRow' }, side, el('div', { class: 'graphBox' }, target.canvas, legend)));
    return Object.assign(target, { legend });
  });
  // The legend: each computed curve's colour before 計算値, the band before 厳密解.
  const exactGraphs = new Set(layout.exact.map(([graph]) => graph));
  const computed = layout.segments.filter(([graph]) => graph === layout.exact[0][0]).map(([, colour]) => colour);
  for (const g of exactGraphs) {
    graphs[g].legend.append(...computed.map((c) => el('span', { class: 'stroke', style: `background:${colourOf(c)}` })),
                            ' ', spokenText(said('計算値', 'Computed')), ' ',
                            el('span', { class: 'band', style: `background:${colourOf(layout.exact[0][1])}` }),
                            ' ', spokenText(said('厳密解', 'Exact solution')));
  }
  figure = twipCanvas('pctFig', display.figure.width, display.figure.height, said('建物の揺れ', 'Building sway'));
  const values = el('fieldset', { id: 'fraValue', class: display.valuesInPairs ? 'pairs' : 'rows' },
                    el('legend', {}, said(display.valuesCaption)));
  layout.values.forEach((name, v) => {
    const [labelName, caption] = display.values[v];
    values.append(el('div', { class: 'value' }, el('label', { id: labelName, for: name }), box(name, caption, true)));
  });
  const side = el('div', { class: 'pictureSide' }, figure.canvas, values);
  for (const [name, caption, colour] of display.legend)
    side.append(el('p', { id: name, class: 'lineLegend', style: `color:${colourOf(colour)}` }, said(caption)));
  for (const [name, caption] of display.cycles)
    side.append(el('div', { class: 'period' }, el('label', { for: name }, said(caption)), box(name, caption, true)));
  side.append(el('p', { id: 'lblAccuracy', hidden: true,
                        'aria-label': said('厳密解との差', 'Difference from the exact solution') }),
              captioned(el('button', { type: 'button', id: 'cmdExit' }), said(display.stopButton)));
  section.append(el('h2', { id: 'pictureTitle' }, said(display.title)), el('div', { class: 'picture' }, graphColumn, side));
  showDisplayCaptions();
  $('cmdExit').addEventListener('click', requestStop);
}

function drawFixedFigure() {
  const { figure: shape } = config.display;
  figure.context.clearRect(0, 0, figure.canvas.width, figure.canvas.height);
  stroke(figure, [...shape.ground, -1]);
  const { from, to, step, dx, dy } = shape.hatch;
  for (let x = from; x <= to; x += step) stroke(figure, [x, shape.ground[1], x + dx, shape.ground[1] + dy, -1]);
}

function prepareDisplay() {
  const display = config.display;
  for (const graph of graphs) {
    graph.context.clearRect(0, 0, graph.canvas.width, graph.canvas.height);
    for (const axis of layout.axes) stroke(graph, axis);
  }
  drawFixedFigure();
  $('frmPicture').hidden = false;
  for (const peak of layout.peaks) showNumber($(peak), display.peakStart);
  for (const value of layout.values) showNumber($(value), '0');
  showDisplayCaptions();
  lines(text('period_texts')).forEach((period, i) => {
    if (display.cycles[i]) showNumber($(display.cycles[i][0]), period);
  });
  $('lblAccuracy').textContent = '';
  showOverlayParts();
  refitNumbers();
}

// The graphs' and values' captions as the page has them; a steady wave's
// tick gives the input's its own (the cores', in the 'K' lines).
function showDisplayCaptions() {
  const display = config.display;
  graphNames.forEach((name, g) => { $(`lbl${name}`).textContent = sayIn(said(display.captions[g])); });
  layout.values.forEach((name, v) => { $(display.values[v][0]).textContent = sayIn(said(display.values[v][1])); });
}

// The display's worded lines from the cores: its accuracy line and the input's captions.
function showDisplayLine(tag, f) {
  if (tag === 'A') {
    $('lblAccuracy').textContent = f[0];
  } else if (tag === 'K') {
    const [name, caption] = f;
    if ($(name) && name !== 'lblCacHeight') $(name).textContent = caption;
  }
}

function showOverlayParts() {
  const on = $('mnuExact').checked;
  $('lblAccuracy').hidden = !on;
  for (const graph of graphs) if (graph.legend.childElementCount) graph.legend.hidden = !on;
}

// One tick: the next frame from the cores, drawn; true on the last.
function tick() {
  const peaks = layout.peaks.map((name) => $(name).dataset.full).join('\t');
  const frame = lines(text('next_frame', selectedKind(), peaks));
  let drawn = false, last = true, segment = 0, exact = 0, figureCleared = false;
  for (const line of frame) {
    const [tag, ...f] = line.split('\t');
    if (tag === 'T') {
      drawn = f[0] === '1';
      last = f[1] === '1';
      if (!drawn) return last;
    } else if (tag === 'L' || tag === 'C') {
      if (!figureCleared) {
        drawFixedFigure();
        figureCleared = true;
      }
      const n = f.map(Number);
      if (tag === 'L') stroke(figure, n);
      else {
        figure.context.strokeStyle = colourOf(n[3]);
        figure.context.lineWidth = figure.density;
        figure.context.beginPath();
        figure.context.arc(n[0] * figure.scale, n[1] * figure.scale, n[2] * figure.scale, 0, 2 * Math.PI);
        figure.context.stroke();
      }
    } else if (tag === 'S') {
      stroke(graphs[layout.segments[segment++][0]], f.map(Number));
    } else if (tag === 'E') {
      // The exact band goes under what is drawn, so the computed line stays on top.
      const graph = graphs[layout.exact[exact++][0]];
      graph.context.globalCompositeOperation = 'destination-over';
      stroke(graph, f.map(Number), kExactBandPixels);
      graph.context.globalCompositeOperation = 'source-over';
    } else if (tag === 'A' || tag === 'K') {
      showDisplayLine(tag, f);
    } else if (tag === 'V') {
      layout.values.forEach((name, v) => showNumber($(name), f[v] ?? ''));
    } else if (tag === 'P') {
      layout.peaks.forEach((name, p) => showNumber($(name), f[p] ?? ''));
    }
  }
  return last;
}

// The display's pace: one step per timer interval; a step the timer
// delivers late is caught up at once, unless the display was held up for
// more than half a second, when the pace starts afresh.
const kLongestCatchUpMs = 500;
let animation = null;
const catchUp = new MessageChannel();
catchUp.port1.onmessage = () => { if (animation) onTimeout(animation); };

function startAnimation(intervalMs, nothingToShow) {
  animation = { interval: Math.max(1, intervalMs), running: true, ticking: false, asking: false, endWhileAsking: false,
                clock: null, shown: 0, catchUpPosted: false, ticks: 0 };
  // The pace as it went, for an outside look: the interval, the ticks and the first and last tick's times (ms).
  Object.assign(document.body.dataset, { displayInterval: animation.interval, displayTicks: 0 });
  delete document.body.dataset.displayFirstTick;
  delete document.body.dataset.displayLastTick;
  animation.timer = setInterval(() => onTimeout(animation), animation.interval);
  if (nothingToShow) endAnimation(animation);
}

function onTimeout(a) {
  a.catchUpPosted = false;
  if (!a.running || a.ticking) return;
  a.ticking = true;
  const last = tick();
  a.ticking = false;
  const pace = document.body.dataset;
  pace.displayLastTick = performance.now();
  if (++a.ticks === 1) pace.displayFirstTick = pace.displayLastTick;
  pace.displayTicks = a.ticks;
  if (last) {
    endAnimation(a);
    return;
  }
  keepPace(a);
}

function keepPace(a) {
  const now = performance.now();
  if (a.clock === null) {
    a.clock = now;
    a.shown = 1;
    return;
  }
  ++a.shown;
  const due = Math.floor((now - a.clock) / a.interval) + 1;
  if (a.shown >= due) return;
  if ((due - a.shown) * a.interval > kLongestCatchUpMs) {
    a.clock = now;
    a.shown = 1;
    return;
  }
  if (!a.catchUpPosted) {
    a.catchUpPosted = true;
    catchUp.port2.postMessage(0);
  }
}

function stopTimer(a) {
  clearInterval(a.timer);
  a.running = false;
  if (animation === a) animation = null;
}

async function endAnimation(a) {
  stopTimer(a);
  if (a.asking) {
    // The end answers the open force-stop question: it closes, and the end message follows.
    a.endWhileAsking = true;
    closeMessage();
    return;
  }
  await showEnd();
}

async function showEnd() {
  finishRun();
  await showMessage(config.finished[0], config.finished[1], 'information');
}

async function requestStop() {
  const a = animation;
  if (!a || !a.running || a.asking) return;
  a.asking = true;
  const answer = await showMessage(config.stop[0], config.stop[1], 'information', ['yes', 'no']);
  a.asking = false;
  if (a.endWhileAsking) {
    await showEnd();
    return;
  }
  if (!a.running) return;
  if (answer === 'yes') {
    stopTimer(a);
    finishRun();
    setStatus(null);
  }
}

function finishRun() {
  setRunState('finished');
  $('cmdStart').disabled = false;
  refreshSpectrum();
}

// ---- The response spectrum -------------------------------------------------

let spectrum = null;  // the panel, built when first opened

// Shows or hides the panel; shown, it is of what the boxes and the record say now.
function toggleSpectrum() {
  const section = $('spectrum');
  section.hidden = !section.hidden;
  $('mnuSpectrum').setAttribute('aria-expanded', String(!section.hidden));
  if (section.hidden) return;
  syncTexts();
  if (spectrum) spectrum.refresh();
  else spectrum = createSpectrumPanel(section, cores, session, language);
  section.scrollIntoView({ block: 'start' });
}

// An open panel follows the last run and the last record chosen.
function refreshSpectrum() {
  if (!spectrum || $('spectrum').hidden) return;
  syncTexts();
  spectrum.refresh();
}

// ---- The actions -----------------------------------------------------------

function onCycle() {
  syncTexts();
  if (!call('natural_periods', session)) {
    showOutcome();
    return;
  }
  showPeriods();
}

async function refuse() {
  setRunState('refused');
  $('cmdStart').disabled = false;
  await showOutcome();
}

// The run with its question: put first, asked in the page, then answered.
async function onStart() {
  if (animation) return;
  syncTexts();
  const kind = selectedKind();
  const animate = $('chkPicture').checked;
  setRunState('running');
  $('cmdStart').disabled = true;
  setStatus(null);
  // The earthquake runs on the record as chosen now, read at this moment.
  if (kind === 4 && wave.bytes && !chooseRecord(false)) {
    await refuse();
    return;
  }
  call('set_animate', session, animate ? 1 : 0);
  call('set_exact', session, $('mnuExact').checked ? 1 : 0);
  let ran = call('run', session, kind, -1);
  const put = text('answer');
  if (put === 'question' || put === 'stops') {
    const title = fromCores('title'), message = fromCores('message');
    showPeriods();
    if (put === 'stops') {
      setRunState('refused');
      $('cmdStart').disabled = false;
      await showMessage(title, message, 'warning');
      return;
    }
    const answer = await showMessage(title, message, 'question', ['yes', 'no']);
    if (answer !== 'yes') {
      setRunState('refused');
      setStatus(message);
      $('cmdStart').disabled = false;
      return;
    }
    ran = call('run', session, kind, 1);
  }
  showPeriods();
  if (!ran) {
    await refuse();
    return;
  }
  if (!animate) {
    finishRun();
    await showMessage(config.finished[0], config.finished[1], 'information');
    return;
  }
  prepareDisplay();
  const nothingToShow = call('start_display', session) === 1;
  $('frmPicture').scrollIntoView({ block: 'start' });
  $('cmdExit').focus({ preventScroll: true });
  startAnimation(call('timer_interval', session), nothingToShow);
}

function download(name, bytes) {
  const type = /\.csv$/i.test(name) ? 'text/csv' : 'application/octet-stream';
  const url = URL.createObjectURL(new Blob([bytes], { type }));
  const link = el('a', { href: url, download: name.split(/[\\/]/).pop() });
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(url), 60000);
}

async function onSave() {
  syncTexts();
  const base = $('txtSaveName').value;
  if (base === '') {
    const [title, message, icon] = config.noDestination;
    await showMessage(title, message, icon);
    return;
  }
  call('set_exact', session, $('mnuExact').checked ? 1 : 0);
  const count = call('compose_files', session, base);
  if (count < 0) {
    await showOutcome();
    return;
  }
  const files = [];
  for (let i = 0; i < count; ++i) {
    const at = call('file_bytes', session, i);
    const size = call('file_size', session, i);
    files.push([textAt(call('file_name', session, i)), cores.HEAPU8.slice(at, at + size)]);
  }
  window.swayPage.saved = files;
  for (const [name, bytes] of files) download(name, bytes);
  await showMessage(said('データの保存', 'Save data'), said('保存終了しました。', 'The files are saved.'), 'information');
}

function showWave() {
  $('waveSection').scrollIntoView({ block: 'start' });
  $('fileWave').focus({ preventScroll: true });
}

// ---- The language switch ---------------------------------------------------

// Every text in the language chosen at once: the controls, the open message
// and the status line, the record's facts, the display and the spectrum.
function setLanguage(chosen, keep) {
  language = chosen === 'en' ? 'en' : 'ja';
  if (keep) {
    try {
      localStorage.setItem(kKeptLanguage, language);
    } catch (e) {
      // Kept for this page only.
    }
  }
  call('set_language', language === 'en' ? 1 : 0);
  document.documentElement.lang = language;
  document.title = sayIn(said(config.title));
  $('cboLanguage').value = language;
  for (const [node, where, spoken] of wordings) put(node, where, spoken);
  setStatus(shownMessage.status);
  if ($('dlgMessage').open) {
    $('dlgMessageTitle').textContent = sayIn(shownMessage.title);
    $('dlgMessageText').textContent = sayIn(shownMessage.text);
    for (const pressed of $('dlgMessageButtons').children) pressed.textContent = sayIn(answerTexts[pressed.value]);
  }
  showChosen();
  if (wave.bytes) showFacts();
  showDisplayCaptions();
  for (const line of lines(text('display_texts'))) {
    const [tag, ...f] = line.split('\t');
    showDisplayLine(tag, f);
  }
  if (spectrum) spectrum.setLanguage(language);
}

// ---- Start-up --------------------------------------------------------------

async function start() {
  language = startingLanguage();
  document.documentElement.lang = language;
  document.title = sayIn(said(config.title));
  word($('pageTitle'), 'text', said(config.title));
  word($('mnuTools'), 'aria-label', said('ツール', 'Tools'));
  word($('mnuSpectrum'), 'text', said('応答スペクトル', 'Response spectrum'));
  word($('mnuExactCaption'), 'text', said('厳密解の表示', 'Show exact solution'));
  word($('spectrum'), 'aria-label', said('応答スペクトル', 'Response spectrum'));
  buildMain();
  buildWave();
  cores = await createSwayCores();
  session = call('open', SWAY_PROGRAM);
  for (const line of lines(text('startup_texts'))) {
    const [name, value] = line.split('\t');
    if ($(name)) $(name).value = value;
  }
  $(config.frames[1].actions[2].option[0]).checked = true;
  readLayout();
  buildDisplay();
  setLanguage(language, false);
  $('cboLanguage').addEventListener('change', () => setLanguage($('cboLanguage').value, true));
  $('cmdCycle').addEventListener('click', onCycle);
  $('cmdStart').addEventListener('click', onStart);
  $('cmdSave').addEventListener('click', onSave);
  $('mnuSpectrum').addEventListener('click', toggleSpectrum);
  $(config.waveButton[0]).addEventListener('click', showWave);
  $(config.saveButton[0]).addEventListener('click', () => $('txtSaveName').focus());
  $('mnuExact').addEventListener('change', () => {
    call('set_exact', session, $('mnuExact').checked ? 1 : 0);
    showOverlayParts();
  });
  $('dlgMessage').addEventListener('close', onMessageClosed);
  // Enter in a box presses the periods button, as the desktop's default button.
  $('frmMain').addEventListener('submit', (event) => {
    event.preventDefault();
    onCycle();
  });
  $('frmMain').addEventListener('keydown', (event) => {
    if (event.key === 'Enter' && event.target.matches('input[type="text"], input[type="radio"]')) {
      event.preventDefault();
      onCycle();
    }
  });
  window.addEventListener('resize', refitNumbers);
  window.swayPage = { call, text, session, saved: [] };
  setRunState('ready');
}

start();
