#include "memo_rows.h"

#include <qt_code_page_932.h>

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextLayout>

#include <algorithm>
#include <climits>

namespace mitoka {
namespace {

bool isPrintableAscii(QChar c)
{
    return c.unicode() >= 0x20 && c.unicode() < 0x7F;
}

bool allPrintableAscii(QStringView text)
{
    return std::all_of(text.begin(), text.end(), isPrintableAscii);
}

// The displayed lines of a block that needed a text layout, kept with the
// block so that later passes need not lay it out again while its text, the
// font and the width stay the same.
struct WrappedLines : QTextBlockUserData {
    QString text;
    QFont font;
    qreal width = 0;
    std::vector<LineSpan> lines;
};

} // namespace

qreal displayedRowWidth(const QTextDocument &document)
{
    // The layout keeps its width to itself, but every line it lays out
    // carries it: lay out the first block (a no-op when it already is) and
    // read its first line.
    const QTextBlock first = document.begin();
    document.documentLayout()->blockBoundingRect(first);
    const QTextLayout *layout = first.layout();
    if (layout && layout->lineCount() > 0)
        return layout->lineAt(0).width();
    return qreal(INT_MAX);
}

MemoRows::MemoRows(QPlainTextEdit &memo) : m_memo(memo), m_editor(memo.document())
{
    // The same settings the plain text layout lays out its blocks with.
    QTextDocument *document = memo.document();
    m_breaker.font = document->defaultFont();
    m_breaker.option = document->defaultTextOption();
    m_breaker.width = displayedRowWidth(*document);
    // A memo that narrows its font until every stored line fits shows each
    // of them as one row, also while a write that will narrow it is pending.
    if (memo.property("narrowToFit").toBool())
        m_breaker.width = qreal(INT_MAX);

    const QFontMetricsF metrics(m_breaker.font);
    for (char16_t c = 0x20; c < 0x7F; ++c)
        m_widestAscii = std::max(m_widestAscii, metrics.horizontalAdvance(QChar(c)));
}

MemoRows::~MemoRows()
{
    commit();
}

bool MemoRows::surelyFits(const QString &text) const
{
    if (text.isEmpty() ||
        (allPrintableAscii(text) && text.size() * m_widestAscii <= m_breaker.width))
        return true;
    // Otherwise add up each character's own advance. Shaping only narrows a
    // line (kerning, ligatures, marks), and the margin covers rounding; tabs
    // and other control characters, line separators and characters outside
    // the basic plane are left to the text layout.
    const qreal limit = 0.95 * m_breaker.width;
    if (text.size() * m_widestAscii > 4 * limit)
        return false;
    qreal width = 0;
    for (const QChar c : text) {
        const QChar::Category category = c.category();
        if (category == QChar::Other_Control || category == QChar::Separator_Line ||
            category == QChar::Separator_Paragraph || c.isSurrogate())
            return false;
        auto advance = m_advances.constFind(c.unicode());
        if (advance == m_advances.cend())
            advance =
                m_advances.insert(c.unicode(), QFontMetricsF(m_breaker.font).horizontalAdvance(c));
        width += *advance;
        if (width > limit)
            return false;
    }
    return true;
}

std::vector<LineSpan> MemoRows::displayedLines(const QTextBlock &block, const QString &text) const
{
    // Most rows are short plain amounts: when even the widest printable
    // character repeated would fit, the line does not wrap and needs no
    // layout.
    if (surelyFits(text))
        return {LineSpan{0, int(text.size())}};

    auto *known = static_cast<WrappedLines *>(block.userData());
    if (known && known->width == m_breaker.width && known->text == text &&
        known->font == m_breaker.font)
        return known->lines;

    std::vector<LineSpan> lines = m_breaker.layOutAll(text);
    auto *kept = new WrappedLines;
    kept->text = text;
    kept->font = m_breaker.font;
    kept->width = m_breaker.width;
    kept->lines = lines;
    QTextBlock(block).setUserData(kept); // takes ownership, replacing the old
    return lines;
}

void MemoRows::countLines() const
{
    if (m_counted)
        return;
    const QTextDocument *document = m_memo.document();
    m_blockLines.assign(std::size_t(document->blockCount()), 1);
    m_blockTexts.assign(std::size_t(document->blockCount()), QString());
    m_totalLines = 0;
    std::size_t index = 0;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next(), ++index) {
        // Kept for the sweep that follows: fetching a block's text is the
        // larger part of the cost of a pass.
        m_blockTexts[index] = block.text();
        const int lines = int(displayedLines(block, m_blockTexts[index]).size());
        m_blockLines[index] = lines;
        m_totalLines += std::size_t(lines);
    }
    m_counted = true;
}

