// The web page's file and its privacy, in Chromium: one file that carries
// everything, a policy that allows no address, and no request sent while
// the page is used.
//   node page_network_test.mjs --page mitoka-<version>-web.html --calc mitoka-calc --chromium /usr/bin/chromium
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { statSync } from 'node:fs';
import { test } from 'node:test';

import { clipboard, openPage, options, pageUrl, refusals, requests, sheetShown } from './page_fixture.mjs';

test('the one file carries everything, under 1 MB, with a policy that allows no address', () => {
    assert.ok(statSync(options.page).size < 1024 * 1024);
    const html = execFileSync('cat', [options.page]).toString('utf8');
    const policy = html.match(/<meta http-equiv="Content-Security-Policy" content="([^"]*)">/);
    assert.ok(policy, 'the page has a Content-Security-Policy');
    assert.match(policy[1], /default-src 'none'/);
    assert.doesNotMatch(policy[1], /https?:|\*|'unsafe-inline'|'unsafe-eval'/);
    assert.doesNotMatch(html, /\b(src|href)="(?!#)[^"]/, 'nothing is loaded from elsewhere');
});

test('a request to any address is refused, and the page sends none as it is used', async () => {
    // The page opened, with a memo in its address, typed in, joined, its
    // sheet written and printed, its link copied.
    const page = await openPage('#memo=' + encodeURIComponent('田中 300+200\n1200'), { width: 1280, height: 800 });
    await page.focus('#memo');
    await page.keyboard.press('Control+End');
    await page.keyboard.type('\n700*3\n1,200');
    await page.click('#calculate');
    await sheetShown(page);
    await page.pdf({ format: 'A4' });
    await page.click('#copy-link');
    await page.click('#copy-envelopes');
    assert.match(await clipboard(page), /\t/, 'the page was used');
    const refused = await page.evaluate(() => fetch('http://127.0.0.1:9/').then(() => false, () => true));
    assert.equal(refused, true);
    await page.close();
    assert.deepEqual(refusals.filter((text) => !text.includes('127.0.0.1:9')), [],
        'the page itself does nothing that its policy refuses');
    const own = new URL(pageUrl);
    assert.ok(requests.includes(own.href), 'the events were recorded: the page itself was read');
    const elsewhere = requests.filter((url) => { const u = new URL(url); u.hash = ''; return u.href !== own.href; });
    assert.deepEqual(elsewhere, []);
});
