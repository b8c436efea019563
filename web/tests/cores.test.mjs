// The cores built to WebAssembly, run under node, answer every call as the
// native twin of the same binding does: the same periods, messages, history
// digests and saved files' bytes, byte for byte.
// SWAY_CORES_JS: the web build's sway_cores.js; SWAY_WEB_TWIN: the native twin (see twin.mjs).
import assert from 'node:assert/strict';
import test from 'node:test';
import { answersOfTwin, answersOfWasm, wanderingRecord as wandering } from './twin.mjs';

const textualCalls = new Set(['startup_texts', 'message', 'title', 'answer', 'file_name', 'digest', 'period_texts',
                              'next_frame', 'display_layout', 'preview_record', 'fit_number']);
const kinds = { initialDisplacement: 0, initialVelocity: 1, steadyAcceleration: 2, steadyDisplacement: 3, earthquake: 4 };
const wanderingRecord = (samples) => wandering(samples, 12345, 12);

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
  calls.push(['set_text', s, 'txtTs', '1.5'], ['run', s, kinds.initialDisplacement, -1], ['answer', s],
             ['message', s], ['title', s], ['period_texts', s]);
  runAndSave(kinds.initialDisplacement, 0);
  runAndSave(kinds.initialDisplacement, 1);
  calls.push(['choose_record', s, 'bad.csv', Buffer.from('0.01\r\n1\r\nx\r\n'), 0, 0, 1, 0], ['message', s]);
  for (const [samples, scale] of [[2000, 0.5], [32765, 1]]) {
    calls.push(['choose_record', s, 'wave.csv', wanderingRecord(samples), 0, 0, scale, 0], ['answer', s],
               ['set_text', s, 'txtTs', '0.01'], ['set_text', s, 'txtTl', String(samples / 100)]);
    runAndSave(kinds.earthquake);
  }
  // The display: every tick of a short steady run with the overlay, the
  // options changed halfway; then the start of a record's display.
  const peaks = program === 'duosway' ? ['0', '0', '', '12.5', '-3', '0', '1e-7'] : ['0', '', '5', '-5', '0', '0', '1', '-1'];
  calls.push(['display_layout', s], ['set_animate', s, 1], ['set_text', s, 'txtTl', '0.3']);
  for (const kind of [kinds.steadyAcceleration, kinds.steadyDisplacement, kinds.initialVelocity]) {
    calls.push(['run', s, kind, 1], ['timer_interval', s], ['period_texts', s], ['start_display', s]);
    for (let i = 0; i < 33; ++i)
      calls.push(['next_frame', s, i < 15 ? kind : kinds.steadyDisplacement, peaks.slice(0, 1 + (i % peaks.length)).join('\t')]);
  }
  calls.push(['set_text', s, 'txtTl', '20'], ['run', s, kinds.earthquake, 1], ['timer_interval', s],
             ['start_display', s], ['next_frame', s, kinds.earthquake, peaks.join('\t')],
             ['next_frame', s, kinds.earthquake, ''], ['set_animate', s, 0], ['run', s, kinds.steadyAcceleration, 1],
             ['timer_interval', s]);
  // The wave dialog's facts before choosing: a refused file, a scale that is
  // no number or too large, a record too long for a run, cut or not.
  for (const [bytes, unit, scale, cut] of [[Buffer.from('0.01\r\n1\r\nx\r\n'), 0, '1', 0],
                                           [wanderingRecord(300), 2, '2.5', 0], [wanderingRecord(300), 0, 'abc', 0],
                                           [wanderingRecord(300), 3, '1e999', 0], [wanderingRecord(32800), 0, '1', 0],
                                           [wanderingRecord(32800), 1, '0.5x', 1]])
    calls.push(['preview_record', s, 'wave.csv', bytes, 0, unit, scale, cut], ['preview_samples', s]);
  for (const [number, chars] of [['388.449248674123', 12], ['-0.000123456789012345', 9], ['1.5E+20', 4], ['abc', 2]])
    calls.push(['fit_number', s, number, chars]);
  return calls;
}

const oddDuosway = [['txtTl', '300'], ['txtH1', '3.7'], ['txtH2', '1.3'], ['txtOrgCycle', '0.37'],
                    ['txtOrgCyCleDis', '1.3'], ['txtK2', '123']];
const oddMonosway = [['txtTl', '300'], ['txtH', '3.7'], ['txtOrgCycle', '0.37'], ['txtOrgCycleDis', '1.3'],
                     ['txtK', '123']];

