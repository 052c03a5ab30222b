// The web page's sheet, in Chromium, against mitoka-calc --csv and --sheet:
// the envelope table, the bank order and their copy; the sheet's limit of
// rows; typing while a long sheet is written; printing.
//   node page_sheet_test.mjs --page mitoka-<version>-web.html --calc mitoka-calc --chromium /usr/bin/chromium
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';

import { FACE_CHOICES, argsOf, longMemo } from './memos.mjs';
import { calc, work, openPage, shown, expectResultOf, chooseFaces, sheetShown, sheetTables, sheetDifference, memoOfCountedRows, plainNumber, clipboard, paste } from './page_fixture.mjs';
import { parseRecords } from './records.mjs';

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
        // After the data, on every row, the two columns the clerk fills in
        // by hand: 済 (a box to tick) and 受領印 (room for a seal), empty.
        const handFilled = (cells, what) => {
            assert.deepEqual(cells.slice(-2), ['', ''], `${what}: 済 and 受領印 are left to fill in`);
            return cells.slice(0, -2);
        };
        assert.deepEqual(tables.envelopes.map((cells) => handFilled(cells, `row ${cells[0]}`))
            .map(([row, text, ...numbers]) => [row, text, ...numbers.map(plainNumber)]), expected, args.join(' '));
        assert.deepEqual(handFilled(tables.envelopeTotals, 'the totals').slice(1).map(plainNumber), totals.slice(2), args.join(' '));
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
        // Each face then has 受取確認: the pieces received and a box to
        // tick, both left to fill in on paper.
        assert.deepEqual(tables.bank.map((cells) => cells.slice(5)), bank.map(() => ['', '']), `${args.join(' ')}: 受取確認`);
        assert.deepEqual(tables.bank.map(([face, ...numbers]) => [face, ...numbers.slice(0, 4).map((n) => n.replaceAll(',', ''))]),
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
    const printed = execFileSync('pdftotext', ['-layout', pdf, '-'], { maxBuffer: 1 << 28 }).toString('utf8');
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

test('printing gives the sheet: the total, every count and the bank order', async () => {
    const page = await openPage('', { width: 1280, height: 800 });
    const pdfText = async () => {
        const pdf = join(work, 'page.pdf');
        writeFileSync(pdf, await page.pdf({ format: 'A4' }));
        return execFileSync('pdftotext', ['-layout', pdf, '-'], { maxBuffer: 1 << 28 }).toString('utf8');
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
