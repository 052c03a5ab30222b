// The web page in Chromium (headless, through the DevTools protocol):
// the time from opening the file to the first result shown, beside a plain
// page with the same text area and no script, the time each keystroke
// takes on memos of 1,000 to 100,000 rows (with the marks of the doubtful
// rows in view drawn in the frame after it), and typing on a 10,000-row memo
// with the sheet in view, beside the plain page's text area holding the
// same memo. Prints tab-separated lines:
//   startup <page ms to the first result shown> <plain page ms to its first
//           paint> <page ms until its engine has counted the memo>
//   keystroke <rows> <median ms> <slowest ms> <median ms of the text area's
//             own edit> <median ms to the next frame> <median ms of the
//             marks> <median ms of the handler and the marks> <slowest ms
//             of the handler and the marks> <doubtful rows in the memo>
//   typing <rows> <page median ms> <page 90th percentile ms> <page slowest
//          ms> <plain median ms> <plain 90th percentile ms> <plain slowest
//          ms> <page's longest task ms while typing>
//   tablepaste <rows> <median ms of 表を貼り付け, key to frame> <median ms of
//              the plain paste of the same table>
//   node web_page_benchmark.mjs PAGE CHROMIUM PLAYWRIGHT_CORE RUNS ROWS...
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';

import { SAMPLE_MEMO, longMemo, randomNumbers } from '../tests/web/memos.mjs';

const [pagePath, chromiumPath, playwrightPath, runsText, ...rowCounts] = process.argv.slice(2);
const { chromium } = await import(pathToFileURL(playwrightPath).href);
const runs = Number(runsText);
const work = mkdtempSync(join(tmpdir(), 'mitoka-web-bench-'));

// The plain page: the same text area with the same sample text, no script.
const plainPath = join(work, 'plain.html');
writeFileSync(plainPath, `<!DOCTYPE html><html lang="ja"><head><meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1"><title>plain</title></head>
<body><label for="memo">金額のメモ</label><textarea id="memo">${SAMPLE_MEMO.replaceAll('&', '&amp;').replaceAll('<', '&lt;')}</textarea></body></html>`);

const context = await chromium.launchPersistentContext(join(work, 'profile'), {
    executablePath: chromiumPath,
    headless: true,
    args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
        '--disable-component-update', '--disable-sync'],
    viewport: { width: 360, height: 640 },
});
const percentile = (values, share) => [...values].sort((a, b) => a - b)[Math.ceil(values.length * share) - 1];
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
// gives it, whose handler recalculates and shows the column, the total and
// the count of doubtful rows (the page's work), the marks the page draws
// beside the rows in view in the next frame (the memo scrolled to the last
// screenful with a doubtful row, on long memos past the rows the engine
// lists, where the rows in view are judged on their own), and the time until the frame after it has been drawn. The
// marks are timed between a frame callback of the benchmark's before the
// page's, which first lays the text area out (the browser's work, which
// the frame does anyway), and one after it.
const page = await context.newPage();
await page.goto(pathToFileURL(pagePath).href);
await page.waitForSelector('html[data-engine="ready"]');
for (const rows of rowCounts) {
    await page.evaluate(async (text) => {
        const memo = document.getElementById('memo');
        memo.value = text;
        memo.dispatchEvent(new Event('input'));
        // The last screenful of the memo that shows a doubtful row.
        const frame = () => new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));
        memo.scrollTop = memo.scrollHeight;
        await frame();
        while (!document.querySelector('#memo-marks .mark') && memo.scrollTop > 0) {
            memo.scrollTop -= memo.clientHeight;
            await frame();
        }
    }, longMemo(Number(rows), 5));
    const times = await page.evaluate(async (keys) => {
        const memo = document.getElementById('memo');
        const edited = [];
        const handled = [];
        const drawn = [];
        const marked = [];
        for (let i = 0; i < keys; ++i) {
            const end = memo.value.length;
            const start = performance.now();
            memo.setRangeText(i % 2 ? '\n' : '7', end, end, 'end');
            const edit = performance.now();
            let marksStart = 0;
            requestAnimationFrame(() => {
                void memo.scrollTop; // the text area laid out
                marksStart = performance.now();
            });
            memo.dispatchEvent(new InputEvent('input', { inputType: 'insertText', data: '7' }));
            edited.push(edit - start);
            handled.push(performance.now() - edit);
            await new Promise((resolve) => requestAnimationFrame(() => {
                marked.push(performance.now() - marksStart);
                setTimeout(resolve, 0);
            }));
            drawn.push(performance.now() - start);
        }
        const doubtful = document.getElementById('doubtful-summary').textContent;
        return { edited, handled, drawn, marked, doubtful, shown: document.querySelectorAll('#memo-marks .mark').length };
    }, Number(rows) > 10000 ? 20 : 20 * runs); // a keystroke on 100,000 rows takes seconds to draw
    const withMarks = times.handled.map((t, i) => t + times.marked[i]);
    if (times.shown === 0) throw new Error(`no marks in view on ${rows} rows`);
    console.log(['keystroke', rows, median(times.handled).toFixed(2), Math.max(...times.handled).toFixed(2),
        median(times.edited).toFixed(2), median(times.drawn).toFixed(2), median(times.marked).toFixed(2),
        median(withMarks).toFixed(2), Math.max(...withMarks).toFixed(2),
        times.doubtful.replace(/[^0-9]/g, '')].join('\t'));
}
await page.close();

