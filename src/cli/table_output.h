// The readable table: pieces and yen value per denomination, then the total.
#pragma once

#include "output_mode.h"
#include "output_stream.h"
#include "text_encoding.h"

namespace mitoka::cli {

// One line per denomination from 10000 down to 1, a face that does not pay
// (by default the 2000 note) shown with dashes; then the total. In the
// input's encoding.
class TableOutput final : public OutputMode {
public:
    TableOutput(OutputStream &out, Encoding encoding) : out_(out), encoding_(encoding) {}
    bool wantsRows() const override { return false; }
    void finish(const Tally &tally) override;

private:
    OutputStream &out_;
    Encoding encoding_;
};

} // namespace mitoka::cli
