// The web page in Debian's Chromium, driven through the DevTools protocol
// (playwright-core): live results equal to mitoka-calc's, key by key and on
// a table of memos, with the default faces and with the options; every row
// break on a line of its own, however the memo came in; ?+?, 計算 and the
// undo of their join; the Copy buttons; the envelope table, the bank order
// and their copy; typing while a long sheet is written; printing; the memo
// in the address and the link's limit; the rows that look like money but
// are not counted as written (their marks, the line below the total, its
// list, the live region), against mitoka-calc --json; 使い方; no network
// request; the layout on a phone and on a desktop, with screenshots.
//   node page_test.mjs --page mitoka-<version>-web.html --calc mitoka-calc
//                      --chromium /usr/bin/chromium [--screenshots DIR]
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { accessSync, constants, mkdirSync, mkdtempSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { after, before, test } from 'node:test';

import { makeCalc } from './calc.mjs';
import { FACES, FACE_CHOICES, FACE_MEMO, MEMOS, SAMPLE_MEMO, argsOf, longMemo } from './memos.mjs';
import { parseRecords } from './records.mjs';

const options = {};
for (let i = 2; i < process.argv.length; i += 2) options[process.argv[i].replace(/^--/, '')] = process.argv[i + 1];

// Without its tools the test cannot run: skipped on a developer's machine,
// failed in CI, where everything must run.
function missing(what) {
    console.log(`${process.env.CI === 'true' ? 'FAIL' : 'SKIP'}: ${what} (./check installs it)`);
    process.exit(process.env.CI === 'true' ? 1 : 77);
}
try {
    accessSync(options.chromium ?? '', constants.X_OK);
} catch {
    missing('Chromium is not installed');
}
let chromium;
try {
    ({ chromium } = await import('playwright-core'));
} catch {
    missing('playwright-core is not installed in tests/web/node_modules');
}

const calc = makeCalc(options.calc);
const pageUrl = pathToFileURL(options.page).href;
const work = mkdtempSync(join(tmpdir(), 'mitoka-web-'));
let context;
const requests = []; // every request any page sent, from the protocol's network events
const refusals = []; // everything the page's Content-Security-Policy refused

before(async () => {
    // A fresh profile; headless, and nothing that reaches out on its own.
    context = await chromium.launchPersistentContext(join(work, 'profile'), {
        executablePath: options.chromium,
        headless: true,
        args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
            '--disable-component-update', '--disable-sync'],
        viewport: { width: 360, height: 640 },
        env: { ...process.env, HOME: work, XDG_CONFIG_HOME: join(work, 'config'), XDG_CACHE_HOME: join(work, 'cache') },
    });
    await context.grantPermissions(['clipboard-read', 'clipboard-write']);
    // Generous waits: the machine may be busy with other builds.
    context.setDefaultTimeout(120000);
});

after(async () => {
    await context?.close();
    rmSync(work, { recursive: true, force: true });
});

// A new tab showing the page (with `fragment` in its address), its network
// events recorded from before the page loads.
async function openPage(fragment = '', viewport = { width: 360, height: 640 }, beforeLoad = null) {
    const page = await context.newPage();
    if (beforeLoad) await page.addInitScript(beforeLoad);
    await page.setViewportSize(viewport);
    const session = await context.newCDPSession(page);
    session.on('Network.requestWillBeSent', (event) => requests.push(event.request.url));
    page.on('console', (message) => {
        if (/Content Security Policy/.test(message.text())) refusals.push(message.text());
    });
    await session.send('Network.enable');
    await page.goto(pageUrl + fragment);
    await page.waitForSelector('html[data-engine="ready"]');
    return page;
}

async function shown(page) {
    return page.evaluate(() => ({
        column: document.getElementById('result-column').textContent.split('\n'),
        total: document.getElementById('total').textContent,
        memo: document.getElementById('memo').value,
    }));
}

// The memo as the page holds it: every row break (CR LF, a lone CR,
// U+2028, U+2029) is an LF, so that each line of the text area is a row.
const asTextArea = (text) => text.replace(/\r\n?|[\u2028\u2029]/g, '\n');

// `args`: mitoka-calc's options for the faces the page is set to.
async function expectResultOf(page, memo, name, args = []) {
    const expected = calc.result(memo, args);
    const now = await shown(page);
    assert.deepEqual(now.column, expected.column, name);
    assert.deepEqual(now.column, calc.columnText(memo, args).split('\r\n'), name);
    assert.equal(now.total, expected.total, name);
}

// Sets the options as a clerk does, by touching their labels.
async function chooseFaces(page, choice) {
    const box = (face) => page.locator(face === 2000 ? '#with-2000' : `input[name="face"][value="${face}"]`);
    for (const face of FACES.filter((f) => f !== 1)) {
        const wanted = face === 2000 ? choice.with2000 : !choice.without.includes(face);
        if ((await box(face).isChecked()) !== wanted) await page.click(`label:has(> ${face === 2000 ? '#with-2000' : `input[value="${face}"]`})`);
        assert.equal(await box(face).isChecked(), wanted, `${face}`);
    }
}

// Brings the sheet on screen, where the page writes it, and waits until
// it follows the memo.
async function sheetShown(page) {
    await page.locator('#sheet').scrollIntoViewIfNeeded();
    await page.waitForSelector('html[data-sheet="current"]');
}

// What the page's sheet shows: its tables' cells, row by row.
async function sheetTables(page) {
    await sheetShown(page);
    return page.evaluate(() => {
        const rows = (selector) => [...document.querySelectorAll(selector)].map((tr) => [...tr.cells].map((c) => c.textContent));
        return {
            bank: rows('#sheet table.bank tbody tr'),
            envelopes: rows('#sheet table.envelopes tbody tr:not(.total)'),
            envelopeTotals: rows('#sheet table.envelopes tbody tr.total')[0],
            check: document.querySelector('#sheet .check')?.textContent,
        };
    });
}

// Whether the page's sheet is mitoka-calc's page, element for element,
// once the envelope table's row groups, which the page adds one by one,
// are taken as the one the engine writes. Returns '' when it is, else
// where the two part.
async function sheetDifference(page, memo, args = []) {
    return page.evaluate((html) => {
        const expected = new DOMParser().parseFromString(html.replace(/<style>[\s\S]*?<\/style>/, ''), 'text/html').body.innerHTML;
        const shown = document.getElementById('sheet').cloneNode(true);
        const groups = [...shown.querySelectorAll('table.envelopes > tbody')];
        if (groups.length > 0) {
            groups.at(-1).replaceChildren(...groups.flatMap((group) => [...group.childNodes]));
            for (const group of groups.slice(0, -1)) group.remove();
        }
        const actual = shown.innerHTML;
        if (actual === expected) return '';
        let at = 0;
        while (actual[at] === expected[at]) ++at;
        return `at ${at} of ${expected.length}: ${JSON.stringify(actual.slice(at - 80, at + 80))} ` +
            `instead of ${JSON.stringify(expected.slice(at - 80, at + 80))}`;
    }, calc.sheet(memo, args));
}

// The rows of the text area: its lines, less the empty one after a final
// line feed.
const linesOf = (text) => {
    const lines = text.split('\n');
    if (lines.at(-1) === '') lines.pop();
    return lines;
};

// The first rows of a mixed memo, up to and with its `count`-th counted
// row, as mitoka-calc counts them.
function memoOfCountedRows(count, seed) {
    const memo = longMemo(count * 2, seed);
    const records = parseRecords(calc.csv(memo), ',');
    assert.ok(records.length > count + 1, 'enough counted rows');
    return memo.split('\n').slice(0, Number(records[count][0])).join('\n');
}

