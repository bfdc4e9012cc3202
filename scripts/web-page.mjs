// Makes the page folder a host serves from what the browser build linked:
// - the program's files under names made from their contents (index.<hash>.wasm,
//   ...), so a browser that has one version's index.js never pairs it with
//   another's wasm, and a host may keep them for a year;
// - index.html with those names and their sizes (the loading bar's total);
// - a brotli and a gzip copy beside each file that compresses.
// The folder is written whole beside the old one and then put in its place.
//
//   node scripts/web-page.mjs <linked folder> <page folder>

import { createHash } from 'node:crypto';
import { existsSync, mkdirSync, readFileSync, renameSync, rmSync, writeFileSync } from 'node:fs';
import { basename, dirname, join, resolve } from 'node:path';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';

const [linked, page] = process.argv.slice(2).map((path) => path && resolve(path));
if (!linked || !page) {
  console.error('usage: node scripts/web-page.mjs <linked folder> <page folder>');
  process.exit(2);
}

const COMPRESSED = /\.(html|js|wasm|data|json|webmanifest|txt)$|^LICENSE/;
const part = `${page}.part`;
rmSync(part, { recursive: true, force: true });
mkdirSync(part, { recursive: true });

const read = (name) => readFileSync(join(linked, name));
const hashOf = (bytes) => createHash('sha256').update(bytes).digest('hex').slice(0, 10);

function fail(message) {
  console.error(`web-page: ${message}`);
  process.exit(1);
}

// Writes `bytes` as `name` (with its compressed copies); returns the name.
function put(name, bytes) {
  writeFileSync(join(part, name), bytes);
  if (COMPRESSED.test(name)) {
    writeFileSync(join(part, `${name}.br`), brotliCompressSync(bytes, {
      params: { [constants.BROTLI_PARAM_QUALITY]: 11, [constants.BROTLI_PARAM_SIZE_HINT]: bytes.length },
    }));
    writeFileSync(join(part, `${name}.gz`), gzipSync(bytes, { level: 9 }));
  }
  return name;
}

// Writes `bytes` under a name made from them: index.wasm -> index.<hash>.wasm.
function putHashed(name, bytes) {
  const dot = name.lastIndexOf('.');
  return put(`${name.slice(0, dot)}.${hashOf(bytes)}${name.slice(dot)}`, bytes);
}

// Replaces the one `from` in `text`; a build that changed it must not pass unnoticed.
function replaceOnce(text, from, to, where) {
  const at = text.indexOf(from);
  if (at < 0 || text.indexOf(from, at + from.length) >= 0) fail(`${where} does not name ${from} exactly once`);
  return text.slice(0, at) + to + text.slice(at + from.length);
}

const files = {};
function program(name, bytes) {
  files[name] = { url: putHashed(name, bytes), bytes: bytes.length };
}

// The music worker finds its wasm by the name inside its script.
program('music.wasm', read('music.wasm'));
program('music.js', Buffer.from(replaceOnce(read('music.js').toString('utf8'), '"music.wasm"',
  JSON.stringify(files['music.wasm'].url), 'music.js')));
program('index.wasm', read('index.wasm'));
program('index.data', read('index.data'));
program('index.js', read('index.js'));

for (const name of ['LICENSE', 'LICENSE.DejaVu']) put(name, read(name));

const html = replaceOnce(read('index.html').toString('utf8'), '/*page-files*/{}', JSON.stringify(files), 'index.html');
put('index.html', Buffer.from(html));

const old = `${page}.old`;
rmSync(old, { recursive: true, force: true });
if (existsSync(page)) renameSync(page, old);
mkdirSync(dirname(page), { recursive: true });
renameSync(part, page);
rmSync(old, { recursive: true, force: true });
console.log(`web-page: ${basename(page)}/ holds ${Object.values(files).map((f) => f.url).join(', ')}`);
