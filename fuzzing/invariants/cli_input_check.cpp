// mitoka-calc's input handling: the first byte picks the encoding, the rest
// is the input. An invalid input is reported at a row that really is invalid;
// a valid one gives the engine the same rows as its characters' code page 932
// bytes would, and every row the join pass leaves is written out byte for byte.
#include "checks.h"
#include "invariant.h"
#include "vector_rows.h"

#include "calculation.h"
#include "cp932.h"
#include "input_rows.h"
#include "row_split.h"
#include "text_encoding.h"

#include <QByteArrayView>

#include <string>
#include <vector>

namespace mitoka::fuzz {
namespace {

using cli::Encoding;

bool isValid(std::string_view row, Encoding encoding)
{
    const QByteArrayView bytes(row.data(), static_cast<qsizetype>(row.size()));
    return encoding == Encoding::Utf8 ? bytes.isValidUtf8() : cp932::decode(bytes).has_value();
}

// Each row's characters in code page 932, encoded whole.
std::vector<std::string> shiftJisRows(const std::vector<std::string_view> &rows, Encoding encoding)
{
    std::vector<std::string> encoded;
    for (const std::string_view row : rows)
        encoded.push_back(cp932::toStd(cp932::encode(cli::decode(row, encoding))));
    return encoded;
}

} // namespace

void checkCliInput(std::string_view input)
{
    if (input.empty())
        return;
    const Encoding encoding = input[0] & 1 ? Encoding::Cp932 : Encoding::Utf8;
    const std::string_view text = cli::withoutByteOrderMark(input.substr(1), encoding);
    const std::vector<std::string_view> rows = cli::splitRows(text);

    if (const auto invalid = cli::firstInvalidRow(text, encoding)) {
        require(*invalid < rows.size(), "an invalid input is reported past its last row");
        require(!isValid(rows[*invalid], encoding), "the row reported invalid is valid");
        for (std::size_t i = 0; i < *invalid; ++i)
            require(isValid(rows[i], encoding), "an earlier row is invalid");
        return;
    }
    for (const std::string_view row : rows)
        require(isValid(row, encoding), "an invalid row in an input taken as valid");

    cli::InputRows inputRows(text, encoding);
    VectorRows expected(shiftJisRows(rows, encoding), false);
    require(inputRows.count() == rows.size(), "the row count differs from the lines");

    const std::size_t replaced = joinSums(inputRows);
    require(replaced == joinSums(expected), "the join pass replaces another number of rows");
    std::size_t next = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const bool wasReplaced = next < replaced && expected.replaced()[next] == i;
        next += wasReplaced;
        if (wasReplaced)
            require(inputRows.outputBytes(i) == expected.rows()[i],
                    "a joined row is written out otherwise than the join gives");
        else
            require(inputRows.outputBytes(i) == rows[i], "a row the join left is written changed");
    }

    cli::InputRows again(text, encoding);
    VectorRows expectedAgain(shiftJisRows(rows, encoding), false);
    require(calculate(again) == calculate(expectedAgain),
            "the tally differs from that of the rows' code page 932 bytes");
}

} // namespace mitoka::fuzz
