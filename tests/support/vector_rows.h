// Rows kept in a vector for the passes, recording which rows were replaced:
// a memo for the tests of the engine and of what builds on it.
#pragma once

#include "calculation.h"

#include <string>
#include <string_view>
#include <vector>

namespace mitoka::test {

class VectorRows : public RowList {
public:
    explicit VectorRows(std::vector<std::string> rows) : rows_(std::move(rows)) {}

    std::size_t count() const override { return rows_.size(); }
    std::string row(std::size_t i, std::size_t) const override
    {
        return i < rows_.size() ? rows_[i] : std::string();
    }
    void replaceRow(std::size_t i, std::string_view text) override
    {
        if (i < rows_.size()) {
            rows_[i] = text;
            replaced.push_back(i);
        }
    }

    const std::vector<std::string> &rows() const { return rows_; }
    std::vector<std::size_t> replaced;

private:
    std::vector<std::string> rows_;
};

} // namespace mitoka::test
