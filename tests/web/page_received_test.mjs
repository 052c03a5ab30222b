// 受取確認 in Chromium: the pieces of each face that came from the bank,
// typed beside the bank order's, each face checked against mitoka-calc's
// order (✓, 「2枚不足」, 「1枚多い」), the total received against the
// order's, heard by screen readers; nothing typed there reaches the memo
// or the sheet.
//   node page_received_test.mjs --page mitoka-<version>-web.html --calc mitoka-calc --chromium /usr/bin/chromium
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { calc, openPage, shown, chooseFaces, sheetShown, sheetDifference, ASKED_FACES } from './page_fixture.mjs';

const MEMO = ['田中', '10000*2 田中', '5000', '1000*3', '500', '100*4 鈴木', '-10'].join('\n');

// The pieces typed for a face, and what its check says for mitoka-calc's
// order of that face (`ordered`).
const CASES = [
    ['exact', 10000, () => '2', '✓'],
    ['short', 1000, (ordered) => String(ordered - 2), '2枚不足'],
    ['over', 500, (ordered) => String(ordered + 1), '1枚多い'],
    ['a face no envelope needs, none came', 50, () => '0', '✓'],
    ['a face no envelope needs, some came', 5, () => '3', '3枚多い'],
    ['not typed yet', 5000, () => '', ''],
    ['not a whole number', 100, () => '1.5', '枚数を整数で'],
];

// The rows of 受取確認 in their order: face -> {ordered, check}.
const checks = async (page) => new Map(await page.evaluate(() => [...document.querySelectorAll('#received-rows tr')]
    .map((row) => [Number(row.dataset.face), { ordered: row.cells[1].textContent, check: row.cells[3].textContent }])));

test('each face checked against the order, the total received and its difference, announced', async () => {
    const page = await openPage('', { width: 1280, height: 800 });
    await page.fill('#memo', MEMO);
    await page.click('#received > summary');
    const { faces, counts, total } = calc.result(MEMO);
    const orderOf = (face) => counts[faces.indexOf(face)];
    // A row per face that pays, with its ordered pieces.
    const before = await checks(page);
    assert.deepEqual([...before.keys()], faces);
    for (const face of faces) assert.equal(before.get(face).ordered, orderOf(face).toLocaleString('ja-JP'), `${face}: ordered`);
    assert.equal(await page.textContent('#received-total'), '', 'nothing typed, nothing said');

    let receivedYen = 0;
    for (const [name, face, typed, expected] of CASES) {
        const text = typed(orderOf(face));
        assert.ok(orderOf(face) !== 0 || face < 100, `${name}: the memo orders what the case needs`);
        await page.fill(`#received-rows input[data-face="${face}"]`, text);
        if (/^\d+$/.test(text)) receivedYen += Number(text) * face;
        assert.equal((await checks(page)).get(face).check, expected, name);
    }
    const difference = receivedYen - Number(total);
    const yen = (value) => `${value.toLocaleString('ja-JP')}円`;
    const totalLine = `受取合計 ${yen(receivedYen)}（注文 ${yen(Number(total))}）` +
        (difference === 0 ? ' ✓ 一致' : difference < 0 ? ` ${yen(-difference)}不足` : ` ${yen(difference)}多い`);
    assert.equal(await page.textContent('#received-total'), totalLine);
    assert.notEqual(difference, 0, 'the cases leave a difference');

    // Screen readers hear the face just typed and the total, politely.
    await page.fill('#received-rows input[data-face="1000"]', String(orderOf(1000) - 2));
    await page.waitForFunction(() => document.getElementById('received-announcement').textContent !== '');
    assert.equal(await page.textContent('#received-announcement'), `1,000円 2枚不足。${totalLine}`);
    assert.equal(await page.getAttribute('#received-announcement', 'role'), 'status');

    // Every face as ordered: every check ✓ and the totals agree.
    for (const face of faces) await page.fill(`#received-rows input[data-face="${face}"]`, String(orderOf(face)));
    assert.ok([...(await checks(page)).values()].every(({ check }) => check === '✓'));
    assert.equal(await page.textContent('#received-total'), `受取合計 ${yen(Number(total))}（注文 ${yen(Number(total))}） ✓ 一致`);

    // Nothing of it reached the memo or the sheet.
    assert.equal((await shown(page)).memo, MEMO);
    await sheetShown(page);
    assert.equal(await sheetDifference(page, MEMO), '', 'the sheet is mitoka-calc\'s');
    await page.close();
});

test('the order follows the memo and the faces that pay; typed pieces stay', async () => {
    const page = await openPage('', { width: 1280, height: 800 });
    await page.fill('#memo', '12000');
    await page.click('#received > summary');
    const asked = ASKED_FACES[0];
    assert.equal(await page.locator(`#received-rows input[data-face="${asked}"]`).count(), 0, 'a face that does not pay has no field');
    await page.fill('#received-rows input[data-face="1000"]', '2');
    assert.equal((await checks(page)).get(1000).check, '✓');
    await page.fill('#memo', '13000');
    assert.equal((await checks(page)).get(1000).check, '1枚不足', 'the check follows the memo');
    await chooseFaces(page, { with2000: true, without: [] });
    const { faces, counts } = calc.result('13000', ['--with-2000']);
    const now = await checks(page);
    assert.deepEqual([...now.keys()], faces, 'a row for the face asked for');
    assert.equal(now.get(asked).ordered, String(counts[faces.indexOf(asked)]));
    assert.equal(await page.inputValue('#received-rows input[data-face="1000"]'), '2', 'what was typed stays');
    // 13,000 yen with 2,000-yen notes: one 1,000-yen note, two came.
    assert.equal(counts[faces.indexOf(1000)], 1);
    assert.equal(now.get(1000).check, '1枚多い', 'the check follows the faces');
    await page.close();
});
