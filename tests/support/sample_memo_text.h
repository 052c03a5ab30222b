// The sample memo as Qt text, for the tests of mitoka-calc and of the Qt
// window. Decoded by Qt's converter for code page 932 (ICU's Windows-31J),
// not by this project's codec, so that a fault of the codec cannot hide in
// what the tests expect.
#pragma once

#include "sample_memo.h"

#include <QByteArray>
#include <QString>
#include <QStringDecoder>
#include <QtGlobal>

namespace mitoka::test {

// The sample's bytes: every row, code page 932, followed by an LF.
inline QByteArray sampleMemoCp932()
{
    return QByteArray(SampleMemoFile.data(), qsizetype(SampleMemoFile.size()));
}

// The sample's text: every row followed by an LF.
inline QString sampleMemoText()
{
    QStringDecoder decoder("windows-31j");
    if (!decoder.isValid())
        qFatal("Qt has no converter for code page 932 (Windows-31J) to read the sample memo");
    const QString text = decoder.decode(sampleMemoCp932());
    if (decoder.hasError())
        qFatal("the sample memo is not valid code page 932");
    return text;
}

} // namespace mitoka::test
