// Records of delimited text, CSV or tab-separated: fields in double quotes
// may hold the separator, line breaks and doubled quotes; records end at
// CR LF. A byte order mark at the start is dropped.
export function parseRecords(text, separator) {
    const records = [];
    let record = [];
    let field = '';
    let quoted = false;
    text = text.replace(/^\uFEFF/, '');
    for (let i = 0; i < text.length; ++i) {
        const c = text[i];
        if (quoted) {
            if (c !== '"') field += c;
            else if (text[i + 1] === '"') field += text[++i];
            else quoted = false;
        } else if (c === '"') {
            quoted = true;
        } else if (c === separator) {
            record.push(field);
            field = '';
        } else if (c === '\r' && text[i + 1] === '\n') {
            record.push(field);
            records.push(record);
            record = [];
            field = '';
            ++i;
        } else {
            field += c;
        }
    }
    if (field !== '' || record.length > 0) records.push([...record, field]);
    return records;
}
