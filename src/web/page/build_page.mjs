// Writes the web page as one file: the HTML template with its style sheet,
// its script (the engine's binding, engine.js, then page.js) and the engine
// (WebAssembly, base64) put inside, and a Content Security Policy that
// allows exactly that style and script, by their hashes, and nothing from
// any address. The engine itself, through the binding, gives the faces of
// the denomination column and of the options, and counts the sample memo,
// so that the page carries its first result in its HTML: a browser shows it
// with the first paint, before the script has loaded the engine (which then
// counts every change).
//   node build_page.mjs ENGINE.wasm PAGE_DIRECTORY VERSION OUTPUT.html
import { createHash } from 'node:crypto';
import { readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';

import MitokaEngine from './engine.js';

const [enginePath, pageDirectory, version, outputPath] = process.argv.slice(2);
if (!outputPath) throw new Error('usage: node build_page.mjs ENGINE.wasm PAGE_DIRECTORY VERSION OUTPUT.html');
const source = (name) => readFileSync(join(pageDirectory, name), 'utf8');
const template = source('page.html');
const style = source('page.css');
const script = source('engine.js') + source('page.js');
const wasm = readFileSync(enginePath);
const engine = MitokaEngine.fromModule(new WebAssembly.Module(wasm));

// The text area's text as the browser reads it: its first line break is
// dropped, the lines end in LF, and the template uses no character
// references there.
const found = /<textarea id="memo"[^>]*>([^<]*)<\/textarea>/.exec(template);
if (!found) throw new Error('page.html has no memo text area');
if (found[1].includes('&')) throw new Error('the sample memo must not use character references');
const sampleMemo = found[1].replace(/^\r?\n/, '').replace(/\r\n?/g, '\n');
const firstResult = engine.column(sampleMemo);
if (!firstResult || firstResult.length !== engine.faces.length + 2 || firstResult.some((row) => !/^-?[0-9]*$/.test(row)))
    throw new Error(`unexpected result column: ${JSON.stringify(firstResult)}`);

// The options: a box of its own for each face that pays only when asked
// for (#with-<face>), then the list of the faces that pay unless left out,
// the smallest of them, which always pays, checked for good.
const pays = (mask, i) => (mask & (1 << i)) !== 0;
const smallest = engine.faces.length - 1;
const askedFaces = engine.faces.flatMap((face, i) => (pays(engine.defaultFaces, i) ? [] : [
    `<label class="choice with-${face}"><input type="checkbox" id="with-${face}" autocomplete="off" aria-describedby="options-help">` +
    `${face}円${pays(engine.noteFaces, i) ? '札' : '玉'}を使う</label>`]));
const faceChoices = engine.faces.flatMap((face, i) => (pays(engine.defaultFaces, i) ? [
    `<label class="choice"><input type="checkbox" name="face" value="${face}" checked${i === smallest ? ' disabled' : ''} autocomplete="off">${face}円</label>`] : []));

const hash = (text) => `'sha256-${createHash('sha256').update(text, 'utf8').digest('base64')}'`;
// WebAssembly is compiled from the bytes in the page ('wasm-unsafe-eval'
// allows that and no eval of script); no fetch, frame, form, image or font
// may reach any address.
const policy = `default-src 'none'; script-src ${hash(script)} 'wasm-unsafe-eval'; style-src ${hash(style)}; base-uri 'none'; form-action 'none'`;

const values = {
    CSP: policy,
    VERSION: version,
    FACE_ROWS: engine.faces.join('\n'),
    ASKED_FACES: askedFaces.join('\n'),
    FACE_CHOICES: faceChoices.join('\n'),
    FIRST_ROWS: firstResult.slice(0, -1).join('\n'),
    FIRST_TOTAL: firstResult.at(-1),
    STYLE: style,
    SCRIPT: script,
    ENGINE: wasm.toString('base64'),
};
// One pass over the template: the inserted texts are not searched.
const used = new Set();
const page = template.replace(/@MITOKA_([A-Z_]+)@/g, (placeholder, name) => {
    if (!(name in values)) throw new Error(`page.html has an unknown placeholder ${placeholder}`);
    used.add(name);
    return values[name];
});
const unused = Object.keys(values).filter((name) => !used.has(name));
if (unused.length > 0) throw new Error(`page.html lacks a placeholder for ${unused.join(', ')}`);
writeFileSync(outputPath, page);
