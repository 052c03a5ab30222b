// 表を貼り付け in Chromium: a table on the clipboard (written in a context
// allowed to) goes into the memo as mitoka-calc --table --rows converts it,
// by Ctrl+Shift+V and by the button, as one step of undo; anything that is
// no table changes nothing and says so; a plain Ctrl+V stays the plain
// paste.
//   node page_table_paste_test.mjs --page mitoka-<version>-web.html --calc mitoka-calc --chromium /usr/bin/chromium
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { test } from 'node:test';

import { options, openPage, shown, expectResultOf, asTextArea } from './page_fixture.mjs';

const tableRun = (args, table) => execFileSync(options.calc, ['--table', ...args], { input: table, maxBuffer: 1 << 28 }).toString('utf8');
// The rows as mitoka-calc --table --rows prints them (a line feed after
// each), without the last line feed.
const tableRows = (table) => tableRun(['--rows'], table).replace(/\n$/, '');

// What spreadsheets put on the clipboard, and a CSV export: headers,
// formatted and negative amounts, a count column, quoted cells with a tab
// and a line break, a record without an amount, CR LF line ends.
const TABLES = [
    ['tab-separated with a header', '氏名\t支給額\r\n田中 一郎\t"35,000"\r\n鈴木 花子\t¥1,200\r\n佐藤\t△500\r\n高橋\t(2,000)\r\n'],
    ['CSV with a count column', '名前,金額,人数\n"山田, 太郎","1,200円",3\n"引用 ""A"" さん",１２００,1\n"二行の\n名前",700,2\n'],
    ['no header, a note without an amount', '井上\t3,500\n木村\t—\n"タブ\tのある名前"\t12,000\n'],
];

async function typeMemo(page, text, caret) {
    await page.fill('#memo', text);
    await page.evaluate((at) => document.getElementById('memo').setSelectionRange(at, at), caret);
}

const writeClipboard = (page, text) => page.evaluate((t) => navigator.clipboard.writeText(t), text);
const entryStatus = (page) => page.textContent('#entry-status');

test('Ctrl+Shift+V and the button put mitoka-calc\'s rows at the caret, one undo takes them back', async (t) => {
    const page = await openPage('', { width: 1280, height: 800 });
    const start = '先頭のメモ\n1200\n';
    for (const [name, table] of TABLES) {
        const rows = tableRows(table);
        assert.ok(rows.includes('*'), `${name}: mitoka-calc converts it`);
        for (const [how, command] of [
            ['Ctrl+Shift+V', () => page.keyboard.press('Control+Shift+V')],
            ['the button', () => page.click('#paste-table')],
        ]) {
            await t.test(`${name}, by ${how}`, async () => {
                await typeMemo(page, start, start.length);
                await writeClipboard(page, table);
                await page.focus('#memo');
                await command();
                await page.waitForFunction((before) => document.getElementById('memo').value !== before, start);
                const memo = start + asTextArea(rows);
                assert.equal((await shown(page)).memo, memo, 'the converted rows at the caret');
                // 「計算」's column is mitoka-calc's for the table itself.
                await page.click('#calculate');
                const column = (await shown(page)).column.join('\r\n');
                const expected = execFileSync(options.calc, ['--column'], { input: start + tableRun(['--rows'], table) }).toString('utf8');
                assert.equal(column, expected, 'the column of the memo with the table');
                assert.match(await entryStatus(page), /貼り付けました/);
                // One undo, by the key and by the page's command, gives the
                // memo back as it was.
                if (how === 'Ctrl+Shift+V') await page.keyboard.press('Control+Z');
                else await page.click('#undo');
                assert.equal((await shown(page)).memo, start, 'one undo restores the memo');
                await expectResultOf(page, start, 'the memo before the paste');
            });
        }
    }

    await t.test('the column of the table alone is mitoka-calc --table --column\'s', async () => {
        for (const [name, table] of TABLES) {
            await page.fill('#memo', '');
            await writeClipboard(page, table);
            await page.focus('#memo');
            await page.keyboard.press('Control+Shift+V');
            await page.waitForFunction(() => document.getElementById('memo').value !== '');
            await page.click('#calculate');
            assert.equal((await shown(page)).column.join('\r\n'), tableRun(['--column'], table), name);
        }
    });

    await t.test('the rows replace the selection and keep lines of their own', async () => {
        const table = TABLES[0][1];
        await page.fill('#memo', 'メモ 1200 あと');
        // "1200" selected, with text on both sides of it on the same line.
        await page.evaluate(() => document.getElementById('memo').setSelectionRange(3, 7));
        await writeClipboard(page, table);
        await page.keyboard.press('Control+Shift+V');
        await page.waitForFunction(() => !document.getElementById('memo').value.includes('1200 '));
        assert.equal((await shown(page)).memo, 'メモ \n' + asTextArea(tableRows(table)) + '\n あと');
    });
});

test('a clipboard without a table changes nothing and says so; a plain Ctrl+V pastes as it is', async (t) => {
    const page = await openPage('', { width: 1280, height: 800 });
    const before = '1200\n700*3';
    for (const [name, text] of [
        ['plain memo rows', '1200\n300\n'],
        ['words without amounts', 'りんご\tみかん\nバナナ\tぶどう\n'],
        ['an unterminated quote', '名前,金額\n"田中,1200\n'],
        ['nothing', ''],
    ]) {
        await t.test(name, async () => {
            await typeMemo(page, before, 4);
            await writeClipboard(page, text);
            await page.evaluate(() => {
                document.getElementById('entry-status').textContent = '';
            });
            await page.keyboard.press('Control+Shift+V');
            await page.waitForFunction(() => document.getElementById('entry-status').textContent !== '');
            assert.equal((await shown(page)).memo, before, 'the memo as it was');
            assert.match(await entryStatus(page), /変えていません/);
            assert.equal(await page.getAttribute('#entry-status', 'role'), 'status', 'screen readers hear it');
            assert.equal(await page.isDisabled('#undo'), true, 'nothing to undo');
            // The button says the same.
            await page.evaluate(() => {
                document.getElementById('entry-status').textContent = '';
            });
            await page.click('#paste-table');
            await page.waitForFunction(() => document.getElementById('entry-status').textContent !== '');
            assert.equal((await shown(page)).memo, before);
            assert.match(await entryStatus(page), /変えていません/);
        });
    }

    await t.test('Ctrl+V pastes a table as its text', async () => {
        const table = TABLES[0][1];
        await page.fill('#memo', '');
        await writeClipboard(page, table);
        await page.focus('#memo');
        await page.keyboard.press('Control+V');
        assert.equal((await shown(page)).memo, asTextArea(table));
        await expectResultOf(page, table, 'the plain paste counts the text as it is');
    });
});
