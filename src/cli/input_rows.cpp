#include "input_rows.h"

#include "byte_text.h"
#include "row_split.h"

#include <QString>

#include <algorithm>

namespace mitoka::cli {
namespace {

constexpr std::size_t KeptBytes = std::max(JoinTextCapacity, TallyTextCapacity);

} // namespace

InputRows::InputRows(std::string_view text, Encoding encoding)
    : text_(text), encoding_(encoding), original_(splitRows(text)),
      replaced_(original_.size(), false)
{
    engineRows_.reserve(original_.size());
    for (const std::string_view row : original_) {
        if (isCp932Already(row, encoding_)) {
            engineRows_.push_back(row);
        } else {
            converted_.push_back(cp932Prefix(row, encoding_, KeptBytes));
            engineRows_.push_back(converted_.back());
        }
    }
}

std::string InputRows::row(std::size_t i, std::size_t maxBytes) const
{
    if (i >= engineRows_.size())
        return {};
    // Encoding only the bytes the passes read keeps long rows cheap; a
    // longer read encodes the row again.
    if (maxBytes > KeptBytes && !replaced_[i] && !isCp932Already(original_[i], encoding_))
        return cp932Prefix(original_[i], encoding_, maxBytes);
    return std::string(firstBytes(engineRows_[i], maxBytes));
}

void InputRows::replaceRow(std::size_t i, std::string_view text)
{
    if (i >= engineRows_.size())
        return;
    converted_.emplace_back(text);
    engineRows_[i] = converted_.back();
    replaced_[i] = true;
}

std::string_view InputRows::outputBytes(std::size_t i) const
{
    // A replaced row holds the decimal text of a sum: ASCII, the same bytes
    // in both encodings.
    return replaced_[i] ? engineRows_[i] : original_[i];
}

void InputRows::forEachText(const std::function<void(QStringView)> &visit) const
{
    // LF and CR stand for themselves in both encodings, so the decoded text
    // splits into the same rows as the bytes.
    const QString decoded = decode(text_, encoding_);
    const std::vector<QStringView> rows = splitRows(QStringView(decoded));
    const bool sameRows = rows.size() == original_.size();
    for (std::size_t i = 0; i < original_.size(); ++i) {
        if (replaced_[i])
            visit(QString::fromLatin1(engineRows_[i].data(),
                                      static_cast<qsizetype>(engineRows_[i].size())));
        else if (sameRows)
            visit(rows[i]);
        else // a codec that turned some other byte into a line break
            visit(decode(original_[i], encoding_));
    }
}

} // namespace mitoka::cli
