// The sheet's title and date in Chromium: typed above the sheet, they head
// the sheet exactly as mitoka-calc --sheet --title= --date= heads it, print
// to PDF with it, and are kept only while the page is open.
//   node page_title_test.mjs --page mitoka-<version>-web.html --calc mitoka-calc --chromium /usr/bin/chromium
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';

import { work, openPage, sheetShown, sheetDifference } from './page_fixture.mjs';

const MEMO = '35000*1 田中 一郎\n700*3\n1200';

// A title with markup, one with bidi controls, one far past what the
// sheet shows, and none; a date, and none.
const HEADINGS = [
    ['markup', '<script>alert(1)</script>12月分 給与 & 賞与', '2026-12-25'],
    ['bidi controls', '\u202Eabc\u2066 給与\u2069', ''],
    ['500 characters', 'あ'.repeat(250) + 'x'.repeat(250), '2024-02-29'],
    ['none', '', ''],
];

test('the title and the date head the sheet as mitoka-calc writes it, and print', async (t) => {
    const page = await openPage('', { width: 1280, height: 800 });
    await page.fill('#memo', MEMO);
    for (const [name, title, date] of HEADINGS) {
        await t.test(name, async () => {
            await page.fill('#sheet-title', title);
            await page.fill('#sheet-date', date);
            await sheetShown(page);
            const args = [...(title ? [`--title=${title}`] : []), ...(date ? [`--date=${date}`] : [])];
            assert.equal(await sheetDifference(page, MEMO, args), '', `the sheet of --sheet ${args.join(' ')}`);
            assert.equal(await page.locator('#sheet script').count(), 0, 'the title stays text');
        });
    }

    await t.test('print to PDF holds the title and the date', async () => {
        await page.fill('#sheet-title', '12月分 給与');
        await page.fill('#sheet-date', '2026-12-25');
        const pdf = join(work, 'title.pdf');
        writeFileSync(pdf, await page.pdf({ format: 'A4' }));
        const printed = execFileSync('pdftotext', ['-layout', pdf, '-'], { maxBuffer: 1 << 28 }).toString('utf8');
        assert.match(printed, /12月分 給与\s+金種表/);
        assert.match(printed, /2026年12月25日（金）/);
        assert.match(printed, /35,000/);
    });

    await t.test('kept only while the page is open', async () => {
        await page.reload();
        await page.waitForSelector('html[data-engine="ready"]');
        assert.equal(await page.inputValue('#sheet-title'), '');
        assert.equal(await page.inputValue('#sheet-date'), '');
        assert.equal(await page.evaluate(() => localStorage.length + sessionStorage.length), 0);
    });
    await page.close();
});
