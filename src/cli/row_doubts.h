// The rows of the input that look like money but are not counted as
// written (doubtful_rows.h has the rule), found as the rows stream by: how
// many there are, and the first of them with their text and reason, in
// bounded memory whatever the input. Most rows are decided by one or two
// loads: a row without a digit, a plain amount, a plain two-term sum; only
// the others are read by the rule itself.
#pragma once

#include "byte_words.h"
#include "doubtful_rows.h"
#include "output_mode.h"
#include "text_encoding.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace mitoka::cli {

// The output lists at most this many doubtful rows; the count has them all.
inline constexpr std::size_t ListedDoubtfulRows = 1000;
// Of each listed row, at most this many bytes of its text are kept: more
// than the 100 characters the sheet shows of a text.
inline constexpr std::size_t DoubtfulTextBytes = 512;

struct DoubtfulEntry {
    std::size_t row = 0; // from 1, as --csv numbers rows
    std::string text;    // in the input's encoding, at most DoubtfulTextBytes
    bool cut = false;    // the row went on after `text`
    Doubt doubt = Doubt::None;
};

struct DoubtfulList {
    std::vector<DoubtfulEntry> first;
    std::size_t count = 0;
};

class RowDoubts {
public:
    // `each`, when given, sees every doubtful row as it is found (--strict).
    RowDoubts(Encoding encoding, std::function<void(const DoubtfulEntry &)> each = {});

    // A row read whole, and what the passes made of it. Its bytes are padded
    // as RowHandler::row() has them. Inline: it runs for every row, and most
    // rows are decided by its first loads.
    void row(std::string_view bytes, const RowOutcome &outcome)
    {
        if (bytes.size() <= words::PaddedTextBytes && surelyNone(bytes, outcome))
            return;
        rowBeyondTheQuickTests(bytes, outcome);
    }
    // A longer row in pieces, as RowHandler hands it on.
    void rowHead(std::string_view bytes, const RowOutcome &outcome);
    void rowMore(std::string_view bytes);
    void rowEnd();

    const DoubtfulList &list() const { return list_; }

private:
    // Whether a short row is surely not doubtful, by a few loads: ASCII
    // without a digit and not read as an amount; an amount of ten bytes at
    // most, all of it read (nothing but digits after a "*"); a sum of two
    // runs of one to nine digits.
    static bool surelyNone(std::string_view row, const RowOutcome &outcome)
    {
        if (!outcome.joined && !outcome.amountLine)
            return words::marksInPadded<DigitOrHighByte>(row) == 0;
        const unsigned all = (1u << row.size()) - 1;
        if (outcome.joined) {
            const unsigned plus = words::marksInPadded<words::ByteIs<'+'>>(row);
            const unsigned digits = words::marksInPadded<words::DecimalDigit>(row);
            // One "+", digits everywhere else, one to nine on either side.
            return (plus & (plus - 1)) == 0 && (digits | plus) == all && (plus & 1) == 0 &&
                   plus < (1u << 10) && (plus << 10) > all && plus < (all + 1) >> 1;
        }
        if (row.size() > 10 || outcome.amountLine->multiplier <= 0)
            return false;
        // No "*": the amount text is all of the row, read whole. One: only
        // digits after it, which the multiplier reads whole.
        const unsigned stars = words::marksInPadded<words::ByteIs<'*'>>(row);
        if (stars == 0)
            return true;
        const unsigned afterStar = all & ~((stars << 1) - 1);
        return (stars & (stars - 1)) == 0 &&
               (words::marksInPadded<words::DecimalDigit>(row) & afterStar) == afterStar;
    }
    // A digit, or a byte that may start a full-width one.
    using DigitOrHighByte = words::AnyOf<words::DecimalDigit, words::HighByte>;
    void rowBeyondTheQuickTests(std::string_view bytes, const RowOutcome &outcome);
    Doubt verdictOfWhole(std::string_view bytes) const;
    void record(std::size_t index, std::string_view bytes, bool cut, Doubt doubt);
    bool wantsDetails() const;

    Encoding encoding_;
    std::function<void(const DoubtfulEntry &)> each_;
    DoubtfulList list_;
    // The long row being read.
    std::size_t index_ = 0;
    std::string head_; // its first 20 code page 932 bytes
    RowTail tail_;     // what comes after them
    std::string text_; // its first bytes, as read
    bool cut_ = false;
};

} // namespace mitoka::cli
