// The printable sheet's page: self-contained, escaped, every figure on it.
// (tests/cli/sheet_print_check.sh prints it in a browser.)
#include "sheet_writer.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

using namespace mitoka;
using namespace mitoka::reports;

// There is no name field, so GoogleTest numbers these cases from 0 in the order they are listed.
struct GroupingCase {
    std::int64_t value;
    std::string text;
};

class Grouping : public testing::TestWithParam<GroupingCase> {};

// The sign must not count as a digit when the groups are formed: -999 has no comma and -1000 has
// one, after the 1.
TEST_P(Grouping, PutsCommasBetweenThousands)
{
    EXPECT_EQ(groupedText(GetParam().value), GetParam().text);
}

// The values on both sides of a thousand catch a comma that comes too early or too late; the last
// one lies far beyond 32 bits, so the value must stay 64 bits wide throughout.
INSTANTIATE_TEST_SUITE_P(
    Values, Grouping,
    testing::Values(GroupingCase{0, "0"}, GroupingCase{999, "999"}, GroupingCase{1000, "1,000"},
                    GroupingCase{-1000, "-1,000"}, GroupingCase{-999, "-999"},
                    GroupingCase{123456, "123,456"}, GroupingCase{-2147483648LL, "-2,147,483,648"},
                    GroupingCase{576460751766552576LL, "576,460,751,766,552,576"}));

// Each character is to be replaced once: the & of a reference just written must not be escaped
// again, which would turn &lt; into &amp;lt;. The multi-byte character passes through.
TEST(HtmlEscaping, WritesMarkupCharactersAsReferences)
{
    std::string out;
    appendHtmlEscaped(out, "<script>alert(\"x&y\")</script> '人'");
    EXPECT_EQ(out, "&lt;script&gt;alert(&quot;x&amp;y&quot;)&lt;/script&gt; &#39;人&#39;");
}

// Two rows with a product, a negative amount, and text that would be markup.
std::string samplePage(Tally &tally)
{
    // The sheet's rows and the tally are filled separately, and page() compares them. Whoever
    // changes a row here has to change its AddBreakdown call too, or the cross-check test fails.
    // The tally must come in empty; it is handed back so that a test can look at the counts.
    SheetWriter sheet;
    sheet.addRow(1, "12345 <b>Tanaka</b>", 12345, 1);
    sheet.addRow(4, "700*3 \"Sato\" & Co", 700, 3);
    sheet.addRow(9, "-500", -500, 1);
    AddBreakdown(tally, 12345);
    AddBreakdown(tally, 700, 3);
    AddBreakdown(tally, -500);
    return sheet.page(tally);
}

TEST(SheetPage, IsOneSelfContainedJapanesePageForA4)
{
    Tally tally;
    const std::string page = samplePage(tally);
    // The doctype has to be the very first bytes, or browsers lay the page out in quirks mode.
    EXPECT_TRUE(page.starts_with("<!DOCTYPE html>")) << page;
    EXPECT_NE(page.find("<html lang=\"ja\">"), std::string::npos);
    EXPECT_NE(page.find("<meta charset=\"utf-8\">"), std::string::npos);
    EXPECT_NE(page.find("size: A4 portrait"), std::string::npos);
    // The table header repeats on every printed page.
    EXPECT_NE(page.find("thead { display: table-header-group; }"), std::string::npos);
    // Nothing is run or fetched.
    for (const char *outside :
         {"<script", "<link", "<img", "src=", "href=", "url(", "@import", "http:", "https:"})
        EXPECT_EQ(page.find(outside), std::string::npos) << outside;
}

