// The web page for every clerk, in Chromium: axe-core finds nothing on a
// phone and a desktop, light and dark; the total is said once the clerk
// pauses, in the windows' sentence; 消去 can be undone; the two columns read
// as pairs; the total bar never hides the focused control while tabbing.
//   node page_accessibility_test.mjs --page mitoka-<version>-web.html --calc mitoka-calc --chromium /usr/bin/chromium
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { test } from 'node:test';

import { calc, openPage, sheetShown, shown, chooseFaces, paste } from './page_fixture.mjs';

const require = createRequire(import.meta.url);
const axeSource = readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');

const PHONE = { width: 360, height: 640 };
const DESKTOP = { width: 1280, height: 800 };
// 1280 × 800 at 200 % zoom lays the page out in 640 × 400 CSS pixels.
const ZOOMED = { width: 640, height: 400 };

// axe-core's violations in the page as it is now, each as its rule and the
// first nodes it names.
async function violations(page) {
    // Evaluated through the protocol: the page's policy refuses every
    // script but its own.
    if (!(await page.evaluate(() => typeof window.axe === 'object'))) await page.evaluate(axeSource);
    const found = await page.evaluate(async () => (await window.axe.run(document)).violations);
    return found.map((v) => `${v.id} (${v.impact}): ${v.help} — ${v.nodes.slice(0, 3).map((n) => n.target.join(' ')).join(', ')}`);
}

const grouped = (total) => BigInt(total).toLocaleString('en-US');
const sentenceFor = (memo, args = []) => {
    const { total, doubtfulCount } = calc.result(memo, args);
    return `合計 ${grouped(total)}円` + (doubtfulCount > 0 ? `、数えていない行 ${doubtfulCount.toLocaleString('en-US')} 行` : '');
};

// Records every change of the live region of the total from now on.
async function listen(page) {
    await page.evaluate(() => {
        window.heard = [];
        const region = document.getElementById('announcement');
        new MutationObserver(() => window.heard.push(region.textContent))
            .observe(region, { childList: true, characterData: true, subtree: true });
    });
}

// What the live region says once the page has settled: every text it took
// since `listen` (an empty one only clears it for the next), and the last.
async function heard(page, expected, name) {
    await page.waitForFunction((t) => document.getElementById('announcement').textContent === t, expected);
    // Long enough for a second announcement of the same command to come.
    await page.waitForTimeout(1500);
    const texts = await page.evaluate(() => window.heard.filter((t) => t !== ''));
    await page.evaluate(() => { window.heard = []; });
    assert.deepEqual(texts, [expected], `${name}: said once, as the windows say it`);
}

test('axe-core finds nothing: on a phone and a desktop, light and dark, at start-up, after 計算 and with the sheet', async () => {
    for (const viewport of [PHONE, DESKTOP]) {
        for (const colorScheme of ['light', 'dark']) {
            const name = `${viewport.width}×${viewport.height} ${colorScheme}`;
            const page = await openPage('', viewport);
            await page.emulateMedia({ colorScheme });
            assert.deepEqual(await violations(page), [], `${name}: at start-up`);

            await page.fill('#memo', '田中 一郎\n35000*1\n1,200\n300+200\n700*3\nメモ');
            await page.click('#calculate');
            await page.click('#doubtful > summary');
            await page.waitForSelector('#doubtful-list button');
            assert.deepEqual(await violations(page), [], `${name}: after a memo and 計算, the doubtful rows open`);

            await page.click('#copy-result');
            await page.waitForFunction(() => document.getElementById('status').textContent !== '');
            await sheetShown(page);
            assert.deepEqual(await violations(page), [], `${name}: with the sheet shown and a message in the bar`);

            // axe-core as injected sees a fault planted in the page.
            await page.evaluate(() => document.querySelector('.commands').append(document.createElement('input')));
            assert.ok((await violations(page)).some((v) => v.startsWith('label ')), `${name}: a field without a label is found`);
            await page.close();
        }
    }
});

