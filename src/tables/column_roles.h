// Which column of a table holds the amount, the name and the count, from
// its header row or, without one, from what its cells hold.
#pragma once

#include "row_breaks.h"
#include "table_records.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace mitoka::tables {

// A column as the user names it: empty (found from the table), a column
// number from 1, or the text of its header cell (UTF-8).
struct ColumnChoice {
    std::string text;
};

struct ColumnRoles {
    std::optional<std::size_t> amount; // from 0
    std::optional<std::size_t> name;
    std::optional<std::size_t> count;
    // The index among the sample of the header record, when there is one.
    std::optional<std::size_t> header;
};

struct ColumnChoices {
    ColumnChoice amount;
    ColumnChoice name;
    ColumnChoice count;
};

// The header names of each role, in the order they win when a header holds
// several ("差引支給額" is what is paid out, before "支給額").
extern const std::vector<std::u32string> AmountHeaderNames;
extern const std::vector<std::u32string> NameHeaderNames;
extern const std::vector<std::u32string> CountHeaderNames;

// The roles for a table whose first records are `sample` (cells in
// `encoding`). The header row is the first of the first 10 records with
// something in them (a title row may come first) that has a cell with a
// role's header name (spaces aside, "(円)" after it allowed) or the text of
// a column chosen by header, when its amount cell is no amount. Without a header name for it, the
// amount column is the rightmost one whose cells are amounts in more than half of the other
// records, and the name column the first other one whose filled cells are mostly text; a count
// column needs a header or a choice. Returns the message for a choice that names no column,
// instead.
struct RolesOrError {
    ColumnRoles roles;
    std::string error;
};
RolesOrError decideColumnRoles(const std::vector<Record> &sample, ByteEncoding encoding,
                               const ColumnChoices &choices);

} // namespace mitoka::tables
