/*
 * Loads a whole file or standard input into memory and hands back any failure as a message in the
 * result, with the source's name set in every case.
 */
#include "input_reader.h"

#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace mitoka::cli {
namespace {

bool isStandardInput(const QString &path)
{
    return path.isEmpty() || path == u"-";
}

} // namespace

Input readInput(const QString &path)
{
    Input input;
    QFile file;
    if (isStandardInput(path)) {
        input.displayName = QStringLiteral("standard input");
        // A QFile opened on an existing FILE handle does not close it, so stdin stays open after
        // this function returns.
        if (!file.open(stdin, QIODevice::ReadOnly)) {
            input.error = QStringLiteral("Cannot read standard input: %1").arg(file.errorString());
            return input;
        }
    } else {
        input.displayName = path;
        // QFile cannot open a directory but gives no useful reason.
        if (QFileInfo(path).isDir()) {
            input.error = QStringLiteral("Cannot read %1: it is a directory.").arg(path);
            return input;
        }
        file.setFileName(path);
        if (!file.open(QIODevice::ReadOnly)) {
            input.error = QStringLiteral("Cannot open %1: %2").arg(path, file.errorString());
            return input;
        }
    }
    input.bytes = file.readAll();
    // readAll() cannot report a failure itself, so the file's error state is checked afterwards.
    // Bytes read before the failure stay in the result beside the error.
    if (file.error() != QFileDevice::NoError)
        input.error =
            QStringLiteral("Cannot read %1: %2").arg(input.displayName, file.errorString());
    return input;
}

} // namespace mitoka::cli