// Typing as a clerk adds rows at the end of a long memo: an amount digit by
// digit, Enter, a pause to read the next one off the paper (long enough for
// the page to start on the sheet), on the page in a window tall enough to
// show the memo and the top of the sheet at once, and on the plain page
// with the same memo in a text area of the same size, the two taking
// turns, a new tab each turn. Keys are sent at their times whether or not
// the page has handled the ones before, as a keyboard sends them, each with
// the time it was sent. A key's time runs from then (the event's time
// stamp) to the frame after its edit has been drawn: its wait behind
// whatever task was running, the handlers, and the drawing.
const TYPING_ROWS = 10000;
function typingPlan(keys) {
    const random = randomNumbers(17);
    const plan = [];
    while (plan.length < keys) {
        for (const digit of String(Math.floor(random() * 30000) + 1)) plan.push({ key: digit, pause: 80 + random() * 120 });
        plan.push({ key: 'Enter', pause: 300 + random() * 600 });
    }
    return plan.slice(0, keys);
}

async function typingTimes(url, isMitoka, text, plan) {
    const page = await context.newPage();
    page.setDefaultTimeout(300000);
    await page.setViewportSize({ width: 1280, height: 1400 });
    await page.goto(url);
    if (isMitoka) await page.waitForSelector('html[data-engine="ready"]');
    await page.evaluate(([memoText, mitoka]) => {
        const memo = document.getElementById('memo');
        if (!mitoka) {
            memo.wrap = 'off';
            memo.style.cssText = 'display: block; width: 48rem; height: 60vh; font: 1.125rem/1.5 monospace';
        }
        memo.value = memoText;
        memo.dispatchEvent(new Event('input'));
        memo.focus();
        memo.setSelectionRange(memoText.length, memoText.length);
        window.keyTimes = [];
        window.addEventListener('keydown', (event) => {
            const sent = event.timeStamp;
            requestAnimationFrame(() => setTimeout(() => window.keyTimes.push(performance.now() - sent), 0));
        }, true);
        window.longestTask = 0;
        new PerformanceObserver((list) => {
            for (const entry of list.getEntries()) window.longestTask = Math.max(window.longestTask, entry.duration);
        }).observe({ type: 'longtask' });
    }, [text, isMitoka]);
    if (isMitoka) {
        const sheetInView = await page.evaluate(() => document.getElementById('sheet').getBoundingClientRect().top < innerHeight);
        if (!sheetInView) throw new Error('the sheet is not in view');
        await page.waitForSelector('html[data-sheet="current"]');
        await page.evaluate(() => { window.longestTask = 0; });
    }
    const session = await context.newCDPSession(page);
    const sent = [];
    for (const { key, pause } of plan) {
        const down = key === 'Enter' ? { key, code: 'Enter', windowsVirtualKeyCode: 13, text: '\r' }
            : { key, code: `Digit${key}`, windowsVirtualKeyCode: 48 + Number(key), text: key };
        const timestamp = Date.now() / 1000;
        sent.push(session.send('Input.dispatchKeyEvent', { type: 'keyDown', timestamp, ...down }));
        sent.push(session.send('Input.dispatchKeyEvent', { type: 'keyUp', timestamp, key, code: down.code,
            windowsVirtualKeyCode: down.windowsVirtualKeyCode }));
        await new Promise((resolve) => setTimeout(resolve, pause));
    }
    await Promise.all(sent);
    await page.waitForFunction((keys) => window.keyTimes.length >= keys, plan.length);
    const result = await page.evaluate(() => ({ times: window.keyTimes, longestTask: window.longestTask }));
    await page.close();
    return result;
}

