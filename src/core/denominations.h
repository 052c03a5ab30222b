// The notes and coins of the yen, and which of them pay. Everything that
// lists the faces (the breakdown, the result column, the outputs' headers)
// derives from the one table here.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace mitoka {

struct Denomination {
    std::int32_t face;  // yen
    bool note;          // a note, not a coin
    bool paysByDefault; // the 2000 note pays only when asked for
};

// Largest first: the order of the result column's rows 1 to 10, of the
// tally's counters and of every output's faces.
inline constexpr std::array<Denomination, 10> Denominations = {{
    {10000, true, true},
    {5000, true, true},
    {2000, true, false},
    {1000, true, true},
    {500, false, true},
    {100, false, true},
    {50, false, true},
    {10, false, true},
    {5, false, true},
    {1, false, true},
}};
inline constexpr std::size_t DenominationCount = Denominations.size();

// The faces that pay: bit i stands for Denominations[i]. A plain integer,
// so that code outside C++ (a WebAssembly page) can hold and pass it.
using FaceSet = std::uint16_t;

constexpr FaceSet faceBit(std::size_t index)
{
    return static_cast<FaceSet>(1u << index);
}

constexpr bool pays(FaceSet faces, std::size_t index)
{
    return (faces & faceBit(index)) != 0;
}

// The table position of a face value, or nothing for a value that is no face.
constexpr std::optional<std::size_t> denominationIndex(std::int64_t face)
{
    for (std::size_t i = 0; i < DenominationCount; ++i)
        if (Denominations[i].face == face)
            return i;
    return std::nullopt;
}

// The 2000 note: the one face that pays only when the clerk asks for it, and
// whose result row is shown only then.
inline constexpr std::size_t TwoThousandNote = *denominationIndex(2000);

// The smallest face always pays, so that every amount can be paid exactly.
inline constexpr std::size_t SmallestFace = DenominationCount - 1;
static_assert(Denominations[SmallestFace].face == 1);

// `faces` with the smallest face added: a set any amount can be paid from.
constexpr FaceSet payableFaces(FaceSet faces)
{
    return static_cast<FaceSet>((faces | faceBit(SmallestFace)) & (faceBit(DenominationCount) - 1));
}

constexpr FaceSet makeDefaultFaces()
{
    FaceSet faces = 0;
    for (std::size_t i = 0; i < DenominationCount; ++i)
        if (Denominations[i].paysByDefault)
            faces |= faceBit(i);
    return payableFaces(faces);
}
inline constexpr FaceSet DefaultFaces = makeDefaultFaces();
inline constexpr FaceSet AllFaces = faceBit(DenominationCount) - 1;

// How many faces pay.
constexpr std::size_t faceCount(FaceSet faces)
{
    std::size_t count = 0;
    for (std::size_t i = 0; i < DenominationCount; ++i)
        count += pays(faces, i) ? 1 : 0;
    return count;
}

// A face as the result column writes it: its leading digit (the face
// multiplier) and its trailing zeros (the zero suffix): 5 and "000" for 5000.
constexpr std::int32_t faceMultiplier(std::int32_t face)
{
    while (face % 10 == 0)
        face /= 10;
    return face;
}
constexpr std::string_view zeroSuffix(std::int32_t face)
{
    std::size_t zeros = 0;
    for (; face % 10 == 0; face /= 10)
        ++zeros;
    return std::string_view("0000000000").substr(0, zeros);
}

// The result column: row 0 is a header, then one row per face, then the
// total row.
inline constexpr std::size_t ResultRowCount = DenominationCount + 2;
inline constexpr std::size_t TotalRow = DenominationCount + 1;
constexpr std::size_t resultRowOf(std::size_t index)
{
    return index + 1;
}

} // namespace mitoka
