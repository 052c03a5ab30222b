/*
 * Opens a file or uses standard input, and hands out its bytes block by block. A failure leaves a
 * message in `error_`, after which read returns 0 at once. Since the end of the input also gives
 * 0, callers need error() to tell the two apart.
 */
#include "input_source.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#define fileno _fileno
#endif

namespace mitoka::cli {
namespace {

bool isDirectory(const std::string &path)
{
    struct stat info {};
    // A path that stat() cannot examine counts as no directory, which leaves it to fopen() to give
    // the reason.
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

} // namespace

InputSource::InputSource(const Options &options)
{
    if (options.readsStandardInput) {
        displayName_ = "standard input";
        // A closed standard input (as with "<&-") has no file descriptor.
        struct stat info {};
        if (fstat(fileno(stdin), &info) != 0) {
            error_ = "Standard input is closed: give a FILE, or redirect the input.";
            return;
        }
#ifdef _WIN32
        // Text mode would turn CR LF into LF and stop at a 1A byte, so the rows would not arrive
        // as they are.
        _setmode(_fileno(stdin), _O_BINARY);
#endif
        file_ = stdin;
        return;
    }
    displayName_ = options.inputPath;
    if (isDirectory(options.inputPath)) {
        error_ = "Cannot read " + options.inputPath + ": it is a directory.";
        return;
    }
    file_ = std::fopen(options.inputPath.c_str(), "rb");
    if (!file_) {
        fail("Cannot open " + options.inputPath, errno);
        return;
    }
    // Set only after a successful open: the destructor must close neither stdin, a caller's file
    // nor a null pointer.
    ownsFile_ = true;
}

InputSource::InputSource(std::FILE *file, std::string displayName)
    : file_(file), displayName_(std::move(displayName))
{
}

InputSource::~InputSource()
{
    if (ownsFile_)
        std::fclose(file_);
}

std::size_t InputSource::read(char *buffer, std::size_t size)
{
    if (!file_ || error_)
        return 0;
    const std::size_t n = std::fread(buffer, 1, size, file_);
    // A short count alone may just be the end of the input. On an error the bytes already read are
    // still returned, and the next call gives 0.
    if (n < size && std::ferror(file_))
        fail("Cannot read " + displayName_, errno);
    return n;
}

void InputSource::fail(const std::string &what, int errorNumber)
{
    error_ = what + ": " + std::strerror(errorNumber);
}

} // namespace mitoka::cli
