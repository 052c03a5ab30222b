// The engine module as the page loads it, under Node: it imports nothing
// (no system interface, no shim), and through its C interface it calculates
// and joins every memo of the table exactly as mitoka-calc does.
//   node engine_test.mjs mitoka-engine.wasm mitoka-calc
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import test from 'node:test';

import { makeCalc } from './calc.mjs';
import { MEMOS, longMemo } from './memos.mjs';

const [enginePath, calcPath] = process.argv.slice(2);
const calc = makeCalc(calcPath);
const module = new WebAssembly.Module(readFileSync(enginePath));
const DEFAULT_FACES = 0x3fb;

function newInstance() {
    const exports = new WebAssembly.Instance(module, {}).exports;
    exports._initialize();
    return exports;
}

function loadEngine(engine = newInstance()) {
    const write = (text) => {
        const pointer = engine.mitoka_memo_buffer(text.length);
        const units = new Uint16Array(engine.memory.buffer, pointer, text.length);
        for (let i = 0; i < text.length; ++i) units[i] = text.charCodeAt(i);
    };
    const ascii = (pointer, length) => Buffer.from(engine.memory.buffer, pointer, length).toString('latin1');
    return {
        column(text, faces = DEFAULT_FACES) {
            write(text);
            const length = engine.mitoka_calculate(text.length, faces);
            return length < 0 ? null : ascii(engine.mitoka_column(), length).split('\n');
        },
        joined(text) {
            write(text);
            const count = engine.mitoka_join(text.length);
            const edits = new Uint32Array(engine.memory.buffer, engine.mitoka_join_edits(), count * 4);
            let out = '';
            let from = 0;
            for (let i = 0; i < count; ++i) {
                const [first, end, offset, length] = edits.subarray(i * 4, i * 4 + 4);
                out += text.slice(from, first) + ascii(engine.mitoka_join_texts() + offset, length);
                from = end;
            }
            return out + text.slice(from);
        },
    };
}

test('the module imports nothing and exports the C interface', () => {
    assert.deepEqual(WebAssembly.Module.imports(module), []);
    const names = WebAssembly.Module.exports(module).map((e) => e.name);
    for (const name of ['memory', '_initialize', 'mitoka_memo_buffer', 'mitoka_calculate', 'mitoka_column',
        'mitoka_join', 'mitoka_join_edits', 'mitoka_join_texts']) {
        assert.ok(names.includes(name), name);
    }
});

test('every memo of the table: the column and the join of mitoka-calc', () => {
    const engine = loadEngine();
    for (const [name, memo] of [...MEMOS, ['10,000 rows', longMemo(10000)]]) {
        const expected = calc.columnText(memo).split('\r\n');
        assert.deepEqual(engine.column(memo), expected, name);
        assert.equal(engine.joined(memo), calc.joined(memo), name);
    }
});

test('one instance gives the same result again after other memos', () => {
    const engine = loadEngine();
    const long = longMemo(2000, 7);
    const first = engine.column(long);
    engine.column('');
    engine.column(longMemo(20000, 8));
    assert.deepEqual(engine.column(long), first);
});

test('the join keeps every other character, lone surrogates included', () => {
    const engine = loadEngine();
    const memo = '\uD800 note\n300+200\n\uDC00\u2028100+1\r\n😀+1';
    assert.equal(engine.joined(memo), '\uD800 note\n500\n\uDC00\u2028101\r\n1');
});

test('a memo too large for the memory is refused, and the engine goes on', () => {
    const instance = newInstance();
    assert.equal(instance.mitoka_memo_buffer(0x7fffffff), 0);
    const engine = loadEngine(instance);
    assert.deepEqual(engine.column('1200'), calc.columnText('1200').split('\r\n'));
});

test('faces the engine cannot pay with are refused, not miscounted', () => {
    const engine = loadEngine();
    assert.equal(engine.column('2000', 0x3ff), null);
    assert.deepEqual(engine.column('2000'), calc.columnText('2000').split('\r\n'));
});
