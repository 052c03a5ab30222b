// Code page 932 both ways: valid bytes decode to characters that encode back
// to as many bytes, and any UTF-16 text (lone surrogates included) encodes to
// valid bytes, one or two per character.
#include "checks.h"
#include "invariant.h"

#include "qt_code_page_932.h"

#include <QString>

#include <algorithm>
#include <cstring>

namespace mitoka::fuzz {
namespace {

void checkBytes(QByteArrayView bytes)
{
    const std::optional<QString> text = cp932::decode(bytes);
    if (!text)
        return;
    const QByteArray encoded = cp932::encode(*text);
    require(encoded.size() == bytes.size(), "decoding then encoding changes the byte length");
    require(cp932::decode(encoded) == text, "encoded characters decode to others");
}

qsizetype codePoints(QStringView text)
{
    qsizetype count = 0;
    for (qsizetype i = 0; i < text.size(); ++i, ++count)
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
    return count;
}

void checkText(QStringView text, qsizetype prefixBytes)
{
    const QByteArray encoded = cp932::encode(text);
    const qsizetype characters = codePoints(text);
    require(encoded.size() >= characters && encoded.size() <= 2 * characters,
            "a character encodes to other than one or two bytes");
    require(cp932::decode(encoded).has_value(), "encoding gives invalid bytes");

    const QByteArray prefix = cp932::encodePrefix(text, prefixBytes);
    require(encoded.startsWith(prefix), "encodePrefix is not a prefix of encode");
    require(prefix.size() >= std::min(prefixBytes, encoded.size()),
            "encodePrefix gives fewer bytes than asked for");
}

} // namespace

void checkCodec(std::string_view input)
{
    checkBytes(QByteArrayView(input.data(), static_cast<qsizetype>(input.size())));

    // The same bytes as UTF-16 units; the first byte says how many encoded
    // bytes to ask encodePrefix for.
    if (input.empty())
        return;
    const qsizetype prefixBytes = static_cast<unsigned char>(input[0]);
    input.remove_prefix(1);
    QString text(static_cast<qsizetype>(input.size() / 2), Qt::Uninitialized);
    std::memcpy(text.data(), input.data(), static_cast<std::size_t>(text.size()) * 2);
    checkText(text, prefixBytes);
}

} // namespace mitoka::fuzz
