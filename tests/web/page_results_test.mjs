// The web page's live results, in Chromium, against mitoka-calc: key by key,
// on a table of memos, on a long paste, with the options' faces; 消去 and the
// Copy buttons.
//   node page_results_test.mjs --page mitoka-<version>-web.html --calc mitoka-calc --chromium /usr/bin/chromium
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { FACE_CHOICES, FACE_MEMO, MEMOS, SAMPLE_MEMO, argsOf, longMemo } from './memos.mjs';
import { ALL_FACES, calc, openPage, shown, asTextArea, expectResultOf, chooseFaces, clipboard, paste } from './page_fixture.mjs';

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
    assert.equal(await clipboard(page), ['金種', ...ALL_FACES, '合計'].join('\r\n') + '\r\n');
    await page.close();
});
