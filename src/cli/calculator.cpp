#include "calculator.h"

#include "byte_text.h"
#include "byte_words.h"
#include "checked_tally.h"
#include "code_page_932.h"
#include "input_source.h"
#include "integer_text.h"
#include "row_stream.h"
#include "same_file.h"
#include "table_input.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace mitoka::cli {
namespace {

// Both passes read at most the first 20 code page 932 bytes of a row.
constexpr std::size_t PassBytes = JoinTextCapacity;

bool holdsPlus(std::string_view bytes)
{
    return words::holdsAny<words::ByteIs<'+'>>(bytes);
}

// False when a row surely is no amount line: its first byte other than a
// space cannot start an integer. Most notes end here, unread further.
bool mayBeAmount(std::string_view row)
{
    for (const char c : row.substr(0, TallyTextCapacity)) {
        if (c != ' ')
            return mayStartInteger(c);
    }
    // Only spaces: the amount text is empty, no amount.
    return false;
}

// The bytes for which a short row takes every step of decide(): a "+",
// which the join pass may take, and in UTF-8 the bytes beyond ASCII, as the
// passes read such a row in code page 932.
using PlusOrHighByte = words::AnyOf<words::ByteIs<'+'>, words::HighByte>;

// Runs the join pass and the amount pass on each row as it comes and hands
// the row on to the output mode.
class RowCalculator final : public TableRowHandler {
public:
    RowCalculator(Encoding encoding, OutputMode &mode, const OutputStream &out, FaceSet faces,
                  const DoubtfulRowSink &each)
        : encoding_(encoding), mode_(mode), out_(out), wantsRows_(mode.wantsRows()), tally_(faces),
          doubts_(encoding, each)
    {
    }

    void prefix(std::string_view bytes) override { mode_.start(bytes); }

    // A plain amount row reads as its amount and count, joins as no sum and
    // is no doubtful row: it is counted as the converter wrote it, without
    // the passes and the rule.
    void plainAmountRow(std::string_view bytes, const AmountLine &line) override
    {
        const RowOutcome outcome = counted(RowOutcome{rowIndex_++, std::nullopt, line});
        if (wantsRows_)
            mode_.wholeRow(outcome, bytes, "\n");
    }

    void row(std::string_view bytes, std::string_view lineBreak) override
    {
        const RowOutcome outcome =
            bytes.size() <= words::PaddedTextBytes ? decideShort(bytes) : decide(bytes);
        doubts_.row(bytes, outcome);
        if (wantsRows_)
            mode_.wholeRow(outcome, bytes, lineBreak);
    }

    void rowHead(std::string_view bytes) override
    {
        outcome_ = decide(bytes);
        doubts_.rowHead(bytes, outcome_);
        if (!wantsRows_)
            return;
        mode_.beginRow(outcome_);
        if (!outcome_.joined)
            mode_.rowBytes(bytes);
    }

    void rowMore(std::string_view bytes) override
    {
        doubts_.rowMore(bytes);
        if (wantsRows_ && !outcome_.joined)
            mode_.rowBytes(bytes);
    }

    void rowEnd(std::string_view lineBreak) override
    {
        doubts_.rowEnd();
        if (wantsRows_)
            mode_.endRow(lineBreak);
    }

    bool failed() const override
    {
        return out_.error().has_value() || tally_.full() || mode_.error().has_value();
    }