// The records of a front end, each text converted by the function given;
// a list longer than the sheet holds is refused whole.
TEST(SheetRecords, AreAddedWithTheirTextsOrRefusedWhole)
{
    const auto upper = [](const std::string &text) {
        std::string converted = text;
        for (char &c : converted)
            c = c == 'a' ? 'A' : c;
        return converted;
    };
    SheetWriter sheet;
    ASSERT_TRUE(addEnvelopeRecords(sheet, {{3, "tanaka", {700, 2}}}, upper));
    Tally tally;
    AddBreakdown(tally, 700, 2);
    const std::string page = sheet.page(tally);
    EXPECT_NE(page.find("<td class=\"n\">3</td><td class=\"text\"><bdi>tAnAkA</bdi></td>"),
              std::string::npos)
        << page;

    std::vector<EnvelopeRecord> records(SheetRowLimit, {1, "1", {1, 1}});
    SheetWriter full;
    EXPECT_TRUE(addEnvelopeRecords(full, records, upper));
    EXPECT_EQ(full.rowCount(), SheetRowLimit);
    EXPECT_FALSE(addEnvelopeRecords(full, {{2, "1", {1, 1}}}, upper));
    EXPECT_EQ(full.rowCount(), SheetRowLimit);
    records.push_back({2, "1", {1, 1}});
    SheetWriter tooMany;
    EXPECT_FALSE(addEnvelopeRecords(tooMany, records, upper));
    EXPECT_EQ(tooMany.rowCount(), 0u);
}

TEST(SheetPage, EscapesEveryText)
{
    Tally tally;
    const std::string page = samplePage(tally);
    EXPECT_NE(page.find("12345 &lt;b&gt;Tanaka&lt;/b&gt;"), std::string::npos);
    EXPECT_NE(page.find("700*3 &quot;Sato&quot; &amp; Co"), std::string::npos);
    // This also holds the page's own markup to using no <b> tag; one there would fail the test
    // although the texts are escaped.
    EXPECT_EQ(page.find("<b>"), std::string::npos);
}

TEST(SheetPage, ShowsBankOrderWithRollsAndTheCrossCheck)
{
    Tally tally;
    const std::string page = samplePage(tally);
    // 12345 + 3 x 700 - 500 = 13945: one 10000 note, two 1000 notes, two
    // 500 coins (three out, one back), nine 100 coins (3 + 6), four 10
    // coins, one 5 coin.
    EXPECT_EQ(tally.counters, (Pieces{1, 0, 0, 2, 2, 9, 0, 4, 1, 0})); // 2000 at [2]
    EXPECT_NE(
        page.find("<th scope=\"row\">10,000円</th><td class=\"n\">1</td><td class=\"n\">10,000</td>"
                  "<td></td><td></td>"),
        std::string::npos)
        << page;
    EXPECT_NE(page.find("<th scope=\"row\">100円</th><td class=\"n\">9</td><td class=\"n\">900</td>"
                        "<td class=\"n\">0</td><td class=\"n\">9</td>"),
              std::string::npos);
    EXPECT_NE(page.find("合計 13,945円"), std::string::npos);
    EXPECT_NE(page.find("検算：金種の合計 13,945円 ＝ 封筒の合計 13,945円　一致"),
              std::string::npos);
    // No count is negative here, so no note about negative counts.
    EXPECT_EQ(page.find("マイナス"), std::string::npos);
}

TEST(SheetPage, SplitsCoinsIntoRollsOfFiftyWithTheSignOfTheCount)
{
    SheetWriter sheet;
    Tally tally;
    sheet.addRow(1, "1*120", 1, 120);
    AddBreakdown(tally, 1, 120);
    sheet.addRow(2, "-5*70", -5, 70);
    AddBreakdown(tally, -5, 70);
    const std::string page = sheet.page(tally);
    // 120 one-yen coins: two rolls and 20 loose; -70 five-yen coins: -1 roll
    // and -20 loose, pieces that come back.
    EXPECT_NE(page.find("<th scope=\"row\">1円</th><td class=\"n\">120</td><td class=\"n\">120</td>"
                        "<td class=\"n\">2</td><td class=\"n\">20</td>"),
              std::string::npos)
        << page;
    EXPECT_NE(
        page.find("<th scope=\"row\">5円</th><td class=\"n\">-70</td><td class=\"n\">-350</td>"
                  "<td class=\"n\">-1</td><td class=\"n\">-20</td>"),
        std::string::npos);
    EXPECT_NE(page.find("枚数がマイナスの金種は"), std::string::npos);
}

