'use strict';
// The page's side of Mitoka: loads the engine (WebAssembly, carried in this
// file), hands it the memo as UTF-16 on every change and shows the result
// column it gives back, then the sheet it writes (bank order and envelope
// table), which is also what the page prints. The engine needs nothing from
// the system: it is instantiated with no imports.
(() => {
    // The faces of the denomination column; the engine takes the ones that
    // pay as a mask, bit i for FACES[i].
    const FACES = [10000, 5000, 2000, 1000, 500, 100, 50, 10, 5, 1];
    // The sheet follows the memo once the clerk pauses this long: laying
    // it out on every key would slow typing down, while the column and the
    // total follow every key.
    const SHEET_DELAY_MS = 250;
    const SHEET_ROW_LIMIT = 10000;
    const DENOMINATION_COLUMN = '金種\r\n10000\r\n5000\r\n2000\r\n1000\r\n500\r\n100\r\n50\r\n10\r\n5\r\n1\r\n合計\r\n';
    const MEMO_FRAGMENT = 'memo=';
    const TOO_LARGE = 'このメモは大きすぎて計算できません。行を減らしてください。';

    const $ = (id) => document.getElementById(id);
    const memo = $('memo');
    const resultColumn = $('result-column');
    const total = $('total');
    const status = $('status');
    const undoButton = $('undo');
    const totalBar = $('total-bar-value');
    const with2000 = $('with-2000');
    const faceBoxes = [...document.querySelectorAll('input[name="face"]')];
    const sheet = $('sheet');

    let engine = null;
    // The result column's twelve rows, at first those the page carries.
    let rows = [...resultColumn.firstChild.nodeValue.split('\n').slice(0, 11), total.textContent];
    let undo = null; // {before, after}: the memo around the last join
    let tooLarge = false; // the last memo did not fit the engine's memory
    let envelopeTable = null; // the envelope table as tab-separated text
    let sheetTimer = 0;
    let printStyle = null; // the sheet's own style, for print

    function say(text, isError = false) {
        status.textContent = text;
        status.classList.toggle('error', isError);
    }

    // The engine's module, carried in the page in base64. Both decoders
    // skip white space; the browser's own one takes a millisecond where the
    // loop in script, kept for browsers without it, takes ten or more.
    function engineBytes() {
        const text = $('engine').textContent;
        if (Uint8Array.fromBase64) return Uint8Array.fromBase64(text);
        const binary = atob(text);
        const bytes = new Uint8Array(binary.length);
        for (let i = 0; i < binary.length; ++i) bytes[i] = binary.charCodeAt(i);
        return bytes;
    }

    // Copies `text` into the engine's memo buffer as UTF-16 units.
    function writeMemo(text) {
        const pointer = engine.mitoka_memo_buffer(text.length);
        if (pointer === 0 && text.length > 0) throw new RangeError('memo too large');
        const units = new Uint16Array(engine.memory.buffer, pointer, text.length);
        for (let i = 0; i < text.length; ++i) units[i] = text.charCodeAt(i);
    }

    // The faces that pay, as the options say.
    function faces() {
        return FACES.reduce((mask, face, i) => {
            const pays = face === 2000 ? with2000.checked : faceBoxes.find((box) => box.value === String(face)).checked;
            return pays ? mask | (1 << i) : mask;
        }, 0);
    }

    function utf8At(pointer, length) {
        return new TextDecoder().decode(new Uint8Array(engine.memory.buffer, pointer, length));
    }

    function asciiAt(pointer, length) {
        const bytes = new Uint8Array(engine.memory.buffer, pointer, length);
        let text = '';
        for (let i = 0; i < length; i += 8192) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 8192));
        return text;
    }

    function showColumn() {
        // Rows 0 to 10 as text, the total row in its own element: the
        // column's lines are its twelve rows.
        resultColumn.firstChild.nodeValue = rows.slice(0, 11).join('\n') + '\n';
        total.textContent = rows[11];
        totalBar.textContent = rows[11];
    }

    function recalculate() {
        if (!engine) return;
        try {
            const text = memo.value;
            writeMemo(text);
            const length = engine.mitoka_calculate(text.length, faces());
            rows = asciiAt(engine.mitoka_column(), length).split('\n');
            showColumn();
            if (tooLarge) say('');
            tooLarge = false;
        } catch (error) {
            tooLarge = true;
            say(TOO_LARGE, true);
            startEngine();
        }
        scheduleSheet();
    }

    function scheduleSheet() {
        clearTimeout(sheetTimer);
        document.documentElement.dataset.sheet = 'pending';
        sheetTimer = setTimeout(refreshSheet, SHEET_DELAY_MS);
    }

    // The sheet and the envelope table for the memo as it is now.
    function refreshSheet() {
        clearTimeout(sheetTimer);
        if (!engine) return;
        envelopeTable = null;
        try {
            const text = memo.value;
            writeMemo(text);
            const counted = engine.mitoka_reports(text.length, faces());
            envelopeTable = utf8At(engine.mitoka_envelope_table(), engine.mitoka_envelope_table_length());
            const length = engine.mitoka_sheet_length();
            if (length > 0) showSheet(utf8At(engine.mitoka_sheet(), length));
            else showNoSheet(`金額の行が ${counted.toLocaleString('ja-JP')} 行あります。金種表に載せられるのは ${SHEET_ROW_LIMIT.toLocaleString('ja-JP')} 行までです。封筒の表はコピーして表計算ソフトに貼り付けられます。`);
        } catch (error) {
            showNoSheet(TOO_LARGE);
            startEngine();
        }
        document.documentElement.dataset.sheet = 'current';
    }

    // Shows the engine's sheet, one HTML page: its body in the page, its
    // style (its one <style> element) for print only. The style is taken
    // out before parsing, as the page's policy would refuse it in the
    // parsed document too. DOMParser runs no script, and the sheet holds
    // none; every text in it is escaped by the engine.
    function showSheet(html) {
        const styleStart = html.indexOf('<style>');
        const styleEnd = html.indexOf('</style>', styleStart);
        let style = '';
        if (styleStart >= 0 && styleEnd >= 0) {
            style = html.slice(styleStart + '<style>'.length, styleEnd);
            html = html.slice(0, styleStart) + html.slice(styleEnd + '</style>'.length);
        }
        const parsed = new DOMParser().parseFromString(html, 'text/html');
        try {
            if (!printStyle) {
                printStyle = new CSSStyleSheet({ media: 'print' });
                document.adoptedStyleSheets = [...document.adoptedStyleSheets, printStyle];
            }
            printStyle.replaceSync(style);
        } catch (error) {
            // A browser without constructed style sheets prints the sheet
            // plainly.
        }
        sheet.replaceChildren(...parsed.body.childNodes);
    }

    function showNoSheet(text) {
        const note = document.createElement('p');
        note.className = 'limit';
        note.textContent = text;
        sheet.replaceChildren(note);
    }

    function sheetIsCurrent() {
        if (document.documentElement.dataset.sheet !== 'current') refreshSheet();
    }

    // The join pass of ?+?: rewrites each two-term sum row as its sum and
    // keeps every other character of the memo as it was.
    function joinSums() {
        if (!engine) return 0;
        const text = memo.value;
        let count;
        try {
            writeMemo(text);
            count = engine.mitoka_join(text.length);
        } catch (error) {
            say(TOO_LARGE, true);
            startEngine();
            return 0;
        }
        if (count === 0) return 0;
        const edits = new Uint32Array(engine.memory.buffer, engine.mitoka_join_edits(), count * 4).slice();
        const textsAt = engine.mitoka_join_texts();
        let joined = '';
        let from = 0;
        let caret = memo.selectionStart;
        let newCaret = caret;
        for (let i = 0; i < count; ++i) {
            const [first, end, offset, length] = edits.subarray(i * 4, i * 4 + 4);
            const sum = asciiAt(textsAt + offset, length);
            joined += text.slice(from, first) + sum;
            from = end;
            if (caret >= end) newCaret += sum.length - (end - first);
            else if (caret > first) newCaret = joined.length;
        }
        joined += text.slice(from);
        memo.value = joined;
        memo.setSelectionRange(newCaret, newCaret);
        undo = {before: text, after: joined, caret};
        undoButton.disabled = false;
        recalculate();
        return count;
    }

    function undoJoin() {
        if (!undo || memo.value !== undo.after) return false;
        memo.value = undo.before;
        memo.setSelectionRange(undo.caret, undo.caret);
        forgetUndo();
        recalculate();
        memo.focus();
        say('書き換えた行を元に戻しました。');
        return true;
    }

    function forgetUndo() {
        undo = null;
        undoButton.disabled = true;
    }

    async function copyText(text, done) {
        try {
            await navigator.clipboard.writeText(text);
        } catch (error) {
            // Older browsers, or no permission: the copy command of a
            // hidden text field.
            const field = document.createElement('textarea');
            field.value = text;
            field.setAttribute('readonly', '');
            field.className = 'visually-hidden';
            document.body.appendChild(field);
            field.select();
            const copied = document.execCommand('copy');
            field.remove();
            if (!copied) {
                say('コピーできませんでした。', true);
                return;
            }
        }
        say(done);
    }

    // Unpaired surrogates have no UTF-8 form: they go into a link as U+FFFD.
    function wellFormed(text) {
        return text.replace(/[\uD800-\uDBFF](?![\uDC00-\uDFFF])|(?<![\uD800-\uDBFF])[\uDC00-\uDFFF]/g, '\uFFFD');
    }

    function linkToMemo() {
        const base = location.href.split('#')[0];
        return base + '#' + MEMO_FRAGMENT + encodeURIComponent(wellFormed(memo.value));
    }

    // A memo in the address (#memo=<percent-encoded UTF-8>) replaces the
    // one in the page. Returns false when there is none.
    function memoFromAddress() {
        const fragment = location.hash.slice(1);
        if (!fragment.startsWith(MEMO_FRAGMENT)) return false;
        try {
            memo.value = decodeURIComponent(fragment.slice(MEMO_FRAGMENT.length));
        } catch (error) {
            say('アドレスのメモを読めませんでした (#memo= の後の文字が正しくありません)。', true);
            return false;
        }
        forgetUndo();
        return true;
    }

    memo.addEventListener('input', () => {
        if (undo && memo.value !== undo.after) forgetUndo();
        recalculate();
    });
    memo.addEventListener('keydown', (event) => {
        const isUndoKey = (event.ctrlKey || event.metaKey) && !event.shiftKey && !event.altKey && event.key.toLowerCase() === 'z';
        if (isUndoKey && undoJoin()) event.preventDefault();
    });
    $('join').addEventListener('click', () => {
        const count = joinSums();
        say(count ? `${count} 行の足し算をまとめました。` : '+ でつないだ行はありません。');
    });
    $('calculate').addEventListener('click', () => {
        const count = joinSums();
        say(count ? `${count} 行の足し算をまとめて計算しました。` : '計算しました。');
        memo.focus();
    });
    undoButton.addEventListener('click', undoJoin);
    $('clear').addEventListener('click', () => {
        memo.value = '';
        forgetUndo();
        recalculate();
        say('');
        memo.focus();
    });
    $('copy-denominations').addEventListener('click', () => copyText(DENOMINATION_COLUMN, '金種の列をコピーしました。'));
    $('copy-result').addEventListener('click', () => copyText(rows.join('\r\n'), '結果の列をコピーしました。'));
    $('copy-link').addEventListener('click', () => copyText(linkToMemo(), 'このメモを開くリンクをコピーしました。'));
    $('copy-envelopes').addEventListener('click', () => {
        sheetIsCurrent();
        if (envelopeTable === null) say('コピーできませんでした。', true);
        else copyText(envelopeTable, '封筒の表をタブ区切りでコピーしました。');
    });
    $('print').addEventListener('click', () => {
        sheetIsCurrent();
        window.print();
    });
    window.addEventListener('beforeprint', sheetIsCurrent);
    const changeFaces = () => {
        recalculate();
        refreshSheet();
    };
    with2000.addEventListener('change', changeFaces);
    for (const box of faceBoxes) box.addEventListener('change', changeFaces);
    window.addEventListener('hashchange', () => {
        if (memoFromAddress()) recalculate();
    });

    // A fresh instance of the engine; after a failure (a memo too large for
    // its memory) the old one is dropped, whatever state it stopped in. The
    // small module is compiled at once, so that the first result is in the
    // page's first paint; where a browser allows only asynchronous
    // compilation, it is compiled so.
    let engineModule = null;
    function startEngine() {
        engine = null;
        const begin = (instance) => {
            engine = instance.exports;
            if (engine._initialize) engine._initialize();
        };
        try {
            if (!engineModule) engineModule = new WebAssembly.Module(engineBytes());
            begin(new WebAssembly.Instance(engineModule, {}));
            return Promise.resolve();
        } catch (error) {
            if (typeof WebAssembly !== 'object') return Promise.reject(error);
        }
        return WebAssembly.instantiate(engineBytes(), {}).then((result) => {
            engineModule = result.module;
            begin(result.instance);
        });
    }

    // The page opens with its sample memo's result, counted when the page
    // was built. A memo from the address has no result until the engine has
    // counted it.
    if (memoFromAddress()) {
        rows = [];
        resultColumn.firstChild.nodeValue = '';
        total.textContent = '';
        totalBar.textContent = '';
    }
    startEngine().then(() => {
        recalculate();
        document.documentElement.dataset.engine = 'ready';
        // For ./bench: when the engine has counted the memo.
        performance.mark('mitoka-engine-ready');
    }, () => {
        say('このブラウザーでは計算できません (WebAssembly が使えません)。', true);
    });
})();
