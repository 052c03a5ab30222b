// Standard output, written as the calculation goes, through a buffer of a
// fixed size. The one place where output is encoded: an output mode hands it
// either bytes of the input (and ASCII), which go out as they are, or text
// of its own in UTF-8, which it writes in the run's encoding. The modes never
// ask which encoding that is: what differs between the two (a JSON string's
// escapes, the input read back as UTF-8) is done here too.
#pragma once

#include "byte_words.h"
#include "text_encoding.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace mitoka::cli {

class OutputStream {
public:
    // Writes to `file` in `encoding`; a null file takes everything and
    // writes nothing.
    explicit OutputStream(std::FILE *file = stdout, Encoding encoding = Encoding::Utf8);

    // The encoding of the run: the input's, which the output keeps.
    Encoding encoding() const { return encoding_; }

    // Text of an output mode's own, valid UTF-8, in the run's encoding (a
    // character that code page 932 lacks as "?"). For the words and labels
    // around the rows, not for every row: rows are copied as they are read.
    void appendText(std::string_view utf8);
    // The run's byte order mark, by which spreadsheets know UTF-8; code
    // page 932 has none.
    void appendByteOrderMark();

    // Bytes of the input inside a JSON string, escaped as JSON needs. From
    // UTF-8 input the characters stay as they are; from code page 932 input
    // every non-ASCII character is a \u escape, which leaves plain ASCII:
    // the same bytes in both encodings, and JSON any reader takes.
    void appendJsonEscaped(std::string_view input);
    // A whole row of the input as a JSON string after `open`, with its
    // closing quote. A row of up to words::PaddedTextBytes bytes must be
    // followed in memory by words::PaddingBytes readable bytes (see
    // appendPadded): most rows are short and need no escape, and go out as
    // one block.
    void appendJsonRow(std::string_view open, std::string_view input);
    // Text of an output mode's own, valid UTF-8, inside a JSON string, as
    // appendJsonEscaped writes the input's.
    void appendJsonText(std::string_view utf8);

    // Bytes of the input as UTF-8, for what is put together in UTF-8 before
    // it is written; a character cut off at the end is left out.
    std::string inputAsUtf8(std::string_view input) const;
    // Bytes enough to hold `characters` characters of the input in either
    // encoding: four per character, the most UTF-8 takes.
    static constexpr std::size_t inputBytesFor(std::size_t characters) { return characters * 4; }

    // Bytes as they are: the input's own, or ASCII, which is the same in
    // both encodings. Most pieces are a few bytes (a row, a quote): they
    // are copied inline, with no library call, straight into the buffer.
    void append(std::string_view bytes)
    {
        if (bytes.size() > ShortPiece) {
            appendLong(bytes);
            return;
        }
        copyShort(data_.get() + size_, bytes);
        size_ += bytes.size();
        if (size_ >= FlushSize)
            flushBuffer();
    }
    // Three pieces with one check for room: a row and what encloses it.
    void append(std::string_view first, std::string_view second, std::string_view third)
    {
        if (first.size() + second.size() + third.size() > ShortPiece) {
            append(first);
            append(second);
            append(third);
            return;
        }
        char *to = data_.get() + size_;
        copyShort(to, first);
        to += first.size();
        copyShort(to, second);
        to += second.size();
        copyShort(to, third);
        size_ = static_cast<std::size_t>(to + third.size() - data_.get());
        if (size_ >= FlushSize)
            flushBuffer();
    }
    // A short text between two pieces, the text followed in memory by at
    // least words::PaddingBytes readable bytes: it is copied as one block
    // of sixteen bytes, whatever its size, and the piece after it written
    // over the bytes copied past its end.
    void appendPadded(std::string_view before, std::string_view padded, char after)
    {
        char *to = data_.get() + size_;
        copyShort(to, before);
        to += before.size();
        std::memcpy(to, padded.data(), words::PaddedTextBytes);
        to += padded.size();
        *to++ = after;
        size_ = static_cast<std::size_t>(to - data_.get());
        if (size_ >= FlushSize)
            flushBuffer();
    }
    void append(char byte)
    {
        data_[size_++] = byte;
        if (size_ >= FlushSize)
            flushBuffer();
    }

    // Where the output goes; null when it goes nowhere.
    std::FILE *file() const { return file_; }
    // Writes what is buffered; false once any write has failed.
    bool flush();
    // The error message once a write failed. Nothing is written after it.
    const std::optional<std::string> &error() const { return error_; }
    // Drops what is buffered and not yet written: after an error in the
    // input nothing more reaches the output.
    void discard() { size_ = 0; }

private:
    // The buffer is written out once it holds this much; a short piece
    // always fits after that mark, so it needs no check of its own.
    static constexpr std::size_t FlushSize = 64 * 1024;
    static constexpr std::size_t ShortPiece = 256;

    // Copies up to ShortPiece bytes: overlapping words where they cover the
    // piece, a library copy for the longer ones.
    static void copyShort(char *to, std::string_view bytes)
    {
        const char *from = bytes.data();
        const std::size_t size = bytes.size();
        if (size >= 16) {
            std::memcpy(to, from, size);
        } else if (size >= 8) {
            copyWord<std::uint64_t>(to, from);
            copyWord<std::uint64_t>(to + size - 8, from + size - 8);
        } else if (size >= 4) {
            copyWord<std::uint32_t>(to, from);
            copyWord<std::uint32_t>(to + size - 4, from + size - 4);
        } else if (size > 0) {
            to[0] = from[0];
            to[size / 2] = from[size / 2];
            to[size - 1] = from[size - 1];
        }
    }
    template <typename Word> static void copyWord(char *to, const char *from)
    {
        Word word;
        std::memcpy(&word, from, sizeof word);
        std::memcpy(to, &word, sizeof word);
    }

    void appendLong(std::string_view bytes);
    void flushBuffer();

    std::FILE *file_;
    Encoding encoding_;
    std::unique_ptr<char[]> data_;
    std::string encoded_; // appendText's code page 932 bytes
    std::string escaped_; // the JSON escapes of a piece, when it needs any
    std::size_t size_ = 0;
    std::optional<std::string> error_;
};

} // namespace mitoka::cli
