#include "text_encoding.h"

#include "byte_text.h"
#include "cp932.h"
#include "row_split.h"

#include <QByteArrayView>
#include <QStringDecoder>

#include <algorithm>

namespace mitoka::cli {
namespace {

QByteArrayView bytesOf(std::string_view text)
{
    return QByteArrayView(text.data(), static_cast<qsizetype>(text.size()));
}

bool isValid(std::string_view text, Encoding encoding)
{
    if (encoding == Encoding::Utf8)
        return bytesOf(text).isValidUtf8();
    return cp932::decode(bytesOf(text)).has_value();
}

// The first `count` characters of valid UTF-8 text (all of it when shorter).
std::string_view firstUtf8Characters(std::string_view text, std::size_t count)
{
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool continuation = (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80;
        if (!continuation && characters++ == count)
            return text.substr(0, i);
    }
    return text;
}

} // namespace

std::optional<Encoding> encodingFromName(QStringView name)
{
    const QString lower = name.toString().toLower();
    if (lower == u"utf-8" || lower == u"utf8")
        return Encoding::Utf8;
    if (lower == u"cp932")
        return Encoding::Cp932;
    return std::nullopt;
}

QString encodingName(Encoding encoding)
{
    return encoding == Encoding::Utf8 ? QStringLiteral("UTF-8") : QStringLiteral("CP932");
}

std::string_view withoutByteOrderMark(std::string_view text, Encoding encoding)
{
    constexpr std::string_view Utf8Bom = "\xEF\xBB\xBF";
    if (encoding == Encoding::Utf8 && text.starts_with(Utf8Bom))
        text.remove_prefix(Utf8Bom.size());
    return text;
}

std::optional<std::size_t> firstInvalidRow(std::string_view text, Encoding encoding)
{
    // Valid input, the usual case, costs one pass. CR and LF are never part
    // of a multi-byte character in either encoding, so the whole text is
    // valid exactly when every row is.
    if (isValid(text, encoding))
        return std::nullopt;
    const std::vector<std::string_view> rows = splitRows(text);
    const auto invalid = std::find_if(rows.begin(), rows.end(), [encoding](std::string_view row) {
        return !isValid(row, encoding);
    });
    return static_cast<std::size_t>(invalid - rows.begin());
}

QString decode(std::string_view text, Encoding encoding)
{
    if (encoding == Encoding::Cp932)
        return cp932::decode(bytesOf(text)).value_or(QString());
    // Unlike QString::fromUtf8, keeps a U+FEFF at the start, which is a
    // character of the row when the row is not the start of the input.
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    return decoder.decode(bytesOf(text));
}

bool isCp932Already(std::string_view row, Encoding encoding)
{
    return encoding == Encoding::Cp932 || isAscii(row);
}

std::string cp932Prefix(std::string_view row, Encoding encoding, std::size_t maxBytes)
{
    if (isCp932Already(row, encoding))
        return std::string(row.substr(0, maxBytes));
    // Every character gives at least one code page 932 byte, so a long row
    // is decoded only as far as its first maxBytes characters.
    const std::string_view head = firstUtf8Characters(row, maxBytes);
    return cp932::toStd(
        cp932::encodePrefix(decode(head, encoding), static_cast<qsizetype>(maxBytes)));
}

} // namespace mitoka::cli
