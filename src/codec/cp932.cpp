#include "cp932.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <optional>

namespace mitoka::cp932 {
namespace {

// ICU's name for the Microsoft variant of Shift-JIS (NEC and IBM extensions).
constexpr const char *CodecName = "windows-31j";

// ICU's table swaps three control codes of the single-byte range (the bytes
// 1A, 1C and 7F decode as U+001C, U+007F and U+001A) where Windows maps every
// byte below 80 to the same code point. The code page 932 byte for a code
// point below 80 is the code point itself, so these never go through ICU.
bool isAscii(QChar c)
{
    return c.unicode() < 0x80;
}

bool isAsciiByte(char b)
{
    return static_cast<unsigned char>(b) < 0x80;
}

// Opening an ICU converter costs far more than converting a short row, so one
// encoder is kept per thread. Its error flag cannot be cleared, so it is
// replaced after a conversion that failed.
class CachedEncoder {
public:
    // Encodes `text`; nothing when a character has no code.
    std::optional<QByteArray> tryEncode(QStringView text)
    {
        if (!m_encoder)
            m_encoder.emplace(CodecName, QStringConverter::Flag::Stateless);
        QByteArray bytes = m_encoder->encode(text);
        if (m_encoder->hasError()) {
            m_encoder.reset();
            return std::nullopt;
        }
        return bytes;
    }

private:
    std::optional<QStringEncoder> m_encoder;
};

CachedEncoder &cachedEncoder()
{
    thread_local CachedEncoder encoder;
    return encoder;
}

// Length of the code point starting at `i`: 2 for a proper surrogate pair.
qsizetype codePointLength(QStringView text, qsizetype i)
{
    if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
        return 2;
    return 1;
}

// Encodes a run without ASCII characters; a code point without a code
// becomes "?".
void appendNonAscii(QByteArray &out, QStringView run)
{
    CachedEncoder &encoder = cachedEncoder();
    if (const auto bytes = encoder.tryEncode(run)) {
        out.append(*bytes);
        return;
    }
    for (qsizetype i = 0; i < run.size();) {
        const qsizetype n = codePointLength(run, i);
        const auto bytes = encoder.tryEncode(run.mid(i, n));
        if (bytes && !bytes->isEmpty())
            out.append(*bytes);
        else
            out.append('?');
        i += n;
    }
}

// Index of the first character from `i` on for which isAscii(c) == ascii.
qsizetype findRunEnd(QStringView text, qsizetype i, bool ascii)
{
    while (i < text.size() && isAscii(text[i]) == ascii)
        ++i;
    return i;
}

} // namespace

bool available()
{
    return QStringEncoder(CodecName).isValid() && QStringDecoder(CodecName).isValid();
}

QByteArray encode(QStringView text)
{
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        const bool ascii = isAscii(text[i]);
        const qsizetype end = findRunEnd(text, i, ascii);
        if (ascii) {
            for (qsizetype k = i; k < end; ++k)
                out.append(static_cast<char>(text[k].unicode()));
        } else {
            appendNonAscii(out, text.sliced(i, end - i));
        }
        i = end;
    }
    return out;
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
    if (std::all_of(bytes.begin(), bytes.end(), isAsciiByte))
        return QString::fromLatin1(bytes);

    QStringDecoder decoder(CodecName, QStringConverter::Flag::Stateless);
    QString text = decoder.decode(bytes);
    // Stateless, so a lead byte at the very end is an error too.
    if (decoder.hasError())
        return std::nullopt;
    // Undo ICU's swap of three control codes (see isAscii): only a single
    // byte below 80 decodes to one of them.
    for (QChar &c : text) {
        switch (c.unicode()) {
        case 0x1C:
            c = QChar(0x1A);
            break;
        case 0x7F:
            c = QChar(0x1C);
            break;
        case 0x1A:
            c = QChar(0x7F);
            break;
        default:
            break;
        }
    }
    return text;
}

} // namespace mitoka::cp932
