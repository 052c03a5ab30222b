// The fifteen rows the entry memo starts with, as code page 932 bytes,
// written out byte by byte: the sample that the tests of the engine and of
// mitoka-calc calculate.
#pragma once

#include <string>
#include <vector>

namespace mitoka::test {

inline const std::vector<std::string> SampleMemoRows = {
    "\x8f\x91\x82\xab\x95\xfb\x97\xe1", // 書き方例
    "pomuraka",
    "1200",
    "35 0",
    "",
    "kinosase",
    "300",
    "  800",
    "700\x89~\x82\xaa"
    "3\x90l",   // 700円が3人
    "\x81\xab", // ↓
    "700*3",
    "\xb1\xd9\xcc\xa7\xcd\xde\xaf\xc4\x82\xcc\x83\x81\x83\x82\x8f\x91", // ｱﾙﾌｧﾍﾞｯﾄのメモ書
    "\x82\xab\x89\xc2",                                                 // き可
    "\x8cv\x8eZ\x82\xf0\x89\x9f\x82\xb7",                               // 計算を押す
    "\x8f\xc1\x8b\x8e\x82\xb7\x82\xe9",                                 // 消去する
};

} // namespace mitoka::test