for (const [program, odd] of [['duosway', oddDuosway], ['monosway', oddMonosway]]) {
  test(`${program}: the web build answers as the native build`, async () => {
    const calls = [...callsFor('duosway', oddDuosway), ...callsFor('monosway', oddMonosway)];
    const wasm = await answersOfWasm(calls, textualCalls);
    const native = answersOfTwin(calls, textualCalls);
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
    // The question was put, not answered; the display drew its ticks and ended; the facts were read.
    const mine = (name) => calls.map((c, i) => (c[0] === name && c[1] === (program === 'duosway' ? 1 : 2) ? String(wasm[i]) : null))
      .filter((a) => a !== null);
    const asked = calls.findIndex((c, i) => c[0] === 'run' && c[3] === -1 && c[1] === (program === 'duosway' ? 1 : 2));
    assert.equal(String(wasm[asked + 1]), 'question');
    assert.match(String(wasm[asked + 2]), /安定/);
    const frames = mine('next_frame');
    assert.ok(frames.filter((f) => f.startsWith('T\t1\t')).length >= 60, 'drawn ticks');
    assert.ok(frames.some((f) => f.startsWith('T\t0\t1')), 'the display ended');
    assert.ok(frames.some((f) => /\nE\t/.test(f) && /\nA\t/.test(f)), 'the overlay drawn');
    assert.ok(mine('timer_interval').some((ms) => Number(ms) >= 1));
    const facts = mine('preview_record');
    assert.match(facts[1], /\nsamples\t300\n/);
    assert.match(facts[2], /scaleProblem\tnotNumber/);
    assert.match(facts[4], /fits\t0/);
    assert.match(facts[5], /fits\t1/);
    assert.equal(mine('fit_number')[0], '388.44924867');
    const traces = calls.map((c, i) => (c[0] === 'preview_samples' && c[1] === (program === 'duosway' ? 1 : 2) ? wasm[i].length / 8 : null))
      .filter((n) => n !== null);
    assert.deepEqual(traces, [0, 300, 0, 0, 32800, 32765]);
  });
}

// In English: a refusal, the stability question, a record's facts, the
// spectrum and the display's texts answer as the native build does; the
// texts kept in both languages and the display's texts said again in the
// other language are those the other language would have answered.
test('the web build answers in English as the native build', async () => {
  const display = (s, kind) => {
    const calls = [['set_exact', s, 1], ['set_animate', s, 1], ['set_text', s, 'txtTl', '0.3'], ['run', s, kind, 1],
                   ['start_display', s]];
    for (let i = 0; i < 12; ++i) calls.push(['next_frame', s, kind, '']);
    return calls;
  };
  const calls = [];
  for (const [program, s, kind] of [['duosway', 1, kinds.steadyDisplacement], ['monosway', 2, kinds.steadyDisplacement]]) {
    calls.push(['open', program], ...display(s, kind), ['display_texts', s], ['set_language', 1], ['display_texts', s],
               ...display(s, kind), ['display_texts', s], ['set_language', 0], ['display_texts', s], ['set_language', 1],
               ['set_text', s, 'txtTs', '0'], ['run', s, kinds.steadyAcceleration, 1], ['message', s], ['title', s],
               ['message_in', s, 0], ['message_in', s, 1],
               ['set_text', s, 'txtTs', '1.5'], ['run', s, kinds.initialDisplacement, -1], ['answer', s],
               ['message', s], ['title', s], ['message_in', s, 0], ['title_in', s, 0], ['message_in', s, 1],
               ['preview_record', s, 'bad.csv', Buffer.from('0.01\r\n1\r\nx\r\n'), 0, 0, '1', 0],
               ['preview_record', s, 'wave.csv', wanderingRecord(32800), 0, 0, '1', 1],
               ['choose_record', s, 'wave.csv', wanderingRecord(1500), 0, 0, 1, 0], ['spectrum_open', s],
               ['spectrum', s, 2, 1, '0.02', '5', '20', '2\t5'], ['spectrum', s, 0, 0, '5', '0.02', '1.5', ''],
               ['set_language', 0]);
  }
  const textual = new Set([...textualCalls, 'message_in', 'title_in', 'display_texts', 'spectrum_open', 'spectrum']);
  const wasm = await answersOfWasm(calls, textual);
  const native = answersOfTwin(calls, textual);
  calls.forEach((call, i) => assert.deepEqual(wasm[i], native[i], `call ${i}: ${call.slice(0, 3).join(' ')}`));
  const at = (name, s, nth = 0) => calls.map((c, i) => (c[0] === name && c[1] === s ? String(wasm[i]) : null))
    .filter((a) => a !== null)[nth];
  const worded = (frame) => frame.split('\n').filter((line) => /^[KA]\t/.test(line)).join('\n');
  for (const s of [1, 2]) {
    // The display's texts: its last tick's captions and accuracy line, said again in either language.
    const frames = calls.map((c, i) => (c[0] === 'next_frame' && c[1] === s ? String(wasm[i]) : null)).filter(Boolean);
    const [japanese, english] = [worded(frames[11]), worded(frames[23])];
    assert.match(japanese, /^K\t/m);
    assert.match(japanese, /^A\t/m);
    // The same run's same ticks: asked in the other language, each display says the other's texts.
    assert.deepEqual([0, 1, 2, 3].map((n) => at('display_texts', s, n).trimEnd()), [japanese, english, english, japanese]);
    // The refusal and the question in English, and kept in Japanese beside.
    assert.equal(at('message_in', s, 1), at('message', s, 0));
    assert.notEqual(at('message_in', s, 0), '');
    assert.equal(at('answer', s), 'question');
    assert.match(at('message_in', s, 2), /安定/);
    assert.equal(at('message_in', s, 3), at('message', s, 1));
    assert.match(at('preview_record', s, 1), /fits\t1/);
    assert.equal(JSON.parse(at('spectrum_open', s)).refused, false);
    assert.equal(JSON.parse(at('spectrum', s, 1)).errors.length, 3);
  }
});