    const Tally &tally() const { return tally_.tally(); }
    const DoubtfulList &doubtful() const { return doubts_.list(); }
    // The row at which the tally could take no more, if it came.
    std::optional<std::size_t> fullAtRow() const { return fullAtRow_; }

private:
    // The code page 932 bytes the passes read: the row itself where its
    // first bytes are code page 932 already (CP932 input, or ASCII).
    // Otherwise a row is converted only when the join pass can take it (a
    // "+" among its first twenty characters). Without one, only the amount
    // pass reads the row, and it stops at the first character beyond ASCII:
    // that character's code starts with a byte the pass reads as no digit,
    // sign, mark, "*" or space (a byte from 80 up, or "?" for a character
    // without a code). So the ASCII bytes before it and a "?" read the same.
    std::string_view passBytes(std::string_view row)
    {
        const std::string_view head = row.substr(0, PassBytes);
        if (encoding_ == Encoding::Cp932)
            return head;
        const std::size_t ascii = words::findFirst<words::HighByte>(head);
        if (ascii == head.size())
            return head;
        if (holdsPlus(row.substr(0, RowHandler::HeadBytes))) {
            cp932::encodeUtf8Prefix(row, PassBytes, converted_);
            return converted_;
        }
        if (ascii == 0) // most notes in Japanese: "?" is no amount, nor is nothing
            return {};
        if (ascii >= TallyTextCapacity)
            return head.substr(0, ascii);
        converted_.assign(head.substr(0, ascii));
        converted_ += cp932::NoCode;
        return converted_;
    }

    // Both passes on a short row, padded as RowHandler::row() has it: one
    // load tells whether the join pass may take it (a "+") and, in UTF-8,
    // whether the passes read it as it is (ASCII). Most rows of a memo are
    // short and go this way, without the searches that pick their steps by
    // the row's size.
    RowOutcome decideShort(std::string_view row)
    {
        const unsigned kept = encoding_ == Encoding::Cp932
                                  ? words::marksInPadded<words::ByteIs<'+'>>(row)
                                  : words::marksInPadded<PlusOrHighByte>(row);
        if (kept != 0) {
            // Code page 932 bytes, or ASCII with a "+": the passes read the
            // row as it is, all of it within their first twenty bytes.
            if (encoding_ == Encoding::Cp932)
                return bothPasses(row);
            const unsigned plus = words::marksInPadded<words::ByteIs<'+'>>(row);
            if (plus == kept)
                return bothPasses(row);
            if (plus != 0)
                return decide(row);
            return decideBeyondAscii(row, static_cast<std::size_t>(std::countr_zero(kept)));
        }
        // The first byte other than a space among the first ten, from the
        // same kind of load, tells whether the row may be an amount line.
        const std::size_t start = static_cast<std::size_t>(
            std::countr_one(words::marksInPadded<words::ByteIs<' '>>(row)));
        std::optional<AmountLine> line;
        if (start < std::min(row.size(), TallyTextCapacity) && mayStartInteger(row[start]))
            line = readAmountLine(row);
        return counted(RowOutcome{rowIndex_++, std::nullopt, line});
    }

    // A short UTF-8 row without a "+" whose first character beyond ASCII is
    // at `ascii`: the amount pass alone reads it, as passBytes() gives it,
    // without the searches that a row of any length takes.
    RowOutcome decideBeyondAscii(std::string_view row, std::size_t ascii)
    {
        std::optional<AmountLine> line;
        if (ascii >= TallyTextCapacity) {
            line = amountLineOf(row.substr(0, ascii));
        } else if (ascii > 0) {
            char bytes[TallyTextCapacity];
            std::memcpy(bytes, row.data(), ascii);
            bytes[ascii] = cp932::NoCode;
            line = amountLineOf(std::string_view(bytes, ascii + 1));
        }
        return counted(RowOutcome{rowIndex_++, std::nullopt, line});
    }

    // Both passes on one row.
    RowOutcome decide(std::string_view row) { return bothPasses(passBytes(row)); }

    // Both passes on the code page 932 bytes that they read of a row. The
    // outcome is built where it is returned, so that the amount line is
    // written once, straight into it.
    RowOutcome bothPasses(std::string_view bytes)
    {
        std::optional<std::string_view> joined;
        // The join pass: only a row with a "+" among its first 20 bytes.
        if (holdsPlus(bytes)) {
            if (auto sum = joinedRow(bytes)) {
                joined_ = std::move(*sum);
                joined = joined_;
            }
        }
        // The amount pass reads the row as the join pass left it.
        return counted(RowOutcome{rowIndex_++, joined, amountLineOf(joined ? *joined : bytes)});
    }

