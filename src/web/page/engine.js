'use strict';
// The one binding of the engine (mitoka-engine.wasm, see
// src/web/engine_interface.h) to script: the page, the build step that
// counts the page's first result and the engine's tests all go through it.
// It hands the engine a memo as UTF-16, reads back the result column, the
// doubtful rows, the reports and the join's edits, and after a failure (a
// memo too large for the engine's memory) starts a fresh instance, whatever
// state the old one stopped in. The module imports nothing.
//
// In the page this text comes before the page's own script, in the same
// script element; under Node it is a CommonJS module.
const MitokaEngine = (() => {
    // The engine lists the first this many doubtful rows, and counts all
    // (MITOKA_LISTED_DOUBTFUL_ROWS).
    const LISTED_DOUBTFUL_ROWS = 1000;

    // A running engine: an instance of `module`, and what the module's
    // table of faces says.
    class Engine {
        constructor(module, exports) {
            this.module = module;
            this.exports = exports;
            this.written = null; // the memo now in the engine's buffer
            const count = exports.mitoka_face_count();
            // The faces of the denomination column, largest first: bit i of
            // a mask is faces[i].
            this.faces = [...new Int32Array(exports.memory.buffer, exports.mitoka_faces(), count)];
            this.defaultFaces = exports.mitoka_default_faces();
            this.noteFaces = exports.mitoka_note_faces();
            this.listedDoubtfulRows = LISTED_DOUBTFUL_ROWS;
        }

        // False while a fresh instance is on its way after a failure.
        get ready() {
            return this.exports !== null;
        }

        // Runs `call` on the instance; after a failure it drops the instance,
        // starts a fresh one and gives null.
        guarded(call) {
            if (!this.exports) return null;
            try {
                return call(this.exports);
            } catch (error) {
                this.restart();
                return null;
            }
        }

        // A fresh instance of the compiled module: at once where the browser
        // allows it, else asynchronously (ready meanwhile is false).
        restart() {
            this.exports = null;
            this.written = null;
            try {
                this.exports = startInstance(new WebAssembly.Instance(this.module, {}));
            } catch (error) {
                if (typeof WebAssembly !== 'object') return;
                WebAssembly.instantiate(this.module, {}).then((instance) => {
                    this.exports = startInstance(instance);
                });
            }
        }

        // Copies `text` into the engine's memo buffer as UTF-16 units, unless
        // it is there already.
        writeMemo(engine, text) {
            if (this.written === text) return;
            this.written = null;
            const pointer = engine.mitoka_memo_buffer(text.length);
            if (pointer === 0 && text.length > 0) throw new RangeError('memo too large');
            const units = new Uint16Array(engine.memory.buffer, pointer, text.length);
            for (let i = 0; i < text.length; ++i) units[i] = text.charCodeAt(i);
            this.written = text;
        }

        // The result column of `text` paying with the faces of the mask
        // `faces`: its twelve rows, the total last; null for a refused mask
        // or a failure.
        column(text, faces = this.defaultFaces) {
            return this.guarded((engine) => {
                this.writeMemo(engine, text);
                const length = engine.mitoka_calculate(text.length, faces);
                return length < 0 ? null : asciiAt(engine, engine.mitoka_column(), length).split('\r\n');
            });
        }

        // The pieces of each face that the bank order of the last column()
        // or reports() asks for, in the order of `faces` (0 for a face that
        // does not pay); null for a failure.
        orderPieces() {
            return this.guarded((engine) => [...new BigInt64Array(engine.memory.buffer, engine.mitoka_order_pieces(), this.faces.length)].map(Number));
        }

        // The rows of `text` that look like money but are not counted as
        // written: how many there are, and the first LISTED_DOUBTFUL_ROWS as
        // four numbers each (the row's index, its first unit, the unit after
        // it, its reason's number); null for a failure.
        doubtful(text) {
            return this.guarded((engine) => {
                this.writeMemo(engine, text);
                const count = engine.mitoka_doubtful(text.length);
                const listed = Math.min(count, LISTED_DOUBTFUL_ROWS);
                return { count, rows: new Uint32Array(engine.memory.buffer, engine.mitoka_doubtful_rows(), listed * 4).slice() };
            });
        }

        // The reasons' texts, by number.
        reasons() {
            return this.guarded((engine) => utf8At(engine, engine.mitoka_doubt_reasons(), engine.mitoka_doubt_reasons_length()).split('\n'));
        }

        // The reports of `text`: how many rows are counted, the envelope table
        // (tab-separated), the sheet's page (null past the sheet's limit
        // of rows), headed with `heading` ({title, date}, the date as
        // YYYY-MM-DD or empty; a date that is no day of the calendar is
        // left out, and badDate is then true); null for a refused mask or
        // a failure.
        reports(text, faces = this.defaultFaces, heading = { title: '', date: '' }) {
            return this.guarded((engine) => {
                const title = encoder.encode(heading.title ?? '');
                const date = encoder.encode(heading.date ?? '');
                if (writeUtf8(engine, [title, date]) === 0) return null;
                const badDate = engine.mitoka_sheet_heading(title.length, date.length) < 0;
                this.writeMemo(engine, text);
                const counted = engine.mitoka_reports(text.length, faces);
                if (counted < 0) return null;
                const envelopeTable = utf8At(engine, engine.mitoka_envelope_table(), engine.mitoka_envelope_table_length());
                const length = engine.mitoka_sheet_length();
                const sheetHtml = length > 0 ? utf8At(engine, engine.mitoka_sheet(), length) : null;
                return { counted, envelopeTable, sheetHtml, badDate };
            });
        }

        // A table as a clipboard holds it (tab-separated cells, or CSV)
        // converted to memo rows, as mitoka-calc --table --rows writes them
        // (joined by LF): {rows}; {rows: null} when the text holds no
        // table with amounts; {rows: null, badLine} for a malformed table;
        // null for a failure.
        convertTable(text) {
            return this.guarded((engine) => {
                const bytes = encoder.encode(text);
                if (writeUtf8(engine, [bytes]) === 0) return null;
                const length = engine.mitoka_convert_table(bytes.length);
                if (length === NO_TABLE) return { rows: null };
                if (length === BAD_TABLE) return { rows: null, badLine: engine.mitoka_table_error_line() };
                return { rows: utf8At(engine, engine.mitoka_table_rows(), length) };
            });
        }

        // The sentence screen readers hear for the total, as the windows say
        // it: `total` in yen (a number, a BigInt or the column's decimal
        // text) and the count of rows not counted as written, `uncounted`;
        // null for a total that is no whole number of yen, or a failure.
        totalSentence(total, uncounted = 0) {
            if (!/^-?[0-9]+$/.test(String(total))) return null;
            const yen = BigInt(total);
            if (yen !== BigInt.asIntN(64, yen)) return null;
            return this.guarded((engine) => {
                const length = engine.mitoka_total_sentence(yen, uncounted);
                return utf8At(engine, engine.mitoka_total_sentence_text(), length);
            });
        }

        // The join pass of ?+? over `text`: each two-term sum row rewritten
        // as its sum, every other character kept. Gives how many rows it
        // rewrote, the text after it, and where the caret at `caret` goes (a
        // caret inside a rewritten row to the row's end); null for a failure.
        join(text, caret = 0) {
            return this.guarded((engine) => {
                this.writeMemo(engine, text);
                const count = engine.mitoka_join(text.length);
                const edits = new Uint32Array(engine.memory.buffer, engine.mitoka_join_edits(), count * 4).slice();
                const textsAt = engine.mitoka_join_texts();
                let joined = '';
                let from = 0;
                let newCaret = caret;
                for (let i = 0; i < count; ++i) {
                    const [first, end, offset, length] = edits.subarray(i * 4, i * 4 + 4);
                    const sum = asciiAt(engine, textsAt + offset, length);
                    joined += text.slice(from, first) + sum;
                    from = end;
                    if (caret >= end) newCaret += sum.length - (end - first);
                    else if (caret > first) newCaret = joined.length;
                }
                return { count, text: joined + text.slice(from), caret: newCaret };
            });
        }
    }

    function startInstance(instance) {
        const exports = instance.exports;
        if (exports._initialize) exports._initialize();
        return exports;
    }

    // What mitoka_convert_table returns for no table and for a malformed one
    // (MITOKA_NO_TABLE, MITOKA_BAD_TABLE).
    const NO_TABLE = -1;
    const BAD_TABLE = -2;
    const encoder = new TextEncoder();

    // Copies the UTF-8 texts `parts` one after the other into the engine's
    // text buffer; gives its address, 0 when memory runs out.
    function writeUtf8(engine, parts) {
        const length = parts.reduce((sum, part) => sum + part.length, 0);
        const pointer = engine.mitoka_text_buffer(Math.max(length, 1));
        if (pointer === 0) return 0;
        let at = pointer;
        for (const part of parts) {
            new Uint8Array(engine.memory.buffer, at, part.length).set(part);
            at += part.length;
        }
        return pointer;
    }

    function utf8At(engine, pointer, length) {
        return new TextDecoder().decode(new Uint8Array(engine.memory.buffer, pointer, length));
    }

    function asciiAt(engine, pointer, length) {
        const bytes = new Uint8Array(engine.memory.buffer, pointer, length);
        let text = '';
        for (let i = 0; i < length; i += 8192) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 8192));
        return text;
    }

    // The engine from a compiled module, at once.
    function fromModule(module) {
        return new Engine(module, startInstance(new WebAssembly.Instance(module, {})));
    }

    // The engine from the module's bytes (given by `bytes()`, called at most
    // twice): the small module is compiled at once, so that a first result
    // is in the page's first paint; where a browser allows only
    // asynchronous compilation, it is compiled so.
    function load(bytes) {
        try {
            return Promise.resolve(fromModule(new WebAssembly.Module(bytes())));
        } catch (error) {
            if (typeof WebAssembly !== 'object') return Promise.reject(error);
        }
        return WebAssembly.instantiate(bytes(), {}).then((result) => new Engine(result.module, startInstance(result.instance)));
    }

    return { fromModule, load };
})();

if (typeof module === 'object') module.exports = MitokaEngine;
