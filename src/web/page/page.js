// The page's side of Mitoka: loads the engine (WebAssembly, carried in this
// file) through its binding (engine.js, which comes first in the page's
// script, its 'use strict' covering this part too), hands it the memo on
// every change and shows the result column it gives back and the rows that
// look like money but are not counted as written (marked beside the memo
// and listed below the total), then, when the sheet is on screen or
// printed, the sheet it writes (bank order and envelope table). The faces
// of the denomination column and of the options are written into the page
// from the engine's table when the page is built.
(() => {
    // The sheet follows the memo once the clerk pauses this long: laying
    // it out on every key would slow typing down, while the column and the
    // total follow every key.
    const SHEET_DELAY_MS = 250;
    const SHEET_ROW_LIMIT = 10000;
    // The envelope table goes into the page this many rows a frame, so that
    // no task of building a long sheet keeps a key waiting, in row groups
    // of SHEET_GROUP_ROWS: the page lays out and draws a row group only
    // while some of it is on screen (page.css).
    const SHEET_SLICE_ROWS = 200;
    const SHEET_GROUP_ROWS = 50;
    // A link longer than this is refused by Chromium (2 MiB of address).
    const LINK_LIMIT = 2 * 1024 * 1024;
    // Inserting a text into a text area as an edit the browser can undo
    // (execCommand) costs Chromium about half a microsecond per character
    // of the memo for every line break inserted; past this many (line
    // breaks times characters, some 50 ms) a text goes in as a plain change
    // of the value, which the browser cannot undo.
    const UNDOABLE_INSERT_LIMIT = 100000;
    // A doubtful row's text in its list, cut to this many characters.
    const LISTED_TEXT_CHARACTERS = 40;
    // Screen readers hear the total and the doubtful rows once the clerk
    // pauses this long, not at every key.
    const ANNOUNCE_DELAY_MS = 1000;
    const REANNOUNCE_GAP_MS = 100;
    // A message stays this long in the total bar.
    const BAR_MESSAGE_MS = 6000;
    const MEMO_FRAGMENT = 'memo=';
    const TOO_LARGE = 'このメモは大きすぎて計算できません。行を減らしてください。';

    const $ = (id) => document.getElementById(id);
    const memo = $('memo');
    const resultColumn = $('result-column');
    const total = $('total');
    const status = $('status');
    const undoButton = $('undo');
    const totalBar = $('total-bar-value');
    // The options' check boxes: one of its own for each face that pays only
    // when asked for (#with-<face>), and the list of the others.
    const optionBoxes = [...document.querySelectorAll('.options input[type="checkbox"]')];
    const faceBoxes = [...document.querySelectorAll('input[name="face"]')];
    const boxOf = (face) => $(`with-${face}`) ?? faceBoxes.find((box) => box.value === String(face));
    // The denomination column as its Copy gives it: a row a line, CR LF.
    const denominationColumn = $('denomination-column').textContent.split('\n').join('\r\n') + '\r\n';
    const sheet = $('sheet');
    const marks = $('memo-marks');
    const doubtfulBox = $('doubtful');
    const doubtfulSummary = $('doubtful-summary');
    const doubtfulList = $('doubtful-list');
    const doubtfulMore = $('doubtful-more');
    const announcement = $('announcement');
    const bar = document.querySelector('.total-bar');
    const barMessage = $('total-bar-message');
    // The faces of the denomination column, largest first, as it lists them.
    const columnFaces = $('denomination-column').textContent.split('\n').slice(1, -1);
    // For screen readers the two columns are one table of pairs, a row a
    // face ("5000円 5,000") and the total: a face's cell, its amount.
    const pairCells = columnFaces.concat('合計').map((face, i) => {
        const row = document.createElement('tr');
        const head = document.createElement('th');
        head.scope = 'row';
        head.textContent = i < columnFaces.length ? `${face}円` : face;
        const cell = document.createElement('td');
        row.append(head, cell);
        $('result-pairs').tBodies[0].append(row);
        return cell;
    });

    let engine = null; // the engine's binding (engine.js), once loaded
    // The result column's twelve rows, at first those the page carries.
    let rows = [...resultColumn.firstChild.nodeValue.split('\n').slice(0, 11), total.textContent];
    let undo = null; // {before, after, caret, cleared}: the memo around the last join or 消去
    let tooLarge = false; // the last memo did not fit the engine's memory
    let version = 0; // counts the changes of the memo and of the faces
    let reports = null; // the engine's reports: {version, counted, envelopeTable, sheetHtml}
    let sheetBuild = null; // the sheet going into the page (splitSheet)
    let shownSheet = null; // the engine's sheet in the page: {tableStart, groups}, as HTML text
    let sheetTimer = 0;
    let sheetFrame = 0;
    let sheetInView = !('IntersectionObserver' in window);
    let printStyle = null; // the sheet's own style, for print
    // The doubtful rows of the memo as judged (`text`): how many, and the
    // first the engine lists (engine.listedDoubtfulRows), four numbers
    // each (the row's index, its first unit, the unit after it, its
    // reason's number).
    let doubts = { text: '', count: 0, rows: new Uint32Array(0) };
    let reasons = []; // the reasons' texts, by number
    let marksFrame = 0;
    let listTimer = 0;
    let announceTimer = 0;
    let lineStarts = { text: null, starts: [] };
    let barMessageTimer = 0;

    // A message in the status line, which screen readers hear, and on a
    // phone in the total bar, for a while or, an error, until the next.
    function say(text, isError = false) {
        status.textContent = text;
        status.classList.toggle('error', isError);
        clearTimeout(barMessageTimer);
        barMessage.textContent = text;
        barMessage.classList.toggle('error', isError);
        barMessage.hidden = text === '';
        if (text !== '' && !isError) barMessageTimer = setTimeout(() => say(''), BAR_MESSAGE_MS);
    }

    // What comes into view on its own (a focused control, a row gone to)
    // stops above the total bar however high it is; a control the grown bar
    // now covers comes up above it.
    function keepClearOfBar() {
        const height = bar.offsetHeight;
        document.documentElement.style.scrollPaddingBottom = height > 0 ? `${height + 16}px` : '';
        const focused = document.activeElement;
        if (height > 0 && focused && focused !== document.body && focused.getBoundingClientRect().bottom > bar.getBoundingClientRect().top) {
            focused.scrollIntoView({ block: 'nearest' });
        }
    }

    // The engine ends a row at LF, CR LF, a lone CR, U+2028 and U+2029, but
    // a text area breaks its lines at LF alone (its value holds every CR LF
    // and lone CR as LF): U+2028 and U+2029 may show inside a line, and a
    // row the engine counts would hide in a line that reads as a note.
    // Every text that enters the memo has its row breaks turned into LF, so
    // that the lines on screen are the rows counted.
    const OTHER_ROW_BREAKS = /\r\n?|[\u2028\u2029]/g;
    const withLineFeeds = (text) => text.replace(OTHER_ROW_BREAKS, '\n');
    // What the text area itself would not turn into LF.
    const hasSeparators = (text) => /[\u2028\u2029]/.test(text);

    // Puts `text` in place of the memo's characters from `start` to `end`,
    // with its input event. The memo in focus takes it as one edit that
    // the browser can undo, on its own (setting the selection first and
    // after closes the typing around it); otherwise, or where the edit
    // would take long, as a plain change of the value.
    function replaceInMemo(text, start, end, inputType) {
        const breaks = text.split('\n').length - 1;
        if (document.activeElement === memo && breaks * (memo.value.length + text.length) <= UNDOABLE_INSERT_LIMIT) {
            memo.setSelectionRange(start, end);
            if (document.execCommand('insertText', false, text)) {
                memo.setSelectionRange(memo.selectionEnd, memo.selectionEnd);
                return;
            }
        }
        memo.setRangeText(text, start, end, 'end');
        memo.dispatchEvent(new InputEvent('input', { inputType, data: text }));
    }

    // The memo's own edits that brought U+2028 or U+2029 in (a drop, an
    // input method): one edit over the span they lie in, the selection
    // kept where it was (each becomes one LF, so no offset moves). Returns
    // true when it rewrote the memo, whose input event has then followed.
    function keepRowsOnLines() {
        const text = memo.value;
        if (!hasSeparators(text)) return false;
        const first = text.search(/[\u2028\u2029]/);
        const end = Math.max(text.lastIndexOf('\u2028'), text.lastIndexOf('\u2029')) + 1;
        const { selectionStart, selectionEnd, selectionDirection } = memo;
        replaceInMemo(withLineFeeds(text.slice(first, end)), first, end, 'insertReplacementText');
        memo.setSelectionRange(selectionStart, selectionEnd, selectionDirection);
        return true;
    }

    // The page's own writes of the memo.
    function setMemo(text) {
        memo.value = withLineFeeds(text);
        return memo.value;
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

    // The faces that pay, as the options say: the engine's mask, bit i for
    // engine.faces[i].
    function faces() {
        return engine.faces.reduce((mask, face, i) => (boxOf(face).checked ? mask | (1 << i) : mask), 0);
    }

    function showColumn() {
        // Rows 0 to 10 as text, the total row in its own element: the
        // column's lines are its twelve rows.
        resultColumn.firstChild.nodeValue = rows.slice(0, 11).join('\n') + '\n';
        total.textContent = rows[11];
        totalBar.textContent = rows[11];
        showPairs();
    }

    // The table of pairs for screen readers: a face's amount grouped
    // ("5,000"), "なし" for a row that reads as no amount (its start-up
    // zeros, or empty), "使わない" for a face that does not pay; the total
    // in yen.
    function showPairs() {
        const grouped = (text) => text.replace(/\B(?=(\d{3})+(?!\d))/g, ',');
        pairCells.forEach((cell, i) => {
            const text = rows[i + 1] ?? '';
            let said;
            if (i === columnFaces.length) said = text === '' ? '' : `${grouped(text)}円`;
            else if (!boxOf(Number(columnFaces[i])).checked) said = '使わない';
            else said = /^-?0*$/.test(text) ? 'なし' : grouped(text);
            if (cell.textContent !== said) cell.textContent = said;
        });
    }

    // The memo as the engine judges it: as typed. Right after ?+? or 計算
    // that is the memo before their join (which counts the same, as every
    // calculation joins first), so that a row the join rewrote, such as
    // 1000+2000+3000, stays doubtful until the memo is edited again, as in
    // the windows.
    function judgedMemo() {
        return undo && !undo.cleared && memo.value === undo.after ? undo.before : memo.value;
    }

    // The column, the total and the doubtful rows for the memo as it is
    // now; the sheet then follows `sheetDelay` ms later, if it is on
    // screen, and screen readers hear the total after a pause when
    // `announced`.
    function recalculate(sheetDelay = SHEET_DELAY_MS, announced = true) {
        if (!engine) return;
        const text = judgedMemo();
        const column = engine.column(text, faces());
        if (column) {
            rows = column;
            showColumn();
            showOrder(engine.orderPieces());
        }
        const doubtful = column && engine.doubtful(text);
        if (doubtful) {
            doubts = { text, ...doubtful };
            if (tooLarge) say('');
            tooLarge = false;
        } else {
            tooLarge = true;
            doubts = { text, count: 0, rows: new Uint32Array(0) };
            say(TOO_LARGE, true);
        }
        showDoubtful();
        clearTimeout(announceTimer);
        if (announced && !tooLarge) announceLater();
        ++version;
        sheetOutOfDate(sheetDelay);
    }

    // The line below the total, at every change; its list, while open, a
    // pause later (writing up to a thousand buttons at every key would
    // slow typing down); the marks in the next frame.
    function showDoubtful() {
        const { count } = doubts;
        doubtfulBox.hidden = count === 0;
        const line = count === 0 ? '' : `数えていない行が ${count.toLocaleString('ja-JP')} 行あります`;
        if (doubtfulSummary.textContent !== line) doubtfulSummary.textContent = line;
        clearTimeout(listTimer);
        listTimer = doubtfulBox.open ? setTimeout(writeDoubtfulList, SHEET_DELAY_MS) : 0;
        drawMarksSoon();
    }

    // A row's text as typed, cut to LISTED_TEXT_CHARACTERS characters
    // (whole characters: a surrogate pair is not split).
    function shortText(text) {
        const characters = [...text.slice(0, LISTED_TEXT_CHARACTERS * 2 + 1)];
        return characters.length > LISTED_TEXT_CHARACTERS ? characters.slice(0, LISTED_TEXT_CHARACTERS).join('') + '…' : text;
    }

    // The list of the doubtful rows: a button per listed row, which goes
    // to it, and how many more there are.
    function writeDoubtfulList() {
        clearTimeout(listTimer);
        listTimer = 0;
        if (!doubtfulBox.open) return;
        const { text, count, rows: listed } = doubts;
        const items = [];
        for (let i = 0; i < listed.length; i += 4) {
            const item = document.createElement('li');
            const button = document.createElement('button');
            button.type = 'button';
            button.dataset.row = listed[i];
            button.textContent = `${listed[i] + 1}行目: ${shortText(text.slice(listed[i + 1], listed[i + 2]))} — ${reasons[listed[i + 3]] ?? ''}`;
            item.append(button);
            items.push(item);
        }
        doubtfulList.replaceChildren(...items);
        const more = count - listed.length / 4;
        doubtfulMore.hidden = more <= 0;
        doubtfulMore.textContent = more > 0 ? `ほかに ${more.toLocaleString('ja-JP')} 行あります。` : '';
    }

    // The offset of each line of `text` in it; kept for the last text.
    function lineStartsOf(text) {
        if (lineStarts.text !== text) {
            const starts = [0];
            for (let at = text.indexOf('\n'); at >= 0; at = text.indexOf('\n', at + 1)) starts.push(at + 1);
            lineStarts = { text, starts };
        }
        return lineStarts.starts;
    }

    // The memo's lines on screen: the height of one (every line is one,
    // the text area does not wrap) and the space above the first.
    function memoLines() {
        const style = getComputedStyle(memo);
        let height = parseFloat(style.lineHeight);
        if (!(height > 0)) height = parseFloat(style.fontSize) * 1.2;
        return { height, top: parseFloat(style.paddingTop) || 0 };
    }

    // The doubtful rows from row `first` to row `last`, as {row, reason}.
    // Those of the list are found in it; past the last listed one, the
    // rows asked for are judged on their own text, as the engine judges
    // every row without regard to the others.
    function doubtfulRowsIn(first, last) {
        const { text, count, rows: listed } = doubts;
        const found = [];
        const listedCount = listed.length / 4;
        let low = 0;
        let high = listedCount;
        while (low < high) {
            const middle = (low + high) >> 1;
            if (listed[middle * 4] < first) low = middle + 1;
            else high = middle;
        }
        for (let i = low; i < listedCount && listed[i * 4] <= last; ++i) found.push({ row: listed[i * 4], reason: listed[i * 4 + 3] });
        const lastListed = listedCount > 0 ? listed[(listedCount - 1) * 4] : -1;
        if (count > listedCount && last > lastListed && engine) {
            const starts = lineStartsOf(text);
            const from = Math.max(first, lastListed + 1);
            const to = Math.min(last, starts.length - 1);
            if (from <= to) {
                const begin = starts[from];
                const end = to + 1 < starts.length ? starts[to + 1] - 1 : text.length;
                const inView = engine.doubtful(text.slice(begin, end))?.rows ?? [];
                for (let i = 0; i < inView.length; i += 4) found.push({ row: from + inView[i], reason: inView[i + 3] });
            }
        }
        return found;
    }

    function drawMarksSoon() {
        if (!marksFrame) marksFrame = requestAnimationFrame(drawMarks);
    }

    // A mark beside each doubtful row in view, level with its line, and
    // none for the rest: a memo of any length costs as many marks as fit
    // on screen. Each mark's title and name give the reason.
    function drawMarks() {
        marksFrame = 0;
        const lines = memoLines();
        const scrolled = memo.scrollTop;
        const first = Math.max(0, Math.floor((scrolled - lines.top) / lines.height));
        const last = Math.floor((scrolled + memo.clientHeight - lines.top) / lines.height);
        const shown = doubts.count === 0 ? [] : doubtfulRowsIn(first, last);
        while (marks.children.length > shown.length) marks.lastElementChild.remove();
        shown.forEach(({ row, reason }, i) => {
            let mark = marks.children[i];
            if (!mark) {
                mark = document.createElement('span');
                mark.className = 'mark';
                mark.setAttribute('role', 'img');
                const glyph = document.createElement('span');
                glyph.className = 'mark-glyph';
                glyph.textContent = '!';
                mark.append(glyph);
                marks.append(mark);
            }
            const why = reasons[reason] ?? '';
            if (mark.dataset.row !== String(row) || mark.title !== why) {
                mark.dataset.row = row;
                mark.title = why;
                mark.setAttribute('aria-label', `${row + 1}行目: ${why}`);
            }
            mark.style.top = `${lines.top + row * lines.height - scrolled}px`;
            mark.style.height = `${lines.height}px`;
        });
    }

    // Puts the caret at the start of row `row` of the memo and scrolls
    // that row into view, in the memo and in the page.
    function goToRow(row) {
        const starts = lineStartsOf(memo.value);
        const line = Math.min(row, starts.length - 1);
        memo.focus({ preventScroll: true });
        memo.setSelectionRange(starts[line], starts[line]);
        const lines = memoLines();
        const top = lines.top + line * lines.height;
        if (top < memo.scrollTop || top + lines.height > memo.scrollTop + memo.clientHeight) {
            memo.scrollTop = top - (memo.clientHeight - lines.height) / 2;
        }
        memo.scrollLeft = 0;
        memo.scrollIntoView({ block: 'nearest' });
        drawMarksSoon();
    }

    // The total and the doubtful rows for screen readers, in the windows'
    // sentence, once the clerk pauses: after typing when the sentence has
    // changed, after a command (`always`) even when it has not, so that a
    // command is answered once and a pause in typing that changed nothing
    // says nothing. The same text again would not be heard, so the region
    // is emptied first, and the sentence follows a moment later.
    function announceLater(always = false) {
        clearTimeout(announceTimer);
        announceTimer = setTimeout(() => {
            announceTimer = 0;
            const sentence = !tooLarge && engine ? engine.totalSentence(rows[11], doubts.count) : null;
            if (!sentence) return;
            if (announcement.textContent !== sentence) {
                announcement.textContent = sentence;
            } else if (always) {
                announcement.textContent = '';
                announceTimer = setTimeout(() => {
                    announceTimer = 0;
                    announcement.textContent = sentence;
                }, REANNOUNCE_GAP_MS);
            }
        }, ANNOUNCE_DELAY_MS);
    }

    // The engine's reports of the memo as it is now: the envelope table
    // (tab-separated) and the sheet (null past the sheet's limit), or null
    // when the memo does not fit the engine's memory.
    function currentReports() {
        if (reports?.version === version) return reports;
        reports = null;
        if (!engine) return null;
        const now = engine.reports(judgedMemo(), faces(), sheetHeading());
        if (now) reports = { version, ...now };
        return reports;
    }

    // The sheet is written into the page only when it is needed: when it is
    // on screen, and in full before printing. The envelope table's copy
    // needs only the engine's text, not the page. On screen a long sheet
    // goes in a step a frame: the engine's reports; the heading, the bank
    // order, the envelope table's head and totals and the cross-check;
    // then the envelope table's rows, a slice at a time, so that a key
    // typed meanwhile waits for no more than one step, and stops the
    // writing until the next pause. `data-sheet` on the root is 'current'
    // once the whole sheet for the memo as it is is in the page, 'pending'
    // until then, while the sheet is marked busy for screen readers.
    function sheetOutOfDate(delay) {
        stopSheet();
        document.documentElement.dataset.sheet = 'pending';
        sheet.setAttribute('aria-busy', 'true');
        if (sheetInView) sheetTimer = setTimeout(startSheet, delay);
    }

    function stopSheet() {
        clearTimeout(sheetTimer);
        cancelAnimationFrame(sheetFrame);
        sheetTimer = 0;
        sheetFrame = 0;
        sheetBuild = null;
    }

    function sheetIsCurrent() {
        return document.documentElement.dataset.sheet === 'current';
    }

    function sheetDone() {
        stopSheet();
        document.documentElement.dataset.sheet = 'current';
        sheet.removeAttribute('aria-busy');
    }

    // Writes the sheet in steps, one a frame: the engine's reports, then
    // the head, then the rows slice by slice.
    function startSheet() {
        stopSheet();
        if (!engine) return; // the engine's first result schedules the sheet again
        currentReports();
        sheetFrame = requestAnimationFrame(writeSheetHead);
    }

    // Shows the sheet's head, or the note in its place, and asks for the
    // rows.
    function writeSheetHead() {
        sheetFrame = 0;
        const now = currentReports();
        if (!now) {
            showNoSheet(TOO_LARGE);
        } else if (now.sheetHtml === null) {
            showNoSheet(`金額の行が ${now.counted.toLocaleString('ja-JP')} 行あります。金種表に載せられるのは ${SHEET_ROW_LIMIT.toLocaleString('ja-JP')} 行までです。封筒の表はコピーして表計算ソフトに貼り付けられます。`);
        } else {
            sheetBuild = splitSheet(now.sheetHtml);
            if (!showSheetHead(sheetBuild)) {
                showSheet(now.sheetHtml); // a page of another form: shown whole
            } else if (sheetBuild.next < sheetBuild.groups.length) {
                sheetFrame = requestAnimationFrame(addSheetRows);
                return;
            }
        }
        sheetDone();
    }

    function addSheetRows() {
        sheetFrame = 0;
        addRows(sheetBuild, SHEET_SLICE_ROWS);
        if (sheetBuild.next < sheetBuild.groups.length) sheetFrame = requestAnimationFrame(addSheetRows);
        else sheetDone();
    }

    // The sheet in full, at once: for printing.
    function finishSheet() {
        if (sheetIsCurrent() || !engine) return;
        if (!sheetBuild) {
            stopSheet();
            writeSheetHead();
        }
        if (!sheetBuild) return;
        addRows(sheetBuild, Infinity);
        sheetDone();
    }

    // The sheet's page split into its head (the whole page without the
    // envelope table's counted rows, which leaves the totals row in place),
    // the envelope table's start (up to its rows), and those rows in groups
    // of SHEET_GROUP_ROWS, as HTML text. Each row ends in "</tr>" (a text
    // in a cell has its "<" escaped) and the line feed after it. A page of
    // another form is all head.
    function splitSheet(html) {
        const table = html.indexOf('<table class="envelopes">');
        const body = table < 0 ? -1 : html.indexOf('<tbody>', table);
        const first = body < 0 ? -1 : body + '<tbody>'.length;
        const totals = first < 0 ? -1 : html.indexOf('<tr class="total">', first);
        if (totals < 0) return { head: html, tableStart: '', groups: [], next: 0 };
        const rows = html.slice(first, totals);
        const groups = [];
        for (let start = 0; start < rows.length;) {
            let end = start;
            for (let i = 0; i < SHEET_GROUP_ROWS && end < rows.length; ++i) {
                const close = rows.indexOf('</tr>\n', end);
                end = close < 0 ? rows.length : close + '</tr>\n'.length;
            }
            groups.push(rows.slice(start, end));
            start = end;
        }
        return { head: html.slice(0, first) + html.slice(totals), tableStart: html.slice(table, body), groups, next: 0 };
    }

    // Shows the head of the sheet `build`, keeping the envelope table and
    // those of its row groups in the page that begin the new sheet as they
    // are (typing at the end of a long memo changes only its last rows and
    // the totals): `build.next` is then the first group not in the page.
    // Returns false for a page of another form.
    function showSheetHead(build) {
        const body = parseSheet(build.head);
        const table = body.querySelector('table.envelopes');
        build.totals = table?.querySelector(':scope > tbody > tr.total')?.parentElement;
        if (!build.totals) return false;
        const shownTable = sheet.querySelector('table.envelopes');
        let kept = 0;
        if (shownSheet && shownTable && shownSheet.tableStart === build.tableStart) {
            while (kept < shownSheet.groups.length && shownSheet.groups[kept] === build.groups[kept]) ++kept;
        }
        if (kept === 0) {
            sheet.replaceChildren(...body.childNodes);
        } else {
            // The shown table with its first `kept` groups and the new
            // totals, amid the new page's other parts.
            const shownGroups = [...shownTable.tBodies];
            for (const group of shownGroups.slice(kept, -1)) group.remove();
            shownGroups[shownGroups.length - 1].replaceWith(build.totals);
            const parts = [...body.childNodes];
            const at = parts.indexOf(table);
            while (shownTable.previousSibling) shownTable.previousSibling.remove();
            while (shownTable.nextSibling) shownTable.nextSibling.remove();
            shownTable.before(...parts.slice(0, at));
            shownTable.after(...parts.slice(at + 1));
        }
        shownSheet = { tableStart: build.tableStart, groups: build.groups.slice(0, kept) };
        build.next = kept;
        return true;
    }

    // Adds up to `count` more rows of the envelope table, in row groups
    // (<tbody>) of their own before the one that holds the totals.
    function addRows(build, count) {
        const end = Math.min(build.groups.length, build.next + Math.ceil(count / SHEET_GROUP_ROWS));
        const groups = build.groups.slice(build.next, end);
        const parsed = new DOMParser().parseFromString(`<table><tbody>${groups.join('</tbody><tbody>')}</tbody></table>`, 'text/html');
        build.totals.before(...parsed.querySelector('table').tBodies);
        shownSheet.groups.push(...groups);
        build.next = end;
    }

    // The body of the engine's sheet, one HTML page, parsed; its style (its
    // one <style> element) becomes the page's style for print. The style is
    // taken out before parsing, as the page's policy would refuse it in the
    // parsed document too. DOMParser runs no script, and the sheet holds
    // none; every text in it is escaped by the engine.
    function parseSheet(html) {
        const styleStart = html.indexOf('<style>');
        const styleEnd = html.indexOf('</style>', styleStart);
        let style = '';
        if (styleStart >= 0 && styleEnd >= 0) {
            style = html.slice(styleStart + '<style>'.length, styleEnd);
            html = html.slice(0, styleStart) + html.slice(styleEnd + '</style>'.length);
        }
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
        return new DOMParser().parseFromString(html, 'text/html').body;
    }

    // The whole sheet at once.
    function showSheet(html) {
        sheet.replaceChildren(...parseSheet(html).childNodes);
        shownSheet = null;
    }

    function showNoSheet(text) {
        shownSheet = null;
        const note = document.createElement('p');
        note.className = 'limit';
        note.textContent = text;
        sheet.replaceChildren(note);
    }

    // The join pass of ?+?: rewrites each two-term sum row as its sum and
    // keeps every other character of the memo as it was.
    function joinSums() {
        if (!engine) return 0;
        const text = withLineFeeds(memo.value);
        const caret = memo.selectionStart;
        const join = engine.join(text, caret);
        if (!join) {
            say(TOO_LARGE, true);
            return 0;
        }
        const { count } = join;
        if (count === 0) return 0;
        const joined = setMemo(join.text);
        memo.setSelectionRange(join.caret, join.caret);
        undo = { before: text, after: joined, caret, cleared: false };
        undoButton.disabled = false;
        recalculate();
        return count;
    }

    // 消去: the memo emptied by one edit that the browser can undo (the
    // text area's own Ctrl+Z and 元に戻す give it back), kept by the page as
    // well, so that 元に戻す gives it back where the browser does not.
    function clearMemo() {
        const before = memo.value;
        const caret = memo.selectionStart;
        memo.focus();
        if (before === '') {
            recalculate();
            return;
        }
        // The edit's input event recounts the memo.
        memo.select();
        if (!document.execCommand('delete') || memo.value !== '') {
            memo.value = '';
            memo.dispatchEvent(new InputEvent('input', { inputType: 'deleteContent' }));
        }
        undo = { before, after: memo.value, caret, cleared: true };
        undoButton.disabled = false;
    }

    // Ctrl+Z right after ?+?, 計算 or 消去, and 元に戻す while the memo is as
    // they left it: the memo as it was before them. 消去's edit is the
    // browser's to undo; should that not give the text back, the page
    // writes it.
    function undoCommand() {
        if (!undo || memo.value !== undo.after) return false;
        const { before, caret, cleared, message } = undo;
        forgetUndo();
        memo.focus();
        // The browser's undo has its input event, which recounts the memo.
        if (!cleared || !document.execCommand('undo') || memo.value !== before) {
            setMemo(before);
            recalculate();
        }
        memo.setSelectionRange(caret, caret);
        say(message ?? (cleared ? '消去した記入を元に戻しました。' : '書き換えた行を元に戻しました。'));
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

    // Copies the link, or says why not: an address over Chromium's limit
    // would not open, so nothing is copied and the clipboard keeps what it
    // had.
    function copyLink() {
        const link = linkToMemo();
        if (link.length > LINK_LIMIT) say('このメモはリンクにするには長すぎます (アドレスが 2 MiB を超えます)。メモを分けてください。', true);
        else copyText(link, 'このメモを開くリンクをコピーしました。');
    }

    // A memo in the address (#memo=<percent-encoded UTF-8>) replaces the
    // one in the page. Returns false when there is none.
    function memoFromAddress() {
        const fragment = location.hash.slice(1);
        if (!fragment.startsWith(MEMO_FRAGMENT)) return false;
        try {
            setMemo(decodeURIComponent(fragment.slice(MEMO_FRAGMENT.length)));
        } catch (error) {
            say('アドレスのメモを読めませんでした (#memo= の後の文字が正しくありません)。', true);
            return false;
        }
        forgetUndo();
        return true;
    }

    // ---- 表を貼り付け: a table copied from a spreadsheet (or a CSV text)
    // goes into the memo as rows the memo counts ("35000*1 田中 一郎"), as
    // the engine's conversion writes them, at the caret in place of the
    // selection, as one edit that Ctrl+Z and 元に戻す take back. The key is
    // Ctrl+Shift+V: in the memo its paste event carries the clipboard (no
    // permission asked); the button reads the clipboard.
    const entryStatus = $('entry-status');
    let tablePasteKey = false; // Ctrl+Shift+V is down: the paste it makes is a table's

    // A message beside the memo's commands, which screen readers hear too.
    function tellAtEntry(text, isError = false) {
        entryStatus.textContent = text;
        entryStatus.classList.toggle('error', isError);
    }

    function pasteTable(text) {
        if (!engine) return;
        const converted = engine.convertTable(text);
        if (!converted || converted.rows === null) {
            const why = !converted ? 'この表は大きすぎて読めません。'
                : converted.badLine ? `表の ${converted.badLine} 行目を読めません (閉じていない " か、文字でないバイトがあります)。`
                    : 'クリップボードに金額の表がありません (表計算ソフトの表か、カンマ区切りの金額をコピーしてください)。';
            tellAtEntry(why + '記入欄は変えていません。', true);
            return;
        }
        const before = memo.value;
        const { selectionStart: start, selectionEnd: end } = memo;
        // The rows stand on lines of their own, so that none is read
        // together with the text around the caret.
        const lead = start > 0 && before[start - 1] !== '\n' ? '\n' : '';
        const trail = end < before.length && before[end] !== '\n' ? '\n' : '';
        const inserted = lead + withLineFeeds(converted.rows) + trail;
        memo.focus();
        replaceInMemo(inserted, start, end, 'insertFromPaste');
        // The browser's own undo takes the edit back where it took it as
        // one; the page writes the memo back where it did not.
        undo = { before, after: memo.value, caret: start, cleared: true, message: '貼り付けた表を元に戻しました。' };
        undoButton.disabled = false;
        const count = converted.rows.split('\n').length;
        tellAtEntry(`表を ${count.toLocaleString('ja-JP')} 行にして貼り付けました。`);
    }

    async function pasteTableFromClipboard() {
        let text;
        try {
            text = await navigator.clipboard.readText();
        } catch (error) {
            tellAtEntry('クリップボードを読めませんでした。記入欄で Ctrl+Shift+V を押してください。', true);
            return;
        }
        pasteTable(text);
    }

    const isTextField = (element) => element instanceof HTMLTextAreaElement ||
        (element instanceof HTMLInputElement && !['checkbox', 'radio', 'button'].includes(element.type)) || element?.isContentEditable;

    // ---- The sheet's heading: a title and a date typed above the sheet,
    // kept only while the page is open.
    const sheetTitle = $('sheet-title');
    const sheetDate = $('sheet-date');
    const sheetHeading = () => ({ title: sheetTitle.value, date: sheetDate.value });

    // ---- 受取確認: the pieces of each face that came from the bank, typed
    // beside the order's, each face checked (✓, 「2枚不足」, 「1枚多い」) and
    // the total received against the order's. Nothing typed here reaches
    // the memo or the envelopes.
    const receivedRows = $('received-rows');
    const receivedTotal = $('received-total');
    const receivedAnnouncement = $('received-announcement');
    const receivedPieces = new Map(); // face -> the text typed for it
    let order = null; // the bank order's pieces, by face index
    let receivedFaces = ''; // the faces the rows are written for
    let receivedTimer = 0;
    const yen = (value) => `${value.toLocaleString('ja-JP')}円`;

    // The pieces typed for `face`: null when nothing is typed, NaN for a
    // text that is no whole number.
    function typedPieces(face) {
        const text = (receivedPieces.get(face) ?? '').trim();
        if (text === '') return null;
        const value = Number(text);
        return Number.isSafeInteger(value) ? value : NaN;
    }

    // A face's check: {text, kind} for its ordered and typed pieces.
    function faceCheck(ordered, typed) {
        if (typed === null) return { text: '', kind: '' };
        if (Number.isNaN(typed)) return { text: '枚数を整数で', kind: 'short' };
        const difference = typed - ordered;
        if (difference === 0) return { text: '✓', kind: 'exact' };
        return difference < 0 ? { text: `${(-difference).toLocaleString('ja-JP')}枚不足`, kind: 'short' }
            : { text: `${difference.toLocaleString('ja-JP')}枚多い`, kind: 'over' };
    }

    function showOrder(pieces) {
        if (!pieces) return;
        order = pieces;
        const paying = engine.faces.filter((face, i) => (faces() & (1 << i)) !== 0);
        if (receivedFaces !== paying.join()) {
            receivedFaces = paying.join();
            receivedRows.replaceChildren(...paying.map((face) => {
                const row = document.createElement('tr');
                row.dataset.face = face;
                const head = document.createElement('th');
                head.scope = 'row';
                head.textContent = yen(face);
                const ordered = document.createElement('td');
                ordered.className = 'n ordered';
                const field = document.createElement('input');
                field.type = 'text';
                field.inputMode = 'numeric';
                field.autocomplete = 'off';
                field.className = 'received-pieces';
                field.dataset.face = face;
                field.value = receivedPieces.get(face) ?? '';
                const label = document.createElement('label');
                const name = document.createElement('span');
                name.className = 'visually-hidden';
                name.textContent = `${yen(face)}の受取枚数`;
                label.append(name, field);
                const fieldCell = document.createElement('td');
                fieldCell.append(label);
                const check = document.createElement('td');
                check.className = 'check';
                row.append(head, ordered, fieldCell, check);
                return row;
            }));
        }
        showReceived();
    }

    // Each face's order and check, and the total line; returns the total
    // line and the checks by face.
    function showReceived() {
        if (!order) return { total: '', checks: new Map() };
        const checks = new Map();
        let orderedYen = 0;
        let receivedYen = 0;
        let typedAny = false;
        for (const row of receivedRows.rows) {
            const face = Number(row.dataset.face);
            const ordered = order[engine.faces.indexOf(face)];
            const typed = typedPieces(face);
            const check = faceCheck(ordered, typed);
            checks.set(face, check);
            orderedYen += ordered * face;
            if (typed !== null) typedAny = true;
            if (Number.isSafeInteger(typed)) receivedYen += typed * face;
            row.cells[1].textContent = ordered.toLocaleString('ja-JP');
            row.cells[3].textContent = check.text;
            row.cells[3].className = `check ${check.kind}`;
        }
        const difference = receivedYen - orderedYen;
        const total = !typedAny ? '' : `受取合計 ${yen(receivedYen)}（注文 ${yen(orderedYen)}）` +
            (difference === 0 ? ' ✓ 一致' : difference < 0 ? ` ${yen(-difference)}不足` : ` ${yen(difference)}多い`);
        receivedTotal.textContent = total;
        receivedTotal.classList.toggle('differs', typedAny && difference !== 0);
        return { total, checks };
    }

    // What the clerk typed for `face`, checked, heard by screen readers
    // once the clerk pauses.
    function receivedTyped(face, text) {
        receivedPieces.set(face, text);
        const { total, checks } = showReceived();
        clearTimeout(receivedTimer);
        receivedTimer = setTimeout(() => {
            const check = checks.get(face);
            const said = !check?.text ? `${yen(face)}の受取枚数は空です` : `${yen(face)} ${check.kind === 'exact' ? '注文どおり' : check.text}`;
            receivedAnnouncement.textContent = `${said}。${total}`;
        }, ANNOUNCE_DELAY_MS);
    }

    // A text typed or pasted with U+2028 or U+2029 goes in with LF instead,
    // as the same one edit; so does a typed one with CR (after CR LF the
    // text area would put the caret past the text that follows; a pasted
    // one it takes as it should). The browser's other edits (a drop, an
    // input method's composition), which cannot be replaced beforehand, are
    // mended once they are in.
    memo.addEventListener('beforeinput', (event) => {
        if (!event.cancelable || event.isComposing || typeof event.data !== 'string') return;
        const pasted = event.inputType === 'insertFromPaste';
        if (!pasted && event.inputType !== 'insertText') return;
        if (!(pasted ? hasSeparators(event.data) : /[\r\u2028\u2029]/.test(event.data))) return;
        event.preventDefault();
        replaceInMemo(withLineFeeds(event.data), memo.selectionStart, memo.selectionEnd, event.inputType);
    });
    memo.addEventListener('input', (event) => {
        if (!event.isComposing && keepRowsOnLines()) return;
        if (undo && memo.value !== undo.after) forgetUndo();
        recalculate();
    });
    memo.addEventListener('compositionend', keepRowsOnLines);
    memo.addEventListener('keydown', (event) => {
        const isUndoKey = (event.ctrlKey || event.metaKey) && !event.shiftKey && !event.altKey && event.key.toLowerCase() === 'z';
        if (isUndoKey && undoCommand()) event.preventDefault();
    });
    memo.addEventListener('scroll', drawMarksSoon, { passive: true });
    if ('ResizeObserver' in window) new ResizeObserver(drawMarksSoon).observe(memo);
    // A mark or a row of the list goes to its row.
    marks.addEventListener('mousedown', (event) => {
        if (event.target.closest('.mark')) event.preventDefault();
    });
    marks.addEventListener('click', (event) => {
        const mark = event.target.closest('.mark');
        if (mark) goToRow(Number(mark.dataset.row));
    });
    doubtfulList.addEventListener('click', (event) => {
        const button = event.target.closest('button[data-row]');
        if (button) goToRow(Number(button.dataset.row));
    });
    // The list is written while it is open, and emptied when it closes.
    doubtfulBox.addEventListener('toggle', () => {
        if (doubtfulBox.open) {
            writeDoubtfulList();
        } else {
            doubtfulList.replaceChildren();
            doubtfulMore.hidden = true;
        }
    });
    // Each command that changes the total, or asks for it, is answered by
    // the total once the clerk pauses.
    $('join').addEventListener('click', () => {
        const count = joinSums();
        say(count ? `${count} 行の足し算をまとめました。` : '+ でつないだ行はありません。');
        announceLater(true);
    });
    $('calculate').addEventListener('click', () => {
        const count = joinSums();
        say(count ? `${count} 行の足し算をまとめて計算しました。` : '計算しました。');
        memo.focus();
        announceLater(true);
    });
    undoButton.addEventListener('click', undoCommand);
    $('clear').addEventListener('click', () => {
        clearMemo();
        say('');
        announceLater(true);
    });
    $('copy-denominations').addEventListener('click', () => copyText(denominationColumn, '金種の列をコピーしました。'));
    $('copy-result').addEventListener('click', () => copyText(rows.join('\r\n'), '結果の列をコピーしました。'));
    $('copy-link').addEventListener('click', copyLink);
    $('copy-envelopes').addEventListener('click', () => {
        const now = currentReports();
        if (!now) say('コピーできませんでした。', true);
        else copyText(now.envelopeTable, '封筒の表をタブ区切りでコピーしました。');
    });
    $('print').addEventListener('click', () => {
        finishSheet();
        window.print();
    });
    window.addEventListener('beforeprint', finishSheet);
    // The sheet is written when it comes on screen, and follows the memo
    // while it is there.
    if (!sheetInView) {
        new IntersectionObserver((entries) => {
            sheetInView = entries[entries.length - 1].isIntersecting;
            if (sheetInView && !sheetIsCurrent() && !sheetTimer && !sheetFrame && !sheetBuild) startSheet();
        }).observe(sheet);
    }
    if ('ResizeObserver' in window) new ResizeObserver(keepClearOfBar).observe(bar);
    const changeFaces = () => {
        recalculate(0);
        announceLater(true);
    };
    for (const box of optionBoxes) box.addEventListener('change', changeFaces);
    window.addEventListener('hashchange', () => {
        if (memoFromAddress()) recalculate();
    });

    // 表を貼り付け: the key (in the memo, its paste event; elsewhere
    // outside a text field, the clipboard read) and the button. A plain
    // Ctrl+V stays the text area's plain paste.
    document.addEventListener('keydown', (event) => {
        tablePasteKey = (event.ctrlKey || event.metaKey) && event.shiftKey && !event.altKey && event.key.toLowerCase() === 'v';
        if (tablePasteKey && !isTextField(event.target)) {
            tablePasteKey = false;
            event.preventDefault();
            pasteTableFromClipboard();
        }
    }, true);
    document.addEventListener('keyup', () => {
        tablePasteKey = false;
    }, true);
    memo.addEventListener('paste', (event) => {
        if (!tablePasteKey) return;
        tablePasteKey = false;
        event.preventDefault();
        pasteTable(event.clipboardData?.getData('text/plain') ?? '');
    });
    $('paste-table').addEventListener('click', pasteTableFromClipboard);
    // The heading changes the sheet only.
    for (const field of [sheetTitle, sheetDate]) {
        field.addEventListener('input', () => {
            ++version;
            sheetOutOfDate(SHEET_DELAY_MS);
        });
    }
    receivedRows.addEventListener('input', (event) => {
        const field = event.target.closest('input.received-pieces');
        if (field) receivedTyped(Number(field.dataset.face), field.value);
    });

    // The page opens with its sample memo's result, counted when the page
    // was built. A memo from the address has no result until the engine has
    // counted it.
    if (memoFromAddress()) {
        rows = [];
        resultColumn.firstChild.nodeValue = '';
        total.textContent = '';
        totalBar.textContent = '';
    }
    MitokaEngine.load(engineBytes).then((loaded) => {
        engine = loaded;
        reasons = engine.reasons() ?? [];
        recalculate(SHEET_DELAY_MS, false);
        document.documentElement.dataset.engine = 'ready';
        // For ./bench: when the engine has counted the memo.
        performance.mark('mitoka-engine-ready');
    }, () => {
        say('このブラウザーでは計算できません (WebAssembly が使えません)。', true);
    });
})();
