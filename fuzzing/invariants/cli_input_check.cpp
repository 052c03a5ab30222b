// mitoka-calc's input handling: the first byte picks the encoding, the rest
// is the input, streamed as the program streams it. An input is refused
// exactly when it is not valid in its encoding, after the rows before the
// fault; a valid one gives the same rows as the rule for rows, the same
// tally as the rows' code page 932 bytes, and every row the join pass leaves
// is handed on byte for byte.
#include "checks.h"
#include "invariant.h"
#include "vector_rows.h"

#include "calculation.h"
#include "calculator.h"
#include "code_page_932.h"
#include "input_source.h"
#include "output_stream.h"
#include "row_breaks.h"
#include "utf8.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace mitoka::fuzz {

using test::VectorRows;
namespace {

using cli::Encoding;

// Records what the calculation hands on.
class RecordedRows final : public cli::OutputMode {
public:
    void start(std::string_view prefix) override { prefix_ = prefix; }
    void beginRow(const cli::RowOutcome &row) override
    {
        rows.push_back({std::string(row.joined.value_or("")), row.joined.has_value(), {}, {}});
    }
    void rowBytes(std::string_view piece) override { rows.back().bytes += piece; }
    void endRow(std::string_view lineBreak) override { rows.back().lineBreak = lineBreak; }
    void finish(const Tally &result) override { tally = result; }

    struct Row {
        std::string joined;
        bool wasJoined = false;
        std::string bytes;
        std::string lineBreak;
    };
    std::string prefix_;
    std::vector<Row> rows;
    Tally tally;
};

// Valid in its encoding, and nothing that marks UTF-16 or UTF-32 text: no
// NUL byte and no byte order mark of theirs, in either encoding.
bool isValid(std::string_view text, Encoding encoding)
{
    const bool wellFormed = encoding == Encoding::Cp932
                                ? cp932::findInvalid(text) == std::string_view::npos
                                : utf8::findInvalid(text) == std::string_view::npos;
    return wellFormed && text.find('\0') == std::string_view::npos &&
           !text.starts_with("\xFF\xFE") && !text.starts_with("\xFE\xFF");
}

std::string cp932Bytes(std::string_view row, Encoding encoding)
{
    if (encoding == Encoding::Cp932)
        return std::string(row);
    std::string out;
    cp932::encodeUtf8Prefix(row, std::string::npos, out);
    return out;
}

} // namespace

void checkCliInput(std::string_view input)
{
    if (input.empty())
        return;
    const Encoding encoding = input[0] & 1 ? Encoding::Cp932 : Encoding::Utf8;
    std::string text(input.substr(1));

    std::unique_ptr<std::FILE, int (*)(std::FILE *)> file(std::tmpfile(), &std::fclose);
    require(file != nullptr, "no temporary file");
    std::fwrite(text.data(), 1, text.size(), file.get());
    std::rewind(file.get());
    cli::InputSource source(file.get(), "input");
    cli::OutputStream out(nullptr);
    RecordedRows recorded;
    const cli::Outcome outcome = cli::calculateRows(source, encoding, recorded, out);

    std::string_view body = text;
    if (encoding == Encoding::Utf8 && body.starts_with("\xEF\xBB\xBF"))
        body.remove_prefix(3);
    const std::vector<std::string_view> rows = splitRows(body, encoding);

    if (!isValid(text, encoding)) {
        require(outcome.exitCode == cli::ExitFailure, "an invalid input is taken");
        require(recorded.rows.size() <= rows.size(), "more rows handed on than there are");
        return;
    }
    require(outcome.exitCode == cli::ExitSuccess, "a valid input is refused");
    require(recorded.prefix_.size() == text.size() - body.size(), "the prefix is not the mark");
    require(recorded.rows.size() == rows.size(), "the row count differs from the rule for rows");

    std::vector<std::string> encoded;
    for (const std::string_view row : rows)
        encoded.push_back(cp932Bytes(row, encoding));
    VectorRows expected(encoded, false);
    const Tally tally = calculate(expected);
    require(recorded.tally == tally,
            "the tally differs from that of the rows' code page 932 bytes");

    std::string rebuilt = recorded.prefix_;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto &row = recorded.rows[i];
        const auto joined = joinedRow(encoded[i]);
        require(row.wasJoined == joined.has_value(),
                "a row is joined otherwise than its bytes say");
        if (row.wasJoined) {
            require(row.joined == *joined, "a joined row is written otherwise than the join gives");
            rebuilt += std::string(rows[i]);
        } else {
            require(row.bytes == rows[i], "a row the join left is handed on changed");
            rebuilt += row.bytes;
        }
        rebuilt += row.lineBreak;
    }
    require(rebuilt == text, "rows and line breaks do not give back the input");
}

} // namespace mitoka::fuzz
