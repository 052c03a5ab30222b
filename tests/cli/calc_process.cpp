/*
 * Starts a child process, directly or through a shell, and hands it to finish(), which feeds it,
 * waits and collects the result. The checks build up: runCalc only reports, runCalcOk also expects
 * status 0, and calcOutput also expects an empty standard error.
 */
#include "calc_process.h"

#include <QProcess>

#include <gtest/gtest.h>

namespace {

CalcRun finish(QProcess &process, const QByteArray &input)
{
    // A failed start or a timeout returns these defaults: not finished, exit code -1, no output.
    CalcRun run;
    if (!process.waitForStarted())
        return run;
    process.write(input);
    // A child that reads to end of file would otherwise wait until the timeout.
    process.closeWriteChannel();
    // A generous guard against a hang, not a measure of speed.
    if (!process.waitForFinished(60'000)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.finished = process.exitStatus() == QProcess::NormalExit;
    // Meaningful only if finished is true.
    run.exitCode = process.exitCode();
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

} // namespace

CalcRun runCalc(const QStringList &arguments, const QByteArray &input)
{
    QProcess process;
    process.start(QStringLiteral(MITOKA_CALC_PATH), arguments);
    return finish(process, input);
}

CalcRun runCalcInShell(const QString &script)
{
    QProcess process;
    // setProcessEnvironment replaces the whole environment, so PATH and the rest must be copied
    // in.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("CALC"), QStringLiteral(MITOKA_CALC_PATH));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), script});
    return finish(process, {});
}

CalcRun runCalcOk(const QStringList &arguments, const QByteArray &input)
{
    const CalcRun run = runCalc(arguments, input);
    // EXPECT, since ASSERT cannot be used in a function that returns a value; the caller carries
    // on after a failure.
    EXPECT_TRUE(run.finished) << "mitoka-calc crashed or hung";
    EXPECT_EQ(run.exitCode, 0) << run.err.constData();
    return run;
}

QByteArray calcOutput(const QStringList &arguments, const QByteArray &input)
{
    const CalcRun run = runCalcOk(arguments, input);
    EXPECT_TRUE(run.err.isEmpty()) << run.err.constData();
    return run.out;
}
