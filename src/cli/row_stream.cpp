#include "row_stream.h"

#include "byte_words.h"
#include "code_page_932.h"
#include "row_breaks.h"
#include "utf8.h"

#include <array>
#include <cstring>
#include <memory>

namespace mitoka::cli {
namespace {

constexpr std::size_t BufferSize = 64 * 1024;
// A row still unfinished when the buffer is this full is handed on in
// pieces.
constexpr std::size_t LongRow = BufferSize / 2;
static_assert(LongRow > RowHandler::HeadBytes);

// Byte order marks of the encodings that mitoka-calc does not read. The
// UTF-32 ones come first: the little-endian one starts like UTF-16's.
struct ForeignByteOrderMark {
    std::string_view bytes;
    std::string_view encoding;
};
constexpr std::array<ForeignByteOrderMark, 4> ForeignByteOrderMarks = {{
    {std::string_view("\xFF\xFE\0\0", 4), "UTF-32"},
    {std::string_view("\0\0\xFE\xFF", 4), "UTF-32"},
    {"\xFF\xFE", "UTF-16"},
    {"\xFE\xFF", "UTF-16"},
}};
constexpr std::size_t LongestByteOrderMark = 4;

std::string conversionHint(std::string_view encoding)
{
    const std::string name(encoding);
    return " mitoka-calc reads UTF-8 and CP932; convert " + name + " first, e.g. with 'iconv -f " +
           name + " -t UTF-8'.";
}

enum class Fault { None, Invalid, Nul };

class Reader {
public:
    Reader(InputSource &source, Encoding encoding, RowHandler &handler)
        : source_(source), encoding_(encoding), handler_(handler),
          buffer_(std::make_unique<char[]>(BufferSize + words::PaddingBytes))
    {
    }

    std::optional<std::string> run();

private:
    // Moves the unread bytes to the front and reads more; false on a read
    // error.
    bool fill();
    // Checks the bytes read since the last check.
    void validate();
    std::string faultMessage() const;

