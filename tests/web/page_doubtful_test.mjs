// The rows that look like money but are not counted as written, in the web
// page in Chromium, against mitoka-calc --json: their marks beside the memo,
// the line below the total, its list, the live region, and on a phone.
//   node page_doubtful_test.mjs --page mitoka-<version>-web.html --calc mitoka-calc --chromium /usr/bin/chromium
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { SAMPLE_MEMO, longMemo } from './memos.mjs';
import { calc, openPage, shown, expectResultOf, sheetShown, sheetDifference, paste } from './page_fixture.mjs';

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
