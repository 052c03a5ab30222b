// 表を貼り付け in the Qt window: the clipboard's table converted by the
// shared rule (frontend/table_paste.h) and put at the entry memo's caret in
// place of its selection, as one step of undo.
#pragma once

#include <QString>

#include <optional>

class QPlainTextEdit;

namespace mitoka {

// Converts `clipboard` and inserts its rows into `memo`. Returns why
// nothing changed, for a message box, or nothing once the rows are in.
std::optional<QString> pasteTable(QPlainTextEdit &memo, const QString &clipboard);

} // namespace mitoka
