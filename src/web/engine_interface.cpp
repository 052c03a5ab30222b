#include "engine_interface.h"

#include "memo_passes.h"

#include <calculation.h>
#include <csv_writer.h>
#include <envelope_records.h>
#include <sheet_writer.h>
#include <table_conversion.h>
#include <total_sentence.h>

#include <algorithm>
#include <array>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace {

std::unique_ptr<char16_t[]> memo;
std::uint32_t memoCapacity = 0;
std::string column;
std::vector<std::uint32_t> joinEdits;
std::string joinTexts;
std::string envelopeTable;
std::string sheet;
std::vector<std::uint32_t> doubtful;
std::string doubtReasons;
std::unique_ptr<char[]> text;
std::uint32_t textCapacity = 0;
mitoka::reports::SheetHeading heading;
std::array<std::int64_t, mitoka::DenominationCount> orderPieces{};
std::string tableRows;
std::uint32_t tableErrorLine = 0;
std::string totalSentence;

static_assert(MITOKA_DEFAULT_FACES == mitoka::DefaultFaces);
static_assert(MITOKA_SHEET_ROW_LIMIT == mitoka::reports::SheetRowLimit);
static_assert(MITOKA_LISTED_DOUBTFUL_ROWS >= mitoka::reports::SheetDoubtfulRows);

std::u16string_view memoText(std::uint32_t units)
{
    // Clamped to the capacity, so a count larger than the buffer cannot read past its end.
    return std::u16string_view(memo.get(), std::min(units, memoCapacity));
}

// A mask the engine pays with: faces of the table only, the 1-yen coin
// among them.
bool payable(std::uint32_t faces)
{
    // The range is checked before the cast, which could otherwise drop high bits and let a bad
    // mask through. 0x1FB, the default mask without bit 9, is refused.
    return faces <= mitoka::AllFaces &&
           faces == mitoka::payableFaces(static_cast<mitoka::FaceSet>(faces));
}

constexpr std::array<std::int32_t, mitoka::DenominationCount> makeFaceValues()
{
    std::array<std::int32_t, mitoka::DenominationCount> values{};
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = mitoka::Denominations[i].face;
    return values;
}
constexpr std::array<std::int32_t, mitoka::DenominationCount> FaceValues = makeFaceValues();

constexpr std::uint32_t makeNoteFaces()
{
    std::uint32_t notes = 0;
    for (std::size_t i = 0; i < mitoka::DenominationCount; ++i)
        if (mitoka::Denominations[i].note)
            notes |= mitoka::faceBit(i);
    return notes;
}

} // namespace

uint32_t mitoka_face_count(void)
{
    return static_cast<uint32_t>(FaceValues.size());
}

const int32_t *mitoka_faces(void)
{
    return FaceValues.data();
}

uint32_t mitoka_default_faces(void)
{
    return mitoka::DefaultFaces;
}

uint32_t mitoka_note_faces(void)
{
    return makeNoteFaces();
}

uint16_t *mitoka_memo_buffer(uint32_t units)
{
    // Without exceptions a failed allocation would stop the module: a text
    // too large for its memory is refused here instead.
    if (units > memoCapacity) {
        // The old text is not carried over, so the page has to write the memo after this call.
        std::unique_ptr<char16_t[]> larger(new (std::nothrow) char16_t[units]);
        if (!larger)
            return nullptr;
        // Swapped in after the allocation has succeeded: on failure the old buffer and its
        // capacity still match.
        memo = std::move(larger);
        memoCapacity = units;
    }
    return reinterpret_cast<uint16_t *>(memo.get());
}

int32_t mitoka_calculate(uint32_t units, uint32_t faces)
{
    if (!payable(faces))
        return -1;
    const mitoka::Tally tally =
        mitoka::web::calculateMemo(memoText(units), static_cast<mitoka::FaceSet>(faces));
    for (std::size_t d = 0; d < orderPieces.size(); ++d)
        orderPieces[d] = tally.counters[d];
    column = mitoka::columnText(mitoka::resultColumn(tally));
    return static_cast<int32_t>(column.size());
}

const char *mitoka_column(void)
{
    return column.c_str();
}

int32_t mitoka_reports(uint32_t units, uint32_t faces)
{
    namespace reports = mitoka::reports;
    if (!payable(faces))
        return -1;
    const std::vector<reports::EnvelopeRecord> records =
        mitoka::web::envelopeRecords(memoText(units));
    mitoka::Tally tally;
    tally.faces = static_cast<mitoka::FaceSet>(faces);
    mitoka::ResetTally(tally);
    for (const reports::EnvelopeRecord &record : records)
        mitoka::addAmountLine(tally, record.line);
    for (std::size_t d = 0; d < orderPieces.size(); ++d)
        orderPieces[d] = tally.counters[d];
    envelopeTable = reports::envelopeTable(records, tally, reports::RecordFormat::Tsv,
                                           reports::csv::TotalLabelUtf8);
    sheet.clear();
    // The records hold UTF-8 already; a list longer than the sheet holds
    // leaves it empty.
    reports::SheetWriter writer;
    if (reports::addEnvelopeRecords(
            writer, records, [](const std::string &text) -> const std::string & { return text; })) {
        writer.setHeading(heading);
        std::size_t doubtfulCount = 0;
        for (const mitoka::web::DoubtfulMemoRow &row :
             mitoka::web::doubtfulRows(memoText(units), reports::SheetDoubtfulRows, doubtfulCount))
            writer.addDoubtfulRow(row.index + 1, row.text, mitoka::doubtText(row.doubt));
        writer.setDoubtfulCount(doubtfulCount);
        sheet = writer.page(tally);
    }
    return static_cast<int32_t>(records.size());
}

