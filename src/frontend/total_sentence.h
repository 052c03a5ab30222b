// The one short sentence a screen reader speaks after a command that changes
// the total: "合計 4,750円", and the count of rows not counted as written
// when there are any: "合計 4,750円、数えていない行 2 行". UTF-8; the
// windows and the page say the same.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace mitoka::frontend {

// `total` in yen with its thousands grouped; `uncounted` is the number of
// doubtful rows of the last 計算 (all of them, not only those listed).
std::string totalSentence(std::int64_t total, std::size_t uncounted);

} // namespace mitoka::frontend