const plainNumber = (text) => (text === '' ? '0' : text.replaceAll(',', ''));

const clipboard = (page) => page.evaluate(() => navigator.clipboard.readText());

// Pastes `memo` over the memo's text, as a clerk pastes a long list.
async function paste(page, memo) {
    await page.evaluate((text) => navigator.clipboard.writeText(text), memo);
    await page.click('#memo');
    await page.keyboard.press('Control+A');
    await page.keyboard.press('Control+V');
    assert.equal((await shown(page)).memo, memo);
}

test('the one file carries everything, under 1 MB, with a policy that allows no address', () => {
    assert.ok(statSync(options.page).size < 1024 * 1024);
    const html = execFileSync('cat', [options.page]).toString('utf8');
    const policy = html.match(/<meta http-equiv="Content-Security-Policy" content="([^"]*)">/);
    assert.ok(policy, 'the page has a Content-Security-Policy');
    assert.match(policy[1], /default-src 'none'/);
    assert.doesNotMatch(policy[1], /https?:|\*|'unsafe-inline'|'unsafe-eval'/);
    assert.doesNotMatch(html, /\b(src|href)="(?!#)[^"]/, 'nothing is loaded from elsewhere');
});

test('opens with the sample memo and its result', async () => {
    const page = await openPage();
    const now = await shown(page);
    assert.equal(now.memo, SAMPLE_MEMO);
    await expectResultOf(page, SAMPLE_MEMO, 'sample');
    assert.equal(now.total, '4750');
    await page.close();
});

test('the page carries the sample memo\'s result, shown before any script runs', async () => {
    const page = await context.newPage();
    const session = await context.newCDPSession(page);
    await session.send('Emulation.setScriptExecutionDisabled', { value: true });
    await page.goto(pageUrl);
    const html = await page.content();
    assert.equal(html.includes('data-engine="ready"'), false, 'the page\'s script did not run');
    const column = /<div id="result-column"[^>]*>([^<]*)<span id="total">([^<]*)<\/span>/.exec(html);
    const expected = calc.result(SAMPLE_MEMO).column;
    assert.deepEqual([...column[1].split('\n').slice(0, -1), column[2]], expected);
    assert.match(html, new RegExp(`id="total-bar-value">${expected[11]}<`));
    await page.close();
});

test('without WebAssembly the page says so, and still shows and copies the result it carries', async () => {
    const page = await context.newPage();
    await page.addInitScript(() => {
        delete globalThis.WebAssembly;
    });
    await page.goto(pageUrl);
    await page.waitForFunction(() => document.getElementById('status').textContent.includes('WebAssembly'));
    await expectResultOf(page, SAMPLE_MEMO, 'the carried result');
    await page.click('#copy-result');
    assert.equal(await clipboard(page), calc.columnText(SAMPLE_MEMO));
    await page.close();
});

test('opens and counts in a browser without its own base64 decoder', async () => {
    const page = await openPage('', undefined, () => {
        delete Uint8Array.fromBase64;
    });
    assert.equal(await page.evaluate(() => typeof Uint8Array.fromBase64), 'undefined');
    await expectResultOf(page, SAMPLE_MEMO, 'sample, engine decoded by the script');
    await page.close();
});

test('typing key by key updates the column and the total after every key', async () => {
    const page = await openPage();
    await page.click('#memo');
    await page.keyboard.press('Control+A');
    await page.keyboard.press('Delete');
    await expectResultOf(page, '', 'empty');
    const typed = '1200\n35 0\n-500\n700*3人\n$FFFFFFFF\n1+2+3\nｱﾙ〜9';
    let expectedMemo = '';
    for (const key of typed) {
        if (key === '\n') await page.keyboard.press('Enter');
        else await page.keyboard.type(key);
        expectedMemo += key;
        const now = await shown(page);
        assert.equal(now.memo, expectedMemo);
        await expectResultOf(page, expectedMemo, JSON.stringify(expectedMemo));
    }
    await page.keyboard.press('Backspace');
    await expectResultOf(page, expectedMemo.slice(0, -1), 'after Backspace');
    await page.close();
});

test('every memo of the table shows what mitoka-calc gives', async () => {
    const page = await openPage();
    for (const [name, memo] of MEMOS) {
        await page.fill('#memo', memo);
        assert.equal((await shown(page)).memo, asTextArea(memo), name);
        await expectResultOf(page, asTextArea(memo), name);
        await expectResultOf(page, memo, `${name}, with its own line breaks`);
    }
    await page.close();
});

test('a pasted memo of 10,000 rows', async () => {
    const page = await openPage();
    const memo = longMemo(10000);
    await paste(page, memo);
    await expectResultOf(page, memo, '10,000 rows');
    await page.close();
});

test('?+? and 計算 rewrite the sums, and their join can be undone', async () => {
    const page = await openPage();
    const memo = '300+200\n1+2+3\n田中 700円+300\n4*2+3\nメモ\n+\n1000+2000 のこり';
    const joined = calc.joined(memo);
    assert.notEqual(joined, memo);
    await page.fill('#memo', memo);
    const before = await shown(page);
    assert.equal(await page.isDisabled('#undo'), true);

    await page.click('#join');
    let now = await shown(page);
    assert.equal(now.memo, joined);
    assert.deepEqual(now.column, before.column, 'the join changes no result');
    await page.click('#undo');
    now = await shown(page);
    assert.equal(now.memo, memo);
    assert.equal(await page.isDisabled('#undo'), true);

    await page.click('#calculate');
    now = await shown(page);
    assert.equal(now.memo, joined);
    await expectResultOf(page, joined, 'after 計算');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'memo', '計算 gives the memo the focus');
    await page.keyboard.press('Control+Z');
    assert.equal((await shown(page)).memo, memo, 'Ctrl+Z right after 計算');

    // Once the clerk types on, the join is theirs to keep.
    await page.click('#join');
    await page.focus('#memo');
    await page.keyboard.press('Control+End');
    await page.keyboard.type('1');
    assert.equal(await page.isDisabled('#undo'), true);
    assert.equal((await shown(page)).memo, joined + '1');
    await page.close();
});

test('the join keeps every other character as it was, lone surrogates included', async () => {
    const page = await openPage();
    const result = await page.evaluate(() => {
        const memo = document.getElementById('memo');
        const text = '\uD800 メモ\n300+200\n\uDC00\u2028100+1\n😀+1';
        memo.value = text;
        memo.dispatchEvent(new Event('input'));
        document.getElementById('join').click();
        return memo.value === '\uD800 メモ\n500\n\uDC00\n101\n1';
    });
    assert.equal(result, true);
    await page.close();
});

// Each form of row break the engine reads, and a memo where a counted row
// follows a note: were the break not a line break on screen, 1000000 would
// read as part of the note "田中 さん", and count unseen.
const ROW_BREAKS = [['LF', '\n'], ['CR LF', '\r\n'], ['CR', '\r'], ['U+2028', '\u2028'], ['U+2029', '\u2029']];
const rowsWith = (rowBreak) => ['田中 さん', '1000000', '佐藤', '2000', '', '700*3 メモ', ''].join(rowBreak);

