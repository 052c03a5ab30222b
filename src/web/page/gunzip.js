'use strict';
// Unpacks the engine's module, which the page carries gzip-compressed (less
// for the browser to read before its first paint), in browsers without
// DecompressionStream: gzip (RFC 1952) around deflate (RFC 1951), decoded
// one bit at a time as zlib's reference decoder "puff" does. Throws on data
// that is not well formed.
const mitokaGunzip = (() => {
    const LENGTH_BASE = [3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 15, 17, 19, 23, 27, 31, 35, 43, 51, 59, 67, 83, 99, 115,
        131, 163, 195, 227, 258];
    const LENGTH_EXTRA = [0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0];
    const DISTANCE_BASE = [1, 2, 3, 4, 5, 7, 9, 13, 17, 25, 33, 49, 65, 97, 129, 193, 257, 385, 513, 769, 1025, 1537,
        2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577];
    const DISTANCE_EXTRA = [0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12,
        13, 13];
    // The order in which a dynamic block lists its code length code lengths.
    const CODE_LENGTH_ORDER = [16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15];
    const MAX_BITS = 15;

    const fail = (what) => {
        throw new Error(`gzip: ${what}`);
    };

    // A canonical Huffman code from its code lengths: how many codes of each
    // length, and the symbols in code order.
    function huffman(lengths) {
        const counts = new Uint16Array(MAX_BITS + 1);
        for (const length of lengths) ++counts[length];
        counts[0] = 0;
        const offsets = new Uint16Array(MAX_BITS + 2);
        for (let length = 1; length <= MAX_BITS; ++length) offsets[length + 1] = offsets[length] + counts[length];
        const symbols = new Uint16Array(lengths.length);
        lengths.forEach((length, symbol) => {
            if (length !== 0) symbols[offsets[length]++] = symbol;
        });
        return { counts, symbols };
    }

    const FIXED_LITERALS = huffman(Array.from({ length: 288 }, (_, s) => (s < 144 ? 8 : s < 256 ? 9 : s < 280 ? 7 : 8)));
    const FIXED_DISTANCES = huffman(new Array(30).fill(5));

    // Raw deflate data into `out`, which has the size the gzip trailer gives.
    function inflate(data, out) {
        let at = 0; // the next byte of `data`
        let buffer = 0; // bits read and not yet used, the first in bit 0
        let buffered = 0;
        let written = 0;

        const bits = (count) => {
            while (buffered < count) {
                if (at >= data.length) fail('data cut off');
                buffer |= data[at++] << buffered;
                buffered += 8;
            }
            const value = buffer & ((1 << count) - 1);
            buffer >>>= count;
            buffered -= count;
            return value;
        };
        const decode = (code) => {
            let value = 0; // the bits so far, first bit highest
            let first = 0; // the first code of the current length
            let index = 0; // the first symbol of that length
            for (let length = 1; length <= MAX_BITS; ++length) {
                value |= bits(1);
                const count = code.counts[length];
                if (value - first < count) return code.symbols[index + value - first];
                index += count;
                first = (first + count) << 1;
                value <<= 1;
            }
            return fail('bad code');
        };
        const put = (byte) => {
            if (written >= out.length) fail('more data than its size');
            out[written++] = byte;
        };

        for (let last = 0; !last;) {
            last = bits(1);
            const type = bits(2);
            if (type === 0) {
                // Stored: the rest of this byte is dropped.
                buffer = 0;
                buffered = 0;
                if (at + 4 > data.length) fail('data cut off');
                const length = data[at] | (data[at + 1] << 8);
                if ((length ^ 0xffff) !== (data[at + 2] | (data[at + 3] << 8))) fail('bad stored block');
                at += 4;
                if (at + length > data.length) fail('data cut off');
                for (let i = 0; i < length; ++i) put(data[at++]);
                continue;
            }
            let literals = FIXED_LITERALS;
            let distances = FIXED_DISTANCES;
            if (type === 2) {
                const literalCount = bits(5) + 257;
                const distanceCount = bits(5) + 1;
                const codeLengthCount = bits(4) + 4;
                const codeLengths = new Array(19).fill(0);
                for (let i = 0; i < codeLengthCount; ++i) codeLengths[CODE_LENGTH_ORDER[i]] = bits(3);
                const lengthCode = huffman(codeLengths);
                const lengths = [];
                while (lengths.length < literalCount + distanceCount) {
                    const symbol = decode(lengthCode);
                    if (symbol < 16) {
                        lengths.push(symbol);
                        continue;
                    }
                    let repeated = 0;
                    let times;
                    if (symbol === 16) {
                        if (lengths.length === 0) fail('repeat with nothing before');
                        repeated = lengths[lengths.length - 1];
                        times = 3 + bits(2);
                    } else {
                        times = symbol === 17 ? 3 + bits(3) : 11 + bits(7);
                    }
                    if (lengths.length + times > literalCount + distanceCount) fail('too many lengths');
                    for (let i = 0; i < times; ++i) lengths.push(repeated);
                }
                literals = huffman(lengths.slice(0, literalCount));
                distances = huffman(lengths.slice(literalCount));
            } else if (type !== 1) {
                fail('bad block type');
            }
            for (;;) {
                const symbol = decode(literals);
                if (symbol < 256) {
                    put(symbol);
                    continue;
                }
                if (symbol === 256) break;
                if (symbol > 285) fail('bad length');
                const length = LENGTH_BASE[symbol - 257] + bits(LENGTH_EXTRA[symbol - 257]);
                const distanceSymbol = decode(distances);
                if (distanceSymbol > 29) fail('bad distance');
                const distance = DISTANCE_BASE[distanceSymbol] + bits(DISTANCE_EXTRA[distanceSymbol]);
                if (distance > written) fail('distance too far back');
                for (let i = 0; i < length; ++i) put(out[written - distance]);
            }
        }
        if (written !== out.length) fail('less data than its size');
        return out;
    }

    // The one member of a gzip file.
    return (bytes) => {
        if (bytes.length < 18 || bytes[0] !== 0x1f || bytes[1] !== 0x8b || bytes[2] !== 8) fail('not gzip data');
        const flags = bytes[3];
        let at = 10;
        if (flags & 4) at += 2 + (bytes[at] | (bytes[at + 1] << 8)); // extra field
        for (const flag of [8, 16]) {
            // file name, comment: ended by a zero byte
            if (flags & flag) {
                while (at < bytes.length && bytes[at] !== 0) ++at;
                ++at;
            }
        }
        if (flags & 2) at += 2; // header check
        const end = bytes.length - 8;
        if (at > end) fail('data cut off');
        const size = (bytes[end + 4] | (bytes[end + 5] << 8) | (bytes[end + 6] << 16) | (bytes[end + 7] << 24)) >>> 0;
        return inflate(bytes.subarray(at, end), new Uint8Array(size));
    };
})();
