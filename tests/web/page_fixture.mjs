// What every test of the web page shares: Debian's Chromium driven through
// the DevTools protocol (playwright-core) with a fresh profile, a tab on the
// page, mitoka-calc as the reference, and what the tests read of the page.
// Each test file takes the same arguments:
//   node page_<concern>_test.mjs --page mitoka-<version>-web.html --calc mitoka-calc
//                                --chromium /usr/bin/chromium [--screenshots DIR]
import assert from 'node:assert/strict';
import { accessSync, constants, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { after, before } from 'node:test';

import { makeCalc } from './calc.mjs';
import { longMemo } from './memos.mjs';
import { parseRecords } from './records.mjs';


export const options = {};
for (let i = 2; i < process.argv.length; i += 2) options[process.argv[i].replace(/^--/, '')] = process.argv[i + 1];

// Without its tools the test cannot run: skipped on a developer's machine,
// failed in CI, where everything must run.
function missing(what) {
    console.log(`${process.env.CI === 'true' ? 'FAIL' : 'SKIP'}: ${what} (./check installs it)`);
    process.exit(process.env.CI === 'true' ? 1 : 77);
}
try {
    accessSync(options.chromium ?? '', constants.X_OK);
} catch {
    missing('Chromium is not installed');
}
let chromium;
try {
    ({ chromium } = await import('playwright-core'));
} catch {
    missing('playwright-core is not installed in tests/web/node_modules');
}

export const calc = makeCalc(options.calc);
// The faces as mitoka-calc pays with them: every face, largest first, and
// those that pay only when asked for.
export const ALL_FACES = calc.result('', ['--with-2000']).faces;
export const ASKED_FACES = ALL_FACES.filter((face) => !calc.result('').faces.includes(face));
export const pageUrl = pathToFileURL(options.page).href;
export const work = mkdtempSync(join(tmpdir(), 'mitoka-web-'));
export let context;
export const requests = []; // every request any page sent, from the protocol's network events
export const refusals = []; // everything the page's Content-Security-Policy refused

before(async () => {
    // A fresh profile; headless, and nothing that reaches out on its own.
    context = await chromium.launchPersistentContext(join(work, 'profile'), {
        executablePath: options.chromium,
        headless: true,
        args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
            '--disable-component-update', '--disable-sync'],
        viewport: { width: 360, height: 640 },
        env: { ...process.env, HOME: work, XDG_CONFIG_HOME: join(work, 'config'), XDG_CACHE_HOME: join(work, 'cache') },
    });
    await context.grantPermissions(['clipboard-read', 'clipboard-write']);
    // Generous waits: the machine may be busy with other builds.
    context.setDefaultTimeout(120000);
});

after(async () => {
    await context?.close();
    rmSync(work, { recursive: true, force: true });
});

// A new tab showing the page (with `fragment` in its address), its network
// events recorded from before the page loads.
export async function openPage(fragment = '', viewport = { width: 360, height: 640 }, beforeLoad = null) {
    const page = await context.newPage();
    if (beforeLoad) await page.addInitScript(beforeLoad);
    await page.setViewportSize(viewport);
    const session = await context.newCDPSession(page);
    session.on('Network.requestWillBeSent', (event) => requests.push(event.request.url));
    page.on('console', (message) => {
        if (/Content Security Policy/.test(message.text())) refusals.push(message.text());
    });
    await session.send('Network.enable');
    await page.goto(pageUrl + fragment);
    await page.waitForSelector('html[data-engine="ready"]');
    return page;
}

export async function shown(page) {
    return page.evaluate(() => ({
        column: document.getElementById('result-column').textContent.split('\n'),
        total: document.getElementById('total').textContent,
        memo: document.getElementById('memo').value,
    }));
}

// The memo as the page holds it: every row break (CR LF, a lone CR,
// U+2028, U+2029) is an LF, so that each line of the text area is a row.
export const asTextArea = (text) => text.replace(/\r\n?|[\u2028\u2029]/g, '\n');