// The ways text enters the memo at the caret, in a memo that holds
// `before` with the caret at `caret`. `undoable`: one Ctrl+Z gives the
// memo back as it was.
const INSERTIONS = [
    ['a paste', true, async (page, text) => {
        await page.evaluate((t) => navigator.clipboard.writeText(t), text);
        await page.keyboard.press('Control+V');
    }],
    ['typing', true, (page, text) => page.keyboard.insertText(text)],
    ['an edit the text area makes on its own (a drop, an input method)', false, (page, text) => page.evaluate((t) => {
        // The text in place of the selection, the caret after it, and its
        // input event, as the browser's own edits come.
        const memo = document.getElementById('memo');
        const { selectionStart, selectionEnd, value } = memo;
        memo.setRangeText(t, selectionStart, selectionEnd);
        const caret = selectionStart + memo.value.length - (value.length - (selectionEnd - selectionStart));
        memo.setSelectionRange(caret, caret);
        memo.dispatchEvent(new InputEvent('input', { inputType: 'insertFromDrop' }));
    }, text)],
];

test('every row break is a line break of the memo: its lines are the rows counted', async (t) => {
    const expectRowsOnLines = async (page, typed, name) => {
        const now = await shown(page);
        assert.equal(now.memo, asTextArea(typed), name);
        assert.deepEqual(linesOf(now.memo), calc.result(typed).rows, `${name}: the lines are the engine's rows`);
        await expectResultOf(page, now.memo, name);
        assert.equal(now.total, calc.result(typed).total, name);
    };

    await t.test('through the address', async () => {
        for (const [breakName, rowBreak] of ROW_BREAKS) {
            const memo = rowsWith(rowBreak);
            const page = await openPage('#memo=' + encodeURIComponent(memo));
            await expectRowsOnLines(page, memo, breakName);
            assert.equal(linesOf((await shown(page)).memo)[1], '1000000', `${breakName}: the amount on its own line`);
            assert.equal((await shown(page)).total, '1004100', breakName);
            await page.close();
        }
    });

    await t.test('through a paste, typing, and the text area\'s own edits, at the caret', async () => {
        const page = await openPage();
        const before = '前\n後';
        for (const [how, undoable, insert] of INSERTIONS) {
            for (const [breakName, rowBreak] of ROW_BREAKS) {
                const name = `${how}, ${breakName}`;
                const text = rowsWith(rowBreak);
                await page.evaluate((memoText) => {
                    const memo = document.getElementById('memo');
                    memo.value = memoText;
                    memo.dispatchEvent(new Event('input'));
                    memo.focus();
                    memo.setSelectionRange(2, 2);
                }, before);
                await insert(page, text);
                const typed = before.slice(0, 2) + text + before.slice(2);
                await expectRowsOnLines(page, typed, name);
                const caret = await page.evaluate(() => [document.getElementById('memo').selectionStart, document.getElementById('memo').selectionEnd]);
                assert.deepEqual(caret, Array(2).fill(2 + asTextArea(text).length), `${name}: the caret after the text`);
                if (undoable) {
                    await page.keyboard.press('Control+Z');
                    assert.equal((await shown(page)).memo, before, `${name}: one undo`);
                    await expectResultOf(page, before, `${name}, undone`);
                }
            }
        }
        // A long list pasted with U+2028 between its rows, too long to go
        // in as an edit the browser can undo.
        const long = longMemo(3000, 29).split('\n').join('\u2028');
        await page.evaluate((t) => navigator.clipboard.writeText(t), long);
        await page.keyboard.press('Control+A');
        await page.keyboard.press('Control+V');
        const now = await shown(page);
        assert.equal(now.memo, asTextArea(long), 'a long paste');
        assert.equal(linesOf(now.memo).length, calc.result(long).rows.length, 'a long paste: a line per row');
        await expectResultOf(page, long, 'a long paste');
        await page.close();
    });
});

test('the options: the faces that pay, as mitoka-calc pays with the same options', async () => {
    const page = await openPage();
    const one = page.locator('input[name="face"][value="1"]');
    assert.equal(await one.isChecked(), true);
    assert.equal(await one.isDisabled(), true, 'the 1-yen coin cannot be left out');
    const memos = [['faces', FACE_MEMO], ['the start-up sample', SAMPLE_MEMO],
        ...MEMOS.filter(([name]) => /negative|hexadecimal|two-term sums|products/.test(name))];
    for (const choice of FACE_CHOICES) {
        await chooseFaces(page, choice);
        const args = argsOf(choice);
        for (const [name, memo] of memos) {
            await page.fill('#memo', memo);
            await expectResultOf(page, memo, `${name} ${args.join(' ')}`, args);
        }
    }
    // A change of the options alone recalculates the memo in the page.
    await page.fill('#memo', '7000\n6000');
    await chooseFaces(page, FACE_CHOICES[0]);
    await expectResultOf(page, '7000\n6000', 'back to the default faces');
    await chooseFaces(page, FACE_CHOICES[3]);
    await expectResultOf(page, '7000\n6000', '2000 without 1000 and 500', argsOf(FACE_CHOICES[3]));
    assert.equal((await shown(page)).column[3], '8000', 'the 2000 row shows its value in use');

    // The options belong to the open page: not in the link, gone on reload.
    await page.click('#copy-link');
    assert.doesNotMatch(await clipboard(page), /2000|without|faces/i);
    await page.reload();
    await page.waitForSelector('html[data-engine="ready"]');
    assert.equal(await page.isChecked('#with-2000'), false);
    assert.equal(await page.isChecked('input[name="face"][value="1000"]'), true);
    await page.close();
});

// A row a spreadsheet would take for a formula, quotes and a tab, a name
// after the multiplier, markup that must stay text, a note longer than the
// sheet shows, and notes.
const ENVELOPE_MEMO = ['田中', '35000*1 田中 一郎', '-500*1 返金', '700*3 "さん"\tたち', '300+200', '$FF',
    '500*1 <img src="x"><b>&amp;</b>',
    '100*2 ' + 'あ'.repeat(120), '7000', '6000*2', 'メモ', '700*0', '12345'].join('\n');

