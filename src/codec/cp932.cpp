#include "cp932.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace mitoka::cp932 {
namespace {

// ICU's name for the Microsoft variant of Shift-JIS (NEC and IBM extensions).
constexpr const char *CodecName = "windows-31j";

// Encodes one code point (one or two UTF-16 units), or "?" when it has no code.
void appendCodePoint(QByteArray &out, QStringView codePoint)
{
    QStringEncoder encoder(CodecName, QStringConverter::Flag::Stateless);
    const QByteArray bytes = encoder.encode(codePoint);
    if (encoder.hasError() || bytes.isEmpty())
        out.append('?');
    else
        out.append(bytes);
}

// Length of the code point starting at `i`: 2 for a proper surrogate pair.
qsizetype codePointLength(QStringView text, qsizetype i)
{
    if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
        return 2;
    return 1;
}

QByteArray encodeSlow(QStringView text)
{
    QByteArray out;
    out.reserve(text.size() * 2);
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype n = codePointLength(text, i);
        appendCodePoint(out, text.mid(i, n));
        i += n;
    }
    return out;
}

} // namespace

bool available()
{
    return QStringEncoder(CodecName).isValid() && QStringDecoder(CodecName).isValid();
}

QByteArray encode(QStringView text)
{
    QStringEncoder encoder(CodecName, QStringConverter::Flag::Stateless);
    QByteArray bytes = encoder.encode(text);
    if (!encoder.hasError())
        return bytes;
    return encodeSlow(text);
}

QByteArray encodePrefix(QStringView text, qsizetype maxBytes)
{
    // Every character gives at least one byte, so the first maxBytes
    // characters give enough. Count code points, not UTF-16 units: a
    // surrogate pair takes two units and gives the one byte "?".
    qsizetype end = 0;
    for (qsizetype characters = 0; characters < maxBytes && end < text.size(); ++characters)
        end += codePointLength(text, end);
    return encode(text.first(end));
}

std::optional<QString> decode(QByteArrayView bytes)
{
    QStringDecoder decoder(CodecName, QStringConverter::Flag::Stateless);
    QString text = decoder.decode(bytes);
    // Stateless, so a lead byte at the very end is an error too.
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

} // namespace mitoka::cp932