test('the total is said after a pause in typing, after 計算, ?+?, 消去 and a change of faces, once each', async () => {
    const page = await openPage('', DESKTOP);
    assert.equal(await page.getAttribute('#announcement', 'role'), 'status');
    await listen(page);

    // Typing: said after the pause, once, however many keys came before.
    const typed = '1200\n700*3\n1,200\n';
    await page.fill('#memo', '');
    await page.focus('#memo');
    await page.keyboard.type(typed, { delay: 20 });
    await heard(page, sentenceFor(typed), 'typing');

    // A note typed on changes nothing: nothing is said again.
    await page.keyboard.type('メモ');
    await page.waitForTimeout(2000);
    assert.deepEqual(await page.evaluate(() => window.heard), [], 'a pause that changed nothing says nothing');

    // 計算 is answered even when the total stays as it was.
    await page.click('#calculate');
    await heard(page, sentenceFor(typed), '計算 with nothing to join');
    const withSum = `${typed}メモ\n300+200`;
    await page.keyboard.type('\n300+200');
    await page.click('#join');
    assert.equal((await shown(page)).memo, calc.joined(withSum));
    await heard(page, sentenceFor(withSum), '?+?');

    // A face left out: the same total, said again.
    await chooseFaces(page, { with2000: false, without: [500] });
    await heard(page, sentenceFor(withSum), 'a face left out');

    await page.click('#clear');
    await heard(page, '合計 0円', '消去');
    await page.close();
});

test('the sentence comes from the engine, as the windows write it', async () => {
    const page = await openPage();
    const sentences = await page.evaluate(() => MitokaEngine.load(() => Uint8Array.from(atob(document.getElementById('engine').textContent), (c) => c.charCodeAt(0)))
        .then((engine) => [[0, 0], [4750, 0], [4750, 2], ['-1500', 0], ['1234567', 12345], ['9223372036854775807', 0],
            ['9223372036854775808', 0], ['', 0], ['12a', 0]].map(([total, uncounted]) => engine.totalSentence(total, uncounted))));
    assert.deepEqual(sentences, ['合計 0円', '合計 4,750円', '合計 4,750円、数えていない行 2 行', '合計 -1,500円',
        '合計 1,234,567円、数えていない行 12,345 行', '合計 9,223,372,036,854,775,807円', null, null, null]);
    await page.close();
});

test('消去 can be undone: by Ctrl+Z and by 元に戻す, the memo back exactly, the result with it', async () => {
    const memo = '田中 一郎\n35000*1\n\n  800\n1,200\n700*3 メモ\n😀\t終わり';
    for (const [name, undo] of [['Ctrl+Z', (page) => page.keyboard.press('Control+Z')], ['元に戻す', (page) => page.click('#undo')]]) {
        const page = await openPage('', PHONE);
        await paste(page, memo);
        const before = await shown(page);
        assert.equal(await page.isDisabled('#undo'), true);
        await page.click('#clear');
        assert.equal((await shown(page)).memo, '', `${name}: 消去 empties the memo`);
        assert.equal((await shown(page)).total, calc.result('').total, `${name}: and the total`);
        assert.equal(await page.isDisabled('#undo'), false, `${name}: 元に戻す after 消去`);
        assert.equal(await page.evaluate(() => document.activeElement.id), 'memo');
        await undo(page);
        assert.deepEqual(await shown(page), before, `${name}: the memo and its result back`);
        assert.equal(await page.isDisabled('#undo'), true, `${name}: once`);
        assert.equal(await page.textContent('#doubtful-summary'), `数えていない行が ${calc.result(memo).doubtfulCount} 行あります`);

        // Once the clerk types after 消去, the empty memo is theirs.
        await page.click('#clear');
        await page.keyboard.type('500');
        assert.equal(await page.isDisabled('#undo'), true, `${name}: typing after 消去 keeps it`);
        assert.equal((await shown(page)).memo, '500');
        await page.close();
    }
});

test('the columns read as pairs of a face and its amount; the start-up zeros as none', async () => {
    const page = await openPage('', PHONE);
    const pairs = () => page.evaluate(() => [...document.querySelectorAll('#result-pairs tr')].map((tr) => [...tr.cells].map((c) => c.textContent).join(' ')));
    assert.equal(await page.getAttribute('.columns', 'aria-hidden'), 'true', 'the visible columns are not read twice');
    await page.fill('#memo', '5000\n10000*3\n-50\n8');
    const { column } = await shown(page);
    const faces = (await page.textContent('#denomination-column')).split('\n').slice(1, -1);
    assert.deepEqual(await pairs(), [
        ...faces.map((face, i) => {
            if (face === '2000') return '2000円 使わない';
            const amount = column[i + 1];
            return `${face}円 ${/^-?0*$/.test(amount) ? 'なし' : BigInt(amount).toLocaleString('en-US')}`;
        }),
        `合計 ${grouped(column[11])}円`,
    ]);
    const read = await pairs();
    assert.ok(read.includes('5000円 5,000') && read.includes('10000円 30,000') && read.includes('1000円 なし'), read.join(' / '));
    assert.ok(read.includes('50円 -50'), 'a negative amount as it is');
    await chooseFaces(page, { with2000: true, without: [5000] });
    const withFaces = await pairs();
    assert.ok(withFaces.includes('5000円 使わない') && withFaces.includes('2000円 4,000'), withFaces.join(' / '));
    await page.close();
});