test('the envelope table and the bank order are mitoka-calc\'s', async () => {
    const page = await openPage('', { width: 1280, height: 800 });
    await page.fill('#memo', ENVELOPE_MEMO);
    for (const choice of [FACE_CHOICES[0], FACE_CHOICES[3], FACE_CHOICES[4]]) {
        await chooseFaces(page, choice);
        const args = argsOf(choice);
        const records = parseRecords(calc.csv(ENVELOPE_MEMO, args), ',');
        const totals = records.at(-1);
        const { faces, counts, total } = calc.result(ENVELOPE_MEMO, args);
        const tables = await sheetTables(page);
        assert.equal(await sheetDifference(page, ENVELOPE_MEMO, args), '', `the sheet ${args.join(' ')}`);

        // One row per counted row: its number, its text (as typed, the
        // first 100 characters), amount, envelopes and the pieces of one
        // envelope, one per face in use (an empty cell for none).
        const expected = records.slice(1, -1).map(([row, text, ...numbers]) => {
            const typed = [...text.replace(/^'(?=[=+\-@\t\r])/, '')];
            return [row, typed.length > 100 ? typed.slice(0, 100).join('') + '…' : typed.join(''), ...numbers];
        });
        assert.deepEqual(tables.envelopes.map(([row, text, ...numbers]) => [row, text, ...numbers.map(plainNumber)]),
            expected, args.join(' '));
        assert.deepEqual(tables.envelopeTotals.slice(1).map(plainNumber), totals.slice(2), args.join(' '));
        assert.match(tables.check, /一致/);

        // The bank order: the pieces and yen of each face in use, coins in
        // rolls of 50 and loose pieces, then the totals.
        const bank = faces.map((face, i) => {
            const count = counts[i];
            const coin = face < 1000;
            return [`${face.toLocaleString('en-US')}円`, String(count), String(count * face),
                coin ? String(Math.trunc(count / 50)) : '', coin ? String(count % 50) : ''];
        });
        bank.push(['合計', String(counts.reduce((a, b) => a + b, 0)), String(total), '', '']);
        assert.deepEqual(tables.bank.map(([face, ...numbers]) => [face, ...numbers.map((n) => n.replaceAll(',', ''))]),
            bank, args.join(' '));
    }
    await page.close();
});

test('the envelope table is copied as tab-separated text, the records of mitoka-calc --csv', async () => {
    const page = await openPage();
    await chooseFaces(page, FACE_CHOICES[1]);
    const args = argsOf(FACE_CHOICES[1]);
    await page.fill('#memo', ENVELOPE_MEMO);
    await page.click('#copy-envelopes');
    const copied = await clipboard(page);
    assert.deepEqual(parseRecords(copied, '\t'), parseRecords(calc.csv(ENVELOPE_MEMO, args), ','));
    assert.match(copied, /\r\n3\t'-500\*1 返金\t-500\t1\t/, 'the formula guard of the reports');
    assert.ok(copied.endsWith('\r\n'));

    // A long memo, copied at once after the paste, before the page wrote
    // the table on its own: the copy takes the memo as it is.
    const memo = longMemo(3000, 5);
    await paste(page, memo);
    await page.click('#copy-envelopes');
    assert.deepEqual(parseRecords(await clipboard(page), '\t'), parseRecords(calc.csv(memo, args), ','));
    await page.close();
});

test('past 10,000 amount rows the page says the sheet cannot hold them, and copies the table', async () => {
    const page = await openPage();
    const memo = Array.from({ length: 10001 }, (_, i) => `${i + 1}*2`).join('\n');
    await paste(page, memo);
    await page.click('#copy-envelopes');
    await sheetShown(page);
    assert.match(await page.textContent('#sheet'), /10,001 行.*10,000 行まで/);
    assert.deepEqual(parseRecords(await clipboard(page), '\t'), parseRecords(calc.csv(memo), ','));
    await expectResultOf(page, memo, '10,001 amounts');
    await page.close();
});

test('a key typed while a 10,000-row sheet is being written waits behind no task of 200 ms or more, and the sheet then is whole', async () => {
    const memo = memoOfCountedRows(10000, 13);
    // A window tall enough to show the memo and the top of the sheet.
    const page = await openPage('', { width: 1280, height: 1400 });
    await paste(page, memo);
    assert.ok(await page.evaluate(() => ['memo', 'sheet'].every((id) => {
        const box = document.getElementById(id).getBoundingClientRect();
        return box.top < innerHeight && box.bottom > 0;
    })), 'the memo and the sheet on screen together');
    await page.waitForSelector('html[data-sheet="current"]');
    assert.equal(await sheetDifference(page, memo), '', 'the sheet after the paste');

    // Every long task from here on, and each key as the page gets it: when
    // it was sent, when its handler ran, and how far the sheet had got.
    await page.evaluate(() => {
        window.longTasks = [];
        new PerformanceObserver((list) => {
            for (const entry of list.getEntries()) window.longTasks.push({ start: entry.startTime, end: entry.startTime + entry.duration });
        }).observe({ type: 'longtask' });
        window.keys = [];
        document.getElementById('memo').addEventListener('keydown', (event) => window.keys.push({
            key: event.key, sent: event.timeStamp, handled: performance.now(), sheet: document.documentElement.dataset.sheet,
            rows: document.querySelectorAll('#sheet table.envelopes > tbody > tr:not(.total)').length,
        }));
    });
    const rowsShown = () => page.evaluate(() => document.querySelectorAll('#sheet table.envelopes > tbody > tr:not(.total)').length);
    // Until the page writes the sheet again and has some of its rows in.
    const sheetHalfWritten = () => page.waitForFunction(() => {
        const rows = document.querySelectorAll('#sheet table.envelopes > tbody > tr:not(.total)').length;
        return document.documentElement.dataset.sheet === 'pending' && rows > 0 && rows < 10000;
    }, null, { timeout: 60000 }).catch(() => assert.fail('the sheet was never seen half written'));

    // A blank row added at the start and taken away again: the memo still
    // counts the same 10,000 rows, each now a row further down, and the
    // sheet is written anew twice more.
    await page.keyboard.press('Control+Home');
    await page.keyboard.press('Enter');
    await sheetHalfWritten();
    await page.keyboard.press('Backspace');
    assert.equal((await shown(page)).memo, memo);
    const { keys, longTasks } = await page.evaluate(() => ({ keys: window.keys, longTasks: window.longTasks }));
    const key = keys.find((k) => k.key === 'Backspace');
    assert.equal(key.sheet, 'pending');
    assert.ok(key.rows > 0 && key.rows < 10000, `the key came while the sheet was being written (${key.rows} rows in)`);
    const inTheWay = longTasks.filter((task) => task.end - task.start > 200 && task.start < key.handled && task.end > key.sent);
    assert.deepEqual(inTheWay, [], 'no task of 200 ms or more between the key and its handler');

    // Printed halfway: the whole sheet, as it is once written.
    await sheetHalfWritten();
    const pdf = join(work, 'long.pdf');
    writeFileSync(pdf, await page.pdf({ format: 'A4' }));
    assert.equal(await page.getAttribute('html', 'data-sheet'), 'current', 'printing wrote the rest');
    assert.equal(await rowsShown(), 10000);
    assert.equal(await sheetDifference(page, memo), '', 'the sheet once printed');
    const printed = execFileSync('pdftotext', ['-layout', pdf, '-']).toString('utf8');
    const records = parseRecords(calc.csv(memo), ',');
    const grouped = (n) => Number(n).toLocaleString('en-US');
    for (const [row, , amount] of [records[1], records[5000], records[10000]]) {
        assert.match(printed, new RegExp(`^\\s*${grouped(row)} .* ${grouped(amount)} `, 'm'), `row ${row} printed`);
    }
    assert.match(printed, new RegExp(`合計 ${grouped(calc.result(memo).total)}円`));
    assert.match(printed, /検算.*一致/);

    await page.click('#copy-envelopes');
    assert.deepEqual(parseRecords(await clipboard(page), '\t'), records);

    // A digit typed at the end changes the last rows and the totals: the
    // sheet keeps the rest of what it shows.
    await page.evaluate(() => { window.firstGroup = document.querySelector('#sheet table.envelopes > tbody'); });
    await page.focus('#memo');
    await page.keyboard.press('Control+End');
    await page.keyboard.type('7');
    await page.waitForSelector('html[data-sheet="current"]');
    assert.equal(await sheetDifference(page, memo + '7'), '', 'the sheet after a digit at the end');
    assert.equal(await page.evaluate(() => window.firstGroup.isConnected), true, 'the first rows stayed in place');
    await page.close();
});

test('the sheet is written only when it comes on screen', async () => {
    const page = await openPage('', { width: 1280, height: 800 });
    const memo = memoOfCountedRows(300, 19);
    await paste(page, memo);
    await page.waitForTimeout(1000); // four times the pause after which a sheet on screen follows the memo
    assert.equal(await page.getAttribute('html', 'data-sheet'), 'pending', 'off screen, the sheet waits');
    await sheetShown(page);
    assert.equal(await sheetDifference(page, memo), '');
    await page.close();
});

test('消去 empties the memo and shows the result of no amount', async () => {
    const page = await openPage();
    await page.click('#clear');
    assert.equal((await shown(page)).memo, '');
    await expectResultOf(page, '', 'cleared');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'memo');
    await page.close();
});

test('Copy puts a column on the clipboard as the window does', async () => {
    const page = await openPage();
    const memo = '1200\n-500\n$FFFFFFFF';
    await page.fill('#memo', memo);
    await page.click('#copy-result');
    assert.equal(await clipboard(page), calc.columnText(memo));
    await page.click('#copy-denominations');
    assert.equal(await clipboard(page), '金種\r\n10000\r\n5000\r\n2000\r\n1000\r\n500\r\n100\r\n50\r\n10\r\n5\r\n1\r\n合計\r\n');
    await page.close();
});

test('#memo= opens with its memo, and リンクをコピー gives such an address', async () => {
    const memo = '田中 300+200\n1200\n〜\n100\u2028200';
    const page = await openPage('#memo=' + encodeURIComponent(memo));
    assert.equal((await shown(page)).memo, asTextArea(memo));
    await expectResultOf(page, memo, 'from the address');

    await page.fill('#memo', '佐藤\n700*3\n+ & # %');
    await page.click('#copy-link');
    const link = await clipboard(page);
    assert.ok(link.startsWith(pageUrl + '#memo='));
    const second = await context.newPage();
    await second.goto(link);
    await second.waitForSelector('html[data-engine="ready"]');
    assert.equal((await shown(second)).memo, '佐藤\n700*3\n+ & # %');
    await second.close();

    // A broken address loses nothing: the page says so and keeps its memo.
    const broken = await openPage('#memo=%E3%81');
    assert.equal((await shown(broken)).memo, SAMPLE_MEMO);
    assert.match(await broken.textContent('#status'), /読めませんでした/);
    await broken.close();
    await page.close();
});

// A mixed memo whose percent-encoded UTF-8 text is `length` characters,
// its last row padded to the length.
function memoOfEncodedLength(length) {
    let memo = '';
    let encoded = 0;
    for (const row of longMemo(Math.ceil(length / 6), 23).split('\n')) {
        const size = encodeURIComponent(row).length + 3; // a row and %0A
        if (encoded + size > length - 10) break;
        memo += row + '\n';
        encoded += size;
    }
    return memo + 'x'.repeat(length - encoded);
}

test('リンクをコピー copies no link past 2 MiB of address, which Chromium would not open, and copies one at 2 MiB', async () => {
    const LIMIT = 2 * 1024 * 1024;
    const page = await openPage();
    const start = await page.evaluate(() => location.href.split('#')[0] + '#memo=');
    for (const [name, length, copied] of [['one character over', LIMIT + 1, false], ['at the limit', LIMIT, true]]) {
        const memo = memoOfEncodedLength(length - start.length);
        await paste(page, memo);
        await page.evaluate(() => navigator.clipboard.writeText('コピー済みの文字'));
        await page.click('#copy-link');
        if (!copied) {
            assert.match(await page.textContent('#status'), /リンクにするには長すぎます.*2 MiB/, name);
            assert.equal(await page.getAttribute('#status', 'class'), 'error', name);
            assert.equal(await clipboard(page), 'コピー済みの文字', `${name}: the clipboard keeps what it had`);
            continue;
        }
        const link = await clipboard(page);
        assert.equal(link.length, LIMIT, name);
        const second = await context.newPage();
        await second.goto(link);
        await second.waitForSelector('html[data-engine="ready"]');
        assert.equal((await shown(second)).memo, memo, `${name}: the link opens with the memo`);
        await second.close();
    }
    await page.close();
});

test('the layout on a phone (360 × 640), on a desktop (1280 × 800) and at 200 % zoom', async () => {
    // 1280 × 800 at 200 % zoom lays the page out in 640 × 400 CSS pixels.
    const layouts = [['360x640', { width: 360, height: 640 }], ['1280x800', { width: 1280, height: 800 }],
        ['1280x800-at-200-percent', { width: 640, height: 400 }]];
    for (const [name, viewport] of layouts) {
        const page = await openPage('', viewport);
        const layout = await page.evaluate(() => {
            const box = (id) => document.getElementById(id).getBoundingClientRect();
            const buttons = [...document.querySelectorAll('button')].map((b) => b.getBoundingClientRect());
            return {
                overflow: document.documentElement.scrollWidth - window.innerWidth,
                smallestButton: Math.min(...buttons.map((b) => Math.min(b.width, b.height))),
                memo: box('memo'),
                denominations: box('denomination-column'),
                result: box('result-column'),
                memoLabel: document.getElementById('memo').labels[0]?.textContent ?? '',
                unnamedButtons: [...document.querySelectorAll('button')].filter((b) => !(b.getAttribute('aria-label') || b.textContent.trim())).length,
                unlabelledFields: [...document.querySelectorAll('input, textarea')].filter((f) => !f.labels[0]?.textContent.trim()).length,
                lowestChoice: Math.min(...[...document.querySelectorAll('label.choice')].map((l) => l.getBoundingClientRect().height)),
            };
        });
        assert.ok(layout.overflow <= 0, `${name}: nothing wider than the screen`);
        assert.ok(layout.smallestButton >= 44, `${name}: every button at least 44 px both ways`);
        assert.ok(layout.result.left >= layout.denominations.right, `${name}: the result column beside the denominations`);
        assert.equal(Math.round(layout.result.top), Math.round(layout.denominations.top), `${name}: the columns level`);
        assert.match(layout.memoLabel, /金額のメモ/);
        assert.equal(layout.unnamedButtons, 0);
        assert.equal(layout.unlabelledFields, 0);
        assert.ok(layout.lowestChoice >= 44, `${name}: every option at least 44 px high`);
        if (viewport.width >= 1000) assert.ok(layout.result.right <= layout.memo.left, 'desktop: results left of the memo');
        else assert.ok(layout.memo.bottom <= layout.denominations.top, 'phone: the memo above the results');
        if (options.screenshots && !name.includes('percent')) {
            mkdirSync(options.screenshots, { recursive: true });
            await page.screenshot({ path: join(options.screenshots, `web-${name}.png`) });
        }
        await page.close();
    }
});

test('printing gives the sheet: the total, every count and the bank order', async () => {
    const page = await openPage('', { width: 1280, height: 800 });
    const pdfText = async () => {
        const pdf = join(work, 'page.pdf');
        writeFileSync(pdf, await page.pdf({ format: 'A4' }));
        return execFileSync('pdftotext', ['-layout', pdf, '-']).toString('utf8');
    };
    const grouped = (n) => n.toLocaleString('en-US');
    const memo = '12345*7\n9999*3\n-500\n田中 2000*2\n7000';
    for (const choice of [FACE_CHOICES[0], FACE_CHOICES[3]]) {
        await chooseFaces(page, choice);
        await page.fill('#memo', memo);
        const text = await pdfText();
        const { faces, counts, total } = calc.result(memo, argsOf(choice));
        assert.match(text, /銀行で用意するお金/);
        assert.match(text, new RegExp(`合計 ${grouped(Number(total))}円`));
        // Each face in use: its row of the bank order with its pieces, yen,
        // and for coins the rolls of 50 and the loose pieces.
        const lines = text.split('\n');
        faces.forEach((face, i) => {
            const row = lines.find((line) => line.trim().startsWith(`${grouped(face)}円`));
            assert.ok(row, `${face}: a row of the bank order`);
            const cells = row.trim().split(/\s+/).slice(1);
            const expected = [counts[i], counts[i] * face].map(grouped);
            if (face < 1000) expected.push(String(Math.trunc(counts[i] / 50)), String(counts[i] % 50));
            assert.deepEqual(cells, expected, `${face} ${argsOf(choice).join(' ')}`);
        });
        for (const hidden of ['金額のメモ', 'リンクをコピー', '使う金種']) assert.doesNotMatch(text, new RegExp(hidden), 'only the sheet is printed');
    }
    // A long memo, printed at once after the paste, before the page wrote
    // the sheet on its own: printing writes it first.
    const long = longMemo(3000, 9);
    await paste(page, long);
    const text = await pdfText();
    assert.match(text, new RegExp(`合計 ${grouped(Number(calc.result(long, argsOf(FACE_CHOICES[3])).total))}円`));
    assert.match(text, /検算.*一致/);
    await page.close();
});

// Rows that look like money but are not counted as written, one of each
// kind, among rows that count and rows without a digit; the second field
// says whether the rule makes the row doubtful. The last but one is cut
// in the list after a character outside the basic plane.
const DOUBTFUL_ROWS = [
    ['1,200', true], ['1200', false], ['1200円', true], ['田中 1200', true], ['１２００', true], ['田中', false],
    ['3000000000', true], ['', false], ['12345678901', true], ['700*3', false], ['1000+2000+3000', true],
    ['300+200', false], ['田中300+200', true], ['35000*1 田中 一郎', false], ['700*0', true], ['↓', false],
    ['0', false], ['1200*1 田中', false], ['700円が3人', true], ['-500', false],
    ['立替'.repeat(19) + 'あ😀 1500 円', true], ['$10', false],
];
const DOUBTFUL_MEMO = DOUBTFUL_ROWS.map(([row]) => row).join('\n');

// A doubtful row as the page's list shows it: its number, its text as
// typed (the first 40 characters and "…"), its reason.
function listedAs({ row, text, reason }) {
    const characters = [...text];
    const shortText = characters.length > 40 ? characters.slice(0, 40).join('') + '…' : text;
    return `${row}行目: ${shortText} — ${reason}`;
}

const nextFrames = (page) => page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));

