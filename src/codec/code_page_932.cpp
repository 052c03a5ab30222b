#include "code_page_932.h"

#include "utf8.h"

#include <cstdint>

namespace mitoka::cp932 {
namespace {

#include "cp932_table.inc"

constexpr unsigned FirstTrail = 0x40;
constexpr unsigned TrailCount = 188; // 40-7E and 80-FC

// The row of a lead byte in DoubleByte.
constexpr unsigned leadIndex(unsigned char lead)
{
    return lead <= 0x9F ? lead - 0x81u : lead - 0xE0u + 0x1Fu;
}

// The column of a trail byte in DoubleByte, or TrailCount when the byte
// cannot follow a lead byte.
constexpr unsigned trailIndex(unsigned char trail)
{
    if (trail < FirstTrail || trail == 0x7F || trail > 0xFC)
        return TrailCount;
    return trail < 0x7F ? trail - FirstTrail : trail - FirstTrail - 1;
}

constexpr unsigned char trailByte(unsigned index)
{
    return static_cast<unsigned char>(index < 0x3F ? index + FirstTrail : index + FirstTrail + 1);
}

// Characters that Windows encodes although no code decodes to them: the
// characters that input methods outside Windows produce where Windows' own
// produce those that code page 932 holds.
struct ExtraCode {
    char16_t codePoint;
    std::uint16_t code;
};
constexpr std::array<ExtraCode, 6> ExtraCodes = {{
    {0x301C, 0x8160}, // WAVE DASH, for FULLWIDTH TILDE
    {0x2016, 0x8161}, // DOUBLE VERTICAL LINE, for PARALLEL TO
    {0x2212, 0x817C}, // MINUS SIGN, for FULLWIDTH HYPHEN-MINUS
    {0x00A2, 0x8191}, // CENT SIGN, for FULLWIDTH CENT SIGN
    {0x00A3, 0x8192}, // POUND SIGN, for FULLWIDTH POUND SIGN
    {0x00AC, 0x81CA}, // NOT SIGN, for FULLWIDTH NOT SIGN
}};

// Where several codes decode to one character, Windows writes the code of
// the first of these groups of lead bytes: JIS X 0208, NEC's row 13, the
// IBM extensions, NEC's selection of the IBM extensions, the user-defined
// area (which has no duplicates).
constexpr std::array<std::array<unsigned char, 2>, 8> LeadPreference = {{
    {0x81, 0x84},
    {0x88, 0x9F},
    {0xE0, 0xEA},
    {0x87, 0x87},
    {0xFA, 0xFC},
    {0xED, 0xEE},
    {0xF0, 0xF9},
    {0x85, 0x86},
}};

// The code of every code point of the basic plane: 0 for none, a single
// byte below 100 (code point 0 is handled before the table), a pair above.
class EncodeTable {
public:
    EncodeTable()
    {
        for (unsigned byte = 0; byte < 256; ++byte) {
            if (!isLeadByte(static_cast<unsigned char>(byte)))
                setOnce(SingleByte[byte], static_cast<std::uint16_t>(byte));
        }
        for (const auto &[first, last] : LeadPreference) {
            for (unsigned lead = first; lead <= last; ++lead) {
                const unsigned row = leadIndex(static_cast<unsigned char>(lead)) * TrailCount;
                for (unsigned t = 0; t < TrailCount; ++t) {
                    if (const char16_t c = DoubleByte[row + t])
                        setOnce(c, static_cast<std::uint16_t>(lead << 8 | trailByte(t)));
                }
            }
        }
        for (const ExtraCode &extra : ExtraCodes)
            setOnce(extra.codePoint, extra.code);
    }

    std::uint16_t operator[](char16_t c) const { return codes_[c]; }

private:
    void setOnce(char16_t c, std::uint16_t code)
    {
        if (c != 0 && codes_[c] == 0)
            codes_[c] = code;
    }

