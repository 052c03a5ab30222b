/*
 * Fills the buffer from long pieces and encoded text and writes it out when full or on request.
 * The first failed write leaves a message that stops later writes, while appends go on as before.
 */
#include "output_stream.h"

#include "code_page_932.h"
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
