// mitoka-calc on a memo, as the reference the page is held to. `args` are
// more options, such as the faces that pay.
import { execFileSync } from 'node:child_process';

export function makeCalc(program) {
    const run = (options, memo) => execFileSync(program, options, { input: memo, maxBuffer: 1 << 28 });
    return {
        // The result column's rows and the total, the faces' counts, the
        // memo's rows as the engine splits them (after the join), and the
        // rows that look like money but are not counted as written (the
        // first 1,000, rows from 1, and how many there are).
        result(memo, args = []) {
            const json = JSON.parse(run(['--json', ...args], memo).toString('utf8'));
            return {
                column: json.column, total: String(json.total), faces: json.faces, counts: json.counts, rows: json.rows,
                doubtful: json.doubtful, doubtfulCount: json.doubtful_count,
            };
        },
        // The column as its Copy command gives it (CR LF between rows).
        columnText: (memo, args = []) => run(['--column', ...args], memo).toString('utf8'),
        // The memo after the join pass.
        joined: (memo) => run(['--join'], memo).toString('utf8'),
        // The envelope table as CSV, and the printable sheet.
        csv: (memo, args = []) => run(['--csv', ...args], memo).toString('utf8'),
        sheet: (memo, args = []) => run(['--sheet', ...args], memo).toString('utf8'),
    };
}