// The envelopes hold 1200 and the tally 1100. The page is still produced and carries the warning
// itself.
TEST(SheetPage, ReportsATallyThatTheEnvelopesDoNotAddUpTo)
{
    SheetWriter sheet;
    sheet.addRow(1, "1200", 1200, 1);
    Tally other;
    AddBreakdown(other, 1100);
    const std::string page = sheet.page(other);
    EXPECT_NE(page.find("mismatch"), std::string::npos);
    // The word for a match is contained in this one, so a search for the shorter word could not
    // tell the two outcomes apart.
    EXPECT_NE(page.find("不一致"), std::string::npos);
}

TEST(SheetPage, CutsLongTextsAtCharacterBoundaries)
{
    SheetWriter sheet;
    // Five ASCII characters and 200 of three bytes each make 205 characters but 605 bytes, so a
    // limit counted in bytes would cut far too early, possibly inside a character.
    std::string text = "1000 ";
    for (int i = 0; i < 200; ++i)
        text += "人";
    sheet.addRow(1, text, 1000, 1);
    Tally tally;
    AddBreakdown(tally, 1000);
    const std::string page = sheet.page(tally);
    std::string shown = "1000 ";
    // Starts at 5 because "1000 " already fills five places; shown ends up exactly
    // SheetTextCharacters long, and the ellipsis comes on top of that limit. The test needs the
    // limit to stay below 205, or nothing would be cut.
    for (std::size_t i = 5; i < SheetTextCharacters; ++i)
        shown += "人";
    // The > and < around it pin the whole content of the element, so a text cut one character
    // later or earlier is not found.
    EXPECT_NE(page.find(">" + shown + "…<"), std::string::npos);
}

// A row's text as its cell holds it, for texts that carry bidirectional
// formatting characters: every one of them shown by its code, so none can
// reorder what the clerk reads; everything else as it was.
struct TextCellCase {
    std::string text;
    std::string cell;
};

class TextCell : public testing::TestWithParam<TextCellCase> {};

