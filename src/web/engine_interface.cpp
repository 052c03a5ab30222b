#include "engine_interface.h"

#include "memo_passes.h"

#include <calculation.h>

#include <algorithm>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace {

std::unique_ptr<char16_t[]> memo;
std::uint32_t memoCapacity = 0;
std::string column;
std::vector<std::uint32_t> joinEdits;
std::string joinTexts;

std::u16string_view memoText(std::uint32_t units)
{
    return std::u16string_view(memo.get(), std::min(units, memoCapacity));
}

} // namespace

uint16_t *mitoka_memo_buffer(uint32_t units)
{
    // Without exceptions a failed allocation would stop the module: a text
    // too large for its memory is refused here instead.
    if (units > memoCapacity) {
        std::unique_ptr<char16_t[]> larger(new (std::nothrow) char16_t[units]);
        if (!larger)
            return nullptr;
        memo = std::move(larger);
        memoCapacity = units;
    }
    return reinterpret_cast<uint16_t *>(memo.get());
}

int32_t mitoka_calculate(uint32_t units, uint32_t faces)
{
    if (faces != MITOKA_DEFAULT_FACES)
        return -1;
    const mitoka::ResultColumn result =
        mitoka::resultColumn(mitoka::web::calculateMemo(memoText(units)));
    // Rows joined by LF, as the page shows them; its Copy joins them by CR LF.
    column.clear();
    for (std::size_t i = 0; i < result.size(); ++i) {
        if (i > 0)
            column += '\n';
        column += result[i];
    }
    return static_cast<int32_t>(column.size());
}

const char *mitoka_column(void)
{
    return column.c_str();
}

int32_t mitoka_join(uint32_t units)
{
    const std::vector<mitoka::web::RowEdit> edits = mitoka::web::joinMemo(memoText(units));
    joinEdits.clear();
    joinTexts.clear();
    for (const mitoka::web::RowEdit &edit : edits) {
        joinEdits.insert(joinEdits.end(), {static_cast<std::uint32_t>(edit.first),
                                           static_cast<std::uint32_t>(edit.end),
                                           static_cast<std::uint32_t>(joinTexts.size()),
                                           static_cast<std::uint32_t>(edit.text.size())});
        joinTexts += edit.text;
    }
    return static_cast<int32_t>(edits.size());
}

const uint32_t *mitoka_join_edits(void)
{
    return joinEdits.data();
}

const char *mitoka_join_texts(void)
{
    return joinTexts.data();
}
