#include "memo_text.h"

namespace mitoka::bench {

std::string memoRow(long i, bool asciiOnly)
{
    const std::string n = std::to_string(i % 50000 + 1);
    switch (i % 10) {
    case 0:
        return n;
    case 1:
        return "  " + n;
    case 2:
        return n + "*3";
    case 3:
        return n + "+" + std::to_string(i % 7);
    case 4:
        return asciiOnly ? "700yen x3 ppl" : "700円が3人";
    case 5:
        return "";
    case 6:
        return "1 000";
    case 7:
        return (asciiOnly ? "A long note in letters wraps on to the next row of the memo, "
                          : "ｱﾙﾌｧﾍﾞｯﾄのメモ書きは長くなると折り返して次の行に続きます、") +
               n;
    case 8:
        return "pomuraka";
    default:
        return "$" + std::to_string(i % 1000);
    }
}

std::string memoText(long rows, bool asciiOnly)
{
    std::string text;
    for (long i = 0; i < rows; ++i)
        text.append(memoRow(i, asciiOnly)).push_back('\n');
    return text;
}

} // namespace mitoka::bench