// The memo's view and the marks beside it as drawn now: each mark's row
// (from 0), title, name and box, and the memo's inside on screen.
async function marksNow(page) {
    await nextFrames(page);
    return page.evaluate(() => {
        const memo = document.getElementById('memo');
        const box = memo.getBoundingClientRect();
        const style = getComputedStyle(memo);
        const view = { left: box.left, top: box.top + memo.clientTop, bottom: box.top + memo.clientTop + memo.clientHeight };
        const marks = [...document.querySelectorAll('#memo-marks .mark')].map((mark) => {
            const r = mark.getBoundingClientRect();
            return { row: Number(mark.dataset.row), title: mark.title, name: mark.getAttribute('aria-label'), top: r.top, bottom: r.bottom, right: r.right };
        });
        return {
            view, marks, scrollTop: memo.scrollTop, clientHeight: memo.clientHeight, scrollHeight: memo.scrollHeight,
            lineHeight: parseFloat(style.lineHeight), paddingTop: parseFloat(style.paddingTop),
        };
    });
}

// The line of the memo that the caret is on (from 0).
const caretLine = (page) => page.evaluate(() => {
    const memo = document.getElementById('memo');
    return memo.value.slice(0, memo.selectionStart).split('\n').length - 1;
});

// Every mark, the memo scrolled through half a view at a time. Each mark
// stands left of the memo and in its view (none is drawn for a row out of
// it); a click into the memo level with a mark that is wholly in view puts
// the caret on the mark's row, as the browser places it.
async function everyMark(page) {
    const found = new Map();
    for (let top = 0; ; ) {
        await page.evaluate((t) => { document.getElementById('memo').scrollTop = t; }, top);
        const now = await marksNow(page);
        for (const mark of now.marks) {
            assert.ok(mark.right <= now.view.left + 0.5, `row ${mark.row}: the mark left of the memo`);
            assert.ok(mark.bottom > now.view.top && mark.top < now.view.bottom, `row ${mark.row}: a mark only for a row in view`);
            if (mark.top >= now.view.top && mark.bottom <= now.view.bottom) {
                await page.mouse.click(now.view.left + 24, (mark.top + mark.bottom) / 2);
                assert.equal(await caretLine(page), mark.row, `row ${mark.row}: the mark level with its line`);
                assert.equal(await page.evaluate(() => document.getElementById('memo').scrollTop), now.scrollTop, 'the click scrolled nothing');
            }
            found.set(mark.row, { row: mark.row, title: mark.title, name: mark.name });
        }
        if (now.scrollTop + now.clientHeight >= now.scrollHeight) break;
        top = now.scrollTop + Math.floor(now.clientHeight / 2);
    }
    return [...found.values()].sort((a, b) => a.row - b.row);
}

