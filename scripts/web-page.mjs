// Makes the page folder a host serves from what the browser build linked:
// - the program's files under names made from their contents (index.<hash>.wasm,
//   ...), so a browser that has one version's index.js never pairs it with
//   another's wasm, and a host may keep them for a year;
// - index.html with those names and their sizes (the loading bar's total);
// - the manifest and icons a phone installs the page with, and the service
//   worker (sw.js) that keeps the files for playing offline;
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

for (const name of ['LICENSE', 'LICENSE.DejaVu', 'LICENSE.Box2D']) put(name, read(name));

// Installable: full screen in either orientation, with the game's own icons.
const icons = [180, 192, 512].map((size) => putHashed(`icon-${size}.png`, read(`icon-${size}.png`)));
const manifest = {
  name: 'Quillfen',
  short_name: 'Quillfen',
  description: 'A top-down twin-stick arena shooter.',
  start_url: './index.html',
  scope: './',
  display: 'fullscreen',
  orientation: 'any',
  background_color: '#05070d',
  theme_color: '#05070d',
  icons: [192, 512].map((size, i) => ({ src: icons[i + 1], sizes: `${size}x${size}`, type: 'image/png', purpose: 'any' })),
};
const manifestName = putHashed('manifest.webmanifest', Buffer.from(JSON.stringify(manifest, null, 2) + '\n'));

let html = read('index.html').toString('utf8');
html = replaceOnce(html, '/*page-files*/{}', JSON.stringify(files), 'index.html');
html = replaceOnce(html, '<link rel="icon" href="data:,">', [
  `<link rel="manifest" href="${manifestName}">`,
  `<link rel="icon" type="image/png" sizes="192x192" href="${icons[1]}">`,
  `<link rel="apple-touch-icon" href="${icons[0]}">`,
].join('\n'), 'index.html');
put('index.html', Buffer.from(html));

// Everything the page needs with no network, and a version made of all of it.
const cached = ['index.html', manifestName, ...icons, ...Object.values(files).map((file) => file.url)];
const version = `quillfen-${hashOf(Buffer.from(cached.join('\n') + html))}`;
let worker = read('sw.js').toString('utf8');
worker = replaceOnce(worker, "/*page-version*/''", JSON.stringify(version), 'sw.js');
worker = replaceOnce(worker, '/*page-cached*/[]', JSON.stringify(cached), 'sw.js');
put('sw.js', Buffer.from(worker));

const old = `${page}.old`;
rmSync(old, { recursive: true, force: true });
if (existsSync(page)) renameSync(page, old);
mkdirSync(dirname(page), { recursive: true });
renameSync(part, page);
rmSync(old, { recursive: true, force: true });
console.log(`web-page: ${basename(page)}/ holds ${Object.values(files).map((f) => f.url).join(', ')}`);
