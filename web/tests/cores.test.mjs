// The cores built to WebAssembly, run under node, answer every call as the
// native twin of the same binding does: the same periods, messages, history
// digests and saved files' bytes, byte for byte.
// SWAY_CORES_JS: the web build's sway_cores.js; SWAY_WEB_TWIN: the native twin.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { createRequire } from 'node:module';
import test from 'node:test';

const require = createRequire(import.meta.url);
const kinds = { initialDisplacement: 0, initialVelocity: 1, steadyAcceleration: 2, steadyDisplacement: 3, earthquake: 4 };

// A wandering record whose values are decimal fractions, one per 0.01 s.
function wanderingRecord(samples) {
  const lines = ['0.01'];
  let state = 12345;
  for (let i = 0; i < samples; ++i) {
    state = (Math.imul(state, 1664525) + 1013904223) >>> 0;
    lines.push(`${(state >>> 20) - 2048}.${(state >>> 8) % 100}`);
  }
  return Buffer.from(lines.join('\r\n') + '\r\n', 'latin1');
}

// One program's calls: start-up texts and periods, every action with the
// exact file, a steady run at odd periods, the stability question declined
// and answered, a refused record, then earthquake runs on a short and on the
// longest record.
function callsFor(program, oddTexts) {
  const s = program === 'duosway' ? 1 : 2;  // sessions are numbered in order of opening
  const calls = [['open', program], ['startup_texts', s], ['set_exact', s, 1],
                 ['natural_periods', s], ['answer', s], ['message', s]];
  const runAndSave = (kind, proceed = 1) => {
    calls.push(['run', s, kind, proceed], ['answer', s], ['message', s], ['title', s], ['digest', s],
               ['compose_files', s, '結果'], ['message', s]);
    for (let i = 0; i < 3; ++i) calls.push(['file_name', s, i], ['file_bytes', s, i]);
  };
  for (const kind of Object.values(kinds)) runAndSave(kind);  // the earthquake without a record: refused
  for (const [name, value] of oddTexts) calls.push(['set_text', s, name, value]);
  calls.push(['natural_periods', s], ['answer', s]);
  runAndSave(kinds.steadyAcceleration);
  runAndSave(kinds.steadyDisplacement);
  calls.push(['set_text', s, 'txtTs', '1.5']);
  runAndSave(kinds.initialDisplacement, 0);
  runAndSave(kinds.initialDisplacement, 1);
  calls.push(['choose_record', s, 'bad.csv', Buffer.from('0.01\r\n1\r\nx\r\n'), 0, 0, 1, 0], ['message', s]);
  for (const [samples, scale] of [[2000, 0.5], [32765, 1]]) {
    calls.push(['choose_record', s, 'wave.csv', wanderingRecord(samples), 0, 0, scale, 0], ['answer', s],
               ['set_text', s, 'txtTs', '0.01'], ['set_text', s, 'txtTl', String(samples / 100)]);
    runAndSave(kinds.earthquake);
  }
  return calls;
}

const oddDuosway = [['txtTl', '300'], ['txtH1', '3.7'], ['txtH2', '1.3'], ['txtOrgCycle', '0.37'],
                    ['txtOrgCyCleDis', '1.3'], ['txtK2', '123']];
const oddMonosway = [['txtTl', '300'], ['txtH', '3.7'], ['txtOrgCycle', '0.37'], ['txtOrgCycleDis', '1.3'],
                     ['txtK', '123']];

async function answersOfWasm(calls) {
  const cores = await require(process.env.SWAY_CORES_JS)();
  const text = (value) => {
    const bytes = Buffer.from(value, 'utf8');
    const at = cores._malloc(bytes.length + 1);
    cores.HEAPU8.set(bytes, at);
    cores.HEAPU8[at + bytes.length] = 0;
    return at;
  };
  const cString = (at) => Buffer.from(cores.HEAPU8.subarray(at, cores.HEAPU8.indexOf(0, at)));
  const answers = [];
  for (const [name, ...args] of calls) {
    const held = [];
    const pass = args.map((a) => (typeof a === 'string' ? (held.push(text(a)), held.at(-1)) : a));
    let answer;
    if (name === 'choose_record') {
      const bytes = args[2];
      const at = cores._malloc(bytes.length || 1);
      cores.HEAPU8.set(bytes, at);
      held.push(at);
      answer = String(cores._sway_web_choose_record(pass[0], pass[1], at, bytes.length, ...args.slice(3)));
    } else if (name === 'file_bytes') {
      const at = cores._sway_web_file_bytes(...pass);
      answer = Buffer.from(cores.HEAPU8.subarray(at, at + cores._sway_web_file_size(...pass)));
    } else {
      const result = cores[`_sway_web_${name}`](...pass);
      const textual = ['startup_texts', 'message', 'title', 'answer', 'file_name', 'digest'].includes(name);
      answer = textual ? cString(result) : result === undefined ? '-' : String(result);
    }
    held.forEach((at) => cores._free(at));
    answers.push(answer);
  }
  return answers;
}

function answersOfTwin(calls) {
  const hex = (value) => Buffer.from(value).toString('hex');
  const input = calls.map(([name, ...args]) =>
    [name, ...args.map((a) => (typeof a === 'number' ? String(a) : hex(a)))].join('\t')).join('\n') + '\n';
  const twin = spawnSync(process.env.SWAY_WEB_TWIN, { input, maxBuffer: 1 << 30 });
  assert.equal(twin.status, 0, String(twin.stderr));
  const lines = String(twin.stdout).trimEnd().split('\n');
  return calls.map(([name], i) => {
    const textual = ['startup_texts', 'message', 'title', 'answer', 'file_name', 'digest', 'file_bytes'].includes(name);
    return textual ? Buffer.from(lines[i], 'hex') : lines[i];
  });
}

for (const [program, odd] of [['duosway', oddDuosway], ['monosway', oddMonosway]]) {
  test(`${program}: the web build answers as the native build`, async () => {
    const calls = [...callsFor('duosway', oddDuosway), ...callsFor('monosway', oddMonosway)];
    const wasm = await answersOfWasm(calls);
    const native = answersOfTwin(calls);
    let compared = 0;
    calls.forEach((call, i) => {
      if (call.includes(program) || call[1] === (program === 'duosway' ? 1 : 2)) {
        assert.deepEqual(wasm[i], native[i], `call ${i}: ${call.slice(0, 3).join(' ')}`);
        ++compared;
      }
    });
    // The runs did run and save: every steady run wrote the three files.
    const saved = calls.map((c, i) => (c[0] === 'compose_files' && c[1] === (program === 'duosway' ? 1 : 2) ? wasm[i] : null))
      .filter((n) => n !== null);
    assert.ok(saved.filter((n) => n === '3').length >= 8, `saves: ${saved}`);
    assert.ok(compared > 100);
  });
}
