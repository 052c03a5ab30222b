// mitoka-calc run on the same input as a window test, for the window's
// result to be compared with it.
#pragma once

#include <QByteArray>
#include <QProcess>
#include <QStringList>
#include <QtDebug>

namespace fixture {

inline QByteArray calc(const QStringList &arguments, const QByteArray &input)
{
    QProcess process;
    process.start(QStringLiteral(MITOKA_CALC_PATH), arguments);
    process.write(input);
    process.closeWriteChannel();
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        qWarning() << "mitoka-calc failed:" << process.readAllStandardError();
    return process.readAllStandardOutput();
}

} // namespace fixture
