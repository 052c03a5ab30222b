// The commands a window adds beside its buttons, built from the shared
// table (command_table.h): the printed sheet (Ctrl+P), each person's
// envelope on the clipboard (Ctrl+Shift+C), the faces to pay with and the
// rows not counted, in the memos' context menus after a separator. The
// options live for the run only; the window starts with the design's faces.
#pragma once

#include <command_table.h>

#include <QObject>

#include <cstddef>

class QAction;
class QMenu;
class QPlainTextEdit;
class TForm2;

namespace mitoka {

class ReportCommands : public QObject, public frontend::ExtraCommandHandlers {
    Q_OBJECT

public:
    // Adds the shortcuts to `form` and the items to its memos' menus.
    explicit ReportCommands(TForm2 &form);
    ~ReportCommands() override;

    // The clipboard's table as memo rows at the entry memo's caret, one
    // undo step; a message box, and no change, when it holds no table.
    void pasteTable() override;
    // The sheet's title and date asked (sheet_title_dialog.h), then 計算
    // and the sheet in a private temporary file (sheet_files.h) opened by
    // the desktop's browser; a message box when there is none.
    void printSheet() override;
    // 計算, then the envelope table on the clipboard as tab-separated text,
    // Unicode and code page 932.
    void copyEnvelopes() override;
    // The list of the rows the last 計算 did not count as written.
    void listDoubtfulRows() override;
    // Pays with the face of the denomination table at `index`, or not. The
    // smallest face always pays.
    void setFaceInUse(std::size_t index, bool inUse);

    // The items after the standard ones of a memo's context menu.
    void addItems(QMenu &menu);

private:
    void showMenu(QPlainTextEdit &memo, const QPoint &position);
    QAction *addFaceItem(QMenu &menu, const QString &label, std::size_t face);

    TForm2 &m_form;
};

} // namespace mitoka
