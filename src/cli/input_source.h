// The input, from a file or from standard input, read block by block.
#pragma once

#include "options.h"

#include <cstddef>
#include <cstdio>
#include <optional>
#include <string>

namespace mitoka::cli {

class InputSource {
public:
    // Opens the input the options name. On failure error() says why.
    explicit InputSource(const Options &options);
    // Reads an open file, which stays open, named `displayName` in messages.
    InputSource(std::FILE *file, std::string displayName);
    virtual ~InputSource();
    InputSource(const InputSource &) = delete;
    InputSource &operator=(const InputSource &) = delete;

    // How messages name the input: the file's path or "standard input".
    const std::string &displayName() const { return displayName_; }
    // The open input; null when it could not be opened.
    std::FILE *file() const { return file_; }
    // The error message once opening or reading failed.
    const std::optional<std::string> &error() const { return error_; }

    // Reads up to `size` bytes into `buffer`: the number read, 0 at the end
    // of the input or on an error.
    virtual std::size_t read(char *buffer, std::size_t size);

protected:
    // Reading fails from here on, with this message.
    void setError(std::string message) { error_ = std::move(message); }

private:
    void fail(const std::string &what, int errorNumber);

    std::FILE *file_ = nullptr;
    bool ownsFile_ = false;
    std::string displayName_;
    std::optional<std::string> error_;
};

} // namespace mitoka::cli
