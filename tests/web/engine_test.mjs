// The engine module as the page loads it, under Node: it imports nothing
// (no system interface, no shim), and through its C interface it calculates
// and joins every memo of the table exactly as mitoka-calc does, with any
// faces, and writes its envelope table and sheet as mitoka-calc does.
//   node engine_test.mjs mitoka-engine.wasm mitoka-calc
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import test from 'node:test';

import { makeCalc } from './calc.mjs';
import { FACE_CHOICES, FACE_MEMO, MEMOS, argsOf, longMemo, maskOf } from './memos.mjs';
import { parseRecords } from './records.mjs';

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
    const utf8 = (pointer, length) => Buffer.from(engine.memory.buffer, pointer, length).toString('utf8');
    return {
        column(text, faces = DEFAULT_FACES) {
            write(text);
            const length = engine.mitoka_calculate(text.length, faces);
            return length < 0 ? null : ascii(engine.mitoka_column(), length).split('\n');
        },
        // The envelope table (tab-separated) and the sheet, or null.
        reports(text, faces = DEFAULT_FACES) {
            write(text);
            const counted = engine.mitoka_reports(text.length, faces);
            if (counted < 0) return null;
            return {
                counted,
                table: utf8(engine.mitoka_envelope_table(), engine.mitoka_envelope_table_length()),
                sheet: utf8(engine.mitoka_sheet(), engine.mitoka_sheet_length()),
            };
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
        'mitoka_join', 'mitoka_join_edits', 'mitoka_join_texts', 'mitoka_reports', 'mitoka_envelope_table',
        'mitoka_envelope_table_length', 'mitoka_sheet', 'mitoka_sheet_length']) {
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

test('every choice of faces: the column of mitoka-calc with the same options', () => {
    const engine = loadEngine();
    for (const choice of FACE_CHOICES) {
        for (const [name, memo] of [['faces', FACE_MEMO], ...MEMOS]) {
            const args = argsOf(choice);
            assert.deepEqual(engine.column(memo, maskOf(choice)), calc.columnText(memo, args).split('\r\n'),
                `${name} ${args.join(' ')}`);
        }
    }
});

test('faces without the 1-yen coin or beyond the table are refused, not miscounted', () => {
    const engine = loadEngine();
    for (const mask of [0x1ff, 0x000, 0x7fb, 0x3fb | 0x10000, 0xffffffff]) {
        assert.equal(engine.column('2000', mask), null, mask.toString(16));
        assert.equal(engine.reports('2000', mask), null, mask.toString(16));
    }
    assert.deepEqual(engine.column('2000'), calc.columnText('2000').split('\r\n'));
});

// A row whose text a spreadsheet would take for a formula, quotes, a tab, a
// name after the multiplier, a long note, lone surrogates and characters
// beyond the basic plane.
const REPORT_MEMO = ['田中', '35000*1 田中 一郎', '-500*1 返金', '=1+2', '@SUM', '700*3 "さん"\tたち',
    '300+200', '1200\uD800', '😀', '100*2 😀' + 'あ'.repeat(120), '0', '700*0', ''].join('\n');

test('the envelope table and the sheet of mitoka-calc --csv and --sheet', () => {
    const engine = loadEngine();
    for (const choice of FACE_CHOICES.slice(0, 4)) {
        const args = argsOf(choice);
        for (const [name, memo] of [['reports', REPORT_MEMO], ['faces', FACE_MEMO], ...MEMOS]) {
            const reports = engine.reports(memo, maskOf(choice));
            // mitoka-calc reads UTF-8: an unpaired surrogate cannot reach it.
            const utf8 = memo.replace(/[\uD800-\uDFFF](?<![\uD800-\uDBFF][\uDC00-\uDFFF])(?![\uDC00-\uDFFF])/g, '\uFFFD');
            const csv = parseRecords(calc.csv(utf8, args), ',');
            assert.deepEqual(parseRecords(reports.table, '\t'), csv, `${name} ${args.join(' ')}`);
            assert.equal(reports.counted, csv.length - 2);
            assert.equal(reports.sheet, calc.sheet(utf8, args), `${name} ${args.join(' ')}`);
        }
    }
});

test('past the sheet\'s limit of rows only the envelope table is written', () => {
    const engine = loadEngine();
    const memo = Array.from({ length: 10001 }, (_, i) => String(i + 1)).join('\n');
    const reports = engine.reports(memo);
    assert.equal(reports.counted, 10001);
    assert.equal(reports.sheet, '');
    assert.deepEqual(parseRecords(reports.table, '\t'), parseRecords(calc.csv(memo), ','));
    const limit = engine.reports(memo.slice(0, memo.lastIndexOf('\n')));
    assert.equal(limit.counted, 10000);
    assert.ok(limit.sheet.includes('<td class="n">10,000</td>'));
});
