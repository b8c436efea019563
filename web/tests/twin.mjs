// What the node tests share: a record to choose, and the answers of a list
// of calls from the WebAssembly cores and from the native twin, each call
// [name, ...args] with texts as strings and bytes as Buffers.
// SWAY_CORES_JS: the web build's sway_cores.js; SWAY_WEB_TWIN: the native twin.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { createRequire } from 'node:module';

const require = createRequire(import.meta.url);

// A wandering record whose values are decimal fractions, one per 0.01 s:
// whole parts of `bits` bits about 0, from the generator's seed.
export function wanderingRecord(samples, seed, bits) {
  const lines = ['0.01'];
  let state = seed;
  for (let i = 0; i < samples; ++i) {
    state = (Math.imul(state, 1664525) + 1013904223) >>> 0;
    lines.push(`${(state >>> (32 - bits)) - (1 << (bits - 1))}.${(state >>> 8) % 100}`);
  }
  return Buffer.from(lines.join('\r\n') + '\r\n', 'latin1');
}

// The calls that answer bytes rather than a C string or a number.
const byteCalls = new Set(['file_bytes', 'preview_samples']);

// The cores' answers: a Buffer for the textual calls' C strings and for the
// byte calls, otherwise the returned number as a string ('-' for none).
export async function answersOfWasm(calls, textual) {
  const cores = await require(process.env.SWAY_CORES_JS)();
  const text = (value) => {
    const bytes = Buffer.from(value, 'utf8');
    const at = cores._malloc(bytes.length + 1);
    cores.HEAPU8.set(bytes, at);
    cores.HEAPU8[at + bytes.length] = 0;
    return at;
  };
  const cString = (at) => Buffer.from(cores.HEAPU8.subarray(at, cores.HEAPU8.indexOf(0, at)));
  return calls.map(([name, ...args]) => {
    const held = [];
    const pass = args.map((a) => (typeof a === 'string' ? (held.push(text(a)), held.at(-1)) : a));
    let answer;
    if (name === 'choose_record' || name === 'preview_record') {
      const bytes = args[2];
      const at = cores._malloc(bytes.length || 1);
      cores.HEAPU8.set(bytes, at);
      held.push(at);
      const result = cores[`_sway_web_${name}`](pass[0], pass[1], at, bytes.length, ...pass.slice(3));
      answer = name === 'choose_record' ? String(result) : cString(result);
    } else if (name === 'preview_samples') {
      const at = cores._sway_web_preview_samples(...pass);
      answer = Buffer.from(cores.HEAPU8.subarray(at, at + 8 * cores._sway_web_preview_sample_count(...pass)));
    } else if (name === 'file_bytes') {
      const at = cores._sway_web_file_bytes(...pass);
      answer = Buffer.from(cores.HEAPU8.subarray(at, at + cores._sway_web_file_size(...pass)));
    } else {
      const result = cores[`_sway_web_${name}`](...pass);
      answer = textual.has(name) ? cString(result) : result === undefined ? '-' : String(result);
    }
    held.forEach((at) => cores._free(at));
    return answer;
  });
}

// The twin's answers to the same calls, one line each (texts and bytes in hex).
export function answersOfTwin(calls, textual) {
  const hex = (value) => Buffer.from(value).toString('hex');
  const input = calls.map(([name, ...args]) =>
    [name, ...args.map((a) => (typeof a === 'number' ? String(a) : hex(a)))].join('\t')).join('\n') + '\n';
  const twin = spawnSync(process.env.SWAY_WEB_TWIN, { input, maxBuffer: 1 << 30 });
  assert.equal(twin.status, 0, String(twin.stderr));
  const lines = String(twin.stdout).trimEnd().split('\n');
  return calls.map(([name], i) => (textual.has(name) || byteCalls.has(name) ? Buffer.from(lines[i], 'hex') : lines[i]));
}
