// The main window: its controls, loaded by name from the window's layout,
// the operations that write its columns, and the handlers of its commands.
#pragma once

#include <calculation.h>

#include <QWidget>

#include <string_view>

class QPushButton;
class QStackedWidget;

namespace mitoka {
class DoubtfulRowsView;
class Memo;
class MemoRows;
class Panel;
} // namespace mitoka

class TForm2 : public QWidget {
public:
    // The layout resource the window is built from.
    static const QString LayoutPath;

    explicit TForm2(QWidget *parent = nullptr);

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

    // Writes one denomination row of the result column.
    void ShowRow(int row, int faceMultiplier, mitoka::Count count, std::string_view zeroSuffix);
    // Rewrites the denomination rows from the tally.
    void ShowTally();
    // Computes the grand total and writes it into the total row.
    void ShowGrandTotal();
    // Empties the entry memo and puts the tally and the result column back
    // to their start-up state.
    void ClearAll();
    // The join pass over the entry memo, one undo step.
    void JoinSums();

private:
    // Holds the result column's row access while a command writes its rows,
    // so that they all reach the column as one edit.
    class ResultEdit;

    void bindHandlers();
    void applyWindowSettings(const QWidget &form);

    mitoka::MemoRows *m_resultRows = nullptr;           // set while a ResultEdit is open
    mitoka::DoubtfulRowsView *m_doubtfulRows = nullptr; // owned by the window
};

// The program's one main window.
extern TForm2 *Form2;
