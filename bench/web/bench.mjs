// The browser edition's calls timed in WebAssembly under node, as
// native_bench.cpp times them natively (same calls, same settings; medians
// of repeats inside the process after a warm-up, start-up not counted; the
// first run of each program beside, as a page's first run takes it).
// Usage: node bench/web/bench.mjs path/to/sway_cores.js [repeats]
import { createRequire } from 'node:module';
import { performance } from 'node:perf_hooks';

const require = createRequire(import.meta.url);
const cores = await require(process.argv[2])();
const repeats = Math.max(1, Number(process.argv[3] ?? 15));

const text = (value) => {
  const size = cores.lengthBytesUTF8(value) + 1;
  const at = cores._malloc(size);
  cores.stringToUTF8(value, at, size);
  return at;
};
const call = (name, ...args) => {
  const held = [];
  const pass = args.map((a) => (typeof a === 'string' ? (held.push(text(a)), held.at(-1)) : a));
  const result = cores[`_sway_web_${name}`](...pass);
  held.forEach((at) => cores._free(at));
  return result;
};
const onceMs = (work) => {
  const start = performance.now();
  work();
  return performance.now() - start;
};
// After half a second of the same calls untimed: the engine's optimising
// compiler replaces its first, quick translation of the module by then.
const medianMs = (work) => {
  const warm = performance.now() + 500;
  for (let i = 0; i < 3 || performance.now() < warm; ++i) work();
  const times = [];
  for (let i = 0; i < repeats; ++i) {
    const start = performance.now();
    work();
    times.push(performance.now() - start);
  }
  times.sort((a, b) => a - b);
  return times[Math.floor(times.length / 2)];
};

for (const program of ['duosway', 'monosway']) {
  const s = call('open', program);
  call('startup_texts', s);
  call('set_text', s, 'txtTs', '0.01');
  call('set_text', s, 'txtTl', '327.63');  // 32,765 steps
  let ran = 0;
  const first = onceMs(() => { ran = call('run', s, 2, 1); });
  console.log(`${program} run, first call\t${first.toFixed(4)}\t${ran ? cores.UTF8ToString(call('digest', s)) : 'refused'}`);
  const run = medianMs(() => { ran = call('run', s, 2, 1); });
  console.log(`${program} run\t${run.toFixed(4)}\t${ran ? cores.UTF8ToString(call('digest', s)) : 'refused'}`);
  call('spectrum_open', s);
  let size = 0;
  const spectrum = medianMs(() => {
    size = cores.lengthBytesUTF8(cores.UTF8ToString(call('spectrum', s, 0, 0, '0.02', '5', '200', '5')));
  });
  console.log(`${program} spectrum\t${spectrum.toFixed(4)}\t${size}`);
}