    // The outcome, its amount line added to the tally.
    RowOutcome counted(RowOutcome outcome)
    {
        if (!tally_.add(outcome.amountLine) && !fullAtRow_)
            fullAtRow_ = outcome.index;
        return outcome;
    }

    static std::optional<AmountLine> amountLineOf(std::string_view row)
    {
        if (!mayBeAmount(row))
            return std::nullopt;
        return readAmountLine(row);
    }

    Encoding encoding_;
    OutputMode &mode_;
    const OutputStream &out_;
    bool wantsRows_;
    CheckedTally tally_;
    std::optional<std::size_t> fullAtRow_;
    std::size_t rowIndex_ = 0;
    RowOutcome outcome_; // the long row being read
    std::string converted_;
    std::string joined_;
    RowDoubts doubts_;
};

} // namespace

Outcome calculateRows(InputSource &source, Encoding encoding, OutputMode &mode,
                      const OutputStream &out, FaceSet faces, const DoubtfulRowSink &each)
{
    RowCalculator calculator(encoding, mode, out, faces, each);
    // A table's rows come from its converter as rows, with what it knows
    // of them; other input is split into rows here.
    auto *table = dynamic_cast<TableInput *>(&source);
    if (const auto error =
            table ? table->streamRows(calculator) : streamRows(source, encoding, calculator))
        return {ExitFailure, *error};
    if (out.error())
        return {ExitFailure, *out.error()};
    if (const auto row = calculator.fullAtRow())
        return {ExitFailure, source.displayName() + ": line " + std::to_string(*row + 1) +
                                 ": the amounts up to here add up to more than " +
                                 std::to_string(CheckedTally::Limit) +
                                 " yen, beyond what can be counted exactly. Split the input."};
    if (const auto error = mode.error())
        return {ExitFailure, source.displayName() + ": " + *error};
    mode.doubtfulRows(calculator.doubtful());
    mode.finish(calculator.tally());
    if (each && calculator.doubtful().count > 0)
        return {ExitDoubtful, {}};
    return {ExitSuccess, {}};
}

namespace {

// --table --rows: the converted rows as they come, nothing counted.
Outcome copyRows(InputSource &source, OutputStream &out)
{
    std::string block(64 * 1024, '\0');
    while (const std::size_t n = source.read(block.data(), block.size())) {
        out.append(std::string_view(block).substr(0, n));
        if (out.error())
            return {ExitFailure, *out.error()};
    }
    if (source.error()) {
        out.discard();
        return {ExitFailure, *source.error()};
    }
    if (!out.flush())
        return {ExitFailure, *out.error()};
    return {};
}

} // namespace

Outcome runCalculator(const Options &options, OutputStream &out, const DoubtfulRowSink &each)
{
    const std::unique_ptr<InputSource> input = options.table
                                                   ? std::make_unique<TableInput>(options)
                                                   : std::make_unique<InputSource>(options);
    InputSource &source = *input;
    if (source.error())
        return {ExitFailure, *source.error()};
    if (source.file() && out.file() && isOutputFile(source.file(), out.file()))
        return {ExitFailure, source.displayName() + ": input file is output file"};

    if (options.tableRowsOnly)
        return copyRows(source, out);
    const std::unique_ptr<OutputMode> mode = options.makeOutputMode(out, options);
    const Outcome outcome = calculateRows(source, options.encoding, *mode, out, options.faces,
                                          options.strict ? each : DoubtfulRowSink{});
    if (outcome.exitCode == ExitFailure) {
        // Nothing after the fault reaches the output.
        out.discard();
        return outcome;
    }
    if (!out.flush())
        return {ExitFailure, *out.error()};
    return outcome;
}

} // namespace mitoka::cli
