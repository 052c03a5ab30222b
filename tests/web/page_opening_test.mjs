// The web page as it opens, in Chromium: its sample memo and the result
// it carries, shown before any script runs; without WebAssembly; in a
// browser without its own base64 decoder.
//   node page_opening_test.mjs --page mitoka-<version>-web.html --calc mitoka-calc --chromium /usr/bin/chromium
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { SAMPLE_MEMO } from './memos.mjs';
import { calc, pageUrl, context, openPage, shown, expectResultOf, clipboard } from './page_fixture.mjs';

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
