/*
 * Joins a memo's stored lines into one string and offers it on the clipboard both as Unicode text
 * and as code page 932 bytes.
 */
#include "column_clipboard.h"

#include <qt_code_page_932.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextBlock>

namespace mitoka {

QString textWithCrLf(const QPlainTextEdit &memo)
{
    QString text;
    for (QTextBlock block = memo.document()->begin(); block.isValid(); block = block.next()) {
        // The break precedes every block but the first, so "1" and "2" give "1\r\n2" with none
        // trailing.
        if (block != memo.document()->begin())
            text += QStringLiteral("\r\n");
        text += block.text();
    }
    return text;
}

void copyWholeText(QPlainTextEdit &memo)
{
    memo.selectAll();
    const QString text = textWithCrLf(memo);
    auto *data = new QMimeData;
    data->setText(text);
    data->setData(ShiftJisMimeType, cp932::encode(text));
    QGuiApplication::clipboard()->setMimeData(data, QClipboard::Clipboard);
}

} // namespace mitoka
