// Conversion between Unicode and code page 932 byte texts.
#include "qt_code_page_932.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace mitoka;

// Checks the cp932 functions in both directions against literal bytes. The parameterized cases fix
// what encoding gives, including the "?" put in place of a character without a code. The Decode
// tests feed bytes in and encode the result again, so a valid input must come back unchanged,
// while an invalid one gives no text at all. The last test compares encodePrefix with the full
// encoding of the same text.
struct EncodeCase {
    const char16_t *text;
    QByteArray bytes;
};

class Encode : public testing::TestWithParam<EncodeCase> {};

TEST_P(Encode, GivesCodePage932Bytes)
{
    const EncodeCase &c = GetParam();
    // Reads up to the terminating zero and keeps lone surrogates, so they reach the encoder as
    // they stand.
    const QString text = QString::fromUtf16(c.text);
    // Compared as hex so that a failure shows the byte values.
    EXPECT_EQ(cp932::encode(text).toHex(' '), c.bytes.toHex(' '));
}

// The literal with \xd800 is split before its 2, since a hex escape would take that digit as its
// own.
INSTANTIATE_TEST_SUITE_P(
    Texts, Encode,
    testing::Values(EncodeCase{u"1200", "1200"}, EncodeCase{u"", ""},
                    EncodeCase{u"合計", "\x8d\x87\x8c\x76"},
                    EncodeCase{u"700円", QByteArray("700\x89\x7e")}, EncodeCase{u"ｱﾙ", "\xb1\xd9"},
                    // NEC and IBM extensions of the Windows code page.
                    EncodeCase{u"①", "\x87\x40"}, EncodeCase{u"髙", "\xfb\xfc"},
                    // A character without a code is the one byte "?".
                    EncodeCase{u"a\u00e9b", "a?b"}, EncodeCase{u"x\U0001F600y", "x?y"},
                    EncodeCase{u"\U0001F600\U0001F600", "??"},
                    EncodeCase{u"1\xd800"
                               u"2",
                               "1?2"},
                    EncodeCase{u"\xdc00", "?"},
                    // Every code point below 80 is its own byte, control codes included.
                    EncodeCase{u"\x1a\x1c\x7f", "\x1a\x1c\x7f"},
                    EncodeCase{u"合\x1a計\x7f", "\x8d\x87\x1a\x8c\x76\x7f"}));

TEST(Decode, RoundTripsValidBytes)
{
    const QByteArray bytes("\x8f\x91\x82\xab\x95\xfb\x97\xe1 700\x89\x7e\xb1\x87\x40");
    const auto text = cp932::decode(bytes);
    // Stops the test here on failure, before the empty optional is read below.
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(*text, QStringLiteral(u"書き方例 700円ｱ①"));
    EXPECT_EQ(cp932::encode(*text), bytes);
}

TEST(Decode, MapsEveryByteBelow80ToItself)
{
    QByteArray bytes;
    // Appended one by one because a string literal would end at the zero byte.
    for (int b = 0; b < 0x80; ++b)
        bytes.append(static_cast<char>(b));
    // The second run follows a two-byte character, so decoding must return to single bytes after
    // it.
    const QByteArray mixed = bytes + "\x82\xa0" + bytes;
    for (const QByteArray &input : {bytes, mixed}) {
        const auto text = cp932::decode(input);
        ASSERT_TRUE(text.has_value());
        for (int b = 0; b < 0x80; ++b)
            EXPECT_EQ(text->at(b).unicode(), b);
        // Also covers the second run of the mixed input, which the loop above does not reach.
        EXPECT_EQ(cp932::encode(*text), input);
    }
}

TEST(Decode, RefusesInvalidBytes)
{
    const std::vector<QByteArray> invalid = {
        QByteArray("12\x82"),   // a lead byte without its trail byte
        QByteArray("\x82\x20"), // a trail byte out of range
        QByteArray("\x85\x40"), // an undefined code
        QByteArray("\x87\x9d"), // an undefined code among NEC's row 13
    };
    for (const QByteArray &bytes : invalid)
        EXPECT_FALSE(cp932::decode(bytes).has_value()) << bytes.toHex(' ').constData();
}

TEST(EncodePrefix, GivesAtLeastTheRequestedLeadingBytes)
{
    // Twelve emoji are 24 UTF-16 units but only 12 encoded bytes, so units and bytes differ.
    const std::vector<QString> texts = {
        QStringLiteral(u"1234567890123"), QStringLiteral(u"合計合計合計合計合計合計"),
        QStringLiteral(u"\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600"
                       u"\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600"),
        QStringLiteral(u"12"), QString()};
    for (const QString &text : texts) {
        const QByteArray whole = cp932::encode(text);
        for (qsizetype maxBytes : {0, 1, 5, 10, 20}) {
            const QByteArray prefix = cp932::encodePrefix(text, maxBytes);
            EXPECT_TRUE(whole.startsWith(prefix)) << text.toStdString();
            // A lower bound only: for the kanji at 5, whole two-byte codes give 6 bytes or more. A
            // shorter text must come back whole.
            EXPECT_GE(prefix.size(), std::min(maxBytes, whole.size())) << text.toStdString();
        }
    }
}

} // namespace