// Resolves once the page has been rendered again (layout, resize
// observers, paint) after everything done so far.
const afterNextRendering = (page) => page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));

// Tabs through the whole page and gives each control the focus reached
// whose box lies under the total bar, or, for one taller than the screen
// above the bar, whose top is not on screen.
async function coveredWhileTabbing(page) {
    const covered = [];
    // From the first control: Tab after a blur goes on from where the
    // focus was.
    await page.focus('#guide > summary');
    for (let i = 0; i < 200; ++i) {
        if (i > 0) await page.keyboard.press('Tab');
        const focus = await page.evaluate(() => {
            const element = document.activeElement;
            if (!element || element === document.body) return null;
            const box = element.getBoundingClientRect();
            const bar = document.querySelector('.total-bar').getBoundingClientRect();
            const barTop = bar.height > 0 ? bar.top : innerHeight;
            const name = element.id || `${element.tagName} ${element.getAttribute('aria-label') ?? element.textContent.trim().slice(0, 20)}`;
            // A pixel's leeway for borders and rounding; of a control taller
            // than the screen above the bar, some part above it.
            const clear = box.height <= barTop ? box.top >= -1 && box.bottom <= barTop + 1 : box.top < barTop - 44 && box.bottom > 44;
            return { name, clear, box: `${Math.round(box.top)}–${Math.round(box.bottom)} under a bar at ${Math.round(barTop)}` };
        });
        if (!focus) return { covered, steps: i };
        if (!focus.clear) covered.push(`${focus.name}: ${focus.box}`);
    }
    throw new Error('Tab never left the page');
}

test('tabbing through the page on a phone and at 200 % zoom, the total bar never hides the focused control', async () => {
    for (const viewport of [PHONE, ZOOMED]) {
        const page = await openPage('', viewport);
        await page.fill('#memo', '1,200\n300+200\n700*3');
        await page.click('#doubtful > summary');
        await page.waitForSelector('#doubtful-list button');
        const { covered, steps } = await coveredWhileTabbing(page);
        assert.ok(steps > 25, `${viewport.width}×${viewport.height}: ${steps} controls reached`);
        assert.deepEqual(covered, [], `${viewport.width}×${viewport.height}`);

        // A message makes the bar taller: the control that asked for it
        // stays above it, and so does every control reached after it.
        await page.locator('#print').scrollIntoViewIfNeeded();
        await page.evaluate(() => window.scrollBy(0, document.getElementById('copy-envelopes').getBoundingClientRect().bottom -
            document.querySelector('.total-bar').getBoundingClientRect().top + 8));
        await page.focus('#copy-envelopes');
        await page.keyboard.press('Enter');
        await page.waitForFunction(() => !document.getElementById('total-bar-message').hidden);
        // The page moves the control when the bar's new size is observed,
        // in the next rendering of the page, before it is painted: read it
        // as painted, once that rendering is over.
        await afterNextRendering(page);
        const message = await page.evaluate(() => {
            const bar = document.querySelector('.total-bar').getBoundingClientRect();
            const button = document.getElementById('copy-envelopes').getBoundingClientRect();
            return { text: document.getElementById('total-bar-message').textContent, status: document.getElementById('status').textContent, barTop: bar.top, bottom: button.bottom };
        });
        assert.equal(message.text, message.status, 'the message in the bar, where the clerk is looking');
        assert.match(message.text, /コピーしました/);
        assert.ok(message.bottom <= message.barTop + 0.5, `the button above the grown bar (${message.bottom}, bar at ${message.barTop})`);
        const after = await coveredWhileTabbing(page);
        assert.deepEqual(after.covered, [], `${viewport.width}×${viewport.height}, with a message in the bar`);
        await page.close();
    }
});
