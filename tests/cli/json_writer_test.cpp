// JSON text written piece by piece: strings that any JSON reader reads back
// as they were, and integers exact to the last digit.
#include "calculation.h"
#include "json_output.h"
#include "json_writer.h"
#include "output_stream.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>

namespace {

using namespace mitoka::cli;

// Reads back the one value of a JSON array.
QJsonValue readBack(const std::string &jsonValue)
{
    QJsonParseError error;
    // The brackets make a lone value into a document that QJsonDocument can hold. They also expose
    // a string that is not closed properly, since it would swallow the bracket and fail to parse.
    const QJsonDocument document =
        QJsonDocument::fromJson(QByteArray::fromStdString("[" + jsonValue + "]"), &error);
    // ASSERT_EQ cannot be used in a function that returns a value. After a parse error the array
    // is empty and at(0) gives an undefined value, so the caller's comparison goes on without a
    // crash.
    EXPECT_EQ(error.error, QJsonParseError::NoError)
        << qPrintable(error.errorString()) << " in " << jsonValue;
    return document.array().at(0);
}

bool isAscii(const std::string &text)
{
    // Where char is signed, a byte such as 0xE3 is negative and would pass as below 0x80 without
    // the cast.
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Each text ends at its first NUL, so U+0000 cannot be tested through this parameter.
class JsonString : public testing::TestWithParam<const char16_t *> {};

TEST_P(JsonString, FromUtf8ReadsBackUnchanged)
{
    const QString text = QString::fromUtf16(GetParam());
    std::string json;
    json::appendString(json, text.toUtf8().toStdString());
    EXPECT_EQ(readBack(json).toString(), text);
}

TEST_P(JsonString, InAsciiReadsBackUnchanged)
{
    const QString text = QString::fromUtf16(GetParam());
    std::string json;
    // The length counts UTF-16 code units, not characters: U+1F600 is two of them, and both must
    // reach the writer for the reader to join them again.
    json::appendAsciiString(json,
                            std::u16string_view(reinterpret_cast<const char16_t *>(text.utf16()),
                                                std::size_t(text.size())));
    EXPECT_TRUE(isAscii(json)) << json;
    EXPECT_EQ(readBack(json).toString(), text);
}

// A backslash at the end matters because, left unescaped, it would escape the closing quote.
// Control characters below U+0020 must be escaped in JSON, while U+007F need not be.
INSTANTIATE_TEST_SUITE_P(Texts, JsonString,
                         testing::Values(u"", u"1200", u"say \"700\"", u"back\\slash",
                                         u"tab\tline\nreturn\rfeed\fback\b", u"\x01\x1f\x7f",
                                         u"ends with \\", u"700円が3人", u"ｱﾙﾌｧ", u"€ é",
                                         u"\U0001F600 beyond U+FFFF", u"/ and '"));

TEST(JsonInteger, IsExactOverTheWholeRange)
{
    // The minimum is a case of its own: its magnitude, 9223372036854775808, does not fit in
    // std::int64_t, so a writer that simply negates it would overflow.
    const std::int64_t values[] = {0,
                                   -1,
                                   4750,
                                   (std::int64_t{1} << 53) + 1, // first integer a double misses
                                   -(std::int64_t{1} << 53) - 1,
                                   std::numeric_limits<std::int64_t>::max(),
                                   std::numeric_limits<std::int64_t>::min()};
    for (const std::int64_t value : values) {
        std::string json;
        json::appendInteger(json, value);
        EXPECT_EQ(json, std::to_string(value));
        EXPECT_EQ(readBack(json).toInteger(), value) << json;
    }
}

TEST(JsonOutput, KeepsCountsAndTotalBeyondDoublePrecision)
{
    mitoka::Tally tally;
    const mitoka::Count big = (mitoka::Count{1} << 53) + 1;
    tally.counters[0] = 3;   // 30000 yen
    tally.counters[9] = big; // 1-yen coins
    std::FILE *file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    OutputStream out(file);
    JsonOutput output(out);
    output.start({});
    output.finish(tally);
    ASSERT_TRUE(out.flush());
    std::rewind(file);
    QByteArray written(4096, '\0');
    written.resize(qsizetype(std::fread(written.data(), 1, std::size_t(written.size()), file)));
    std::fclose(file);

    const QJsonObject json = QJsonDocument::fromJson(written).object();
    EXPECT_TRUE(json[u"rows"].toArray().isEmpty());
    const QJsonArray counts = json[u"counts"].toArray();
    ASSERT_EQ(counts.size(), 9);
    EXPECT_EQ(counts[0].toInteger(), 3);
    EXPECT_EQ(counts[8].toInteger(), big);
    EXPECT_EQ(json[u"total"].toInteger(), big + 30000);
    EXPECT_EQ(json[u"column"].toArray().at(11).toString(), QString::number(big + 30000));
}

} // namespace
