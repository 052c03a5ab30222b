// Counts the page's sample memo with the engine, so that the page carries
// its first result in its HTML: a browser shows it with the page's first
// paint, before the script has loaded the engine (which then counts every
// change). Writes the result column: the eleven rows above the total, one
// per line, then the total on a line of its own.
//   node first_result.mjs ENGINE.wasm PAGE_TEMPLATE.html OUTPUT.txt
import { readFileSync, writeFileSync } from 'node:fs';

const [enginePath, templatePath, outputPath] = process.argv.slice(2);
const template = readFileSync(templatePath, 'utf8');
const found = /<textarea id="memo"[^>]*>([^<]*)<\/textarea>/.exec(template);
if (!found) throw new Error(`${templatePath} has no memo text area`);
// The text area's text as the browser reads it: its first line break is
// dropped, the lines end in LF, and the template uses no character
// references there.
if (found[1].includes('&')) throw new Error('the sample memo must not use character references');
const memo = found[1].replace(/^\r?\n/, '').replace(/\r\n?/g, '\n');

const engine = new WebAssembly.Instance(new WebAssembly.Module(readFileSync(enginePath)), {}).exports;
engine._initialize?.();
const pointer = engine.mitoka_memo_buffer(memo.length);
const units = new Uint16Array(engine.memory.buffer, pointer, memo.length);
for (let i = 0; i < memo.length; ++i) units[i] = memo.charCodeAt(i);
const ALL_BUT_2000 = 0b1111111011; // the faces that pay when the page opens
const length = engine.mitoka_calculate(memo.length, ALL_BUT_2000);
if (length < 0) throw new Error('the engine could not count the sample memo');
const rows = Buffer.from(engine.memory.buffer, engine.mitoka_column(), length).toString('latin1').split('\n');
if (rows.length !== 12 || rows.some((row) => !/^-?[0-9]*$/.test(row)))
    throw new Error(`unexpected result column: ${JSON.stringify(rows)}`);
writeFileSync(outputPath, rows.join('\n'));
