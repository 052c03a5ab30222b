// Times Calculate and "?+?" on a large entry memo. Not a test: run it by
// hand (QT_QPA_PLATFORM=offscreen ./calculate_benchmark [rows]).
#include "Unit2.h"
#include "application.h"
#include "memo.h"

#include <QElapsedTimer>
#include <QTextBlock>
#include <QTextStream>

#include <cstdio>
#include <ctime>

namespace {

enum class Rows { Amounts, AmountsAndNotes, Sums };

// Row 12, counted from 0, is "13" as an amount and "12+5" as a sum. With notes, rows 9, 19, 29 and
// so on are text in place of an amount. Each row ends in a line break, so the text ends with an
// empty row.
QString entryText(int rows, Rows kind)
{
    QString text;
    for (int i = 0; i < rows; ++i) {
        if (kind == Rows::Sums)
            text += QString::number(i % 5000) + QLatin1Char('+') + QString::number(i % 7);
        else if (kind == Rows::AmountsAndNotes && i % 10 == 9)
            text += QStringLiteral("700円が3人 and a note long enough to wrap in the memo");
        else
            text += QString::number(i % 5000 + 1);
        text += QLatin1Char('\n');
    }
    return text;
}

void timeCommand(TForm2 &form, const char *what, int rows, Rows kind,
                 void (TForm2::*command)(QObject *))
{
    form.memo_b->setPlainText(entryText(rows, kind));
    // Work that the new text has queued is done before the clock starts, so it is not counted as
    // the command's.
    QCoreApplication::processEvents();
    QElapsedTimer timer;
    timer.start();
    const std::clock_t cpuStart = std::clock();
    (form.*command)(nullptr);
    const double cpuMs = 1000.0 * double(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    // The total shows that Calculate did its work; after "?+?" it is still that of the Calculate
    // before it, as that command leaves the result column alone.
    std::printf("%-40s %7d rows: %6lld ms (%6.0f ms CPU), total row %s\n", what, rows,
                static_cast<long long>(timer.elapsed()), cpuMs,
                qPrintable(form.Memo2->document()->lastBlock().text()));
}

} // namespace

int main(int argc, char **argv)
{
    mitoka::MitokaApplication app(argc, argv);
    // An argument that is no number gives 0, and so an empty memo.
    const int rows = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100000;
    TForm2 form;
    form.show();
    QCoreApplication::processEvents();
    timeCommand(form, "Calculate, amounts", rows, Rows::Amounts, &TForm2::B_B_calcClick);
    if (argc > 2) // only the first case, for profiling
        return 0;
    timeCommand(form, "Calculate, amounts and wrapped notes", rows, Rows::AmountsAndNotes,
                &TForm2::B_B_calcClick);
    timeCommand(form, "Calculate, every row a sum", rows, Rows::Sums, &TForm2::B_B_calcClick);
    timeCommand(form, "?+?, every row a sum", rows, Rows::Sums, &TForm2::B_B_waClick);
    return 0;
}
