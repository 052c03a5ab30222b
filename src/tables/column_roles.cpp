#include "column_roles.h"

#include "amount_cells.h"
#include "table_text.h"
#include "utf8.h"

#include <algorithm>

namespace mitoka::tables {

const std::vector<std::u32string> AmountHeaderNames = {U"差引支給額", U"手取り",   U"手取額",
                                                       U"振込額",     U"振込金額", U"支給額",
                                                       U"支給金額",   U"支払額",   U"金額"};
const std::vector<std::u32string> NameHeaderNames = {U"氏名", U"名前"};
const std::vector<std::u32string> CountHeaderNames = {U"人数", U"枚数", U"数量"};

namespace {

// A header cell as it is compared: without blanks anywhere.
std::u32string headerKey(std::u32string_view cell)
{
    std::u32string key;
    for (const char32_t c : cell)
        if (!isBlank(c))
            key += c;
    return key;
}

bool namesRole(const std::u32string &key, const std::u32string &name)
{
    if (key == name)
        return true;
    // "支給額(円)", "金額（円）": a unit in brackets after the name.
    return key.starts_with(name) && key.size() > name.size() &&
           (key[name.size()] == U'(' || key[name.size()] == U'（');
}

std::optional<std::size_t> columnByName(const std::vector<std::u32string> &keys,
                                        const std::vector<std::u32string> &names,
                                        const std::vector<std::size_t> &taken)
{
    for (const std::u32string &name : names) {
        for (std::size_t j = 0; j < keys.size(); ++j) {
            if (std::find(taken.begin(), taken.end(), j) == taken.end() && namesRole(keys[j], name))
                return j;
        }
    }
    return std::nullopt;
}

// How many of the first records may hold the header.
constexpr std::size_t HeaderSearchRecords = 10;

bool isColumnNumber(const std::string &text)
{
    return !text.empty() && text.size() <= 9 &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::u32string decodedChoice(const std::string &text)
{
    std::u32string characters;
    if (utf8::findInvalid(text) != std::string::npos)
        return characters;
    for (std::size_t i = 0; i < text.size();) {
        const utf8::CodePoint point = utf8::decodeAt(text, i);
        characters += point.value;
        i += point.length;
    }
    return headerKey(characters);
}

} // namespace

RolesOrError decideColumnRoles(const std::vector<Record> &sample, ByteEncoding encoding,
                               const ColumnChoices &choices)
{
    RolesOrError result;
    ColumnRoles &roles = result.roles;

    // The record that may be the header: among the first records with
    // something in them (a title row may come before it), the first that
    // holds a header name or a column chosen by its header text; otherwise
    // the first of them. Its cells as header keys.
    const auto headerChoice = [](const ColumnChoice &choice) {
        return isColumnNumber(choice.text) ? std::u32string() : decodedChoice(choice.text);
    };
    const std::u32string chosenKeys[] = {headerChoice(choices.amount), headerChoice(choices.name),
                                         headerChoice(choices.count)};
    const auto keysOf = [&](std::size_t i) {
        std::vector<std::u32string> keys;
        for (std::size_t j = 0; j < sample[i].cellCount(); ++j)
            keys.push_back(headerKey(cellCharacters(sample[i].cell(j), encoding)));
        return keys;
    };
    const auto looksLikeHeader = [&](const std::vector<std::u32string> &keys) {
        for (const std::u32string &key : keys) {
            if (key.empty())
                continue;
            for (const std::u32string &chosen : chosenKeys)
                if (key == chosen)
                    return true;
            for (const auto *names : {&AmountHeaderNames, &NameHeaderNames, &CountHeaderNames})
                for (const std::u32string &name : *names)
                    if (namesRole(key, name))
                        return true;
        }
        return false;
    };
    std::optional<std::size_t> first;
    std::size_t looked = 0;
    for (std::size_t i = 0; i < sample.size() && looked < HeaderSearchRecords; ++i) {
        if (sample[i].blank())
            continue;
        if (!first)
            first = i;
        ++looked;
        if (looksLikeHeader(keysOf(i))) {
            first = i;
            break;
        }
    }
    std::vector<std::u32string> keys;
    if (first)
        keys = keysOf(*first);

    // The user's choices: a number, or a header text that must be there.
    bool chosenByHeader = false;
    const auto choose = [&](const ColumnChoice &choice, std::string_view option,
                            std::optional<std::size_t> &role) {
        if (choice.text.empty())
            return true;
        if (isColumnNumber(choice.text)) {
            // At most 9 digits: no overflow. Read by hand, as std::stoul
            // would bring stdio into the page's engine.
            std::size_t number = 0;
            for (const char digit : choice.text)
                number = number * 10 + static_cast<std::size_t>(digit - '0');
            if (number == 0) {
                result.error = "--" + std::string(option) + "=0: columns are numbered from 1.";
                return false;
            }
            role = number - 1;
            return true;
        }
        const std::u32string key = decodedChoice(choice.text);
        const auto found = std::find(keys.begin(), keys.end(), key);
        if (key.empty() || found == keys.end()) {
            result.error = "--" + std::string(option) + "=" + choice.text +
                           ": no header cell of the table says so.";
            return false;
        }
        role = static_cast<std::size_t>(found - keys.begin());
        chosenByHeader = true;
        return true;
    };
    if (!choose(choices.amount, "amount-column", roles.amount) ||
        !choose(choices.name, "name-column", roles.name) ||
        !choose(choices.count, "count-column", roles.count))
        return result;

    // The header's names for the roles not chosen.
    std::vector<std::size_t> taken;
    for (const auto &role : {roles.amount, roles.name, roles.count})
        if (role)
            taken.push_back(*role);
    bool named = chosenByHeader;
    const auto byHeader = [&](std::optional<std::size_t> &role,
                              const std::vector<std::u32string> &names) {
        if (role)
            return;
        role = columnByName(keys, names, taken);
        if (role) {
            taken.push_back(*role);
            named = true;
        }
    };
    byHeader(roles.amount, AmountHeaderNames);
    byHeader(roles.count, CountHeaderNames);
    byHeader(roles.name, NameHeaderNames);
    if (named && first) {
        const bool amountCellIsAmount =
            roles.amount &&
            readAmountCell(cellCharacters(sample[*first].cell(*roles.amount), encoding))
                .has_value();
        if (!amountCellIsAmount)
            roles.header = first;
    }
    if (!roles.header && !chosenByHeader) {
        // No header after all: what the names found goes, choices stay.
        const auto keepChosen = [](std::optional<std::size_t> &role, const ColumnChoice &choice) {
            if (choice.text.empty())
                role.reset();
        };
        keepChosen(roles.amount, choices.amount);
        keepChosen(roles.name, choices.name);
        keepChosen(roles.count, choices.count);
    }

    // The other records tell the rest.
    std::size_t columns = 0;
    std::size_t records = 0;
    for (std::size_t i = 0; i < sample.size(); ++i)
        if (!sample[i].blank() && i != roles.header) {
            columns = std::max(columns, sample[i].cellCount());
            ++records;
        }
    std::vector<std::size_t> amounts(columns), texts(columns), filled(columns);
    for (std::size_t i = 0; i < sample.size(); ++i) {
        if (sample[i].blank() || i == roles.header)
            continue;
        for (std::size_t j = 0; j < sample[i].cellCount(); ++j) {
            const std::u32string cell = cellCharacters(sample[i].cell(j), encoding);
            if (trimmed(cell).empty())
                continue;
            ++filled[j];
            if (readAmountCell(cell))
                ++amounts[j];
            else
                ++texts[j];
        }
    }
    const auto isTaken = [&](std::size_t j) {
        return j == roles.amount || j == roles.name || j == roles.count;
    };
    if (!roles.amount) {
        for (std::size_t j = columns; j-- > 0;) {
            if (!isTaken(j) && amounts[j] > 0 && amounts[j] * 2 > records) {
                roles.amount = j;
                break;
            }
        }
    }
    if (!roles.name) {
        for (std::size_t j = 0; j < columns; ++j) {
            if (!isTaken(j) && texts[j] > 0 && texts[j] * 2 > filled[j]) {
                roles.name = j;
                break;
            }
        }
    }
    return result;
}

} // namespace mitoka::tables
