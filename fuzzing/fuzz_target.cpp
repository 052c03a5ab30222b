// One libFuzzer target; CMake names the check it runs on every input.
#include "checks.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    MITOKA_FUZZ_CHECK(std::string_view(reinterpret_cast<const char *>(data), size));
    return 0;
}
