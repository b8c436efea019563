// Each program's English: every Japanese text of its page settings has its
// English, none is left Japanese, and a caption keeps its access key's letter.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import test from 'node:test';
import vm from 'node:vm';

const source = readFileSync(new URL('../page/programs.js', import.meta.url), 'utf8');
const programs = vm.runInNewContext(`${source}; SWAY_PROGRAMS`, {});
const japanese = /[\u3000-\u9fff\uff00-\uffef]/;

// Every text of a program's settings but its English.
function textsOf(value, found = new Set()) {
  if (typeof value === 'string') {
    if (japanese.test(value)) found.add(value);
  } else if (value && typeof value === 'object') {
    for (const [key, inner] of Object.entries(value)) if (key !== 'english') textsOf(inner, found);
  }
  return found;
}

for (const [program, settings] of Object.entries(programs)) {
  test(`${program}: every text has its English`, () => {
    const texts = textsOf(settings);
    assert.ok(texts.size > 30);
    const missing = [...texts].filter((text) => !(text in settings.english));
    assert.deepEqual(missing, []);
    for (const [ja, en] of Object.entries(settings.english)) {
      assert.ok(texts.has(ja), `${ja}: English of a text the page does not have`);
      assert.ok(en.trim() !== '' && !japanese.test(en), `${ja}: ${en}`);
      const key = /&(\w)/.exec(ja);
      assert.equal(/&(\w)/.exec(en)?.[1].toLowerCase(), key?.[1].toLowerCase(), `${ja}: ${en} keeps its access key`);
      assert.equal(/[：:]$/.test(ja), en.endsWith(':'), `${ja}: ${en} a caption as a caption`);
    }
  });
}
