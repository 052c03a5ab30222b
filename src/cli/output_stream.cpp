#include "output_stream.h"

#include <cerrno>
#include <cstring>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace mitoka::cli {

OutputStream::OutputStream(std::FILE *file) : file_(file)
{
#ifdef _WIN32
    if (file_)
        _setmode(_fileno(file_), _O_BINARY);
#endif
    buffer_.reserve(FlushSize + 256);
}

void OutputStream::flushBuffer()
{
    if (file_ && !error_ && !buffer_.empty()) {
        errno = 0;
        if (std::fwrite(buffer_.data(), 1, buffer_.size(), file_) != buffer_.size() ||
            std::fflush(file_) != 0) {
            const int errorNumber = errno;
            error_ = std::string("Cannot write to standard output") +
                     (errorNumber ? std::string(": ") + std::strerror(errorNumber) : ".");
        }
    }
    buffer_.clear();
}

bool OutputStream::flush()
{
    flushBuffer();
    return !error_;
}

} // namespace mitoka::cli
