// The Copy command of a column: its whole text on the system clipboard, rows
// joined by CR LF exactly as the column holds them.
#pragma once

#include <QString>

class QPlainTextEdit;

namespace mitoka {

// Besides ordinary text, the clipboard offers the exact code page 932 bytes
// under this type, for programs that want Shift-JIS.
inline const QString ShiftJisMimeType = QStringLiteral("text/plain;charset=Shift_JIS");

// The memo's text with CR LF between its stored lines.
QString textWithCrLf(const QPlainTextEdit &memo);

// Selects the whole text of `memo` (unseen while it lacks the focus) and
// replaces the clipboard's content with it. The focus stays where it is.
void copyWholeText(QPlainTextEdit &memo);

} // namespace mitoka
