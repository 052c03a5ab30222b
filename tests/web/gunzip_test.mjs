// The page's own gzip decoder, for browsers without DecompressionStream,
// under Node: it gives back what zlib packed, in stored, fixed and dynamic
// blocks, with the header's optional fields, and refuses damaged data
// instead of returning something else.
//   node gunzip_test.mjs gunzip.js mitoka-engine.wasm
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import test from 'node:test';
import zlib from 'node:zlib';

const [gunzipPath, enginePath] = process.argv.slice(2);
const gunzip = new Function(`${readFileSync(gunzipPath, 'utf8')}\nreturn mitokaGunzip;`)();

// A seeded generator: the same bytes on every run.
function randomBytes(size, seed) {
    const bytes = new Uint8Array(size);
    let state = seed >>> 0;
    for (let i = 0; i < size; ++i) {
        state = (Math.imul(state, 1664525) + 1013904223) >>> 0;
        bytes[i] = state >>> 24;
    }
    return bytes;
}

const memoText = new TextEncoder().encode(
    Array.from({ length: 3000 }, (_, i) => [`${i * 37 % 50000}`, '700円が3人', `${i}+${i % 7}`, '  1200*3'][i % 4]).join('\n'));
const inputs = {
    empty: new Uint8Array(0),
    'one byte': new Uint8Array([0x41]),
    'random (stored blocks)': randomBytes(100000, 1),
    'a memo': memoText,
    'long runs': new Uint8Array(70000).fill(7),
    'the engine module': readFileSync(enginePath),
};
const packings = {
    'level 9': (bytes) => zlib.gzipSync(bytes, { level: 9 }),
    'level 1': (bytes) => zlib.gzipSync(bytes, { level: 1 }),
    'stored (level 0)': (bytes) => zlib.gzipSync(bytes, { level: 0 }),
    'fixed codes': (bytes) => zlib.gzipSync(bytes, { strategy: zlib.constants.Z_FIXED }),
    'runs only': (bytes) => zlib.gzipSync(bytes, { strategy: zlib.constants.Z_RLE }),
};

test('gives back what zlib packed', () => {
    for (const [inputName, bytes] of Object.entries(inputs)) {
        for (const [packingName, pack] of Object.entries(packings)) {
            const unpacked = gunzip(new Uint8Array(pack(bytes)));
            assert.ok(Buffer.from(unpacked).equals(Buffer.from(bytes)), `${inputName}, ${packingName}`);
        }
    }
});

test('skips a header with a name, a comment, an extra field and a header check', () => {
    const packed = zlib.gzipSync(memoText);
    const body = packed.subarray(10);
    const extra = [4, 0, 0x41, 0x42, 2, 0];
    const header = [0x1f, 0x8b, 8, 4 | 8 | 16 | 2, 0, 0, 0, 0, 0, 3, ...extra,
        ...Buffer.from('memo.txt\0'), ...Buffer.from('a comment\0'), 0x12, 0x34];
    const unpacked = gunzip(new Uint8Array([...header, ...body]));
    assert.ok(Buffer.from(unpacked).equals(Buffer.from(memoText)));
});

test('refuses damaged data', () => {
    const packed = new Uint8Array(zlib.gzipSync(memoText, { level: 9 }));
    const cases = {
        'not gzip': packed.map((byte, i) => (i === 0 ? 0 : byte)),
        'cut off': packed.subarray(0, packed.length / 2),
        'size too large': packed.map((byte, i) => (i === packed.length - 4 ? byte + 1 : byte)),
        'size too small': packed.map((byte, i) => (i === packed.length - 4 ? byte - 1 : byte)),
        'bad block type': packed.map((byte, i) => (i === 10 ? byte | 6 : byte)),
    };
    for (const [name, bytes] of Object.entries(cases)) assert.throws(() => gunzip(bytes), /gzip:/, name);
});

// A block of fixed codes whose first code copies from before the start.
test('refuses a copy from before the start', () => {
    const bits = [];
    const value = (v, count) => {
        for (let i = 0; i < count; ++i) bits.push((v >> i) & 1); // first bit lowest
    };
    const code = (c, count) => {
        for (let i = count - 1; i >= 0; --i) bits.push((c >> i) & 1); // first bit highest
    };
    value(1, 1); // the last block
    value(1, 2); // fixed codes
    code(1, 7); // length symbol 257: three bytes
    code(0, 5); // distance symbol 0: one byte back
    code(0, 7); // end of block
    const data = [];
    for (let i = 0; i < bits.length; i += 8) data.push(bits.slice(i, i + 8).reduce((byte, bit, k) => byte | (bit << k), 0));
    const gzip = new Uint8Array([0x1f, 0x8b, 8, 0, 0, 0, 0, 0, 0, 3, ...data, 0, 0, 0, 0, 3, 0, 0, 0]);
    assert.throws(() => gunzip(gzip), /distance too far back/);
});