// The marks that mitoka-calc's doubtful rows call for: rows from 0.
const marksFor = (doubtful, firstRow = 0) => doubtful.map(({ row, reason }) => ({
    row: firstRow + row - 1, title: reason, name: `${firstRow + row}行目: ${reason}`,
}));

// Opens the list below the total and waits until it holds `count` rows.
// An open list follows the memo a pause after it changes: it is closed
// and opened again, which writes it at once.
async function openDoubtfulList(page, count) {
    if (await page.evaluate(() => document.getElementById('doubtful').open)) await page.click('#doubtful-summary');
    await page.click('#doubtful-summary');
    await page.waitForFunction((n) => document.querySelectorAll('#doubtful-list button').length === n, count);
    return page.evaluate(() => [...document.querySelectorAll('#doubtful-list button')].map((b) => b.textContent));
}

// After going to row `row`: the memo has the focus, the caret is at the
// row's start, and the row's line lies in the memo's view.
async function expectAtRow(page, row, name) {
    assert.equal(await page.evaluate(() => document.activeElement.id), 'memo', `${name}: the memo has the focus`);
    const { start, lineStart, scrollTop, clientHeight, lineHeight, paddingTop } = await page.evaluate((r) => {
        const memo = document.getElementById('memo');
        const style = getComputedStyle(memo);
        const lines = memo.value.split('\n');
        return {
            start: [memo.selectionStart, memo.selectionEnd], lineStart: lines.slice(0, r).join('\n').length + (r > 0 ? 1 : 0),
            scrollTop: memo.scrollTop, clientHeight: memo.clientHeight, lineHeight: parseFloat(style.lineHeight), paddingTop: parseFloat(style.paddingTop),
        };
    }, row);
    assert.deepEqual(start, [lineStart, lineStart], `${name}: the caret at the start of row ${row + 1}`);
    const top = paddingTop + row * lineHeight;
    assert.ok(top >= scrollTop - 0.5 && top + lineHeight <= scrollTop + clientHeight + 0.5, `${name}: row ${row + 1} in the memo's view`);
    const { marks } = await marksNow(page);
    assert.ok(marks.some((mark) => mark.row === row), `${name}: its mark beside it`);
}

