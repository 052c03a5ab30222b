// The window's Calculate and "?+?" on an entry memo of ROWS rows, beside
// merely reading every row of the same memo through the row access. Prints
// one line per step: its name, the rows, the median milliseconds of RUNS
// runs; then the process's peak resident size in KiB and the total row.
// "ascii" writes the memo's notes in ASCII instead of Japanese. "load" is
// setPlainText of the same text, the cost of merely showing it.
// With "line", times "?+?" on one stored line of BYTES bytes of "300+200 ",
// which the memo wraps into many rows.
//   QT_QPA_PLATFORM=offscreen window_benchmark ROWS [RUNS [ascii]]
//   QT_QPA_PLATFORM=offscreen window_benchmark line BYTES [RUNS]
#include "memo_text.h"

#include "Unit2.h"
#include "application.h"
#include "byte_text.h"
#include "memo.h"
#include "memo_rows.h"

#include <QElapsedTimer>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

namespace {

// Fills the memo afresh, lets the window settle, then times `step` alone.
double medianMilliseconds(TForm2 &form, const QString &text, int runs,
                          const std::function<void()> &step)
{
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        form.memo_b->setPlainText(text);
        QCoreApplication::processEvents();
        QElapsedTimer timer;
        timer.start();
        step();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
        QCoreApplication::processEvents();
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    mitoka::MitokaApplication application(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: window_benchmark ROWS [RUNS [ascii]]\n");
        return 2;
    }
    TForm2 form;
    Form2 = &form;
    form.show();
    QCoreApplication::processEvents();

    if (std::strcmp(argv[1], "line") == 0 && argc > 2) {
        const long bytes = std::atol(argv[2]);
        const int runs = argc > 3 ? std::max(1, std::atoi(argv[3])) : 3;
        const QString line = QStringLiteral("300+200 ").repeated(bytes / 8);
        const double join =
            medianMilliseconds(form, line, runs, [&] { form.B_B_waClick(nullptr); });
        std::printf("line_join\t%ld\t%.2f\n", bytes, join);
        Form2 = nullptr;
        return 0;
    }

    const long rows = std::atol(argv[1]);
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    const bool asciiOnly = argc > 3 && std::strcmp(argv[3], "ascii") == 0;
    const QString text = QString::fromStdString(mitoka::bench::memoText(rows, asciiOnly));

    std::size_t bytesRead = 0;
    const double read = medianMilliseconds(form, text, runs, [&] {
        const mitoka::MemoRows memo(*form.memo_b);
        const std::size_t count = memo.count();
        for (std::size_t i = 0; i < count; ++i)
            bytesRead += memo.row(i, mitoka::RowTextCapacity).size();
    });
    const double load =
        medianMilliseconds(form, QString(), runs, [&] { form.memo_b->setPlainText(text); });
    const double calculate =
        medianMilliseconds(form, text, runs, [&] { form.B_B_calcClick(nullptr); });
    const double join = medianMilliseconds(form, text, runs, [&] { form.B_B_waClick(nullptr); });

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("read\t%ld\t%.2f\n", rows, read);
    std::printf("load\t%ld\t%.2f\n", rows, load);
    std::printf("calculate\t%ld\t%.2f\n", rows, calculate);
    std::printf("join\t%ld\t%.2f\n", rows, join);
    std::printf("peak_kib\t%ld\t%ld\n", rows, usage.ru_maxrss);
    std::printf("total\t%ld\t%s\n", rows, qPrintable(form.Memo2->document()->lastBlock().text()));
    Form2 = nullptr;
    return bytesRead == 0 && rows > 0 ? 1 : 0;
}
