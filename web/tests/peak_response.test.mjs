// The response spectrum's calls answer in the WebAssembly cores as in the
// native twin, byte for byte: on a record read from bytes and on a run's
// ground, for every quantity, several dampings, accelerations in g, wrong
// settings and the refusals.
// SWAY_CORES_JS: the web build's sway_cores.js; SWAY_WEB_TWIN: the native twin (see twin.mjs).
import assert from 'node:assert/strict';
import test from 'node:test';
import { answersOfTwin, answersOfWasm, wanderingRecord } from './twin.mjs';

const settings = [
  // quantity, gravity, shortest, longest, count, damping boxes
  [0, 0, '0.02', '5', '60', '2\t5\t\t10'],
  [1, 0, '0.05', '3', '40', '0\t2'],
  [2, 1, '0.02', '5', '50', '2\t5\t20'],
  [3, 0, '0.1', '10', '30', '5'],
  [3, 1, '0.02', '5', '30', ' 5\t5\t\u3000'],
  [0, 0, '5', '0.02', '1.5', '120'],  // every setting wrong
  [1, 0, '0.02', '5', '200', '\t'],   // no damping
];

// One program's calls: refused before any record, then on a record from
// bytes, on a run's ground, and with a building that has no period.
function callsFor(program, s, noPeriod) {
  const calls = [['open', program], ['spectrum_open', s], ['spectrum', s, 0, 0, '0.02', '5', '20', '5'],
                 ['choose_record', s, 'ゆれ.csv', wanderingRecord(1500, 54321, 11), 0, 0, 1.5, 0], ['spectrum_open', s]];
  for (const setting of settings) calls.push(['spectrum', s, ...setting]);
  calls.push(['run', s, 2, 1], ['spectrum_open', s]);
  for (const setting of settings.slice(0, 3)) calls.push(['spectrum', s, ...setting]);
  calls.push(['run', s, 4, 1], ['spectrum_open', s], ['spectrum', s, ...settings[0]]);
  calls.push(['set_text', s, noPeriod, '0'], ['spectrum_open', s]);
  return calls;
}
const calls = [...callsFor('duosway', 1, 'txtK2'), ...callsFor('monosway', 2, 'txtK')];
const textual = new Set(['spectrum_open', 'spectrum']);

const answers = Promise.all([answersOfWasm(calls, textual), Promise.resolve().then(() => answersOfTwin(calls, textual))]);

test('every spectrum answer of the web build is the native one', async () => {
  const [wasm, native] = await answers;
  calls.forEach((call, i) => assert.deepEqual(wasm[i], native[i], `call ${i}: ${call.slice(0, 3).join(' ')}`));
});

for (const [program, s, markers] of [['duosway', 1, ['T1', 'T2']], ['monosway', 2, ['T']]]) {
  test(`${program}: what the spectrum shows`, async () => {
    const [wasm] = await answers;
    const json = calls.map((c, i) => (c[1] === s && textual.has(c[0]) && wasm[i].length ? JSON.parse(String(wasm[i])) : null));
    const opens = json.filter((j, i) => j && calls[i][0] === 'spectrum_open');
    // Nothing chosen, then the record, then the run's ground, then a building without a period.
    assert.equal(opens[0].refused, true);
    assert.match(opens[0].message, /地震波ファイルが選択されていません。/);
    assert.match(opens[1].caption, /^記録: ゆれ\.csv　時間刻み 0\.01 s　1500 個/);
    assert.deepEqual(opens[1].dampings, ['2', '5']);
    assert.match(opens[2].caption, /^記録: 定常波\(加速度\)/);
    assert.match(opens[3].caption, /^記録: ゆれ\.csv/);
    assert.equal(opens[4].refused, true);
    const views = json.filter((j, i) => j && calls[i][0] === 'spectrum' && i > 3);
    const [sd, psv, psa, sa, saG, wrong, none] = views;
    assert.deepEqual(sd.curves.map((c) => c.legend), ['h = 2 %', 'h = 5 %', 'h = 10 %']);
    assert.equal(sd.periods.length, 61);
    assert.equal(sd.periods[0], 0);
    assert.deepEqual(sd.markers.map((m) => m.label), markers);
    for (const view of [sd, psv, psa, sa, saG])
      for (const curve of view.curves) assert.ok(curve.values.every((v) => Number.isFinite(v) && v >= 0));
    // More damping, less response; at T = 0 Sa is the peak ground acceleration, in g when asked.
    assert.ok(sd.curves[0].values[30] > sd.curves[2].values[30]);
    assert.equal(sa.curves[0].values[0] / 980.665, saG.curves[0].values[0]);
    assert.equal(psa.valueAxis, 'pSa (g)');
    assert.equal(saG.curves.length, 1);  // the same damping twice is one curve
    assert.equal(wrong.errors.length, 3);
    assert.equal(wrong.status, '設定に誤りがあるため、グラフは前回の計算のままです。');
    assert.deepEqual(none.errors, ['減衰定数を一つ以上入力して下さい。']);
    assert.equal(sd.floorTable, program === 'duosway');
    const afterRun = views[7];
    if (program === 'duosway') {
      assert.equal(afterRun.cells.length, 2);
      assert.ok(afterRun.cells.every((row) => row.length === 5 && row[2] !== ''));  // the run's peaks beside
      assert.ok(afterRun.srss.every((v, f) => v > 0 && afterRun.cqc[f] > 0));
    } else {
      assert.match(afterRun.building[1], /^前回の解析の最大変位/);
    }
  });
}
