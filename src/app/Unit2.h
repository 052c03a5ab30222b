// The main window: its controls, loaded by name from the window's layout,
// the handlers of its commands, and what the shared window commands need of
// its memos.
#pragma once

#include <calculation.h>
#include <window_commands.h>

#include <QWidget>

#include <functional>
#include <memory>
#include <string_view>

class QPushButton;
class QStackedWidget;

namespace mitoka {
class DoubtfulRowsView;
class Memo;
class MemoRows;
class Panel;
} // namespace mitoka

class TForm2 : public QWidget, public mitoka::frontend::WindowCommands {
public:
    // The layout resource the window is built from.
    static const QString LayoutPath;

    explicit TForm2(QWidget *parent = nullptr);
    ~TForm2() override;

    // The controls, as the layout names them.
    QStackedWidget *Notebook2 = nullptr;
    mitoka::Memo *Memo1 = nullptr;   // denomination column
    mitoka::Memo *Memo2 = nullptr;   // result column
    mitoka::Memo *memo_b = nullptr;  // entry memo
    QPushButton *B_B_Cls = nullptr;  // "消去"
    QPushButton *B_B_calc = nullptr; // "計算"
    QPushButton *B_B_end = nullptr;  // "終了"
    QPushButton *B_B_wa = nullptr;   // "?+?"
    mitoka::Panel *Panel1 = nullptr; // title panel
    QPushButton *Button1 = nullptr;  // "Copy" above the denomination column
    QPushButton *Button2 = nullptr;  // "Copy" above the result column
    mitoka::Panel *Panel2 = nullptr; // maker panel

    // Event handlers, bound to their controls by the layout.
    void B_B_ClsClick(QObject *Sender);
    void B_B_waClick(QObject *Sender);
    void B_B_endClick(QObject *Sender);
    void B_B_calcClick(QObject *Sender);
    void Button1Click(QObject *Sender);
    void Button2Click(QObject *Sender);
    void Panel2DblClick(QObject *Sender);

    // ShowRow, ShowTally, ShowGrandTotal, ClearAll, JoinSums and Calculate
    // are the shared WindowCommands'; the window gives them its memos.

private:
    void editEntryRows(const std::function<void(mitoka::RowList &)> &pass) override;
    void readEntryRows(const std::function<void(const mitoka::RowList &)> &read) override;
    void clearEntry() override;
    void focusEntry() override;
    void beginResultEdit(const mitoka::ResultColumn *coming) override;
    void writeResultRow(std::size_t row, std::string_view text) override;
    void endResultEdit() override;
    void announce(std::string_view utf8) override;
    void calculated() override;

    void bindHandlers();
    void applyWindowSettings(const QWidget &form);

    // The result column's row access while a command writes its rows, so
    // that they all reach the column as one edit.
    std::unique_ptr<mitoka::MemoRows> m_resultRows;
    mitoka::DoubtfulRowsView *m_doubtfulRows = nullptr; // owned by the window
};

// The program's one main window.
extern TForm2 *Form2;
