// A small client of Chromium's DevTools protocol: commands with promised
// replies, events by name, one browser connection with flat sessions for
// pages. It speaks WebSocket through node's own client where there is one
// (node 20 with --experimental-websocket, node 22) and otherwise through the
// few lines of RFC 6455 a DevTools connection needs (Debian 12's node 18).

import { createHash, randomBytes } from 'node:crypto';
import { connect } from 'node:net';

// Text messages both ways, unfragmented sends, masked as a client must.
class PlainWebSocket {
  static open(url) {
    const { hostname, port, pathname, search } = new URL(url);
    const key = randomBytes(16).toString('base64');
    const socket = connect(Number(port), hostname);
    const channel = new PlainWebSocket(socket);
    return new Promise((resolve, reject) => {
      socket.once('error', reject);
      socket.once('connect', () => {
        socket.write(`GET ${pathname}${search} HTTP/1.1\r\nHost: ${hostname}:${port}\r\nUpgrade: websocket\r\n` +
          `Connection: Upgrade\r\nSec-WebSocket-Key: ${key}\r\nSec-WebSocket-Version: 13\r\n\r\n`);
      });
      let head = Buffer.alloc(0);
      const onHead = (chunk) => {
        head = Buffer.concat([head, chunk]);
        const end = head.indexOf('\r\n\r\n');
        if (end < 0) return;
        socket.off('data', onHead);
        const accept = createHash('sha1').update(key + '258EAFA5-E914-47DA-95CA-C5AB0DC85B11').digest('base64');
        const response = head.subarray(0, end).toString('latin1');
        if (!/^HTTP\/1\.1 101/.test(response) || !response.includes(accept)) {
          reject(new Error(`no WebSocket at ${url}: ${response.split('\r\n')[0]}`));
          return;
        }
        socket.on('data', (data) => channel._receive(data));
        channel._receive(head.subarray(end + 4));
        resolve(channel);
      };
      socket.on('data', onHead);
    });
  }

  constructor(socket) {
    this._socket = socket;
    this._buffer = Buffer.alloc(0);
    this._parts = [];
    this.onmessage = () => {};
    this.onclose = () => {};
    socket.on('close', () => this.onclose());
  }

  _receive(data) {
    this._buffer = Buffer.concat([this._buffer, data]);
    for (;;) {
      const b = this._buffer;
      if (b.length < 2) return;
      const fin = (b[0] & 0x80) !== 0, opcode = b[0] & 0x0f;
      let length = b[1] & 0x7f, offset = 2;
      if (length === 126) {
        if (b.length < 4) return;
        length = b.readUInt16BE(2);
        offset = 4;
      } else if (length === 127) {
        if (b.length < 10) return;
        length = Number(b.readBigUInt64BE(2));
        offset = 10;
      }
      if (b.length < offset + length) return;
      const payload = b.subarray(offset, offset + length);
      this._buffer = b.subarray(offset + length);
      if (opcode === 0x8) {
        this._socket.end();
        return;
      }
      if (opcode === 0x9) {
        this._frame(0xa, payload);
        continue;
      }
      if (opcode === 0x1 || opcode === 0x0) {
        this._parts.push(payload);
        if (fin) {
          const text = Buffer.concat(this._parts).toString('utf8');
          this._parts = [];
          this.onmessage(text);
        }
      }
    }
  }

  _frame(opcode, payload) {
    const mask = randomBytes(4);
    const length = payload.length;
    const head = length < 126 ? Buffer.from([0x80 | opcode, 0x80 | length])
      : length < 65536 ? Buffer.from([0x80 | opcode, 0x80 | 126, length >> 8, length & 0xff])
      : Buffer.concat([Buffer.from([0x80 | opcode, 0x80 | 127]), (() => { const n = Buffer.alloc(8); n.writeBigUInt64BE(BigInt(length)); return n; })()]);
    const masked = Buffer.alloc(length);
    for (let i = 0; i < length; ++i) masked[i] = payload[i] ^ mask[i & 3];
    this._socket.write(Buffer.concat([head, mask, masked]));
  }

  send(text) {
    this._frame(0x1, Buffer.from(text, 'utf8'));
  }

  close() {
    this._socket.end();
  }
}

// The same three calls over node's own WebSocket.
async function openNodeWebSocket(url) {
  const socket = new WebSocket(url);
  await new Promise((resolve, reject) => {
    socket.addEventListener('open', resolve, { once: true });
    socket.addEventListener('error', () => reject(new Error(`no DevTools connection at ${url}`)), { once: true });
  });
  const channel = { onmessage: () => {}, onclose: () => {}, send: (text) => socket.send(text), close: () => socket.close() };
  socket.addEventListener('message', (message) => channel.onmessage(message.data));
  socket.addEventListener('close', () => channel.onclose());
  return channel;
}

export class Cdp {
  static async connect(webSocketUrl) {
    const channel = typeof WebSocket === 'function' ? await openNodeWebSocket(webSocketUrl)
      : await PlainWebSocket.open(webSocketUrl);
    return new Cdp(channel);
  }

  constructor(channel) {
    this._channel = channel;
    this._next = 1;
    this._pending = new Map();
    this._listeners = new Map();
    channel.onmessage = (text) => this._receive(JSON.parse(text));
    channel.onclose = () => {
      for (const { reject, method } of this._pending.values()) reject(new Error(`DevTools closed during ${method}`));
      this._pending.clear();
    };
  }

  _receive(message) {
    if (message.id !== undefined) {
      const waiting = this._pending.get(message.id);
      if (!waiting) return;
      this._pending.delete(message.id);
      if (message.error) waiting.reject(new Error(`${waiting.method}: ${message.error.message}`));
      else waiting.resolve(message.result);
      return;
    }
    const key = `${message.sessionId || ''}:${message.method}`;
    for (const listener of this._listeners.get(key) || []) listener(message.params);
  }

  send(method, params = {}, sessionId = undefined) {
    const id = this._next++;
    const message = { id, method, params };
    if (sessionId) message.sessionId = sessionId;
    return new Promise((resolve, reject) => {
      this._pending.set(id, { resolve, reject, method });
      this._channel.send(JSON.stringify(message));
    });
  }

  on(method, listener, sessionId = undefined) {
    const key = `${sessionId || ''}:${method}`;
    if (!this._listeners.has(key)) this._listeners.set(key, []);
    this._listeners.get(key).push(listener);
  }

  close() {
    this._channel.close();
  }
}
