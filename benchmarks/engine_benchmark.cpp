// The calculation engine: one row of each kind through each step, and both
// passes over whole memos beside merely reading their rows.
#include "memo_text.h"

#include "byte_text.h"
#include "calculation.h"
#include "integer_text.h"

#include <qt_code_page_932.h>

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using namespace mitoka;

// The literals are UTF-8 while the engine works on code page 932 bytes, so each text passes
// through UTF-16 on its way. It is read up to its first NUL.
std::string shiftJis(const char *utf8)
{
    return cp932::toStd(cp932::encode(QString::fromUtf8(utf8)));
}

// Rows of every kind, worst cases included, as code page 932 bytes.
const std::string Amount = "1200";
// Twelve bytes long: a cut at ten bytes, with the spaces counted, leaves 10000 of it and not
// 1000000.
const std::string Spaced = "   1 000 000";
const std::string Product = "700*3";
// Exactly ten bytes, so a cut at ten keeps all of it. 9 times 268435455 is 2415919095, more than a
// signed 32-bit integer holds.
const std::string LargestMultiplier = "9*$FFFFFFF";
const std::string Negative = "-2147483648";
// The whole number before the plus is enough to make this row a sum, although a note follows the
// second number.
const std::string Sum = "1000+2000 for the bus";
const std::string Note = shiftJis("700円が3人");
const std::string LongNote = shiftJis(std::string(100, 'x').append("円のメモ").c_str()) +
                             shiftJis("ｱﾙﾌｧﾍﾞｯﾄのメモ書きは長くなると折り返して次の行に続きます");

void ReadInteger(benchmark::State &state, const std::string &text)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(readInteger(text));
}
BENCHMARK_CAPTURE(ReadInteger, amount, Amount);
BENCHMARK_CAPTURE(ReadInteger, negative_11_bytes, Negative);
BENCHMARK_CAPTURE(ReadInteger, hex, std::string("$FFFFFFFF"));
BENCHMARK_CAPTURE(ReadInteger, note, Note);

void TallyOneLine(benchmark::State &state, const std::string &row)
{
    // Built once, outside the loop, so that only the work on the row is timed and not the setting
    // up of a tally.
    Tally tally;
    for (auto _ : state) {
        TallyLine(tally, row);
        benchmark::DoNotOptimize(tally);
    }
}
BENCHMARK_CAPTURE(TallyOneLine, amount, Amount);
BENCHMARK_CAPTURE(TallyOneLine, spaced_cut, Spaced);
BENCHMARK_CAPTURE(TallyOneLine, product, Product);
BENCHMARK_CAPTURE(TallyOneLine, largest_multiplier, LargestMultiplier);
BENCHMARK_CAPTURE(TallyOneLine, note, Note);
BENCHMARK_CAPTURE(TallyOneLine, long_note, LongNote);

void JoinOneRow(benchmark::State &state, const std::string &row)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(joinedRow(row));
}
BENCHMARK_CAPTURE(JoinOneRow, sum_with_note, Sum);
BENCHMARK_CAPTURE(JoinOneRow, amount, Amount);
BENCHMARK_CAPTURE(JoinOneRow, long_note, LongNote);

// The memo's rows; replacements are counted, not kept, so that every
// iteration sees the same rows.
class MemoRows : public RowList {
public:
    explicit MemoRows(long rows)
    {
        for (long i = 0; i < rows; ++i)
            rows_.push_back(shiftJis(bench::memoRow(i).c_str()));
    }
    std::size_t count() const override { return rows_.size(); }
    // Returns a copy cut to maxBytes bytes, which may split a two-byte character. An index past
    // the end gives an empty row instead of an error.
    std::string row(std::size_t i, std::size_t maxBytes) const override
    {
        return i < rows_.size() ? rows_[i].substr(0, maxBytes) : std::string();
    }
    void replaceRow(std::size_t, std::string_view) override { ++replaced; }
    std::size_t replaced = 0;

private:
    std::vector<std::string> rows_;
};

void ReadEveryRow(benchmark::State &state)
{
    // The rows are generated and encoded here, before the loop, and so stay out of the measured
    // time.
    const MemoRows rows(state.range(0));
    for (auto _ : state)
        for (std::size_t i = 0; i < rows.count(); ++i)
            benchmark::DoNotOptimize(rows.row(i, RowTextCapacity));
    // Counts rows, not passes: 5 iterations over 1000 rows report 5000 items, so the rates at
    // different memo sizes can be compared directly.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
// Runs at 1000, 10000, 100000 and 1000000 rows, which shows whether the time grows in step with
// the memo.
BENCHMARK(ReadEveryRow)->RangeMultiplier(10)->Range(1000, 1000000)->Unit(benchmark::kMillisecond);

void Calculate(benchmark::State &state)
{
    MemoRows rows(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(calculate(rows));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(Calculate)->RangeMultiplier(10)->Range(1000, 1000000)->Unit(benchmark::kMillisecond);

void JoinPass(benchmark::State &state)
{
    MemoRows rows(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(joinSums(rows));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(JoinPass)->RangeMultiplier(10)->Range(1000, 1000000)->Unit(benchmark::kMillisecond);

} // namespace

// Defines main, so it has to stand outside the unnamed namespace.
BENCHMARK_MAIN();
