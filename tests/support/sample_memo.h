// The rows the entry memo starts with, as code page 932 bytes: the sample
// that the tests of the engine, of mitoka-calc, of the windows and of the
// page calculate, kept once in sample_memo.txt.
#pragma once

#include "sample_memo_file.h"

#include <string>
#include <string_view>
#include <vector>

namespace mitoka::test {

// The rows of a file whose every row ends in an LF.
inline std::vector<std::string> rowsOfFile(std::string_view file)
{
    std::vector<std::string> rows;
    while (!file.empty()) {
        const std::size_t end = file.find('\n');
        rows.emplace_back(file.substr(0, end));
        file.remove_prefix(end == std::string_view::npos ? file.size() : end + 1);
    }
    return rows;
}

inline const std::vector<std::string> SampleMemoRows = rowsOfFile(SampleMemoFile);

} // namespace mitoka::test