    std::array<std::uint16_t, 0x10000> codes_{};
};

// Built once at start-up: a loop over the decoding table, far quicker than
// a guard on every lookup would cost over a long text.
const EncodeTable TheEncodeTable;

const EncodeTable &encodeTable()
{
    return TheEncodeTable;
}

bool isHighSurrogate(char16_t c)
{
    return c >= 0xD800 && c < 0xDC00;
}

bool isLowSurrogate(char16_t c)
{
    return c >= 0xDC00 && c < 0xE000;
}

// The length in UTF-16 units of the code point at `i`: 2 for a proper pair.
std::size_t codePointLength(std::u16string_view text, std::size_t i)
{
    return isHighSurrogate(text[i]) && i + 1 < text.size() && isLowSurrogate(text[i + 1]) ? 2 : 1;
}

// Hands each character of `bytes` to `take`, up to the first byte that does
// not start one: invalid bytes end the text rather than be guessed at.
template <typename Take> void forEachCharacter(std::string_view bytes, Take take)
{
    for (std::size_t i = 0; i < bytes.size();) {
        const Character c = decodeCharacter(bytes.substr(i));
        if (c.length == 0)
            return;
        take(c.codePoint);
        i += c.length;
    }
}

} // namespace

Character decodeCharacter(std::string_view bytes)
{
    if (bytes.empty())
        return {};
    const auto lead = static_cast<unsigned char>(bytes[0]);
    if (!isLeadByte(lead))
        return {SingleByte[lead], 1};
    if (bytes.size() < 2)
        return {};
    const unsigned trail = trailIndex(static_cast<unsigned char>(bytes[1]));
    if (trail == TrailCount)
        return {};
    const char16_t c = DoubleByte[leadIndex(lead) * TrailCount + trail];
    return c != 0 ? Character{c, 2} : Character{};
}

Code encodeCharacter(char32_t c)
{
    if (c < 0x80)
        return {{static_cast<char>(c), 0}, 1};
    if (c > 0xFFFF)
        return {};
    const std::uint16_t code = encodeTable()[static_cast<char16_t>(c)];
    if (code == 0)
        return {};
    if (code < 0x100)
        return {{static_cast<char>(code), 0}, 1};
    return {{static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)}, 2};
}

void appendEncoded(std::string &out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
        return;
    }
    const Code code = encodeCharacter(c);
    if (code.length == 0)
        out += NoCode;
    else
        out.append(code.bytes.data(), code.length);
}

std::size_t findInvalid(std::string_view bytes)
{
    for (std::size_t i = 0; i < bytes.size();) {
        if (static_cast<unsigned char>(bytes[i]) < 0x80) {
            ++i;
            continue;
        }
        const Character c = decodeCharacter(bytes.substr(i));
        if (c.length == 0)
            return i;
        i += c.length;
    }
    return std::string_view::npos;
}

std::string encode(std::u16string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = codePointLength(text, i);
        // A pair is a character beyond the basic plane, a lone surrogate is
        // no character: neither has a code.
        appendEncoded(out, n == 1 && !isHighSurrogate(text[i]) && !isLowSurrogate(text[i])
                               ? char32_t(text[i])
                               : char32_t(0x110000));
        i += n;
    }
    return out;
}

std::string encodePrefix(std::u16string_view text, std::size_t maxBytes)
{
    // Every character gives at least one byte, so the first maxBytes
    // characters give enough.
    std::size_t end = 0;
    for (std::size_t characters = 0; characters < maxBytes && end < text.size(); ++characters)
        end += codePointLength(text, end);
    return encode(text.substr(0, end));
}

void encodeUtf8Prefix(std::string_view validUtf8, std::size_t maxBytes, std::string &out)
{
    out.clear();
    // Short prefixes, the passes' twenty bytes, are built in a local array
    // and stored at once; each character is at most two bytes.
    constexpr std::size_t LocalBytes = 64;
    char local[LocalBytes + 2];
    std::size_t size = 0;
    std::size_t i = 0;
    while (i < validUtf8.size() && out.size() + size < maxBytes) {
        const auto lead = static_cast<unsigned char>(validUtf8[i]);
        if (lead < 0x80) {
            local[size++] = static_cast<char>(lead);
            ++i;
        } else {
            const utf8::CodePoint c = utf8::decodeAt(validUtf8, i);
            const Code code = encodeCharacter(c.value);
            if (code.length == 0) {
                local[size++] = NoCode;
            } else {
                local[size++] = code.bytes[0];
                if (code.length == 2)
                    local[size++] = code.bytes[1];
            }
            i += c.length;
        }
        if (size >= LocalBytes) {
            out.append(local, size);
            size = 0;
        }
    }
    out.append(local, size);
}

std::u16string decode(std::string_view bytes)
{
    std::u16string text;
    text.reserve(bytes.size());
    forEachCharacter(bytes, [&](char16_t c) { text += c; });
    return text;
}

std::string decodeToUtf8(std::string_view bytes)
{
    std::string text;
    text.reserve(bytes.size());
    forEachCharacter(bytes, [&](char16_t c) { utf8::append(text, c); });
    return text;
}

} // namespace mitoka::cp932