// Types `memo` key by key, Enter between the rows.
async function typeMemo(page, memo) {
    await page.click('#memo');
    await page.keyboard.press('Control+A');
    await page.keyboard.press('Delete');
    const rows = memo.split('\n');
    for (const [i, row] of rows.entries()) {
        if (i > 0) await page.keyboard.press('Enter');
        await page.keyboard.type(row);
    }
    assert.equal((await shown(page)).memo, memo);
}

test('doubtful rows: a mark beside each row in view, the line below the total, its list, and each row gone to', async (t) => {
    const expected = calc.result(DOUBTFUL_MEMO);
    assert.deepEqual(expected.doubtful.map(({ row }) => row), DOUBTFUL_ROWS.flatMap(([, doubtful], i) => (doubtful ? [i + 1] : [])),
        'mitoka-calc finds the rows of the table doubtful');
    assert.equal(expected.doubtfulCount, expected.doubtful.length);
    for (const [how, enter] of [['pasted', paste], ['typed key by key', typeMemo]]) {
        await t.test(how, async () => {
            const page = await openPage('', { width: 1280, height: 800 });
            await enter(page, DOUBTFUL_MEMO);
            assert.equal(await page.isVisible('#doubtful-summary'), true);
            assert.equal(await page.textContent('#doubtful-summary'), `数えていない行が ${expected.doubtfulCount} 行あります`);
            assert.deepEqual(await everyMark(page), marksFor(expected.doubtful));

            const listed = await openDoubtfulList(page, expected.doubtful.length);
            assert.deepEqual(listed, expected.doubtful.map(listedAs));
            assert.equal(await page.isHidden('#doubtful-more'), true, 'no more rows than the list');
            // From the last row to the first: the memo scrolls back to each.
            for (const [i, doubtful] of [...expected.doubtful.entries()].reverse()) {
                await page.locator('#doubtful-list button').nth(i).click();
                await expectAtRow(page, doubtful.row - 1, listed[i]);
            }
            await page.close();
        });
    }
});

test('a click on a mark puts the caret on its row', async () => {
    const page = await openPage('', { width: 1280, height: 800 });
    await paste(page, DOUBTFUL_MEMO);
    await page.evaluate(() => document.getElementById('clear').focus());
    const { marks } = await marksNow(page);
    const mark = marks.find((m) => m.row > 0);
    await page.locator(`#memo-marks .mark[data-row="${mark.row}"]`).click();
    await expectAtRow(page, mark.row, 'the mark clicked');
    await page.close();
});

test('no doubtful rows: the line is hidden and no mark drawn; screen readers hear the total and the doubtful rows after a pause', async () => {
    const page = await openPage('', { width: 1280, height: 800 });
    // The sample memo's 700円が3人, and nothing said yet.
    const sample = calc.result(SAMPLE_MEMO);
    assert.equal(await page.textContent('#doubtful-summary'), `数えていない行が ${sample.doubtfulCount} 行あります`);
    assert.equal(await page.textContent('#announcement'), '', 'nothing is said as the page opens');
    assert.equal(await page.getAttribute('#announcement', 'role'), 'status', 'a polite live region');

    // Each change of the live region and each edit, as the page has them.
    await page.evaluate(() => {
        window.heard = [];
        window.edits = [];
        const region = document.getElementById('announcement');
        new MutationObserver(() => window.heard.push({ text: region.textContent, at: performance.now() }))
            .observe(region, { childList: true, characterData: true, subtree: true });
        // The edits: keys, and the buttons that change the memo.
        document.addEventListener('input', () => window.edits.push(performance.now()), true);
        document.addEventListener('click', (event) => {
            if (event.target.closest('button')) window.edits.push(performance.now());
        }, true);
    });
    const heardAfterPause = async (text, name) => {
        await page.waitForFunction((t) => document.getElementById('announcement').textContent === t, text);
        const { heard, edits } = await page.evaluate(() => ({ heard: window.heard, edits: window.edits }));
        for (const { at } of heard) {
            const before = edits.filter((e) => e < at).at(-1);
            assert.ok(at - before >= 500, `${name}: said ${Math.round(at - before)} ms after the key before it, not at a key`);
        }
        const gaps = edits.slice(1).map((e, i) => e - edits[i]);
        if (gaps.every((gap) => gap < 500)) assert.equal(heard.length, 1, `${name}: said once after the keys`);
        await page.evaluate(() => { window.heard = []; window.edits = []; });
    };

    const grouped = (total) => Number(total).toLocaleString('en-US');
    for (const [name, memo] of [['empty', ''], ['amounts, sums, names and notes', '1200\n700*3\n300+200\n35000*1 田中 一郎\n0\n↓\n田中\n\n-500\n$10'],
        ['a row that grew doubtful', '1200\n700*3\n1,200'], ['typed back', '1200\n700*3\n1']]) {
        await typeMemo(page, memo);
        const { total, doubtfulCount } = calc.result(memo);
        const hidden = doubtfulCount === 0;
        assert.equal(await page.isHidden('#doubtful'), hidden, `${name}: the line ${hidden ? 'hidden' : 'shown'}`);
        if (!hidden) assert.equal(await page.textContent('#doubtful-summary'), `数えていない行が ${doubtfulCount} 行あります`, name);
        assert.deepEqual((await everyMark(page)).length, doubtfulCount, `${name}: a mark per doubtful row`);
        await heardAfterPause(`合計 ${grouped(total)}円` + (hidden ? '' : `、数えていない行 ${doubtfulCount} 行`), name);
    }
    await page.click('#clear');
    await heardAfterPause('合計 0円', '消去');
    assert.equal(await page.isHidden('#doubtful'), true);
    assert.equal((await marksNow(page)).marks.length, 0);
    await page.close();
});

test('?+? and 計算 keep the rows doubtful as they were typed, until the memo is edited', async () => {
    const page = await openPage('', { width: 1280, height: 800 });
    const memo = '1000+2000+3000\n300+200\n田中300+200\n1200\n12345678901+1';
    const typed = calc.result(memo);
    const joined = calc.joined(memo);
    assert.notEqual(calc.result(joined).doubtfulCount, typed.doubtfulCount, 'the join changes what the rule finds');
    const expectDoubtsOf = async (judged, name) => {
        const expected = calc.result(judged);
        assert.equal(await page.textContent('#doubtful-summary'), expected.doubtfulCount ? `数えていない行が ${expected.doubtfulCount} 行あります` : '', name);
        assert.equal(await page.isHidden('#doubtful'), expected.doubtfulCount === 0, name);
        assert.deepEqual(await everyMark(page), marksFor(expected.doubtful), name);
        if (expected.doubtfulCount) assert.deepEqual(await openDoubtfulList(page, expected.doubtful.length), expected.doubtful.map(listedAs), name);
    };
    await page.fill('#memo', memo);
    for (const button of ['#join', '#calculate']) {
        await page.click(button);
        assert.equal((await shown(page)).memo, joined, button);
        await expectResultOf(page, joined, button);
        await expectDoubtsOf(memo, `after ${button}`);
        // The sheet lists them too, as mitoka-calc --sheet does for the memo as typed.
        await sheetShown(page);
        assert.equal(await sheetDifference(page, memo), '', `the sheet after ${button}`);
        await page.click('#undo');
        assert.equal((await shown(page)).memo, memo);
        await expectDoubtsOf(memo, `${button} undone`);
    }
    await page.click('#calculate');
    await page.focus('#memo');
    await page.keyboard.press('Control+End');
    await page.keyboard.type('5');
    await expectDoubtsOf(joined + '5', 'edited after 計算');
    await page.close();
});

