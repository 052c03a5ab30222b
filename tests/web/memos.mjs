// The memos that the page and the engine must read exactly as mitoka-calc
// does: the start-up sample, the examples of amounts, products and sums,
// texts whose byte counts decide (half-width kana, full-width characters,
// 〜, characters without a code), every row break, and a long paste.
import { readFileSync } from 'node:fs';

// The start-up sample, from the file every front end's tests read: code
// page 932 (the WHATWG decoder of shift_jis is that code page), every row
// followed by an LF, which the page's memo does not end in.
const sampleFile = new TextDecoder('shift_jis', { fatal: true })
    .decode(readFileSync(new URL('../support/sample_memo.txt', import.meta.url)));
if (!sampleFile.endsWith('\n')) throw new Error('the sample memo file must end in a line break');
export const SAMPLE_MEMO = sampleFile.slice(0, -1);

const lines = (...rows) => rows.join('\n');

export const MEMOS = [
    ['the start-up sample', SAMPLE_MEMO],
    ['an empty memo', ''],
    ['one amount per denomination', lines('1', '12345', '9999', '2000', '4000')],
    ['amounts broken down on their own', lines('300', '800')],
    ['products', lines('700*3', '5000*2', '5*3', '700*3人', '700*2.5', '5*x2', '2*3*4', '5**2', '700*0', '700*-2')],
    ['negative amounts', lines('-1200', '1000', '-500', '-2147483648', '-0')],
    ['the limits of 32 bits', lines('2147483647', '2147483648', '12345678901', '-2147483648')],
    ['hexadecimal', lines('$10', 'x1F', '0x10*2', '$FFFFFFFF', '$80000000', '$100000000', '-$10')],
    ['spaces and the ten-byte cut', lines('1 000 000', '   1 000 000', '35 0', '500\t', '1,000', '2.5')],
    ['rows that are no amount', lines('*5', '*', '5*', '700円', '700円*2', '１２００', 'kinosase')],
    ['two-term sums', lines('300+200', '1 + 2', '-500+200', '500+-200', '+500', '500+', '+', 'a+b')],
    ['sums with more or less than two terms', lines('1+2+3', '1000+2000+3000', '700円+300', '700円+300円', '1,000+500', '-12a+5')],
    ['sums and products', lines('4*2+3', '3+4*2', '10000*3+1', '1000+2000 のこり', '12345678901234567890+5')],
    ['half-width kana count one byte each', lines('ｱｲｳｴｵｶｷｸｹｺ+5', 'ｱ1200', '1200ｱ', 'ｱﾙﾌｧﾍﾞｯﾄ+300')],
    ['full-width characters count two bytes', lines('アイウエオカキクケコ+5', 'アイウエオカキクケ+5', '円12')],
    ['〜 and the other characters Windows keeps', lines('〜〜〜〜〜〜〜〜〜〜+7', '〜〜〜〜〜〜〜〜〜+7', '−¢£¬‖+1')],
    ['characters without a code count one byte', lines('😀😀😀😀😀😀😀😀😀😀+5', '€€€€€€€€€€€€€€€€€€€€+5', '😀1',
        '😀'.repeat(19) + '+5', '😀'.repeat(20) + '+5', '\uFFFD'.repeat(19) + '+5')],
    ['every row break', '100\u2028200\u2029300\r\n400\r500\n\n600\n'],
    ['a final line break', '1200\n'],
];

// A seeded generator (mulberry32), so that a failure can be run again.
export function randomNumbers(seed) {
    let state = seed >>> 0;
    return () => {
        state = (state + 0x6d2b79f5) >>> 0;
        let t = state;
        t = Math.imul(t ^ (t >>> 15), t | 1);
        t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
        return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
    };
}

// What a clerk pastes: names, amounts, products, sums, notes and blank
// rows in random order.
export function longMemo(rowCount, seed = 21) {
    const random = randomNumbers(seed);
    const pick = (items) => items[Math.floor(random() * items.length)];
    const amount = () => String(Math.floor(random() * 30000) + 1);
    const names = ['田中', '佐藤', 'ｽｽﾞｷ', 'Tanaka', '高橋 様', '〜会計〜'];
    const kinds = [
        () => amount(),
        () => `${amount()}*${Math.floor(random() * 9) + 1}`,
        () => `${amount()}+${amount()}`,
        () => `${pick(names)} ${amount()}円`,
        () => pick(names),
        () => '',
        () => `  ${amount()}`,
        () => `-${amount()}`,
        () => `$${Math.floor(random() * 0xffff).toString(16).toUpperCase()}`,
    ];
    const rows = [];
    for (let i = 0; i < rowCount; ++i) rows.push(pick(kinds)());
    return rows.join('\n');
}

// Choices of faces, as mitoka-calc's --with-2000 and --without take them:
// the default faces, the 2000 note added, faces left out, and sets where
// taking the largest face first would not give the fewest pieces.
export const FACE_CHOICES = [
    { with2000: false, without: [] },
    { with2000: true, without: [] },
    { with2000: false, without: [10000] },
    { with2000: true, without: [1000, 500] },
    { with2000: true, without: [10000, 5000, 100, 5] },
    { with2000: false, without: [5000, 1000, 500, 100, 50, 10, 5] },
];

export function argsOf(choice) {
    return [...(choice.with2000 ? ['--with-2000'] : []), ...(choice.without.length ? [`--without=${choice.without.join(',')}`] : [])];
}

// The engine's mask of the faces that pay for `choice`, from the engine's
// own table (MitokaEngine: bit i for engine.faces[i]): its default faces,
// with those that pay only when asked for (the 2000 note) when the choice
// asks, less those it leaves out.
export function maskOf(engine, choice) {
    const asked = ((1 << engine.faces.length) - 1) & ~engine.defaultFaces;
    return engine.faces.reduce((mask, face, i) => (choice.without.includes(face) ? mask & ~(1 << i) : mask),
        engine.defaultFaces | (choice.with2000 ? asked : 0));
}

// Amounts whose breakdown depends on the faces.
export const FACE_MEMO = ['7000', '6000', '35000', '12345*2', '-4000', '2000*3人', '9999', '田中 300+200'].join('\n');
