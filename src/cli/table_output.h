// The readable table: pieces and yen value per denomination, then the total.
#pragma once

#include "output_mode.h"
#include "output_stream.h"

namespace mitoka::cli {

// One line per denomination from 10000 down to 1, a face that does not pay
// (by default the 2000 note) shown with dashes; then the total.
class TableOutput final : public OutputMode {
public:
    explicit TableOutput(OutputStream &out) : out_(out) {}
    bool wantsRows() const override { return false; }
    void finish(const Tally &tally) override;

private:
    OutputStream &out_;
};

} // namespace mitoka::cli