{
    const text = longMemo(TYPING_ROWS, 5);
    const plan = typingPlan(20 * runs);
    const mitoka = [];
    const plain = [];
    let longestTask = 0;
    for (let turn = 0; turn < runs; ++turn) {
        const keys = plan.slice(turn * 20, turn * 20 + 20);
        for (const isMitoka of turn % 2 ? [false, true] : [true, false]) {
            const result = await typingTimes(pathToFileURL(isMitoka ? pagePath : plainPath).href, isMitoka, text, keys);
            (isMitoka ? mitoka : plain).push(...result.times);
            if (isMitoka) longestTask = Math.max(longestTask, result.longestTask);
        }
    }
    const figures = (times) => [median(times), percentile(times, 0.9), Math.max(...times)].map((t) => t.toFixed(1));
    console.log(['typing', TYPING_ROWS, ...figures(mitoka), ...figures(plain), longestTask.toFixed(0)].join('\t'));
}
// 表を貼り付け of a 10,000-row table as a spreadsheet puts it on the
// clipboard (a header; names, formatted amounts and counts in random
// order) into the empty memo, from the key (Ctrl+Shift+V) to the frame
// after the converted rows are in, beside the plain paste (Ctrl+V) of the
// same text, which the page counts as it comes.
const PASTE_ROWS = 10000;
function payrollTable(rows) {
    const random = randomNumbers(29);
    const names = ['田中 一郎', '鈴木 花子', '佐藤', 'Tanaka', '高橋 "タカ"', '山田　太郎', '井上'];
    const grouped = (n) => n.toLocaleString('en-US');
    const formats = [(n) => grouped(n), (n) => `¥${grouped(n)}`, (n) => `${grouped(n)}円`, (n) => `(${grouped(n)})`,
        (n) => `△${grouped(n)}`, (n) => String(n), (n) => `"${grouped(n)}"`];
    const lines = ['氏名\t支給額\t人数'];
    for (let i = 0; i < rows; ++i) {
        const amount = Math.floor(random() * 300000) + 1;
        lines.push(`${names[Math.floor(random() * names.length)]}\t${formats[Math.floor(random() * formats.length)](amount)}\t${1 + Math.floor(random() * 3)}`);
    }
    return lines.join('\r\n') + '\r\n';
}

async function pasteTime(table, key) {
    const page = await context.newPage();
    page.setDefaultTimeout(300000);
    await page.setViewportSize({ width: 1280, height: 800 });
    await page.goto(pathToFileURL(pagePath).href);
    await page.waitForSelector('html[data-engine="ready"]');
    await page.evaluate((text) => navigator.clipboard.writeText(text), table);
    await page.evaluate(() => {
        const memo = document.getElementById('memo');
        memo.value = '';
        memo.dispatchEvent(new Event('input'));
        memo.focus();
        window.pasteTime = null;
        window.addEventListener('keydown', (event) => {
            if (event.key.toLowerCase() !== 'v') return;
            const sent = event.timeStamp;
            const done = () => requestAnimationFrame(() => setTimeout(() => { window.pasteTime = performance.now() - sent; }, 0));
            memo.addEventListener('input', done, { once: true });
        }, true);
    });
    await page.keyboard.press(key);
    await page.waitForFunction(() => window.pasteTime !== null);
    const time = await page.evaluate(() => window.pasteTime);
    await page.close();
    return time;
}

{
    await context.grantPermissions(['clipboard-read', 'clipboard-write']);
    const table = payrollTable(PASTE_ROWS);
    const converted = [];
    const plain = [];
    for (let turn = 0; turn < runs; ++turn) {
        for (const asTable of turn % 2 ? [false, true] : [true, false]) {
            (asTable ? converted : plain).push(await pasteTime(table, asTable ? 'Control+Shift+V' : 'Control+V'));
        }
    }
    console.log(['tablepaste', PASTE_ROWS, median(converted).toFixed(1), median(plain).toFixed(1)].join('\t'));
}
await context.close();
rmSync(work, { recursive: true, force: true });
