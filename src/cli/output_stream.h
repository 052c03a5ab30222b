// Standard output, written as the calculation goes, through a buffer of a
// fixed size.
#pragma once

#include <cstddef>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace mitoka::cli {

class OutputStream {
public:
    // Writes to `file`; a null file takes everything and writes nothing.
    explicit OutputStream(std::FILE *file = stdout);

    void append(std::string_view bytes)
    {
        buffer_.append(bytes);
        if (buffer_.size() >= FlushSize)
            flushBuffer();
    }
    void append(char byte)
    {
        buffer_ += byte;
        if (buffer_.size() >= FlushSize)
            flushBuffer();
    }
    // The buffer to append to directly; call flushIfFull() afterwards.
    std::string &buffer() { return buffer_; }
    void flushIfFull()
    {
        if (buffer_.size() >= FlushSize)
            flushBuffer();
    }

    // Writes what is buffered; false once any write has failed.
    bool flush();
    // The error message once a write failed. Nothing is written after it.
    const std::optional<std::string> &error() const { return error_; }
    // Drops what is buffered and not yet written: after an error in the
    // input nothing more reaches the output.
    void discard() { buffer_.clear(); }

private:
    static constexpr std::size_t FlushSize = 64 * 1024;

    void flushBuffer();

    std::FILE *file_;
    std::string buffer_;
    std::optional<std::string> error_;
};

} // namespace mitoka::cli
