/*
 * Adapts the codec to Qt types: arguments are passed on as views without copying, and results are
 * copied into Qt's containers. The functions share their names with the codec's, so the argument
 * type decides which one a call reaches.
 */
#include "qt_code_page_932.h"

#include "code_page_932.h"

#include <string_view>

namespace mitoka::cp932 {
namespace {

std::u16string_view unitsOf(QStringView text)
{
    return {text.utf16(), static_cast<std::size_t>(text.size())};
}

std::string_view bytesOf(QByteArrayView bytes)
{
    return {bytes.data(), static_cast<std::size_t>(bytes.size())};
}

QByteArray byteArray(const std::string &bytes)
{
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

} // namespace

QByteArray encode(QStringView text)
{
    return byteArray(encode(unitsOf(text)));
}

QByteArray encodePrefix(QStringView text, qsizetype maxBytes)
{
    return byteArray(encodePrefix(unitsOf(text), static_cast<std::size_t>(maxBytes)));
}

std::optional<QString> decode(QByteArrayView bytes)
{
    const std::string_view view = bytesOf(bytes);
    // This check must come first: the codec's decode stops quietly at the first invalid byte, so a
    // text ending in a lone lead byte 81 would come back shortened instead of as nothing.
    if (findInvalid(view) != std::string_view::npos)
        return std::nullopt;
    const std::u16string text = decode(view);
    return QString(reinterpret_cast<const QChar *>(text.data()),
                   static_cast<qsizetype>(text.size()));
}

} // namespace mitoka::cp932
