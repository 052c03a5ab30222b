#include "window_commands.h"

#include "tally_state.h"
#include "total_sentence.h"
#include "window_reports.h"

#include <byte_text.h>

namespace mitoka::frontend {

WindowCommands::ResultEdit::ResultEdit(WindowCommands &window, const ResultColumn *coming)
    : m_window(window), m_outermost(!window.m_resultEditOpen)
{
    if (m_outermost) {
        m_window.beginResultEdit(coming);
        m_window.m_resultEditOpen = true;
    }
}

WindowCommands::ResultEdit::~ResultEdit()
{
    if (m_outermost) {
        m_window.m_resultEditOpen = false;
        m_window.endResultEdit();
    }
}

void WindowCommands::ShowRow(int row, int faceMultiplier, Count count, std::string_view zeroSuffix)
{
    const ResultEdit edit(*this);
    writeResultRow(std::size_t(row), rowText(count, faceMultiplier, zeroSuffix));
}

void WindowCommands::ShowTally()
{
    const ResultEdit edit(*this);
    for (const ResultRowRule &rule : tally::ShownRows())
        ShowRow(int(rule.row), rule.faceMultiplier, tally::Tally.counters[rule.counter],
                rule.zeroSuffix);
}

void WindowCommands::ShowGrandTotal()
{
    const ResultEdit edit(*this);
    writeResultRow(TotalRow, tally::UpdateGrandTotal());
}

void WindowCommands::ClearAll()
{
    clearEntry();
    tally::ResetTally();
    const ResultColumn coming = startupResultColumn();
    const ResultEdit edit(*this, &coming);
    ShowTally();
    writeResultRow(TotalRow, {});
}

void WindowCommands::Clear()
{
    ClearAll();
    focusEntry();
    announceTotal();
}

void WindowCommands::JoinSums()
{
    editEntryRows([](RowList &rows) { joinSums(rows); });
    announceTotal();
}

void WindowCommands::Calculate()
{
    // One row access for both passes: the join pass's replacements and the
    // amount pass see the same rows, and reach the memo as one undo step.
    editEntryRows([](RowList &rows) { tally::CalculateRows(rows); });
    {
        const ResultColumn coming = resultColumn(tally::Tally);
        const ResultEdit edit(*this, &coming);
        ShowTally();
        ShowGrandTotal();
    }
    calculated();
    focusEntry();
    announceTotal();
}

void WindowCommands::SetFaceInUse(std::size_t index, bool inUse)
{
    const FaceSet bit = faceBit(index);
    const FaceSet faces =
        inUse ? FaceSet(tally::Faces | bit) : FaceSet(tally::Faces & FaceSet(~bit));
    const std::optional<std::size_t> restore = tally::UseFaces(faces);
    facesChanged();
    if (restore) {
        const ResultEdit edit(*this);
        writeResultRow(*restore, startupResultColumn()[*restore]);
    }
    announceTotal();
}

void WindowCommands::announceTotal()
{
    // The tally's total rather than GrandTotal, which keeps the last
    // written total through 消去 (the total row is then empty): after 消去
    // the sentence says 0, as the cleared tally holds.
    announce(totalSentence(grandTotal(tally::Tally), tally::Doubtful.count));
}

std::string WindowCommands::CalculatedEnvelopeTable()
{
    Calculate();
    std::string table;
    readEntryRows([&](const RowList &rows) { table = envelopeTableCp932(rows, tally::Tally); });
    return table;
}

std::string WindowCommands::CalculatedSheetPage(const reports::SheetHeading &heading)
{
    Calculate();
    std::string page;
    readEntryRows([&](const RowList &rows) {
        page = sheetPage(rows, tally::Tally, tally::Doubtful, heading);
    });
    return page;
}

} // namespace mitoka::frontend
