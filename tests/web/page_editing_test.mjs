// Editing the web page's memo, in Chromium: ?+?, 計算 and the undo of their
// join; every row break on a line of its own, however the memo came in.
//   node page_editing_test.mjs --page mitoka-<version>-web.html --calc mitoka-calc --chromium /usr/bin/chromium
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { longMemo } from './memos.mjs';
import { calc, openPage, shown, asTextArea, expectResultOf, linesOf, paste } from './page_fixture.mjs';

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