std::size_t MemoRows::count() const
{
    countLines();
    settle();
    // The empty line after a final line break (or of an empty memo) is not a row.
    return m_blockTexts.back().isEmpty() ? m_totalLines - 1 : m_totalLines;
}

void MemoRows::enter(const QTextBlock &block, std::size_t blockIndex, std::size_t firstRow) const
{
    settle();
    m_place.block = block;
    m_place.blockIndex = blockIndex;
    m_place.firstRow = firstRow;
    QString text = m_counted ? m_blockTexts[blockIndex] : block.text();
    std::vector<LineSpan> lines = displayedLines(block, text);
    m_place.lines.reset(std::move(text), std::move(lines), &m_breaker);
    m_place.edited = false;
    m_placed = true;
}

void MemoRows::settle() const
{
    if (!m_placed || !m_place.edited)
        return;
    const std::size_t index = m_place.blockIndex;
    const std::size_t lines = m_place.lines.lineCount();
    m_totalLines = m_totalLines - std::size_t(m_blockLines[index]) + lines;
    m_blockLines[index] = int(lines);
    m_blockTexts[index] = m_place.lines.text();
    m_place.edited = false;
}

std::size_t MemoRows::blockLines(std::size_t index) const
{
    if (m_placed && m_place.edited && index == m_place.blockIndex)
        return m_place.lines.lineCount();
    return std::size_t(m_blockLines[index]);
}

bool MemoRows::seek(std::size_t i) const
{
    // Walks forward from the current block; only a step back starts over.
    countLines();
    if (!m_placed || i < m_place.firstRow) {
        settle();
        if (i >= m_totalLines)
            return false;
        enter(m_memo.document()->begin(), 0, 0);
    }
    // Within the place's block, lay out only as far as row i.
    while (!m_place.lines.hasLine(i - m_place.firstRow)) {
        const std::size_t next = m_place.blockIndex + 1;
        if (next >= m_blockLines.size())
            return false;
        const std::size_t firstRow = m_place.firstRow + m_place.lines.lineCount();
        // Blocks between are skipped by their counts.
        QTextBlock block = m_place.block.next();
        std::size_t index = next;
        std::size_t row = firstRow;
        settle();
        while (index + 1 < m_blockLines.size() && i >= row + std::size_t(m_blockLines[index])) {
            row += std::size_t(m_blockLines[index]);
            block = block.next();
            ++index;
        }
        enter(block, index, row);
    }
    return true;
}

QString MemoRows::rowText(std::size_t i) const
{
    if (!seek(i))
        return {};
    const LineSpan line = m_place.lines.line(i - m_place.firstRow);
    return m_place.lines.mid(line.start, visibleLength(line));
}

std::optional<std::pair<int, int>> MemoRows::rowSpan(std::size_t i) const
{
    if (!seek(i))
        return std::nullopt;
    const LineSpan line = m_place.lines.line(i - m_place.firstRow);
    return std::pair(m_place.block.position() + line.start, visibleLength(line));
}

std::string MemoRows::row(std::size_t i, std::size_t maxBytes) const
{
    const QString text = rowText(i);
    // No character takes more than two bytes in code page 932; a larger
    // limit (the whole row: SIZE_MAX) would not fit a qsizetype.
    const auto limit = qsizetype(std::min(maxBytes, std::size_t(text.size()) * 2));
    // Printable ASCII is the same in code page 932.
    if (allPrintableAscii(text))
        return text.first(std::min(text.size(), limit)).toStdString();
    return cp932::toStd(cp932::encodePrefix(text, limit));
}

int MemoRows::visibleLength(LineSpan line) const
{
    // A soft line break inside a stored line ends its displayed line; it is
    // not part of the row's text.
    if (line.length > 0 && m_place.lines.at(line.end() - 1) == QChar::LineSeparator)
        return line.length - 1;
    return line.length;
}

