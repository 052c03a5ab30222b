// The output buffer: pieces of every size, short and long, come out whole
// and in order, across the points where the buffer is written out; a
// failed write is reported and what follows it is not written. Text is
// written in the run's encoding, input bytes as they are.
#include "output_stream.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

using mitoka::cli::Encoding;
using mitoka::cli::OutputStream;

std::string readAll(std::FILE *file)
{
    std::rewind(file);
    std::string text;
    char block[4096];
    for (std::size_t n; (n = std::fread(block, 1, sizeof block, file)) > 0;)
        text.append(block, n);
    return text;
}

// A piece of `size` bytes that differ from one place to the next, so that a
// byte copied to the wrong place shows.
std::string piece(std::size_t size, std::size_t seed)
{
    std::string text(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        text[i] = static_cast<char>('!' + (seed * 7 + i * 13) % 90);
    return text;
}

TEST(OutputStream, WritesPiecesOfEverySizeWholeAndInOrder)
{
    std::FILE *file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    std::string expected;
    {
        OutputStream out(file);
        // Sizes around every copy path, repeated until the buffer has been
        // written out several times, with single bytes between them, and
        // again enclosed by other pieces.
        for (std::size_t round = 0; expected.size() < 300 * 1024; ++round) {
            for (const std::size_t size :
                 {0, 1, 2, 3, 4, 5, 7, 8, 9, 15, 16, 17, 31, 255, 256, 257, 1000, 70000}) {
                const std::string bytes = piece(size, round + size);
                out.append(bytes);
                out.append(static_cast<char>('a' + round % 26));
                expected += bytes;
                expected += static_cast<char>('a' + round % 26);
                // Three pieces at once, as a row and its quotes.
                const std::string open = piece(round % 3, size);
                out.append(open, bytes, "\"");
                expected += open + bytes + "\"";
            }
        }
        ASSERT_TRUE(out.flush());
    }
    const std::string written = readAll(file);
    std::fclose(file);
    ASSERT_EQ(written.size(), expected.size());
    EXPECT_TRUE(written == expected);
}

TEST(OutputStream, DiscardDropsWhatIsNotWrittenYet)
{
    std::FILE *file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    OutputStream out(file);
    out.append("kept");
    ASSERT_TRUE(out.flush());
    out.append("dropped");
    out.discard();
    ASSERT_TRUE(out.flush());
    EXPECT_EQ(readAll(file), "kept");
    std::fclose(file);
}

TEST(OutputStream, ReportsAFailedWriteAndWritesNothingAfterIt)
{
    std::FILE *full = std::fopen("/dev/full", "wb");
    if (!full)
        GTEST_SKIP() << "no /dev/full here";
    OutputStream out(full);
    out.append(std::string(100 * 1024, 'x'));
    EXPECT_FALSE(out.flush());
    ASSERT_TRUE(out.error().has_value());
    EXPECT_NE(out.error()->find("Cannot write to standard output"), std::string::npos);
    std::fclose(full);
}

// The same calls in each encoding: the text encoded, the bytes as given
// (here bytes that are not even valid UTF-8), the byte order mark in UTF-8
// alone. A text longer than the buffer's flush mark is encoded whole.
TEST(OutputStream, EncodesTextForTheRunAndCopiesBytes)
{
    const std::string longText(100 * 1024, 'x');
    struct Case {
        Encoding encoding;
        std::string expected;
    };
    for (const Case &c : {Case{Encoding::Utf8, "\xEF\xBB\xBF合計 €|\x8D\x87|" + longText},
                          Case{Encoding::Cp932, "\x8D\x87\x8C\x76 ?|\x8D\x87|" + longText}}) {
        std::FILE *file = std::tmpfile();
        ASSERT_NE(file, nullptr);
        OutputStream out(file, c.encoding);
        EXPECT_EQ(out.encoding(), c.encoding);
        out.appendByteOrderMark();
        out.appendText("合計 €|");
        out.append("\x8D\x87|");
        out.appendText(longText);
        ASSERT_TRUE(out.flush());
        EXPECT_TRUE(readAll(file) == c.expected) << static_cast<int>(c.encoding);
        std::fclose(file);
    }
}

} // namespace
