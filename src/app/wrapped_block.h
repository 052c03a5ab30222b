// The displayed lines of one stored line of a memo (a text block), laid out
// only as far as they are asked for, and rewritten line by line.
//
// Greedy wrapping is local: where a displayed line ends depends only on
// where it starts and on the text that follows. So a replacement lays out
// again from the line before the replaced one, and only as far as the next
// read needs; the text is kept as the rewritten part up to the last
// replacement plus the untouched rest of the earlier text. A pass that reads
// and rewrites a long wrapped line front to back thus takes time linear in
// its length.
#pragma once

#include <QFont>
#include <QString>
#include <QTextOption>

#include <cstddef>
#include <vector>

namespace mitoka {

struct LineSpan {
    int start = 0;
    int length = 0;
    int end() const { return start + length; }
};

// Breaks text into displayed lines as the memo's text layout does.
struct LineBreaker {
    QFont font;
    QTextOption option;
    qreal width = 0;
    // How many characters were laid out, all pieces together.
    mutable std::size_t laidOut = 0;

    // The lines of `text`, a piece of a block that starts at a line start at
    // `offset`, appended to `lines`. When the piece ends before the block
    // does, its last two lines, which the cut may have changed, are left
    // out. Returns how many lines were added.
    std::size_t layOut(const QString &text, int offset, bool toBlockEnd,
                       std::vector<LineSpan> &lines) const;

    // All lines of a block's text, laid out piece by piece.
    std::vector<LineSpan> layOutAll(const QString &text) const;
};

class WrappedBlock {
public:
    // The block's text and all its lines; `breaker` must outlive this.
    void reset(QString text, std::vector<LineSpan> lines, const LineBreaker *breaker);

    // True when line i exists; lays out as far as line i.
    bool hasLine(std::size_t i);
    // Line i; hasLine(i) must have been true.
    LineSpan line(std::size_t i) const { return m_lines[i]; }
    // The number of lines; lays out the rest of the block.
    std::size_t lineCount();

    int size() const { return int(m_head.size() + m_rest.size()) - m_restStart; }
    QString mid(int start, int length) const;
    QString text() const;
    QChar at(int position) const;

    // Replaces the characters `length` from the start of line i with `text`;
    // hasLine(i) must have been true.
    void replace(std::size_t i, int length, const QString &text);

private:
    void layOutMore(std::size_t wanted);

    const LineBreaker *m_breaker = nullptr;
    QString m_head;                // the text up to the end of the last replacement
    QString m_rest;                // the earlier text, of which m_head replaces a start
    int m_restStart = 0;           // where in m_rest the text after m_head begins
    std::vector<LineSpan> m_lines; // lines from the block's start
    bool m_complete = true;        // m_lines reach the block's end
};

} // namespace mitoka
