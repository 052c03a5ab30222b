#include "Unit2.h"

#include "application.h"
#include "column_clipboard.h"
#include "doubtful_rows_view.h"
#include "form_handlers.h"
#include "form_loader.h"
#include "hints.h"
#include "memo.h"
#include "memo_rows.h"
#include "panel.h"
#include "report_commands.h"
#include "screen_centring.h"
#include "tally_state.h"

#include <byte_text.h>

#include <QMessageBox>
#include <QPushButton>
#include <QStackedWidget>
#include <QTextCursor>
#include <QVBoxLayout>

#include <memory>
#include <stdexcept>

TForm2 *Form2 = nullptr;

const QString TForm2::LayoutPath = QStringLiteral(":/Unit2.ui");

namespace {

template <typename Widget> Widget *control(QWidget &form, const char *name)
{
    auto *widget = form.findChild<Widget *>(QLatin1String(name));
    if (!widget)
        throw std::runtime_error(std::string("the window layout lacks the control ") + name);
    return widget;
}

auto handlerNamed(const QVariant &name)
{
    return mitoka::frontend::handlerNamed<TForm2>(name.toString().toStdString());
}

} // namespace

TForm2::TForm2(QWidget *parent) : QWidget(parent)
{
    QWidget *form = mitoka::loadForm(LayoutPath, this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(form);

    Notebook2 = control<QStackedWidget>(*this, "Notebook2");
    Memo1 = control<mitoka::Memo>(*this, "Memo1");
    Memo2 = control<mitoka::Memo>(*this, "Memo2");
    memo_b = control<mitoka::Memo>(*this, "memo_b");
    B_B_Cls = control<QPushButton>(*this, "B_B_Cls");
    B_B_calc = control<QPushButton>(*this, "B_B_calc");
    B_B_end = control<QPushButton>(*this, "B_B_end");
    B_B_wa = control<QPushButton>(*this, "B_B_wa");
    Panel1 = control<mitoka::Panel>(*this, "Panel1");
    Button1 = control<QPushButton>(*this, "Button1");
    Button2 = control<QPushButton>(*this, "Button2");
    Panel2 = control<mitoka::Panel>(*this, "Panel2");

    applyWindowSettings(*form);
    bindHandlers();
    new mitoka::HintController(this);                     // owned by the window
    m_doubtfulRows = new mitoka::DoubtfulRowsView(*this); // owned by the window
    new mitoka::ReportCommands(*this);                    // owned by the window

    // The first tab stop takes the focus when the window is first activated.
    QWidget *first = nextInFocusChain();
    while (first != this && !(first->focusPolicy() & Qt::TabFocus))
        first = first->nextInFocusChain();
    first->setFocus();
    memo_b->moveCursor(QTextCursor::Start);
}

void TForm2::applyWindowSettings(const QWidget &form)
{
    setWindowTitle(form.windowTitle());
    setAccessibleName(form.accessibleName());
    setAccessibleDescription(form.accessibleDescription());
    setWindowIconText(QString::fromUtf8(mitoka::ApplicationTitle));
    setFont(form.font());

    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (form.property("minimizeButton").toBool())
        flags |= Qt::WindowMinimizeButtonHint;
    if (form.property("maximizeButton").toBool())
        flags |= Qt::WindowMaximizeButtonHint;
    setWindowFlags(flags);

    if (form.property("fixedSize").toBool())
        setFixedSize(form.size());
    else
        resize(form.size());
    if (form.property("centreOnScreen").toBool())
        new mitoka::ScreenCentring(this); // owned by the window
}

void TForm2::bindHandlers()
{
    for (QWidget *widget : findChildren<QWidget *>()) {
        if (const QVariant name = widget->property("OnClick"); name.isValid()) {
            auto *button = qobject_cast<QAbstractButton *>(widget);
            if (!button)
                throw std::runtime_error("OnClick on a control that cannot be clicked");
            const auto handler = handlerNamed(name);
            connect(button, &QAbstractButton::clicked, this,
                    [this, handler, button] { (this->*handler)(button); });
        }
        if (const QVariant name = widget->property("OnDblClick"); name.isValid()) {
            auto *panel = qobject_cast<mitoka::Panel *>(widget);
            if (!panel)
                throw std::runtime_error("OnDblClick on a control that is not a panel");
            const auto handler = handlerNamed(name);
            connect(panel, &mitoka::Panel::doubleClicked, this,
                    [this, handler, panel] { (this->*handler)(panel); });
        }
    }
}

// --- The calculation commands ---------------------------------------------

class TForm2::ResultEdit {
public:
    // Opens the result column's row access unless one is open already; the
    // outermost ResultEdit writes the rows when it ends.
    explicit ResultEdit(TForm2 &form) : m_form(form)
    {
        if (!form.m_resultRows) {
            m_rows = std::make_unique<mitoka::MemoRows>(*form.Memo2);
            form.m_resultRows = m_rows.get();
        }
    }
    ~ResultEdit()
    {
        if (m_rows)
            m_form.m_resultRows = nullptr;
    }
    ResultEdit(const ResultEdit &) = delete;
    ResultEdit &operator=(const ResultEdit &) = delete;

    mitoka::MemoRows &rows() const { return *m_form.m_resultRows; }

private:
    TForm2 &m_form;
    std::unique_ptr<mitoka::MemoRows> m_rows; // committed as it is destroyed
};

void TForm2::ShowRow(int row, int faceMultiplier, mitoka::Count count, std::string_view zeroSuffix)
{
    ResultEdit(*this).rows().replaceRow(std::size_t(row),
                                        mitoka::rowText(count, faceMultiplier, zeroSuffix));
}

void TForm2::ShowTally()
{
    ResultEdit edit(*this);
    for (const mitoka::ResultRowRule &rule : calculation::ShownRows())
        ShowRow(int(rule.row), rule.faceMultiplier, calculation::Tally.counters[rule.counter],
                rule.zeroSuffix);
}

void TForm2::ShowGrandTotal()
{
    ResultEdit(*this).rows().replaceRow(mitoka::TotalRow, calculation::UpdateGrandTotal());
}

void TForm2::JoinSums()
{
    // The row access writes all the pass's replacements as one edit, which
    // is one undo step.
    mitoka::MemoRows rows(*memo_b);
    mitoka::joinSums(rows);
    rows.commit();
}

void TForm2::B_B_calcClick(QObject *)
{
    // One row access for both passes: it keeps its row count and texts up
    // to date through the join pass's replacements, and writes them as one
    // edit, one undo step.
    {
        mitoka::MemoRows rows(*memo_b);
        calculation::CalculateRows(rows);
        rows.commit();
    }
    {
        const ResultEdit edit(*this);
        ShowTally();
        ShowGrandTotal();
    }
    m_doubtfulRows->markRows();
    memo_b->setFocus();
}

void TForm2::B_B_waClick(QObject *)
{
    JoinSums();
}

// --- The window commands ---------------------------------------------------

void TForm2::ClearAll()
{
    mitoka::MemoRows(*memo_b).clear();
    calculation::ResetTally();
    ResultEdit edit(*this);
    ShowTally();
    edit.rows().replaceRow(mitoka::TotalRow, {});
}

void TForm2::B_B_ClsClick(QObject *)
{
    ClearAll();
    memo_b->setFocus();
}

void TForm2::B_B_endClick(QObject *)
{
    ClearAll();
    close();
}

void TForm2::Button1Click(QObject *)
{
    mitoka::copyWholeText(*Memo1);
}

void TForm2::Button2Click(QObject *)
{
    mitoka::copyWholeText(*Memo2);
}

void TForm2::Panel2DblClick(QObject *)
{
    // No parent: the box is centred on the screen, and as an application
    // modal box it keeps every window of the program from input.
    QMessageBox box(QMessageBox::NoIcon, QString::fromUtf8(mitoka::ApplicationTitle),
                    QString::fromUtf8(mitoka::ContactAddress), QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    new mitoka::ScreenCentring(&box); // owned by the box
    box.exec();
}
