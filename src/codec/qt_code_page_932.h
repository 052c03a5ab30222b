// Conversion between Qt's Unicode strings and code page 932 (Shift-JIS) byte
// texts, the encoding the calculation engine works on: the window's side of
// the codec in code_page_932.h.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <optional>
#include <string>

namespace mitoka::cp932 {

// Encodes `text`. A character with no code page 932 code becomes the one
// byte "?", as an ANSI Windows control would store it.
QByteArray encode(QStringView text);

// Encodes at least the first `maxBytes` bytes of what encode(text) gives
// (the whole text when it is shorter), without encoding the rest of a long
// text.
QByteArray encodePrefix(QStringView text, qsizetype maxBytes);

// Decodes code page 932 bytes; nothing when they are not valid code page 932
// (a pair without a character, or a lead byte without its trail byte).
std::optional<QString> decode(QByteArrayView bytes);

inline std::string toStd(const QByteArray &bytes)
{
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

} // namespace mitoka::cp932
