// The web page's layout in Chromium, on a phone, on a desktop and at 200 %
// zoom, with screenshots; 使い方.
//   node page_layout_test.mjs --page mitoka-<version>-web.html --calc mitoka-calc --chromium /usr/bin/chromium
//                             [--screenshots DIR]
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';

import { options, openPage } from './page_fixture.mjs';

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
