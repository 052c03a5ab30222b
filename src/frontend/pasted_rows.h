// Line breaks of text pasted into the entry memo: every row break of the
// rule the calculator reads rows by (CR LF, LF, a lone CR, U+2028 and
// U+2029) becomes the memo's own line break, so that the memo shows the
// same rows the calculator would read from the same text.
#pragma once

#include <string>
#include <string_view>

namespace mitoka::frontend {

std::u16string withRowBreaks(std::u16string_view text, std::u16string_view lineBreak);

} // namespace mitoka::frontend
