// Rows kept in a vector for the passes, recording how they were used: a memo
// for the tests of the engine and of what builds on it, and for the fuzz
// targets' checks.
#pragma once

#include "calculation.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace mitoka::test {

class VectorRows : public RowList {
public:
    // `exactCut`: row() gives exactly the bytes asked for, not the whole row.
    explicit VectorRows(std::vector<std::string> rows, bool exactCut = false)
        : rows_(std::move(rows)), exactCut_(exactCut)
    {
    }

    std::size_t count() const override { return rows_.size(); }
    std::string row(std::size_t i, std::size_t maxBytes) const override
    {
        highestRead_ = std::max(highestRead_, i + 1);
        smallestCut_ = std::min(smallestCut_, maxBytes);
        if (i >= rows_.size())
            return {};
        return exactCut_ ? rows_[i].substr(0, maxBytes) : rows_[i];
    }
    void replaceRow(std::size_t i, std::string_view text) override
    {
        if (i < rows_.size()) {
            rows_[i] = text;
            replaced.push_back(i);
        }
    }

    const std::vector<std::string> &rows() const { return rows_; }
    // One past the highest row index read, and the fewest bytes asked for.
    std::size_t highestRead() const { return highestRead_; }
    std::size_t smallestCut() const { return smallestCut_; }

    // The rows replaced, in the order of the replacements.
    std::vector<std::size_t> replaced;

private:
    std::vector<std::string> rows_;
    bool exactCut_;
    mutable std::size_t highestRead_ = 0;
    mutable std::size_t smallestCut_ = static_cast<std::size_t>(-1);
};

} // namespace mitoka::test