TEST_P(TextCell, IsolatesTheTextAndShowsBidiControlsByTheirCode)
{
    SheetWriter sheet;
    sheet.addRow(1, GetParam().text, 1000, 1);
    Tally tally;
    AddBreakdown(tally, 1000);
    const std::string page = sheet.page(tally);
    EXPECT_NE(page.find("<td class=\"text\"><bdi>" + GetParam().cell + "</bdi></td>"),
              std::string::npos)
        << page;
    for (const char *control : {"\u061C", "\u200E", "\u200F", "\u202A", "\u202B", "\u202C",
                                "\u202D", "\u202E", "\u2066", "\u2067", "\u2068", "\u2069"})
        EXPECT_EQ(page.find(control), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, TextCell,
    testing::Values(TextCellCase{"1000      \u202E0009", "1000      [U+202E]0009"},
                    TextCellCase{"1000 \u2066\u2067\u2068\u2069",
                                 "1000 [U+2066][U+2067][U+2068][U+2069]"},
                    TextCellCase{"\u200E\u200F1000\u202A\u202B\u202C\u202D",
                                 "[U+200E][U+200F]1000[U+202A][U+202B][U+202C][U+202D]"},
                    TextCellCase{"1000 \u061C<b>", "1000 [U+061C]&lt;b&gt;"},
                    // Characters next to the controls in UTF-8 stay as they are: U+2000
                    // to U+2029 and U+2060 to U+206F are in part other characters.
                    TextCellCase{"1000 \u2028\u2029\u2060\u206A\u0600 田中",
                                 "1000 \u2028\u2029\u2060\u206A\u0600 田中"},
                    TextCellCase{"1000 \u05D0\u05D1 عربي", "1000 \u05D0\u05D1 عربي"}));

// The rows that look like money but are not counted as written: first on
// the sheet, each text escaped and isolated, at most SheetDoubtfulRows of
// them named and a line for the rest; no section when there are none.
TEST(SheetPage, ListsTheRowsNotCountedFirstAndBounded)
{
    Tally tally;
    const std::string plain = samplePage(tally);
    EXPECT_EQ(plain.find("数えていない行"), std::string::npos);

    SheetWriter sheet;
    sheet.addRow(2, "1200", 1200, 1);
    for (std::size_t i = 0; i < SheetDoubtfulRows + 7; ++i)
        sheet.addDoubtfulRow(10 + i, i == 0 ? "<b>1,200</b> \u202E0009" : "1,200",
                             "金額として読めません");
    sheet.setDoubtfulCount(SheetDoubtfulRows + 7);
    AddBreakdown(tally, 1200);
    const std::string page = sheet.page(tally);
    const std::size_t section = page.find("<h2>数えていない行</h2>");
    ASSERT_NE(section, std::string::npos);
    EXPECT_LT(section, page.find("<h2>銀行で用意するお金</h2>"));
    EXPECT_NE(page.find("数えていない行が 57 行あります"), std::string::npos);
    EXPECT_NE(page.find("<td class=\"n\">10</td><td class=\"text\"><bdi>&lt;b&gt;1,200&lt;/b&gt; "
                        "[U+202E]0009</bdi></td><td>金額として読めません</td>"),
              std::string::npos)
        << page;
    EXPECT_NE(page.find(">59</td>"), std::string::npos); // the 50th named row
    EXPECT_EQ(page.find(">60</td>"), std::string::npos); // the 51st is not
    EXPECT_NE(page.find("ほかに 7 行あります。"), std::string::npos);
}

// How many times `part` occurs in `page`.
std::size_t occurrences(const std::string &page, const std::string &part)
{
    std::size_t count = 0;
    for (std::size_t at = page.find(part); at != std::string::npos; at = page.find(part, at + 1))
        ++count;
    return count;
}

// The page of one 1,200-yen row headed with `heading`.
std::string headedPage(const SheetHeading &heading)
{
    SheetWriter sheet;
    sheet.setHeading(heading);
    sheet.addRow(1, "1200", 1200, 1);
    Tally tally;
    AddBreakdown(tally, 1200);
    return sheet.page(tally);
}

// A screen reader reads each figure with the face of its row and the heading
// of its column only when every header cell says which cells it heads.
TEST(SheetPage, TellsEveryHeaderCellWhatItHeads)
{
    SheetWriter sheet;
    sheet.addRow(2, "1200", 1200, 1);
    sheet.addDoubtfulRow(5, "1,200", "金額として読めません");
    sheet.setDoubtfulCount(1);
    Tally tally;
    AddBreakdown(tally, 1200);
    const std::string page = sheet.page(tally);
    std::size_t headers = 0;
    for (std::size_t at = page.find("<th"); at != std::string::npos;
         at = page.find("<th", at + 1)) {
        const std::string cell = page.substr(at, page.find('>', at) - at);
        if (cell.starts_with("<thead"))
            continue;
        ++headers;
        EXPECT_TRUE(cell.find(" scope=\"col\"") != std::string::npos ||
                    cell.find(" scope=\"row\"") != std::string::npos ||
                    cell.find(" scope=\"colgroup\"") != std::string::npos)
            << cell;
    }
    EXPECT_GT(headers, 20u);
    EXPECT_NE(page.find("<th scope=\"row\">1,000円</th>"), std::string::npos);
    EXPECT_NE(page.find("<th scope=\"col\">1,000</th>"), std::string::npos);
}

TEST(SheetHeading, IsTheSheetsNameAloneWithoutATitleOrDate)
{
    const std::string page = headedPage({});
    EXPECT_NE(page.find("<title>金種表</title>"), std::string::npos);
    EXPECT_NE(page.find("<body>\n<h1>金種表</h1>\n<p>封筒 1通"), std::string::npos) << page;
    EXPECT_EQ(page.find("<time"), std::string::npos);
    EXPECT_EQ(page.find("日付"), std::string::npos);
}

TEST(SheetHeading, PutsTheTitleBeforeTheNameAndTheDateUnderIt)
{
    const std::string page = headedPage({"12月分 給与", CalendarDate{2026, 12, 25}});
    EXPECT_NE(page.find("<title>12月分 給与 金種表</title>"), std::string::npos) << page;
    EXPECT_NE(page.find("<h1><bdi class=\"title\">12月分 給与</bdi>　金種表</h1>\n"
                        "<p class=\"date\">日付 <time datetime=\"2026-12-25\">"
                        "2026年12月25日（金）</time></p>\n"),
              std::string::npos);
    // The date alone, without a title.
    const std::string dated = headedPage({"", CalendarDate{2024, 2, 29}});
    EXPECT_NE(dated.find("<h1>金種表</h1>\n<p class=\"date\">日付 <time "
                         "datetime=\"2024-02-29\">2024年2月29日（木）</time></p>"),
              std::string::npos)
        << dated;
}

// The title is the clerk's text like a row's: escaped, isolated, with every
// character that would act shown by its code, in the heading and in the
// page's title alike.
struct TitleCase {
    const char *name;
    std::string title;
    std::string shown;
};

void PrintTo(const TitleCase &c, std::ostream *os)
{
    *os << c.name;
}

class SheetTitle : public testing::TestWithParam<TitleCase> {};

TEST_P(SheetTitle, IsShownAsTextThatCannotAct)
{
    const std::string page = headedPage({GetParam().title, std::nullopt});
    EXPECT_NE(page.find("<title>" + GetParam().shown + " 金種表</title>"), std::string::npos)
        << page;
    EXPECT_NE(page.find("<h1><bdi class=\"title\">" + GetParam().shown + "</bdi>　金種表</h1>"),
              std::string::npos);
    for (const char *outside : {"<script", "<b>", "\u202E", "\u2066", "\x1b", "\u0085"})
        EXPECT_EQ(page.find(outside), std::string::npos) << outside;
}

INSTANTIATE_TEST_SUITE_P(
    Titles, SheetTitle,
    testing::Values(TitleCase{"Markup", "<script>alert('x')</script> & <b>\"給与\"</b>",
                              "&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt; &amp; "
                              "&lt;b&gt;&quot;給与&quot;&lt;/b&gt;"},
                    TitleCase{"BidiControls", "12月分 \u202E0009\u2066給与\u2069",
                              "12月分 [U+202E]0009[U+2066]給与[U+2069]"},
                    // A title is one line: control characters, which the memo's rows
                    // never hold, are shown too.
                    TitleCase{"Controls", "a\tb\nc\x1b[31md\x7f\u0085e",
                              "a[U+0009]b[U+000A]c[U+001B][31md[U+007F][U+0085]e"},
                    TitleCase{"Japanese", "株式会社ミトカ　12月分", "株式会社ミトカ　12月分"}),
    [](const testing::TestParamInfo<TitleCase> &info) { return std::string(info.param.name); });

TEST(SheetTitle, IsCutAtItsCharacterLimit)
{
    std::string title;
    for (int i = 0; i < 500; ++i)
        title += i % 2 ? "給" : "<";
    const std::string page = headedPage({title, std::nullopt});
    std::string shown;
    for (std::size_t i = 0; i < SheetTitleCharacters; ++i)
        shown += i % 2 ? "給" : "&lt;";
    EXPECT_NE(page.find("<bdi class=\"title\">" + shown + "…</bdi>"), std::string::npos) << page;
    EXPECT_NE(page.find("<title>" + shown + "… 金種表</title>"), std::string::npos);
    EXPECT_EQ(occurrences(page, "給"), 2 * SheetTitleCharacters / 2);
    // The heading wraps anywhere, so that a title without spaces stays on
    // the page.
    EXPECT_NE(page.find("h1 { font-size: 16pt; margin: 0 0 2mm; overflow-wrap: anywhere; }"),
              std::string::npos);
}

// On the bank order, every face in use and the total have an empty box for
// the pieces received and a box to tick.
TEST(SheetPage, LeavesBoxesToCheckWhatCameFromTheBank)
{
    Tally tally;
    tally.faces = DefaultFaces & ~faceBit(1); // without the 5000 note
    const std::string page = [&] {
        SheetWriter sheet;
        sheet.addRow(1, "6000", 6000, 1);
        AddBreakdown(tally, 6000);
        return sheet.page(tally);
    }();
    EXPECT_NE(page.find("<th colspan=\"2\" scope=\"colgroup\">受取確認</th></tr>\n<tr><th "
                        "scope=\"col\">受取枚数</th><th scope=\"col\">確認"
                        "</th></tr>"),
              std::string::npos)
        << page;
    const std::string boxes =
        "<td class=\"write\"></td><td class=\"tick\"><span class=\"box\"></span></td></tr>";
    EXPECT_NE(
        page.find("<th scope=\"row\">1,000円</th><td class=\"n\">6</td><td class=\"n\">6,000</td>"
                  "<td></td><td></td>" +
                  boxes),
        std::string::npos);
    EXPECT_NE(page.find("<th scope=\"row\">1円</th><td class=\"n\">0</td><td class=\"n\">0</td>"
                        "<td class=\"n\">0</td><td class=\"n\">0</td>" +
                        boxes),
              std::string::npos);
    EXPECT_NE(page.find("<td class=\"n\">6,000</td><td></td><td></td>" + boxes + "\n</tbody>"),
              std::string::npos); // the total row
    EXPECT_EQ(occurrences(page, boxes), faceCount(tally.faces) + 1);
}

// The envelope table ends every row with a box to tick once it is filled
// (済) and a cell for the receiver's seal (受領印), at least 15 mm wide and
// as tall as a seal; the total row and the note for no rows span them too.
TEST(SheetPage, GivesEveryEnvelopeATickBoxAndRoomForASeal)
{
    Tally tally;
    const std::string page = samplePage(tally);
    EXPECT_NE(page.find("<col class=\"pieces\" span=\"9\"><col class=\"done\"><col "
                        "class=\"seal\"></colgroup>"),
              std::string::npos)
        << page;
    EXPECT_NE(
        page.find("1通に入れる枚数</th><th rowspan=\"2\" scope=\"col\">済</th>"
                  "<th rowspan=\"2\" scope=\"col\" class=\"seal\"><span>受領印</span></th></tr>"),
        std::string::npos);
    const std::string ending =
        "<td class=\"tick\"><span class=\"box\"></span></td><td class=\"seal\"></td></tr>";
    // Row 9, -500: one 500-yen coin back, then the two new cells.
    EXPECT_NE(page.find("<td class=\"n\">9</td><td class=\"text\"><bdi>-500</bdi></td>"
                        "<td class=\"n\">-500</td><td class=\"n\">1</td><td></td><td></td>"
                        "<td></td><td class=\"n\">-1</td><td></td><td></td><td></td><td></td>"
                        "<td></td>" +
                        ending),
              std::string::npos);
    EXPECT_NE(
        page.find(
            "<th scope=\"row\" colspan=\"2\">合計（枚数は全封筒分）</th><td class=\"n\">13,945</td>"
            "<td class=\"n\">5</td>"),
        std::string::npos);
    EXPECT_EQ(occurrences(page, ending), 3u);
    EXPECT_NE(page.find("<td></td><td></td></tr>\n</tbody>\n</table>\n<p class=\"check\">"),
              std::string::npos); // the total row
    EXPECT_NE(page.find(".envelopes th.seal span { display: block; width: 17mm; }"),
              std::string::npos);
    EXPECT_NE(page.find(".envelopes td.seal { height: 12mm; }"), std::string::npos);

    SheetWriter empty;
    const std::string none = empty.page(Tally{});
    EXPECT_NE(none.find("<tr><td colspan=\"15\">金額の行がありません</td></tr>"), std::string::npos)
        << none;
}

} // namespace
