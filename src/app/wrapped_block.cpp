#include "wrapped_block.h"

#include <QTextLayout>

#include <algorithm>

namespace mitoka {

std::size_t LineBreaker::layOut(const QString &text, int offset, bool toBlockEnd,
                                std::vector<LineSpan> &lines) const
{
    laidOut += std::size_t(text.size());
    QTextLayout layout(text, font);
    layout.setTextOption(option);
    std::vector<LineSpan> found;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLeadingIncluded(true);
        line.setLineWidth(width);
        found.push_back(LineSpan{offset + line.textStart(), line.textLength()});
    }
    layout.endLayout();
    if (found.empty())
        found.push_back(LineSpan{offset, int(text.size())});
    // A line's end depends on the text up to where the line overflowed,
    // which lies within the next line. The piece's last line may be cut
    // short, so the last two are known only when the piece reaches the end.
    const std::size_t keep =
        toBlockEnd ? found.size() : found.size() - std::min<std::size_t>(found.size(), 2);
    lines.insert(lines.end(), found.begin(), found.begin() + std::ptrdiff_t(keep));
    return keep;
}

std::vector<LineSpan> LineBreaker::layOutAll(const QString &text) const
{
    WrappedBlock block;
    block.reset(text, {}, this);
    const std::size_t count = block.lineCount();
    std::vector<LineSpan> lines;
    lines.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        lines.push_back(block.line(i));
    return lines;
}

void WrappedBlock::reset(QString text, std::vector<LineSpan> lines, const LineBreaker *breaker)
{
    m_breaker = breaker;
    m_head.clear();
    m_rest = std::move(text);
    m_restStart = 0;
    m_complete = !lines.empty();
    m_lines = std::move(lines);
}

QString WrappedBlock::mid(int start, int length) const
{
    const int headSize = int(m_head.size());
    QString piece;
    if (start < headSize)
        piece = m_head.mid(start, std::min(length, headSize - start));
    const int restFrom = std::max(start, headSize);
    const int restLength = start + length - restFrom;
    if (restLength > 0)
        piece += QStringView(m_rest).mid(m_restStart + restFrom - headSize, restLength);
    return piece;
}

QString WrappedBlock::text() const
{
    QString whole = m_head;
    whole.append(QStringView(m_rest).mid(m_restStart));
    return whole;
}

QChar WrappedBlock::at(int position) const
{
    const int headSize = int(m_head.size());
    return position < headSize ? m_head[position] : m_rest[m_restStart + position - headSize];
}

bool WrappedBlock::hasLine(std::size_t i)
{
    if (i >= m_lines.size() && !m_complete)
        layOutMore(i + 1);
    return i < m_lines.size();
}

std::size_t WrappedBlock::lineCount()
{
    if (!m_complete)
        layOutMore(SIZE_MAX);
    return m_lines.size();
}

void WrappedBlock::layOutMore(std::size_t wanted)
{
    const int total = size();
    // Pieces hold a few lines more than wanted (two are left out), judged by
    // the lines so far; they grow when a piece gave too few.
    int typical = 32;
    if (!m_lines.empty())
        typical = std::max(typical, m_lines.back().length + 8);
    while (!m_complete && m_lines.size() < wanted) {
        const int from = m_lines.empty() ? 0 : m_lines.back().end();
        if (from >= total && !m_lines.empty() &&
            !(m_lines.back().length > 0 && at(m_lines.back().end() - 1) == QChar::LineSeparator)) {
            m_complete = true;
            break;
        }
        const std::size_t missing = std::min<std::size_t>(wanted - m_lines.size(), 256);
        int piece = int(std::min<std::size_t>(std::size_t(typical) * (missing + 3), 1 << 16));
        for (;;) {
            const bool toEnd = from + piece >= total;
            if (m_breaker->layOut(mid(from, std::min(piece, total - from)), from, toEnd, m_lines) >
                    0 ||
                toEnd) {
                m_complete = toEnd;
                break;
            }
            piece *= 2;
        }
    }
}

void WrappedBlock::replace(std::size_t i, int length, const QString &text)
{
    const int start = m_lines[i].start;
    const int headSize = int(m_head.size());
    if (start >= headSize) {
        // After the last replacement: the untouched text up to the line
        // moves to the head, then the new text.
        const int restAt = m_restStart + start - headSize;
        m_head.append(QStringView(m_rest).mid(m_restStart, restAt - m_restStart));
        m_head.append(text);
        m_restStart = restAt + length;
    } else if (start + length <= headSize) {
        // Within the rewritten part: in a pass this is near its end.
        m_head.replace(start, length, text);
    } else {
        m_restStart += start + length - headSize;
        m_head.truncate(start);
        m_head.append(text);
    }
    // The line before may now take some of the new text.
    m_lines.resize(i > 0 ? i - 1 : 0);
    m_complete = false;
}

} // namespace mitoka
