#include "table_paste_command.h"

#include <table_paste.h>

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>

namespace mitoka {

std::optional<QString> pasteTable(QPlainTextEdit &memo, const QString &clipboard)
{
    QTextCursor cursor = memo.textCursor();
    // Each block of the memo is one row: the selection starts a row at the
    // start of its block and ends one at the end of its block.
    QTextCursor start = cursor;
    start.setPosition(cursor.selectionStart());
    QTextCursor end = cursor;
    end.setPosition(cursor.selectionEnd());
    const frontend::PastePlace place{start.atBlockStart(), end.atBlockEnd()};

    const frontend::TablePaste paste =
        frontend::tablePaste(clipboard.toUtf8().toStdString(), place, "\n");
    if (!paste.pastes())
        return QString::fromStdString(paste.message);
    cursor.beginEditBlock();
    cursor.insertText(QString::fromStdString(paste.text));
    cursor.endEditBlock();
    memo.setTextCursor(cursor);
    memo.ensureCursorVisible();
    return std::nullopt;
}

} // namespace mitoka
