// Runs a WebAssembly program built for WASI (a GoogleTest binary of the
// engine) under Node's own WASI, with the arguments that follow, and exits
// with its exit status. No file system is opened to it.
//   node --experimental-wasi-unstable-preview1 run_wasi.mjs program.wasm [arguments...]
import { readFile } from 'node:fs/promises';
import { basename } from 'node:path';
import { WASI } from 'node:wasi';

const [program, ...args] = process.argv.slice(2);
if (!program) {
    console.error('usage: run_wasi.mjs program.wasm [arguments...]');
    process.exit(2);
}
const wasi = new WASI({ version: 'preview1', args: [basename(program), ...args], env: {}, returnOnExit: true });
const module = await WebAssembly.compile(await readFile(program));
const imports = wasi.getImportObject ? wasi.getImportObject() : { wasi_snapshot_preview1: wasi.wasiImport };
const instance = await WebAssembly.instantiate(module, imports);
process.exitCode = wasi.start(instance);
