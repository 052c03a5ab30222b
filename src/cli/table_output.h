// The readable table: pieces and yen value per denomination, then the total.
#pragma once

#include "output_mode.h"
#include "output_stream.h"
#include "row_doubts.h"
#include "text_encoding.h"

namespace mitoka::cli {

// One line per denomination from 10000 down to 1, a face that does not pay
// (by default the 2000 note) shown with dashes; then the total; then, when
// there are rows that look like money but are not counted as written, a
// line with how many and the first few.
class TableOutput final : public OutputMode {
public:
    TableOutput(OutputStream &out, Encoding encoding) : out_(out), encoding_(encoding) {}
    bool wantsRows() const override { return false; }
    void doubtfulRows(const DoubtfulList &rows) override { doubtful_ = &rows; }
    void finish(const Tally &tally) override;

private:
    OutputStream &out_;
    Encoding encoding_;
    const DoubtfulList *doubtful_ = nullptr;
};

} // namespace mitoka::cli
