// mitoka-calc on a memo, as the reference the page is held to.
import { execFileSync } from 'node:child_process';

export function makeCalc(program) {
    const run = (option, memo) => execFileSync(program, [option], { input: memo, maxBuffer: 1 << 28 });
    return {
        // The result column's rows and the total.
        result(memo) {
            const json = JSON.parse(run('--json', memo).toString('utf8'));
            return { column: json.column, total: String(json.total) };
        },
        // The column as its Copy command gives it (CR LF between rows).
        columnText: (memo) => run('--column', memo).toString('utf8'),
        // The memo after the join pass.
        joined: (memo) => run('--join', memo).toString('utf8'),
    };
}