const char *mitoka_envelope_table(void)
{
    return envelopeTable.data();
}

uint32_t mitoka_envelope_table_length(void)
{
    return static_cast<uint32_t>(envelopeTable.size());
}

const char *mitoka_sheet(void)
{
    return sheet.data();
}

uint32_t mitoka_sheet_length(void)
{
    return static_cast<uint32_t>(sheet.size());
}

char *mitoka_text_buffer(uint32_t bytes)
{
    if (bytes > textCapacity) {
        std::unique_ptr<char[]> larger(new (std::nothrow) char[bytes]);
        if (!larger)
            return nullptr;
        text = std::move(larger);
        textCapacity = bytes;
    }
    return text.get();
}

namespace {

std::string_view bufferedText(std::uint32_t first, std::uint32_t bytes)
{
    first = std::min(first, textCapacity);
    return std::string_view(text.get() + first, std::min(bytes, textCapacity - first));
}

} // namespace

int32_t mitoka_sheet_heading(uint32_t titleBytes, uint32_t dateBytes)
{
    heading.title = std::string(bufferedText(0, titleBytes));
    heading.date.reset();
    if (dateBytes == 0)
        return 0;
    heading.date = mitoka::reports::calendarDateFromText(bufferedText(titleBytes, dateBytes));
    return heading.date ? 0 : -1;
}

const int64_t *mitoka_order_pieces(void)
{
    return orderPieces.data();
}

int32_t mitoka_convert_table(uint32_t bytes)
{
    namespace tables = mitoka::tables;
    // The page's text is UTF-8, and its memo Unicode: the rows keep every
    // character of the table, as mitoka-calc --table does in UTF-8.
    tables::TableOptions options;
    options.input = mitoka::ByteEncoding::Utf8;
    options.output = mitoka::ByteEncoding::Utf8;
    tables::ConvertedTable converted = tables::convertTable(bufferedText(0, bytes), options, "\n");
    tableErrorLine = 0;
    tableRows.clear();
    if (converted.error) {
        tableErrorLine = static_cast<std::uint32_t>(converted.error->line);
        return MITOKA_BAD_TABLE;
    }
    if (!converted.holdsTable())
        return MITOKA_NO_TABLE;
    tableRows = std::move(converted.rows);
    return static_cast<int32_t>(tableRows.size());
}

const char *mitoka_table_rows(void)
{
    return tableRows.data();
}

uint32_t mitoka_table_error_line(void)
{
    return tableErrorLine;
}

int32_t mitoka_doubtful(uint32_t units)
{
    std::size_t count = 0;
    doubtful.clear();
    for (const mitoka::web::DoubtfulMemoRow &row :
         mitoka::web::doubtfulRows(memoText(units), MITOKA_LISTED_DOUBTFUL_ROWS, count))
        doubtful.insert(doubtful.end(),
                        {static_cast<std::uint32_t>(row.index),
                         static_cast<std::uint32_t>(row.first), static_cast<std::uint32_t>(row.end),
                         static_cast<std::uint32_t>(row.doubt)});
    return static_cast<int32_t>(count);
}

const uint32_t *mitoka_doubtful_rows(void)
{
    return doubtful.data();
}

const char *mitoka_doubt_reasons(void)
{
    if (doubtReasons.empty())
        for (std::size_t i = 0; i < mitoka::DoubtKinds; ++i)
            doubtReasons.append(mitoka::doubtText(static_cast<mitoka::Doubt>(i))).push_back('\n');
    return doubtReasons.data();
}

uint32_t mitoka_doubt_reasons_length(void)
{
    mitoka_doubt_reasons();
    return static_cast<uint32_t>(doubtReasons.size());
}

int32_t mitoka_join(uint32_t units)
{
    const std::vector<mitoka::web::RowEdit> edits = mitoka::web::joinMemo(memoText(units));
    joinEdits.clear();
    joinTexts.clear();
    for (const mitoka::web::RowEdit &edit : edits) {
        // The offset is taken before the text is appended: the texts 30 and 1500 give offsets 0
        // and 2 with lengths 2 and 4.
        joinEdits.insert(joinEdits.end(), {static_cast<std::uint32_t>(edit.first),
                                           static_cast<std::uint32_t>(edit.end),
                                           static_cast<std::uint32_t>(joinTexts.size()),
                                           static_cast<std::uint32_t>(edit.text.size())});
        joinTexts += edit.text;
    }
    // Counts edits, so joinEdits holds four times as many numbers.
    return static_cast<int32_t>(edits.size());
}

const uint32_t *mitoka_join_edits(void)
{
    return joinEdits.data();
}

const char *mitoka_join_texts(void)
{
    return joinTexts.data();
}

uint32_t mitoka_total_sentence(int64_t total, uint32_t uncounted)
{
    totalSentence = mitoka::frontend::totalSentence(total, uncounted);
    return static_cast<uint32_t>(totalSentence.size());
}

const char *mitoka_total_sentence_text(void)
{
    return totalSentence.c_str();
}
