// The commands of the main window over the tally state, written once for
// both windows: Calculate (計算), the join (?+?), ClearAll, the rows of the
// result column, the faces that pay and "calculate, then report". Each
// window's TForm2 derives from WindowCommands and gives only the few things
// its toolkit does: its entry memo's rows, its result column's rows, the
// keyboard focus, speech for screen readers. After 計算, ?+?, 消去 and a
// change of the faces that pay, the total is announced as one sentence
// (total_sentence.h).
#pragma once

#include <calculation.h>
#include <sheet_heading.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace mitoka::frontend {

class WindowCommands {
public:
    // Writes one denomination row of the result column.
    void ShowRow(int row, int faceMultiplier, Count count, std::string_view zeroSuffix);
    // Rewrites the denomination rows from the tally.
    void ShowTally();
    // Computes the grand total and writes it into the total row.
    void ShowGrandTotal();
    // Empties the entry memo and puts the tally and the result column back
    // to their start-up state.
    void ClearAll();
    // 消去: ClearAll, the entry memo focused, the total (now 0) announced.
    // 終了 calls ClearAll alone: a closing window says nothing.
    void Clear();
    // The join pass over the entry memo, one undo step; the total announced.
    void JoinSums();
    // 計算: the passes over the entry memo (one undo step), the result
    // column written from the tally as one edit, then the entry memo gets
    // the focus and the total is announced (after the focus, so that the
    // polite announcement is said after the memo the focus lands on).
    void Calculate();

    // Pays with the face of the denomination table at `index`, or not (the
    // smallest face always pays). When the 2000-yen note stops paying, its
    // row goes back to its start-up text, since ShowTally no longer writes
    // it. The total is announced.
    void SetFaceInUse(std::size_t index, bool inUse);

    // The reports run 計算 first, so that the memo, the columns and the
    // report agree. The envelope table as code page 932 tab-separated text.
    std::string CalculatedEnvelopeTable();
    // The sheet's page headed with `heading`, UTF-8 HTML; throws
    // SheetTooLong (window_reports.h).
    std::string CalculatedSheetPage(const reports::SheetHeading &heading = {});

protected:
    WindowCommands() = default;
    ~WindowCommands() = default;
    WindowCommands(const WindowCommands &) = delete;
    WindowCommands &operator=(const WindowCommands &) = delete;

    // What each toolkit gives. The entry memo's rows for a pass that may
    // replace some of them; the replacements reach the memo as one undo
    // step when `pass` returns.
    virtual void editEntryRows(const std::function<void(RowList &)> &pass) = 0;
    // The entry memo's rows, read only.
    virtual void readEntryRows(const std::function<void(const RowList &)> &read) = 0;
    // Empties the entry memo.
    virtual void clearEntry() = 0;
    // Gives the entry memo the keyboard focus.
    virtual void focusEntry() = 0;
    // The result column's row writes come between a begin and its end;
    // `coming` is the column as it will read after them, where it is
    // known, so that a window can make room for its rows first.
    virtual void beginResultEdit(const ResultColumn *coming) = 0;
    virtual void writeResultRow(std::size_t row, std::string_view text) = 0;
    virtual void endResultEdit() = 0;
    // After 計算 has written the result column (the window may mark the
    // doubtful rows), and after the faces that pay have changed (the window
    // may show them): nothing by default.
    virtual void calculated() {}
    virtual void facesChanged() {}
    // Has screen readers say `utf8` without moving the focus, politely.
    virtual void announce(std::string_view utf8) = 0;

private:
    // The sentence of the tally's total and of the rows the last 計算 did
    // not count, announced.
    void announceTotal();

    // Opens the result column's edit unless one is open: the outermost
    // ends it, so a command's writes are one edit however they nest.
    class ResultEdit {
    public:
        explicit ResultEdit(WindowCommands &window, const ResultColumn *coming = nullptr);
        ~ResultEdit();
        ResultEdit(const ResultEdit &) = delete;
        ResultEdit &operator=(const ResultEdit &) = delete;

    private:
        WindowCommands &m_window;
        bool m_outermost;
    };

    bool m_resultEditOpen = false;
};

} // namespace mitoka::frontend