test('a pasted memo of 10,000 rows: every doubtful row counted, the first 1,000 listed, and the marks of the rows in view', async () => {
    const page = await openPage('', { width: 1280, height: 800 });
    const memo = longMemo(10000, 31);
    const rows = memo.split('\n');
    const expected = calc.result(memo);
    assert.ok(expected.doubtfulCount > 1000 && expected.doubtful.length === 1000, 'more doubtful rows than mitoka-calc lists');
    await paste(page, memo);
    assert.equal(await page.textContent('#doubtful-summary'), `数えていない行が ${expected.doubtfulCount.toLocaleString('en-US')} 行あります`);
    const listed = await openDoubtfulList(page, 1000);
    assert.deepEqual(listed, expected.doubtful.map(listedAs));
    assert.equal(await page.textContent('#doubtful-more'), `ほかに ${(expected.doubtfulCount - 1000).toLocaleString('en-US')} 行あります。`);

    // The view at the top, across the last listed row, and at the end:
    // the marks are the doubtful rows that mitoka-calc finds among the rows
    // in view, each judged on its own text.
    const lastListed = expected.doubtful[999].row - 1;
    for (const [name, row] of [['the top', 0], ['the last listed row', lastListed], ['the end', rows.length - 1]]) {
        await page.evaluate((r) => {
            const memo = document.getElementById('memo');
            const style = getComputedStyle(memo);
            memo.scrollTop = parseFloat(style.paddingTop) + r * parseFloat(style.lineHeight) - memo.clientHeight / 2;
        }, row);
        const now = await marksNow(page);
        const first = Math.max(0, Math.floor((now.scrollTop - now.paddingTop) / now.lineHeight));
        const last = Math.min(rows.length - 1, Math.floor((now.scrollTop + now.clientHeight - now.paddingTop) / now.lineHeight));
        assert.ok(first <= row && row <= last, `${name}: row ${row + 1} in view`);
        const inView = calc.result(rows.slice(first, last + 1).join('\n')).doubtful;
        assert.ok(inView.length > 0, `${name}: doubtful rows in view`);
        assert.deepEqual(now.marks.map(({ row: r, title, name: n }) => ({ row: r, title, name: n })), marksFor(inView, first), name);
    }

    await page.locator('#doubtful-list button').nth(999).click();
    await expectAtRow(page, lastListed, 'the last listed row');
    await page.locator('#doubtful-list button').nth(0).click();
    await expectAtRow(page, expected.doubtful[0].row - 1, 'the first listed row');
    await page.close();
});

test('on a phone the line and its list stay clear of the total bar, and a row of it goes to the memo', async () => {
    const page = await openPage('', { width: 360, height: 640 });
    await paste(page, DOUBTFUL_MEMO);
    const expected = calc.result(DOUBTFUL_MEMO).doubtful;
    const clearOfBar = (selector) => page.evaluate((s) => {
        const box = document.querySelector(s).getBoundingClientRect();
        const bar = document.querySelector('.total-bar').getBoundingClientRect();
        return { bottom: box.bottom, top: box.top, barTop: bar.top, inView: box.top >= 0 && box.bottom <= bar.top };
    }, selector);
    // The line scrolled to lie under the bar, then reached with the keyboard.
    await page.evaluate(() => {
        const line = document.getElementById('doubtful-summary').getBoundingClientRect();
        window.scrollBy(0, line.bottom - innerHeight + 4);
    });
    const under = await clearOfBar('#doubtful-summary');
    assert.ok(under.bottom > under.barTop, 'the line starts under the bar');
    await page.evaluate(() => document.getElementById('copy-result').focus({ preventScroll: true }));
    await page.keyboard.press('Tab');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'doubtful-summary', 'Tab reaches the line');
    const line = await clearOfBar('#doubtful-summary');
    assert.ok(line.inView, `the line above the bar (${line.top}–${line.bottom}, bar at ${line.barTop})`);

    await page.keyboard.press('Enter');
    await page.waitForFunction((n) => document.querySelectorAll('#doubtful-list button').length === n, expected.length);
    for (let i = 0; i < 3; ++i) {
        await page.keyboard.press('Tab');
        const focused = await page.evaluate(() => document.activeElement.closest('#doubtful-list') !== null);
        assert.ok(focused, `Tab ${i + 1} reaches a row of the list`);
        const button = await clearOfBar('#doubtful-list button:focus');
        assert.ok(button.inView, `row ${i + 1} of the list above the bar`);
    }
    const layout = await page.evaluate(() => ({
        overflow: document.documentElement.scrollWidth - innerWidth,
        smallest: Math.min(...[...document.querySelectorAll('#doubtful-list button, #doubtful-summary')].map((b) => {
            const r = b.getBoundingClientRect();
            return Math.min(r.width, r.height);
        })),
    }));
    assert.ok(layout.overflow <= 0, 'nothing wider than the screen');
    assert.ok(layout.smallest >= 44, 'the line and each row of the list at least 44 px both ways');

    await page.keyboard.press('Enter'); // the third row of the list
    await expectAtRow(page, expected[2].row - 1, 'from the phone\'s list');
    const memoBox = await clearOfBar('#memo');
    assert.ok(memoBox.top < memoBox.barTop && memoBox.bottom > 0, 'the memo on screen');
    await page.close();
});

test('使い方: a section of the page, folded until opened', async () => {
    for (const viewport of [{ width: 360, height: 640 }, { width: 1280, height: 800 }]) {
        const page = await openPage('', viewport);
        const guide = page.locator('details#guide');
        assert.equal(await guide.count(), 1);
        assert.equal(await page.textContent('#guide > summary'), '使い方');
        assert.equal(await guide.evaluate((d) => d.open), false, 'folded as the page opens');
        assert.equal(await page.isVisible('#guide .guide-body'), false);
        await page.click('#guide > summary');
        assert.equal(await guide.evaluate((d) => d.open), true);
        assert.equal(await page.isVisible('#guide .guide-body'), true);
        const text = await page.textContent('#guide .guide-body');
        for (const words of ['1行に1件', '700*3', '300+200', '1200*1 田中', '数えていない行', '1,200', '1000+2000+3000', '700*0',
            '計算', '?+?', '元に戻す', '消去', 'Copy', 'リンクをコピー', '2000円札を使う', '使う金種', '封筒の表をコピー', '印刷']) {
            assert.ok(text.includes(words), `${words} in 使い方`);
        }
        assert.ok(await page.evaluate(() => document.documentElement.scrollWidth <= innerWidth), 'opened, nothing wider than the screen');
        assert.equal(await page.evaluate(() => document.querySelectorAll('#guide a, #guide [src], #guide [href]').length), 0, 'it links to nothing');
        await page.click('#guide > summary');
        assert.equal(await guide.evaluate((d) => d.open), false, 'folds again');
        await page.close();
    }
});

test('a request to any address is refused, and no page sent any', async () => {
    assert.deepEqual(refusals, [], 'the page itself does nothing that its policy refuses');
    const page = await openPage();
    const refused = await page.evaluate(() => fetch('http://127.0.0.1:9/').then(() => false, () => true));
    assert.equal(refused, true);
    await page.close();
    const own = new URL(pageUrl);
    assert.ok(requests.includes(own.href), 'the events were recorded: the page itself was read');
    const elsewhere = requests.filter((url) => { const u = new URL(url); u.hash = ''; return u.href !== own.href; });
    assert.deepEqual(elsewhere, []);
});
