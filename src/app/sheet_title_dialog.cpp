#include "sheet_title_dialog.h"

#include <sheet_heading.h>
#include <sheet_title.h>

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace mitoka {
namespace {

QString text(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

std::string utf8(const QString &text)
{
    return text.toUtf8().toStdString();
}

} // namespace

SheetTitleDialog::SheetTitleDialog(QWidget *parent)
    : QDialog(parent), m_title(new QLineEdit(this)), m_date(new QLineEdit(this)),
      m_error(new QLabel(this)), m_heading(std::make_unique<reports::SheetHeading>())
{
    setObjectName(QStringLiteral("sheetTitleDialog"));
    setWindowTitle(text(frontend::SheetTitleCaption));
    m_title->setObjectName(QStringLiteral("sheetTitle"));
    m_date->setObjectName(QStringLiteral("sheetDate"));
    m_date->setPlaceholderText(text(frontend::SheetDateHint));
    m_error->setObjectName(QStringLiteral("sheetTitleError"));
    m_error->setTextFormat(Qt::PlainText);
    m_error->setWordWrap(true);
    m_error->hide();

    const frontend::SheetTitleFields &last = frontend::lastSheetTitleFields();
    m_title->setText(text(last.title));
    m_date->setText(text(last.date));
    m_title->setMinimumWidth(m_title->fontMetrics().averageCharWidth() * 40);

    auto *fields = new QFormLayout;
    fields->addRow(text(frontend::SheetTitleLabel), m_title);
    fields->addRow(text(frontend::SheetDateLabel), m_date);

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *print =
        buttons->addButton(text(frontend::SheetPrintButton), QDialogButtonBox::AcceptRole);
    buttons->addButton(text(frontend::SheetCancelButton), QDialogButtonBox::RejectRole);
    print->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(m_error);
    layout->addWidget(buttons);

    // Enter prints what is there; the title selected, so that typing
    // replaces it.
    m_title->selectAll();
    m_title->setFocus();
}

SheetTitleDialog::~SheetTitleDialog() = default;

void SheetTitleDialog::accept()
{
    const frontend::SheetTitleFields fields{utf8(m_title->text()), utf8(m_date->text())};
    frontend::SheetHeadingCheck check = frontend::sheetHeadingOf(fields);
    if (!check.heading) {
        m_error->setText(text(check.error));
        m_error->show();
        m_date->setFocus();
        m_date->selectAll();
        return;
    }
    *m_heading = std::move(*check.heading);
    frontend::rememberSheetTitleFields(fields);
    QDialog::accept();
}

std::optional<reports::SheetHeading> askSheetHeading(QWidget *parent)
{
    SheetTitleDialog dialog(parent);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    // The keyboard back to the window, whose shortcuts and menus need it:
    // a window manager need not give it back when the dialog goes.
    if (parent)
        parent->activateWindow();
    if (!accepted)
        return std::nullopt;
    return dialog.heading();
}

} // namespace mitoka
