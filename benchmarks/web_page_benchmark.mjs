// The web page in Chromium (headless, through the DevTools protocol):
// the time from opening the file to the first result shown, beside a plain
// page with the same text area and no script, and the time each keystroke
// takes on memos of 1,000 to 100,000 rows. Prints tab-separated lines:
//   startup <page ms to the first result shown> <plain page ms to its first
//           paint> <page ms until its engine has counted the memo>
//   keystroke <rows> <median ms> <slowest ms> <median ms of the text area's
//             own edit> <median ms to the next frame>
//   node web_page_benchmark.mjs PAGE CHROMIUM PLAYWRIGHT_CORE RUNS ROWS...
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';

import { longMemo } from '../tests/web/memos.mjs';

const [pagePath, chromiumPath, playwrightPath, runsText, ...rowCounts] = process.argv.slice(2);
const { chromium } = await import(pathToFileURL(playwrightPath).href);
const runs = Number(runsText);
const work = mkdtempSync(join(tmpdir(), 'mitoka-web-bench-'));

// The plain page: the same text area with the same sample text, no script.
const plainPath = join(work, 'plain.html');
writeFileSync(plainPath, `<!DOCTYPE html><html lang="ja"><head><meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1"><title>plain</title></head>
<body><label for="memo">金額のメモ</label><textarea id="memo">書き方例\npomuraka\n1200\n35 0\n\nkinosase\n300\n  800\n700円が3人\n↓\n700*3\nｱﾙﾌｧﾍﾞｯﾄのメモ書\nき可\n計算を押す\n消去する</textarea></body></html>`);

const context = await chromium.launchPersistentContext(join(work, 'profile'), {
    executablePath: chromiumPath,
    headless: true,
    args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
        '--disable-component-update', '--disable-sync'],
    viewport: { width: 360, height: 640 },
});
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor((values.length - 1) / 2)];

// All measured from the navigation's start, as the browser records them.
// Shown: the plain page's first contentful paint, and the paint in which
// the result column first shows (its element timing; the column holds a
// result from the start). Ready: when the page's engine has counted the
// memo and the page answers typing (a performance mark the page sets).
async function openingTimes(url, isMitoka) {
    const page = await context.newPage();
    await page.goto(url);
    const times = await page.evaluate(async (mitoka) => {
        const firstEntry = (type, wanted) => new Promise((resolve) => {
            new PerformanceObserver((list, observer) => {
                const entry = list.getEntries().find(wanted);
                if (!entry) return;
                observer.disconnect();
                resolve(entry);
            }).observe({ type, buffered: true });
        });
        if (!mitoka) {
            const paint = await firstEntry('paint', (entry) => entry.name === 'first-contentful-paint');
            return { shown: paint.startTime };
        }
        const column = await firstEntry('element', (entry) => entry.identifier === 'mitoka-first-result');
        const ready = await firstEntry('mark', (entry) => entry.name === 'mitoka-engine-ready');
        return { shown: column.renderTime, ready: ready.startTime };
    }, isMitoka);
    await page.close();
    return times;
}

const mitokaShown = [];
const mitokaReady = [];
const plainShown = [];
for (let i = 0; i < runs * 4; ++i) {
    const mitoka = await openingTimes(pathToFileURL(pagePath).href, true);
    mitokaShown.push(mitoka.shown);
    mitokaReady.push(mitoka.ready);
    plainShown.push((await openingTimes(pathToFileURL(plainPath).href, false)).shown);
}
console.log(['startup', median(mitokaShown).toFixed(1), median(plainShown).toFixed(1),
    median(mitokaReady).toFixed(1)].join('\t'));

// Keystrokes at the end of the memo: the text area's own edit (the
// browser's work, the same on any page), then the input event as typing
// gives it, whose handler recalculates and shows the column (the page's
// work), and the time until the frame after it has been drawn.
const page = await context.newPage();
await page.goto(pathToFileURL(pagePath).href);
await page.waitForSelector('html[data-engine="ready"]');
for (const rows of rowCounts) {
    await page.evaluate((text) => {
        const memo = document.getElementById('memo');
        memo.value = text;
        memo.dispatchEvent(new Event('input'));
    }, longMemo(Number(rows), 5));
    const times = await page.evaluate(async (keys) => {
        const memo = document.getElementById('memo');
        const edited = [];
        const handled = [];
        const drawn = [];
        for (let i = 0; i < keys; ++i) {
            const end = memo.value.length;
            const start = performance.now();
            memo.setRangeText(i % 2 ? '\n' : '7', end, end, 'end');
            const edit = performance.now();
            memo.dispatchEvent(new InputEvent('input', { inputType: 'insertText', data: '7' }));
            edited.push(edit - start);
            handled.push(performance.now() - edit);
            await new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));
            drawn.push(performance.now() - start);
        }
        return { edited, handled, drawn };
    }, Number(rows) > 10000 ? 20 : 20 * runs); // a keystroke on 100,000 rows takes seconds to draw
    console.log(['keystroke', rows, median(times.handled).toFixed(2), Math.max(...times.handled).toFixed(2),
        median(times.edited).toFixed(2), median(times.drawn).toFixed(2)].join('\t'));
}
await context.close();
rmSync(work, { recursive: true, force: true });
