#include "output_stream.h"

#include "code_page_932.h"
#include "json_writer.h"
#include "utf8.h"

#include <algorithm>
#include <cerrno>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace mitoka::cli {

OutputStream::OutputStream(std::FILE *file, Encoding encoding)
    : file_(file), encoding_(encoding), data_(std::make_unique<char[]>(FlushSize + ShortPiece))
{
#ifdef _WIN32
    // In text mode Windows would turn each LF into CR LF, changing bytes that must go out as they
    // are.
    if (file_)
        _setmode(_fileno(file_), _O_BINARY);
#endif
}

void OutputStream::appendText(std::string_view utf8)
{
    if (encoding_ == Encoding::Utf8) {
        append(utf8);
        return;
    }
    cp932::encodeUtf8Prefix(utf8, std::string::npos, encoded_);
    append(encoded_);
}

void OutputStream::appendByteOrderMark()
{
    if (encoding_ == Encoding::Utf8)
        append(utf8::ByteOrderMark);
}

void OutputStream::appendJsonEscaped(std::string_view input)
{
    escaped_.clear();
    if (encoding_ == Encoding::Utf8) {
        // Most rows need no escape: they go out as they are.
        if (!json::needsEscape(input)) {
            append(input);
            return;
        }
        json::appendEscaped(escaped_, input);
    } else {
        json::appendEscapedCp932(escaped_, input);
    }
    append(escaped_);
}

void OutputStream::appendJsonRow(std::string_view open, std::string_view input)
{
    if (encoding_ == Encoding::Utf8) {
        // One load tells that a short row needs no escape, one block copies it.
        if (input.size() <= words::PaddedTextBytes &&
            words::marksInPadded<json::EscapedByte>(input) == 0) {
            appendPadded(open, input, '"');
            return;
        }
        if (!json::needsEscape(input)) {
            append(open, input, "\"");
            return;
        }
    }
    append(open);
    appendJsonEscaped(input);
    append('"');
}

void OutputStream::appendJsonText(std::string_view utf8)
{
    if (encoding_ == Encoding::Utf8) {
        escaped_.clear();
        json::appendEscaped(escaped_, utf8);
        append(escaped_);
        return;
    }
    cp932::encodeUtf8Prefix(utf8, utf8.size(), encoded_);
    appendJsonEscaped(encoded_);
}

std::string OutputStream::inputAsUtf8(std::string_view input) const
{
    return encoding_ == Encoding::Utf8 ? std::string(input) : cp932::decodeToUtf8(input);
}

void OutputStream::appendLong(std::string_view bytes)
{
    while (!bytes.empty()) {
        // With 65000 bytes buffered, a piece of 1000 is split: 536 fill the buffer to 65536, and
        // 464 follow after the flush.
        const std::size_t part = std::min(bytes.size(), FlushSize - size_);
        std::memcpy(data_.get() + size_, bytes.data(), part);
        size_ += part;
        bytes.remove_prefix(part);
        if (size_ >= FlushSize)
            flushBuffer();
    }
}

void OutputStream::flushBuffer()
{
    if (file_ && !error_ && size_ > 0) {
        errno = 0;
        if (std::fwrite(data_.get(), 1, size_, file_) != size_ || std::fflush(file_) != 0) {
            const int errorNumber = errno;
            error_ = std::string("Cannot write to standard output") +
                     (errorNumber ? std::string(": ") + std::strerror(errorNumber) : ".");
        }
    }
    // Emptied even after a failure, so that later appends still have room.
    size_ = 0;
}

bool OutputStream::flush()
{
    flushBuffer();
    return !error_;
}

} // namespace mitoka::cli
