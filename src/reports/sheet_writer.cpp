#include "sheet_writer.h"

#include "byte_text.h"
#include "character_cut.h"

#include <algorithm>

namespace mitoka::reports {
namespace {

// Inline style only: the page fetches nothing and runs no script. Table
// headers repeat on every printed page (thead is a header group), and a
// table row is never split between pages. A table as wide as the page
// leaves room for the outer half of its right border, which the printed
// page would cut off.
constexpr std::string_view Style = R"(
@page { size: A4 portrait; margin: 14mm 12mm; }
html { font-family: "IPAGothic", "IPAexGothic", "Noto Sans CJK JP", "Hiragino Sans",
  "Yu Gothic", "Meiryo", sans-serif; font-size: 10pt; color: #000; background: #fff; }
body { margin: 0; }
h1 { font-size: 16pt; margin: 0 0 2mm; overflow-wrap: anywhere; }
p.date { font-size: 11pt; margin: 0 0 2mm; }
h2 { font-size: 12pt; margin: 6mm 0 2mm; break-after: avoid; }
p { margin: 1mm 0; }
table { border-collapse: collapse; }
th, td { border: 0.3mm solid #000; padding: 0.5mm 1.5mm; }
th { background: #e8e8e8; font-weight: bold; white-space: nowrap; }
thead { display: table-header-group; }
tr { break-inside: avoid; }
td.n { text-align: right; white-space: nowrap; font-variant-numeric: tabular-nums; }
td.text { overflow-wrap: anywhere; }
tr.total td, tr.total th { border-top: 0.6mm double #000; font-weight: bold; }
.bank { min-width: 60%; }
.bank td.write { width: 20mm; height: 6mm; }
td.tick { width: 6mm; text-align: center; vertical-align: middle; }
span.box { display: inline-block; width: 3.5mm; height: 3.5mm; border: 0.3mm solid #000;
  vertical-align: middle; }
.envelopes { width: calc(100% - 0.6mm); font-size: 8.5pt; }
.envelopes col.row, .envelopes col.times { width: 5%; }
.envelopes col.text { width: 23%; }
.envelopes col.amount { width: 10%; }
.envelopes col.pieces { width: 4.6%; }
.envelopes td.seal { height: 12mm; }
.envelopes th.seal span { display: block; width: 17mm; }
.note { font-size: 9pt; }
.check { margin-top: 4mm; font-weight: bold; }
.mismatch { color: #c00; }
.doubtful { width: calc(100% - 0.6mm); font-size: 9pt; border: 0.6mm solid #000; }
.doubtful col.row { width: 6%; }
.doubtful col.text { width: 54%; }
)";

// A threshold in bytes, not an upper limit: the buffer is handed over after the table row that
// reaches it, so a part can be larger.
constexpr std::size_t PartSize = 64 * 1024;

std::string yen(std::int64_t value)
{
    return groupedText(value) + "円";
}

// The text is escaped but tag and cls are not, so only fixed names belong there.
void appendCell(std::string &out, std::string_view tag, std::string_view text,
                std::string_view cls = {})
{
    out += '<';
    out += tag;
    if (!cls.empty()) {
        out += " class=\"";
        out += cls;
        out += '"';
    }
    out += '>';
    appendHtmlEscaped(out, text);
    out += "</";
    out += tag;
    out += '>';
}

// A header cell with the cells it heads ("col" or "row"), so that a screen
// reader reads each figure with its face or its column.
void appendHeaderCell(std::string &out, std::string_view scope, std::string_view text)
{
    out += "<th scope=\"";
    out += scope;
    out += "\">";
    appendHtmlEscaped(out, text);
    out += "</th>";
}

void appendNumberCell(std::string &out, std::int64_t value)
{
    appendCell(out, "td", groupedText(value), "n");
}

// A character that would act on the text around it instead of being read:
// its length in UTF-8 and its code.
struct HiddenCharacter {
    std::size_t length = 0; // 0: any other character
    char32_t code = 0;
};

// The bidirectional formatting character (U+061C, U+200E, U+200F, U+202A to
// U+202E, U+2066 to U+2069) that starts at `i` in UTF-8; with `controlsToo`
// also a control character (U+0000 to U+001F, U+007F to U+009F).
HiddenCharacter hiddenCharacterAt(std::string_view utf8, std::size_t i, bool controlsToo)
{
    const auto byte = [&](std::size_t k) {
        return i + k < utf8.size() ? static_cast<unsigned char>(utf8[i + k]) : 0u;
    };
    if (controlsToo && (byte(0) < 0x20 || byte(0) == 0x7F))
        return {1, byte(0)};
    if (controlsToo && byte(0) == 0xC2 && byte(1) >= 0x80 && byte(1) <= 0x9F)
        return {2, byte(1)};
    if (byte(0) == 0xD8 && byte(1) == 0x9C)
        return {2, 0x061C};
    if (byte(0) != 0xE2)
        return {};
    const unsigned second = byte(1), third = byte(2);
    const bool marks =
        second == 0x80 && (third == 0x8E || third == 0x8F || (third >= 0xAA && third <= 0xAE));
    const bool isolates = second == 0x81 && third >= 0xA6 && third <= 0xA9;
    if (!marks && !isolates)
        return {};
    return {3, 0x2000 | (second & 0x3F) << 6 | (third & 0x3F)};
}

// Text that the clerk gave, escaped, with every bidirectional formatting
// character (and with `controlsToo` every control character) shown as its
// code ("[U+202E]") instead of acting: it could otherwise reverse the digits
// a clerk reads ("0009" shown as "9000").
void appendVisibleText(std::string &out, std::string_view utf8, bool controlsToo = false)
{
    std::size_t plain = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        const HiddenCharacter hidden = hiddenCharacterAt(utf8, i, controlsToo);
        if (hidden.length == 0) {
            ++i;
            continue;
        }
        appendHtmlEscaped(out, utf8.substr(plain, i - plain));
        constexpr char Digits[] = "0123456789ABCDEF";
        out += "[U+";
        for (int shift = 12; shift >= 0; shift -= 4)
            out += Digits[(hidden.code >> shift) & 0xF];
        out += ']';
        i += hidden.length;
        plain = i;
    }
    appendHtmlEscaped(out, utf8.substr(plain));
}

// A row's text in its own cell. The text may be written in any direction, so
// the cell isolates it (<bdi>) and shows its bidirectional formatting
// characters by their code.
void appendTextCell(std::string &out, std::string_view utf8)
{
    out += "<td class=\"text\"><bdi>";
    appendVisibleText(out, utf8);
    out += "</bdi></td>";
}

// A printed box to tick by hand.
constexpr std::string_view TickCell = "<td class=\"tick\"><span class=\"box\"></span></td>";

// The sums over the envelope table, to check against the tally.
struct EnvelopeSums {
    Count amount = 0;
    Count envelopes = 0;
    Pieces pieces{};
};

} // namespace

std::string groupedText(std::int64_t value)
{
    const std::string digits = decimalText(value);
    const std::size_t sign = value < 0 ? 1 : 0;
    std::string grouped = digits.substr(0, sign);
    for (std::size_t i = sign; i < digits.size(); ++i) {
        // A comma goes before a digit when the digits left, itself included, are a multiple of
        // three; i > sign prevents a leading comma. For -1234567 the length is 8 and sign is 1, so
        // commas fall at i = 2 and i = 5, giving -1,234,567.
        if (i > sign && (digits.size() - i) % 3 == 0)
            grouped += ',';
        grouped += digits[i];
    }
    return grouped;
}

void appendHtmlEscaped(std::string &out, std::string_view text)
{
    // Going byte by byte suits UTF-8: the bytes of a multi-byte character are all 0x80 or above,
    // so they match no case and are copied as they are.
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&#39;";
            break;
        default:
            out += c;
        }
    }
}

void SheetWriter::addDoubtfulRow(std::size_t rowNumber, std::string_view utf8Text,
                                 std::string_view reason)
{
    if (doubtful_.size() < SheetDoubtfulRows)
        doubtful_.push_back(
            {rowNumber, firstCharacters(utf8Text, SheetTextCharacters), std::string(reason)});
    doubtfulCount_ = std::max(doubtfulCount_, doubtful_.size());
}

// The rows that look like money but are not counted as written, first on
// the sheet, so that whoever checks the printed record sees them.
void SheetWriter::writeDoubtful(std::string &out) const
{
    if (doubtfulCount_ == 0)
        return;
    out += "<h2>数えていない行</h2>\n<p "
           "class=\"note\">金額のように見えて、書かれたとおりには数えていない行が ";
    out += groupedText(static_cast<std::int64_t>(doubtfulCount_));
    out += " 行あります。合計に入っていません。</p>\n<table class=\"doubtful\">\n"
           "<colgroup><col class=\"row\"><col class=\"text\"><col class=\"reason\"></colgroup>\n"
           "<thead><tr><th scope=\"col\">行</th><th scope=\"col\">内容</th><th "
           "scope=\"col\">理由</th></tr></thead>\n<tbody>\n";
    for (const DoubtfulRow &row : doubtful_) {
        out += "<tr>";
        appendNumberCell(out, static_cast<std::int64_t>(row.number));
        appendTextCell(out, row.text);
        appendCell(out, "td", row.reason);
        out += "</tr>\n";
    }
    out += "</tbody>\n</table>\n";
    if (doubtfulCount_ > doubtful_.size()) {
        out += "<p class=\"note\">ほかに ";
        out += groupedText(static_cast<std::int64_t>(doubtfulCount_ - doubtful_.size()));
        out += " 行あります。</p>\n";
    }
}

void SheetWriter::setHeading(const SheetHeading &heading)
{
    heading_.title = firstCharacters(heading.title, SheetTitleCharacters);
    heading_.date = heading.date;
}

// The title, isolated and with every character that would act shown by its
// code, before the sheet's name; the date under it.
void SheetWriter::writeHeading(std::string &out) const
{
    out += "<h1>";
    if (!heading_.title.empty()) {
        out += "<bdi class=\"title\">";
        appendVisibleText(out, heading_.title, true);
        out += "</bdi>　";
    }
    out += "金種表</h1>\n";
    if (heading_.date) {
        out += "<p class=\"date\">日付 <time datetime=\"";
        out += isoDateText(*heading_.date);
        out += "\">";
        out += japaneseDateText(*heading_.date);
        out += "</time></p>\n";
    }
}

void SheetWriter::addRow(std::size_t rowNumber, std::string_view utf8Text, std::int64_t amount,
                         Count times)
{
    // The text is cut before it is stored, which bounds the memory per row. SheetRowLimit is not
    // checked here; the caller does that through rowCount.
    rows_.push_back({rowNumber, firstCharacters(utf8Text, SheetTextCharacters), amount, times});
}

std::string SheetWriter::page(const Tally &tally, std::string_view charset) const
{
    std::string page;
    write(tally, charset, [&page](std::string_view part) { page += part; });
    return page;
}

void SheetWriter::write(const Tally &tally, std::string_view charset,
                        const std::function<void(std::string_view)> &write) const
{
    EnvelopeSums sums;
    for (const Row &row : rows_) {
        sums.amount += row.amount * row.times;
        sums.envelopes += row.times;
        const Pieces pieces = breakdownOf(row.amount, tally.faces);
        for (std::size_t d = 0; d < pieces.size(); ++d)
            sums.pieces[d] += pieces[d] * row.times;
    }
    const Count total = grandTotal(tally);
    const bool anyNegative = std::any_of(tally.counters.begin(), tally.counters.end(),
                                         [](Count count) { return count < 0; });

    std::string out;
    out += "<!DOCTYPE html>\n<html lang=\"ja\">\n<head>\n<meta charset=\"";
    out += charset;
    out += "\">\n<title>";
    if (!heading_.title.empty()) {
        appendVisibleText(out, heading_.title, true);
        out += ' ';
    }
    out += "金種表</title>\n<style>";
    out += Style;
    out += "</style>\n</head>\n<body>\n";
    writeHeading(out);
    out += "<p>封筒 ";
    out += groupedText(sums.envelopes);
    out += "通　合計 ";
    out += yen(total);
    out += "</p>\n";
    writeDoubtful(out);

    // The bank order.
    // Beside each face, an empty box to write the pieces that came from the
    // bank and a box to tick once they match the order.
    out +=
        "<h2>銀行で用意するお金</h2>\n<table class=\"bank\">\n<thead>\n<tr>"
        "<th rowspan=\"2\" scope=\"col\">金種</th><th rowspan=\"2\" scope=\"col\">枚数</th><th "
        "rowspan=\"2\" scope=\"col\">金額</th>"
        "<th rowspan=\"2\" scope=\"col\">棒金（50枚）</th><th rowspan=\"2\" scope=\"col\">ばら</th>"
        "<th colspan=\"2\" scope=\"colgroup\">受取確認</th></tr>\n<tr><th "
        "scope=\"col\">受取枚数</th><th scope=\"col\">確認</th></tr>\n"
        "</thead>\n<tbody>\n";
    Count allPieces = 0;
    for (std::size_t d = 0; d < DenominationCount; ++d) {
        if (!pays(tally.faces, d))
            continue;
        const Count count = tally.counters[d];
        allPieces += count;
        out += "<tr>";
        appendHeaderCell(out, "row", yen(Denominations[d].face));
        appendNumberCell(out, count);
        appendNumberCell(out, count * Denominations[d].face);
        if (Denominations[d].note) {
            out += "<td></td><td></td>";
        } else {
            // Truncating division, as in the breakdown: a negative count
            // splits into negative rolls and negative loose pieces.
            appendNumberCell(out, count / CoinsPerRoll);
            appendNumberCell(out, count % CoinsPerRoll);
        }
        out += "<td class=\"write\"></td>";
        out += TickCell;
        out += "</tr>\n";
    }
    out += "<tr class=\"total\"><th scope=\"row\">合計</th>";
    appendNumberCell(out, allPieces);
    appendNumberCell(out, total);
    out += "<td></td><td></td><td class=\"write\"></td>";
    out += TickCell;
    out += "</tr>\n</tbody>\n</table>\n";
    if (anyNegative)
        out += "<p class=\"note\">マイナスの金額は差し引いてあります。"
               "枚数がマイナスの金種は、その枚数が手元に戻ります。</p>\n";

    // The envelope table: the row, text, amount and envelopes, then a column
    // per face that pays, then a box to tick once the envelope is filled (済)
    // and room for the seal of whoever receives it (受領印).
    const std::string faceColumns = decimalText(static_cast<std::int64_t>(faceCount(tally.faces)));
    const std::string allColumns =
        decimalText(static_cast<std::int64_t>(6 + faceCount(tally.faces)));
    out += "<h2>封筒ごとの内訳</h2>\n<table class=\"envelopes\">\n"
           "<colgroup><col class=\"row\"><col class=\"text\"><col class=\"amount\">"
           "<col class=\"times\"><col class=\"pieces\" span=\"" +
           faceColumns +
           "\"><col class=\"done\"><col class=\"seal\"></colgroup>\n<thead>\n<tr>"
           "<th rowspan=\"2\" scope=\"col\">行</th><th rowspan=\"2\" scope=\"col\">内容</th>"
           "<th rowspan=\"2\" scope=\"col\">金額</th><th rowspan=\"2\" scope=\"col\">封筒</th>"
           "<th scope=\"colgroup\" colspan=\"" +
           faceColumns +
           "\">1通に入れる枚数</th><th rowspan=\"2\" scope=\"col\">済</th>"
           "<th rowspan=\"2\" scope=\"col\" class=\"seal\"><span>受領印</span></th></tr>\n<tr>";
    for (std::size_t d = 0; d < DenominationCount; ++d)
        if (pays(tally.faces, d))
            appendHeaderCell(out, "col", groupedText(Denominations[d].face));
    out += "</tr>\n</thead>\n<tbody>\n";
    if (rows_.empty())
        out += "<tr><td colspan=\"" + allColumns + "\">金額の行がありません</td></tr>\n";
    for (const Row &row : rows_) {
        out += "<tr>";
        appendNumberCell(out, static_cast<std::int64_t>(row.number));
        appendTextCell(out, row.text);
        appendNumberCell(out, row.amount);
        appendNumberCell(out, row.times);
        // An empty cell for no pieces keeps the counts that matter readable.
        const Pieces pieces = breakdownOf(row.amount, tally.faces);
        for (std::size_t d = 0; d < DenominationCount; ++d) {
            if (!pays(tally.faces, d))
                continue;
            if (pieces[d] == 0)
                out += "<td></td>";
            else
                appendNumberCell(out, pieces[d]);
        }
        out += TickCell;
        out += "<td class=\"seal\"></td></tr>\n";
        if (out.size() >= PartSize) {
            write(out);
            out.clear();
        }
    }
    out += "<tr class=\"total\"><th scope=\"row\" colspan=\"2\">合計（枚数は全封筒分）</th>";
    appendNumberCell(out, sums.amount);
    appendNumberCell(out, sums.envelopes);
    for (std::size_t d = 0; d < DenominationCount; ++d)
        if (pays(tally.faces, d))
            appendNumberCell(out, sums.pieces[d]);
    out += "<td></td><td></td></tr>\n</tbody>\n</table>\n";

    // The cross-check: the bank order's pieces pay exactly what the
    // envelopes hold, denomination by denomination and in total.
    const bool matches = sums.pieces == tally.counters && sums.amount == total;
    out += "<p class=\"check";
    out += matches ? "\">" : " mismatch\">";
    out += "検算：金種の合計 ";
    out += yen(total);
    out += matches ? " ＝ " : " ≠ ";
    out += "封筒の合計 ";
    out += yen(sums.amount);
    out += matches ? "　一致" : "　不一致";
    out += "</p>\n</body>\n</html>\n";
    write(out);
}

} // namespace mitoka::reports
