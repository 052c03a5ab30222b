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
import MitokaEngine from '../../src/web/page/engine.js';

const [enginePath, calcPath] = process.argv.slice(2);
const calc = makeCalc(calcPath);
const module = new WebAssembly.Module(readFileSync(enginePath));

// The engine through the page's own binding.
const loadEngine = () => MitokaEngine.fromModule(module);

test('the module imports nothing and exports the C interface', () => {
    assert.deepEqual(WebAssembly.Module.imports(module), []);
    const names = WebAssembly.Module.exports(module).map((e) => e.name);
    for (const name of ['memory', '_initialize', 'mitoka_memo_buffer', 'mitoka_calculate', 'mitoka_column',
        'mitoka_join', 'mitoka_join_edits', 'mitoka_join_texts', 'mitoka_reports', 'mitoka_envelope_table',
        'mitoka_envelope_table_length', 'mitoka_sheet', 'mitoka_sheet_length', 'mitoka_doubtful',
        'mitoka_doubtful_rows', 'mitoka_doubt_reasons', 'mitoka_doubt_reasons_length', 'mitoka_face_count',
        'mitoka_faces', 'mitoka_default_faces', 'mitoka_note_faces']) {
        assert.ok(names.includes(name), name);
    }
});

test('every memo of the table: the column and the join of mitoka-calc', () => {
    const engine = loadEngine();
    for (const [name, memo] of [...MEMOS, ['10,000 rows', longMemo(10000)]]) {
        const expected = calc.columnText(memo).split('\r\n');
        assert.deepEqual(engine.column(memo), expected, name);
        assert.equal(engine.join(memo).text, calc.joined(memo), name);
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
    assert.equal(engine.join(memo).text, '\uD800 note\n500\n\uDC00\u2028101\r\n1');
    assert.equal(engine.join(memo).count, 3);
});

test('the join moves the caret with the text around it', () => {
    const engine = loadEngine();
    const memo = 'a\n300+200\nb';
    // The caret before the sum, at its start, inside it, at its end, after it.
    for (const [caret, expected] of [[1, 1], [2, 2], [5, 5], [9, 5], [11, 7]]) {
        const join = engine.join(memo, caret);
        assert.deepEqual([join.text, join.caret], ['a\n500\nb', expected], `caret at ${caret}`);
    }
    assert.deepEqual(engine.join('メモ\n12', 3), { count: 0, text: 'メモ\n12', caret: 3 });
});

test('a memo too large for the memory is refused, and the binding starts a fresh engine', () => {
    const engine = loadEngine();
    assert.equal(engine.exports.mitoka_memo_buffer(0x7fffffff), 0);
    const memo = longMemo(500, 3);
    const expected = calc.columnText(memo).split('\r\n');
    // Each call with a memo the instance does not hold yet.
    for (const [name, call] of [['column', () => engine.column(memo + '\n1')], ['doubtful', () => engine.doubtful(memo + '\n2')],
        ['reports', () => engine.reports(memo + '\n3')], ['join', () => engine.join(memo + '\n4')]]) {
        const failing = engine.exports;
        // The instance as it is when the memo does not fit its memory.
        engine.exports = { ...failing, mitoka_memo_buffer: () => 0 };
        assert.equal(call(), null, `${name}: no result from the failing instance`);
        assert.ok(engine.ready && engine.exports !== failing, `${name}: a fresh instance`);
        assert.deepEqual(engine.column(memo), expected, `${name}: the fresh instance counts`);
    }
});

test('the faces come from the engine\'s table, as mitoka-calc pays with them', () => {
    const engine = loadEngine();
    assert.deepEqual(engine.faces, calc.result('', ['--with-2000']).faces, 'every face, largest first');
    const defaults = calc.result('').faces;
    assert.equal(engine.defaultFaces, engine.faces.reduce((mask, face, i) => (defaults.includes(face) ? mask | (1 << i) : mask), 0));
    assert.ok(defaults.length < engine.faces.length, 'a face pays only when asked for');
    // The yen's notes are its faces of 1000 and more.
    assert.equal(engine.noteFaces, engine.faces.reduce((mask, face, i) => (face >= 1000 ? mask | (1 << i) : mask), 0));
    assert.deepEqual(engine.column('1200', engine.defaultFaces), calc.columnText('1200').split('\r\n'));
});

test('every choice of faces: the column of mitoka-calc with the same options', () => {
    const engine = loadEngine();
    for (const choice of FACE_CHOICES) {
        for (const [name, memo] of [['faces', FACE_MEMO], ...MEMOS]) {
            const args = argsOf(choice);
            assert.deepEqual(engine.column(memo, maskOf(engine, choice)), calc.columnText(memo, args).split('\r\n'),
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
            const reports = engine.reports(memo, maskOf(engine, choice));
            // mitoka-calc reads UTF-8: an unpaired surrogate cannot reach it.
            const utf8 = memo.replace(/[\uD800-\uDFFF](?<![\uD800-\uDBFF][\uDC00-\uDFFF])(?![\uDC00-\uDFFF])/g, '\uFFFD');
            const csv = parseRecords(calc.csv(utf8, args), ',');
            assert.deepEqual(parseRecords(reports.envelopeTable, '\t'), csv, `${name} ${args.join(' ')}`);
            assert.equal(reports.counted, csv.length - 2);
            assert.equal(reports.sheetHtml, calc.sheet(utf8, args), `${name} ${args.join(' ')}`);
        }
    }
});

test('past the sheet\'s limit of rows only the envelope table is written', () => {
    const engine = loadEngine();
    const memo = Array.from({ length: 10001 }, (_, i) => String(i + 1)).join('\n');
    const reports = engine.reports(memo);
    assert.equal(reports.counted, 10001);
    assert.equal(reports.sheetHtml, null);
    assert.deepEqual(parseRecords(reports.envelopeTable, '\t'), parseRecords(calc.csv(memo), ','));
    const limit = engine.reports(memo.slice(0, memo.lastIndexOf('\n')));
    assert.equal(limit.counted, 10000);
    assert.ok(limit.sheetHtml.includes('<td class="n">10,000</td>'));
});