    InputSource &source_;
    Encoding encoding_;
    RowHandler &handler_;
    // The rows read, and padding after them: see RowHandler::row().
    std::unique_ptr<char[]> buffer_;
    std::size_t begin_ = 0;    // the first byte not yet handed on
    std::size_t validEnd_ = 0; // the end of the bytes checked and valid
    std::size_t end_ = 0;      // the end of the bytes read
    bool endOfInput_ = false;
    Fault fault_ = Fault::None; // what stands at validEnd_, if anything
    std::size_t rowIndex_ = 0;
};

bool Reader::fill()
{
    if (begin_ > 0) {
        std::memmove(buffer_.get(), buffer_.get() + begin_, end_ - begin_);
        end_ -= begin_;
        validEnd_ -= begin_;
        begin_ = 0;
    }
    const std::size_t n = source_.read(buffer_.get() + end_, BufferSize - end_);
    if (source_.error())
        return false;
    if (n == 0)
        endOfInput_ = true;
    end_ += n;
    validate();
    return true;
}

void Reader::validate()
{
    if (fault_ != Fault::None)
        return;
    const std::string_view fresh(buffer_.get() + validEnd_, end_ - validEnd_);
    std::size_t valid =
        encoding_ == Encoding::Utf8 ? utf8::findInvalid(fresh) : cp932::findInvalid(fresh);
    if (valid == std::string_view::npos) {
        valid = fresh.size();
    } else {
        // A character cut off by the end of the block is checked again
        // with the next block; at the end of the input it is a fault.
        const std::size_t longest = encoding_ == Encoding::Utf8 ? 4 : 2;
        if (endOfInput_ || fresh.size() - valid >= longest)
            fault_ = Fault::Invalid;
    }
    // NUL is valid in both encodings but no character of a memo: it is what
    // UTF-16 and UTF-32 text look like when read as bytes.
    if (const void *nul = std::memchr(fresh.data(), '\0', valid)) {
        valid = static_cast<std::size_t>(static_cast<const char *>(nul) - fresh.data());
        fault_ = Fault::Nul;
    }
    validEnd_ += valid;
}

std::string Reader::faultMessage() const
{
    const std::string where = source_.displayName() + ": line " + std::to_string(rowIndex_ + 1);
    if (fault_ == Fault::Nul)
        return where + " holds a NUL byte, as UTF-16 and UTF-32 text do." +
               conversionHint("UTF-16");
    std::string message = where + " is not valid " + std::string(encodingName(encoding_)) + ".";
    if (encoding_ == Encoding::Utf8)
        message += " If the input is Shift-JIS, use --encoding=cp932.";
    return message;
}

std::optional<std::string> Reader::run()
{
    // Enough bytes to see a byte order mark.
    while (!endOfInput_ && end_ < LongestByteOrderMark) {
        if (!fill())
            return source_.error();
    }
    const std::string_view start(buffer_.get(), end_);
    if (auto foreign = foreignByteOrderMark(start, source_.displayName()))
        return foreign;
    std::string_view prefix;
    if (encoding_ == Encoding::Utf8 && start.starts_with(utf8::ByteOrderMark) &&
        validEnd_ >= utf8::ByteOrderMark.size())
        prefix = start.substr(0, utf8::ByteOrderMark.size());
    handler_.prefix(prefix);
    begin_ = prefix.size();

    bool inLongRow = false;
    for (;;) {
        // Nothing follows the checked bytes but a fault, or the end.
        const bool settled = fault_ != Fault::None || (endOfInput_ && validEnd_ == end_);
        const std::string_view checked(buffer_.get(), validEnd_);
        std::string_view available = checked.substr(begin_);
        RowBreak found = findRowBreak(available, encoding_, !settled);
        if (found.found() && inLongRow) {
            handler_.rowMore(available.substr(0, found.rowEnd));
            handler_.rowEnd(available.substr(found.rowEnd, found.length));
            inLongRow = false;
            begin_ += found.nextRow();
            ++rowIndex_;
            available = checked.substr(begin_);
            found = findRowBreak(available, encoding_, !settled);
        }
        // The rows that end in the checked bytes, most of the input, with
        // the reader's place in locals: the handler cannot change it, but
        // the compiler cannot know that through the virtual call.
        const Encoding encoding = encoding_;
        std::size_t begin = begin_;
        std::size_t rows = 0;
        while (found.found()) {
            handler_.row(available.substr(0, found.rowEnd),
                         available.substr(found.rowEnd, found.length));
            begin += found.nextRow();
            ++rows;
            available = checked.substr(begin);
            found = findRowBreak(available, encoding, !settled);
        }
        begin_ = begin;
        rowIndex_ += rows;
        if (fault_ != Fault::None)
            return faultMessage();
        if (settled) {
            if (inLongRow) {
                handler_.rowMore(available);
                handler_.rowEnd({});
            } else if (!available.empty()) {
                handler_.row(available, {});
            }
            return std::nullopt;
        }
        if (end_ - begin_ >= LongRow) {
            const std::string_view piece = available.substr(0, found.rowEnd);
            if (inLongRow)
                handler_.rowMore(piece);
            else
                handler_.rowHead(piece);
            inLongRow = true;
            begin_ += piece.size();
        }
        if (handler_.failed())
            return std::nullopt;
        if (!fill())
            return source_.error();
    }
}

} // namespace

std::optional<std::string> foreignByteOrderMark(std::string_view start,
                                                const std::string &displayName)
{
    // Text in UTF-16 or UTF-32 is refused whichever encoding was chosen: read
    // as bytes, its amounts would all be lost without a word.
    for (const ForeignByteOrderMark &mark : ForeignByteOrderMarks) {
        if (start.starts_with(mark.bytes))
            return displayName + " starts with a " + std::string(mark.encoding) +
                   " byte order mark." + conversionHint(mark.encoding);
    }
    return std::nullopt;
}

std::optional<std::string> streamRows(InputSource &source, Encoding encoding, RowHandler &handler)
{
    return Reader(source, encoding, handler).run();
}

} // namespace mitoka::cli
