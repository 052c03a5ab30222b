// The rows the entry memo starts with (tests/support/sample_memo.txt), in
// both encodings, and what mitoka-calc prints for them.
#pragma once

#include "sample_memo_text.h"

#include <QByteArray>
#include <QStringList>

inline QStringList sampleRows()
{
    QStringList rows = mitoka::test::sampleMemoText().split(u'\n');
    rows.removeLast(); // after the last row's LF
    return rows;
}

// The sample as a UTF-8 file: every row followed by an LF.
inline QByteArray sampleUtf8()
{
    return mitoka::test::sampleMemoText().toUtf8();
}

// The sample as a code page 932 file: every row followed by an LF.
inline QByteArray sampleCp932()
{
    return mitoka::test::sampleMemoCp932();
}

// The result column after Calculate with the amounts of the sample text.
inline const QByteArray SampleColumn =
    "\r\n0000\r\n000\r\n000\r\n1000\r\n2000\r\n1700\r\n50\r\n0\r\n"
    "\r\n\r\n4750";

// The readable table for the sample text, in UTF-8.
inline const QByteArray SampleTable = " 金種  枚数  金額\n"
                                      "10000     0     0\n"
                                      " 5000     0     0\n"
                                      " 2000     -     -\n"
                                      " 1000     1  1000\n"
                                      "  500     4  2000\n"
                                      "  100    17  1700\n"
                                      "   50     1    50\n"
                                      "   10     0     0\n"
                                      "    5     0     0\n"
                                      "    1     0     0\n"
                                      " 合計        4750\n"
                                      "数えていない行が 1 行あります: 9行目「700円が3人」"
                                      "金額として読めません\n";
