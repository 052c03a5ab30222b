// The memo in the web page's address, in Chromium: #memo= and リンクをコピー,
// and the link's limit.
//   node page_link_test.mjs --page mitoka-<version>-web.html --calc mitoka-calc --chromium /usr/bin/chromium
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { SAMPLE_MEMO, longMemo } from './memos.mjs';
import { pageUrl, context, openPage, shown, asTextArea, expectResultOf, clipboard, paste } from './page_fixture.mjs';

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
