#include "Unit2.h"

#include "announcer.h"
#include "application.h"
#include "column_clipboard.h"
#include "doubtful_rows_view.h"
#include "form_handlers.h"
#include "form_loader.h"
#include "hints.h"
#include "keyboard_access.h"
#include "memo.h"
#include "memo_rows.h"
#include "panel.h"
#include "report_commands.h"
#include "screen_centring.h"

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

// Finds a control by both type and name. A control that is missing or of another type ends the
// construction with an exception, so the pointers set from here are not null.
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
    new mitoka::KeyboardAccess(*this, *memo_b, *Memo2);   // owned by the window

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

    // CustomizeWindowHint turns off the default title bar hints, so the window gets just the
    // buttons listed here and below.
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (form.property("minimizeButton").toBool())
        flags |= Qt::WindowMinimizeButtonHint;
    if (form.property("maximizeButton").toBool())
        flags |= Qt::WindowMaximizeButtonHint;
    // Changing the flags hides a widget that is already visible, so this belongs before the window
    // is shown.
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
    // The search is recursive and covers the nested controls. A control without the property gives
    // an invalid QVariant and is passed over.
    for (QWidget *widget : findChildren<QWidget *>()) {
        if (const QVariant name = widget->property("OnClick"); name.isValid()) {
            auto *button = qobject_cast<QAbstractButton *>(widget);
            if (!button)
                throw std::runtime_error("OnClick on a control that cannot be clicked");
            // The name is resolved once, while the window is built; the lambda keeps the member
            // pointer and passes the button on as the sender.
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

TForm2::~TForm2() = default;

// --- What the window commands need of the memos ----------------------------

void TForm2::editEntryRows(const std::function<void(mitoka::RowList &)> &pass)
{
    // The row access keeps its row count and texts up to date through a
    // pass's replacements, and writes them as one edit, one undo step.
    mitoka::MemoRows rows(*memo_b);
    pass(rows);
    rows.commit();
}

void TForm2::readEntryRows(const std::function<void(const mitoka::RowList &)> &read)
{
    read(mitoka::MemoRows(*memo_b));
}

void TForm2::clearEntry()
{
    mitoka::MemoRows(*memo_b).clear();
}

void TForm2::focusEntry()
{
    memo_b->setFocus();
}

void TForm2::beginResultEdit(const mitoka::ResultColumn *)
{
    m_resultRows = std::make_unique<mitoka::MemoRows>(*Memo2);
}

void TForm2::writeResultRow(std::size_t row, std::string_view text)
{
    m_resultRows->replaceRow(row, text);
}

void TForm2::endResultEdit()
{
    m_resultRows.reset(); // commits the writes
}

void TForm2::calculated()
{
    m_doubtfulRows->markRows();
}

void TForm2::announce(std::string_view utf8)
{
    mitoka::announce(*this, QString::fromUtf8(utf8.data(), qsizetype(utf8.size())));
}

// --- The commands ------------------------------------------------------------

void TForm2::B_B_calcClick(QObject *)
{
    Calculate();
}

void TForm2::B_B_waClick(QObject *)
{
    JoinSums();
}

void TForm2::B_B_ClsClick(QObject *)
{
    Clear();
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
    // Attached before exec(), which shows the box and returns only once it is closed.
    new mitoka::ScreenCentring(&box); // owned by the box
    box.exec();
}
