// The two outputs that are plain rows of text.
#pragma once

#include "output_mode.h"
#include "output_stream.h"

namespace mitoka::cli {

// The result column as its Copy command gives it: rows 0 to 11 joined by
// CR LF, nothing after the total. Its texts are ASCII digits and signs, the
// same bytes in UTF-8 and CP932.
class ColumnOutput final : public OutputMode {
public:
    explicit ColumnOutput(OutputStream &out) : out_(out) {}
    bool wantsRows() const override { return false; }
    void finish(const Tally &tally) override;

private:
    OutputStream &out_;
};

// The input as read, with every row the join pass replaced in its new text:
// line breaks, a byte order mark and a last row without a line break are
// written back byte for byte.
class JoinOutput final : public OutputMode {
public:
    explicit JoinOutput(OutputStream &out) : out_(out) {}
    void start(std::string_view prefix) override { out_.append(prefix); }
    void beginRow(const RowOutcome &row) override
    {
        if (row.joined)
            out_.append(*row.joined);
    }
    void rowBytes(std::string_view piece) override { out_.append(piece); }
    void endRow(std::string_view lineBreak) override { out_.append(lineBreak); }
    void wholeRow(const RowOutcome &row, std::string_view bytes,
                  std::string_view lineBreak) override
    {
        out_.append(row.joined ? *row.joined : bytes);
        out_.append(lineBreak);
    }
    void finish(const Tally &) override {}

private:
    OutputStream &out_;
};

} // namespace mitoka::cli
