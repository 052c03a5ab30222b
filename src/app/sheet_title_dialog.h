// The dialog the print command (Ctrl+P) opens first: the sheet's title and
// an optional date, filled with the last ones (frontend/sheet_title.h), so
// that Enter prints at once and Escape prints nothing. A date that is no
// day of the calendar is said in the dialog, which stays open with what
// was typed.
#pragma once

#include <QDialog>

#include <memory>
#include <optional>

class QLabel;
class QLineEdit;

namespace mitoka {

// Declared, not included: moc cannot read the standard headers it needs.
namespace reports {
struct SheetHeading;
}

class SheetTitleDialog : public QDialog {
    Q_OBJECT

public:
    explicit SheetTitleDialog(QWidget *parent = nullptr);
    ~SheetTitleDialog() override;

    // The heading accepted; valid once exec() returned Accepted.
    const reports::SheetHeading &heading() const { return *m_heading; }

    QLineEdit *titleEdit() const { return m_title; }
    QLineEdit *dateEdit() const { return m_date; }
    QLabel *errorLabel() const { return m_error; }

    void accept() override;

private:
    QLineEdit *m_title;
    QLineEdit *m_date;
    QLabel *m_error;
    std::unique_ptr<reports::SheetHeading> m_heading;
};

// Opens the dialog over `parent`: the heading to print with, or nothing
// when it was cancelled.
std::optional<reports::SheetHeading> askSheetHeading(QWidget *parent);

} // namespace mitoka
