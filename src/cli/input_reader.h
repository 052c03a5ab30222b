// Reads the whole input at once, from a file or from standard input.
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace mitoka::cli {

struct Input {
    QByteArray bytes;
    // The error message when the input could not be read.
    std::optional<QString> error;
    // How messages name the input: the file's path or "standard input".
    QString displayName;
};

// `path` empty or "-" reads standard input.
Input readInput(const QString &path);

} // namespace mitoka::cli
