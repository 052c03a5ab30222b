// The calculation's result as one JSON object, written as the rows come.
#pragma once

#include "output_mode.h"
#include "output_stream.h"
#include "row_doubts.h"

#include <string>

namespace mitoka::cli {

// {"rows":[...],"faces":[...],"counts":[...],"column":[...],"total":n,
// "doubtful":[{"row":n,"text":"...","reason":"..."},...],"doubtful_count":n}
// and a line feed: the rows after the join pass, the faces that pay from
// 10000 down to 1 and the count of pieces of each, the result column's
// twelve rows, the grand total, and the rows that look like money but are
// not counted as written (the first 1000, each row from 1 with its text as
// written, "…" after a text cut at 512 bytes, and the reason), numbers as
// exact integers. The texts are escaped as the stream's encoding needs
// (OutputStream::appendJsonEscaped).
class JsonOutput final : public OutputMode {
public:
    explicit JsonOutput(OutputStream &out) : out_(out) {}

    void start(std::string_view prefix) override;
    void beginRow(const RowOutcome &row) override;
    void rowBytes(std::string_view piece) override;
    void endRow(std::string_view lineBreak) override;
    void wholeRow(const RowOutcome &row, std::string_view bytes,
                  std::string_view lineBreak) override;
    void doubtfulRows(const DoubtfulList &rows) override { doubtful_ = &rows; }
    void finish(const Tally &tally) override;

private:
    void appendDoubtful();

    OutputStream &out_;
    const DoubtfulList *doubtful_ = nullptr;
};

} // namespace mitoka::cli