// `args`: mitoka-calc's options for the faces the page is set to.
export async function expectResultOf(page, memo, name, args = []) {
    const expected = calc.result(memo, args);
    const now = await shown(page);
    assert.deepEqual(now.column, expected.column, name);
    assert.deepEqual(now.column, calc.columnText(memo, args).split('\r\n'), name);
    assert.equal(now.total, expected.total, name);
}

// Sets the options as a clerk does, by touching their labels.
// The face that pays only when asked for has a box of its own
// (#with-<face>), the others one each in the list; the smallest always pays.
export async function chooseFaces(page, choice) {
    const box = (face) => (ASKED_FACES.includes(face) ? `#with-${face}` : `input[name="face"][value="${face}"]`);
    for (const face of ALL_FACES.slice(0, -1)) {
        const wanted = ASKED_FACES.includes(face) ? choice.with2000 : !choice.without.includes(face);
        if ((await page.isChecked(box(face))) !== wanted) await page.click(`label:has(> ${box(face)})`);
        assert.equal(await page.isChecked(box(face)), wanted, `${face}`);
    }
}

// Brings the sheet on screen, where the page writes it, and waits until
// it follows the memo.
export async function sheetShown(page) {
    await page.locator('#sheet').scrollIntoViewIfNeeded();
    await page.waitForSelector('html[data-sheet="current"]');
}

// What the page's sheet shows: its tables' cells, row by row.
export async function sheetTables(page) {
    await sheetShown(page);
    return page.evaluate(() => {
        const rows = (selector) => [...document.querySelectorAll(selector)].map((tr) => [...tr.cells].map((c) => c.textContent));
        return {
            bank: rows('#sheet table.bank tbody tr'),
            envelopes: rows('#sheet table.envelopes tbody tr:not(.total)'),
            envelopeTotals: rows('#sheet table.envelopes tbody tr.total')[0],
            check: document.querySelector('#sheet .check')?.textContent,
        };
    });
}

// Whether the page's sheet is mitoka-calc's page, element for element,
// once the envelope table's row groups, which the page adds one by one,
// are taken as the one the engine writes. Returns '' when it is, else
// where the two part.
export async function sheetDifference(page, memo, args = []) {
    return page.evaluate((html) => {
        const expected = new DOMParser().parseFromString(html.replace(/<style>[\s\S]*?<\/style>/, ''), 'text/html').body.innerHTML;
        const shown = document.getElementById('sheet').cloneNode(true);
        const groups = [...shown.querySelectorAll('table.envelopes > tbody')];
        if (groups.length > 0) {
            groups.at(-1).replaceChildren(...groups.flatMap((group) => [...group.childNodes]));
            for (const group of groups.slice(0, -1)) group.remove();
        }
        const actual = shown.innerHTML;
        if (actual === expected) return '';
        let at = 0;
        while (actual[at] === expected[at]) ++at;
        return `at ${at} of ${expected.length}: ${JSON.stringify(actual.slice(at - 80, at + 80))} ` +
            `instead of ${JSON.stringify(expected.slice(at - 80, at + 80))}`;
    }, calc.sheet(memo, args));
}

// The rows of the text area: its lines, less the empty one after a final
// line feed.
export const linesOf = (text) => {
    const lines = text.split('\n');
    if (lines.at(-1) === '') lines.pop();
    return lines;
};

// The first rows of a mixed memo, up to and with its `count`-th counted
// row, as mitoka-calc counts them.
export function memoOfCountedRows(count, seed) {
    const memo = longMemo(count * 2, seed);
    const records = parseRecords(calc.csv(memo), ',');
    assert.ok(records.length > count + 1, 'enough counted rows');
    return memo.split('\n').slice(0, Number(records[count][0])).join('\n');
}

export const plainNumber = (text) => (text === '' ? '0' : text.replaceAll(',', ''));

export const clipboard = (page) => page.evaluate(() => navigator.clipboard.readText());

// Pastes `memo` over the memo's text, as a clerk pastes a long list.
export async function paste(page, memo) {
    await page.evaluate((text) => navigator.clipboard.writeText(text), memo);
    await page.click('#memo');
    await page.keyboard.press('Control+A');
    await page.keyboard.press('Control+V');
    assert.equal((await shown(page)).memo, memo);
}
