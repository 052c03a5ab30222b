// Row access over a memo's displayed lines. With word wrap a stored line
// too wide for the memo continues on the next displayed line, and that
// continuation is a row of its own for counting, reading and replacing.
//
// Rows are code page 932 byte texts for the calculation passes. The passes
// walk the rows in order, so the access keeps its place and moves forward
// from it: one pass over n rows lays out each stored line about once, and a
// rewritten row lays its line out again only as far as the next row needs.
#pragma once

#include "wrapped_block.h"

#include <calculation.h>

#include <QFont>
#include <QHash>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>

#include <optional>
#include <utility>
#include <vector>

namespace mitoka {

// The width the plain text layout gives each displayed line of `document`
// (its text width less the margins); very large when the text has no width.
qreal displayedRowWidth(const QTextDocument &document);

class MemoRows final : public RowList {
public:
    // The memo must outlive this object, and its text must change only
    // through it while it is in use. Replacements reach the memo at commit(),
    // at the latest when this object is destroyed.
    explicit MemoRows(QPlainTextEdit &memo);
    ~MemoRows() override;
    MemoRows(const MemoRows &) = delete;
    MemoRows &operator=(const MemoRows &) = delete;

    // The displayed lines, not counting one empty last line.
    std::size_t count() const override;
    std::string row(std::size_t i, std::size_t maxBytes) const override;
    void replaceRow(std::size_t i, std::string_view text) override;

    // The same rows as Unicode text. A replacement's line breaks are dropped.
    QString rowText(std::size_t i) const;

    // Where row i lies in the memo: the position of its first character and
    // its length (a soft line break left out); nothing when row i does not
    // exist. For a memo without uncommitted replacements.
    std::optional<std::pair<int, int>> rowSpan(std::size_t i) const;
    void replaceRowText(std::size_t i, const QString &text);

    // Writes the replacements made so far into the memo as one edit, so that
    // a pass rewriting many rows costs one document change, not one each.
    void commit();

    // Empties the memo: no rows.
    void clear();

    // How many characters the access has laid out as displayed lines.
    std::size_t laidOutCharacters() const { return m_breaker.laidOut; }

private:
    // Where a displayed row lies: its stored line and its place in it.
    struct Place {
        QTextBlock block;
        std::size_t blockIndex = 0;
        std::size_t firstRow = 0; // row number of the block's first displayed line
        WrappedBlock lines;       // the block's text and displayed lines
        bool edited = false;      // its text and line count differ from the block lists
    };

    std::vector<LineSpan> displayedLines(const QTextBlock &block, const QString &text) const;
    // Puts an edited place's text and line count into the block lists.
    void settle() const;
    // The number of lines of block `index` (of the place's, laid out in full).
    std::size_t blockLines(std::size_t index) const;
    void enter(const QTextBlock &block, std::size_t blockIndex, std::size_t firstRow) const;
    void countLines() const;
    // True when `text` surely fits one displayed line, found without a
    // text layout.
    bool surelyFits(const QString &text) const;
    // Replaces the text of blocks first to last with `text`.
    void replaceBlocks(std::size_t first, std::size_t last, const QString &text);
    // Moves to the block holding row i; false when row i does not exist.
    bool seek(std::size_t i) const;
    // The length of a line of the place's block without its soft line break.
    int visibleLength(LineSpan line) const;

    QPlainTextEdit &m_memo;
    QTextCursor m_editor;
    LineBreaker m_breaker;
    qreal m_widestAscii = 0;
    // Advances of the characters met so far, for the test whether a line
    // can wrap at all.
    mutable QHash<char16_t, qreal> m_advances;

    mutable Place m_place;
    mutable bool m_placed = false;
    // Displayed lines of the whole memo and of each block, once counted;
    // kept up to date by replacements (for an edited place, when it settles).
    mutable std::size_t m_totalLines = 0;
    mutable std::vector<int> m_blockLines;
    mutable std::vector<QString> m_blockTexts;
    mutable bool m_counted = false;
    // Blocks whose text in m_blockTexts is not yet in the document.
    std::vector<std::size_t> m_changedBlocks;
};

} // namespace mitoka