void MemoRows::replaceRowText(std::size_t i, const QString &text)
{
    if (!seek(i))
        return;
    const std::size_t lineIndex = i - m_place.firstRow;
    const LineSpan line = m_place.lines.line(lineIndex);
    const int length = visibleLength(line);

    // A row holds no line break; one would shift every row after it.
    QString row = text;
    row.remove(QLatin1Char('\n'));
    row.remove(QLatin1Char('\r'));
    row.remove(QChar::LineSeparator);
    row.remove(QChar::ParagraphSeparator);

    // A row written with its own text is not an edit (and no undo step).
    if (m_place.lines.mid(line.start, length) == row)
        return;
    if (m_changedBlocks.empty() || m_changedBlocks.back() != m_place.blockIndex)
        m_changedBlocks.push_back(m_place.blockIndex);
    // The block may now wrap differently: its lines are laid out again as
    // far as they are read, and its count is taken when the place moves on.
    m_place.lines.replace(lineIndex, length, row);
    m_place.edited = true;
}

void MemoRows::commit()
{
    if (m_changedBlocks.empty())
        return;
    settle();
    std::sort(m_changedBlocks.begin(), m_changedBlocks.end());
    m_changedBlocks.erase(std::unique(m_changedBlocks.begin(), m_changedBlocks.end()),
                          m_changedBlocks.end());
    QTextDocument *document = m_memo.document();

    // The user's caret and the scrolled place stay where they were.
    const QTextCursor caret = m_memo.textCursor();
    const int anchor = caret.anchor();
    const int position = caret.position();
    const int scrolled = m_memo.verticalScrollBar()->value();

    // A document edit has a fixed cost per edit and per block it replaces.
    // Where most blocks of the changed range changed, one edit over the whole
    // range is cheaper; where few did, one edit per changed block.
    const std::size_t first = m_changedBlocks.front();
    const std::size_t last = m_changedBlocks.back();
    m_editor.beginEditBlock();
    if (2 * m_changedBlocks.size() > last - first + 1) {
        QStringList texts;
        texts.reserve(qsizetype(last - first + 1));
        for (std::size_t i = first; i <= last; ++i)
            texts.append(m_blockTexts[i]);
        replaceBlocks(first, last, texts.join(QLatin1Char('\n')));
    } else {
        for (std::size_t i : m_changedBlocks)
            replaceBlocks(i, i, m_blockTexts[i]);
    }
    m_editor.endEditBlock();
    m_changedBlocks.clear();

    const int end = document->characterCount() - 1;
    QTextCursor restored(document);
    restored.setPosition(std::min(anchor, end));
    restored.setPosition(std::min(position, end), QTextCursor::KeepAnchor);
    m_memo.setTextCursor(restored);
    m_memo.verticalScrollBar()->setValue(scrolled);

    // The blocks were made anew: find the place again on the next access,
    // and count again should a stray carriage return have split a block.
    m_placed = false;
    m_place = Place{};
    if (std::size_t(document->blockCount()) != m_blockTexts.size())
        m_counted = false;
}

void MemoRows::replaceBlocks(std::size_t first, std::size_t last, const QString &text)
{
    const QTextDocument *document = m_memo.document();
    const QTextBlock from = document->findBlockByNumber(int(first));
    const QTextBlock to = document->findBlockByNumber(int(last));
    m_editor.setPosition(from.position());
    m_editor.setPosition(to.position() + to.length() - 1, QTextCursor::KeepAnchor);
    m_editor.insertText(text);
}

void MemoRows::replaceRow(std::size_t i, std::string_view text)
{
    const QByteArrayView bytes(text.data(), qsizetype(text.size()));
    // The passes write decimal texts; anything else that is not valid code
    // page 932 keeps its bytes as Latin-1 rather than being lost.
    replaceRowText(i, cp932::decode(bytes).value_or(QString::fromLatin1(bytes)));
}

void MemoRows::clear()
{
    m_changedBlocks.clear();
    m_editor.select(QTextCursor::Document);
    m_editor.removeSelectedText();
    m_placed = false;
    m_counted = false;
    m_place = Place{};
    m_blockLines.clear();
    m_blockTexts.clear();
}

} // namespace mitoka
