// A small server for the page folder that scripts/web-page.mjs writes, as a
// good static host would serve it: only the files of that folder (dot files and
// anything outside it answer 404), the brotli or gzip copy beside a file when
// the browser takes it (with Content-Encoding and Vary), validators (ETag,
// Last-Modified, 304 on a match), and Cache-Control by name: a content-hashed
// file never changes, so it is kept a year; the rest is checked every time.
//
//   node scripts/web-serve.mjs <page folder> [--port 8080] [--bind 127.0.0.1]
//
// The browser test serves the page with servePage() from here.

import { createHash } from 'node:crypto';
import { readFileSync, statSync } from 'node:fs';
import { createServer } from 'node:http';
import { extname, join, resolve, sep } from 'node:path';
import { pathToFileURL } from 'node:url';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
  '.txt': 'text/plain; charset=utf-8',
};

// index.1a2b3c4d5e.wasm: a name the page's files get from their contents.
const HASHED = /\.[0-9a-f]{10}\.[a-z]+$/;

const ENCODINGS = [
  { name: 'br', suffix: '.br' },
  { name: 'gzip', suffix: '.gz' },
];

function fileIn(folder, urlPath) {
  let path;
  try {
    path = decodeURIComponent(urlPath);
  } catch {
    return null;
  }
  if (path.endsWith('/')) path += 'index.html';
  // Nothing hidden, nothing above the folder, none of the compressed copies by name.
  if (path.split('/').some((part) => part.startsWith('.')) || /\.(br|gz)$/.test(path)) return null;
  const file = resolve(folder, '.' + path);
  if (!file.startsWith(folder + sep)) return null;
  try {
    return statSync(file).isFile() ? file : null;
  } catch {
    return null;
  }
}

function accepted(request) {
  const header = String(request.headers['accept-encoding'] || '');
  const offered = header.split(',').map((part) => part.trim().split(';'));
  return (name) => offered.some(([coding, ...rest]) => coding === name && !rest.some((p) => /^q=0(\.0*)?$/.test(p.trim())));
}

// What goes out for `file`: the body, its encoding and a validator made from its bytes.
const cache = new Map();
function variant(file, encoding) {
  const path = encoding ? file + encoding.suffix : file;
  let stat;
  try {
    stat = statSync(path);
  } catch {
    return null;
  }
  const key = `${path}:${stat.mtimeMs}:${stat.size}`;
  if (!cache.has(key)) {
    const body = readFileSync(path);
    const tag = createHash('sha256').update(body).digest('base64url').slice(0, 22);
    cache.set(key, { body, etag: `"${tag}${encoding ? '-' + encoding.name : ''}"`, modified: stat.mtime.toUTCString() });
  }
  return cache.get(key);
}

export function handle(folder, request, response) {
  const url = new URL(request.url, 'http://page');
  const file = request.method === 'GET' || request.method === 'HEAD' ? fileIn(folder, url.pathname) : null;
  if (!file) {
    response.writeHead(404, { 'Content-Type': 'text/plain; charset=utf-8', 'Cache-Control': 'no-cache' });
    response.end('not found\n');
    return;
  }
  const takes = accepted(request);
  let chosen = null;
  let sent = null;
  for (const encoding of ENCODINGS) {
    if (!takes(encoding.name)) continue;
    sent = variant(file, encoding);
    if (sent) {
      chosen = encoding;
      break;
    }
  }
  if (!sent) sent = variant(file, null);
  const headers = {
    'Content-Type': TYPES[extname(file)] || 'application/octet-stream',
    'Cache-Control': HASHED.test(file) ? 'public, max-age=31536000, immutable' : 'no-cache',
    ETag: sent.etag,
    'Last-Modified': sent.modified,
    Vary: 'Accept-Encoding',
    'X-Content-Type-Options': 'nosniff',
  };
  if (chosen) headers['Content-Encoding'] = chosen.name;
  const match = request.headers['if-none-match'];
  if (match && match.split(',').some((tag) => tag.trim().replace(/^W\//, '') === sent.etag)) {
    response.writeHead(304, headers);
    response.end();
    return;
  }
  headers['Content-Length'] = sent.body.length;
  response.writeHead(200, headers);
  response.end(request.method === 'HEAD' ? undefined : sent.body);
}

// Serves `folder` on `host`:`port` (0: any free port); resolves to its address and a close().
export async function servePage(folder, { port = 0, host = '127.0.0.1' } = {}) {
  const root = resolve(folder);
  const server = createServer((request, response) => handle(root, request, response));
  server.keepAliveTimeout = 30000;
  await new Promise((done, fail) => {
    server.once('error', fail);
    server.listen(port, host, done);
  });
  const address = server.address();
  return {
    url: `http://${host.includes(':') ? `[${host}]` : host}:${address.port}/`,
    close: () => new Promise((done) => {
      server.closeAllConnections();
      server.close(done);
    }),
  };
}

if (import.meta.url === pathToFileURL(process.argv[1] || '').href) {
  const [folder, ...rest] = process.argv.slice(2);
  const option = (name, fallback) => {
    const at = rest.indexOf(name);
    return at >= 0 ? rest[at + 1] : fallback;
  };
  if (!folder) {
    console.error('usage: node scripts/web-serve.mjs <page folder> [--port 8080] [--bind 127.0.0.1]');
    process.exit(2);
  }
  statSync(join(folder, 'index.html'));
  const served = await servePage(folder, { port: +option('--port', 8080), host: option('--bind', '127.0.0.1') });
  console.log(`Serving ${resolve(folder)} on ${served.url} (Ctrl+C stops)`);
}
