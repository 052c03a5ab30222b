#include "report_commands.h"

#include "Unit2.h"
#include "column_clipboard.h"
#include "doubtful_rows_view.h"
#include "memo.h"
#include "menu_names.h"
#include "sheet_files.h"
#include "sheet_title_dialog.h"
#include "table_paste_command.h"

#include <application_identity.h>
#include <qt_code_page_932.h>
#include <tally_state.h>
#include <window_reports.h>

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QKeySequence>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QShortcut>
#include <QUrl>

namespace mitoka {
namespace {

QString text(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

QKeySequence keysOf(frontend::Shortcut shortcut)
{
    const Qt::KeyboardModifiers modifiers =
        shortcut.shift ? Qt::ControlModifier | Qt::ShiftModifier : Qt::ControlModifier;
    return QKeySequence(QKeyCombination(modifiers, Qt::Key(shortcut.key)));
}

// The item's text. No access key: the memo's own items already take the
// letters (貼り付け(&P), コピー(&C)). The shortcut is not in the text, where
// screen readers would read it as part of the name (with its tab), but the
// action's shortcut, which the menu shows right-aligned and screen readers
// read as the item's key.
QString itemText(const frontend::ExtraCommand &command)
{
    return text(command.text);
}

void showShortcut(QAction &item, const frontend::ExtraCommand &command)
{
    if (command.shortcut.key == 0)
        return;
    item.setShortcut(keysOf(command.shortcut));
    item.setShortcutVisibleInContextMenu(true);
}

void showMessage(TForm2 &form, const QString &message)
{
    QMessageBox box(QMessageBox::Warning, QString::fromUtf8(ApplicationTitle), message,
                    QMessageBox::Ok, &form);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

} // namespace

ReportCommands::ReportCommands(TForm2 &form) : QObject(&form), m_form(form)
{
    for (const frontend::ExtraCommand &command : frontend::ExtraCommands) {
        if (command.shortcut.key != 0)
            connect(new QShortcut(keysOf(command.shortcut), &form), &QShortcut::activated, this,
                    [this, run = command.run] { (this->*run)(); });
    }
    for (Memo *memo : {form.Memo1, form.Memo2, form.memo_b}) {
        memo->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(memo, &QWidget::customContextMenuRequested, this,
                [this, memo](const QPoint &position) { showMenu(*memo, position); });
    }
}

// Defined here because destroying the elements of m_sheets needs the complete QTemporaryFile,
// which the header only declares.
ReportCommands::~ReportCommands() = default;

void ReportCommands::showMenu(QPlainTextEdit &memo, const QPoint &position)
{
    const std::unique_ptr<QMenu> menu(memo.createStandardContextMenu(position));
    addItems(*menu);
    separateShortcutsFromNames(*menu);
    menu->exec(memo.viewport()->mapToGlobal(position));
}

QAction *ReportCommands::addFaceItem(QMenu &menu, const QString &label, std::size_t face)
{
    QAction *item = menu.addAction(label);
    item->setCheckable(true);
    item->setChecked(pays(tally::Faces, face));
    item->setEnabled(face != SmallestFace);
    connect(item, &QAction::toggled, this,
            [this, face](bool checked) { setFaceInUse(face, checked); });
    return item;
}

void ReportCommands::addItems(QMenu &menu)
{
    menu.addSeparator();
    for (const frontend::ExtraCommand &command : frontend::ExtraCommands) {
        QAction *item = nullptr;
        switch (command.kind) {
        case frontend::ExtraCommand::Kind::Command:
            item = menu.addAction(itemText(command), this,
                                  [this, run = command.run] { (this->*run)(); });
            break;
        case frontend::ExtraCommand::Kind::FaceOption:
            item = addFaceItem(menu, itemText(command), command.face);
            break;
        case frontend::ExtraCommand::Kind::FaceMenu: {
            QMenu *faces = menu.addMenu(itemText(command));
            for (std::size_t face = 0; face < DenominationCount; ++face)
                addFaceItem(*faces, text(frontend::faceItemText(face)), face)
                    ->setObjectName(text(frontend::faceItemName(face)));
            faces->setObjectName(text(command.name));
            continue;
        }
        }
        item->setObjectName(text(command.name));
        showShortcut(*item, command);
    }
}

void ReportCommands::listDoubtfulRows()
{
    if (auto *view = m_form.findChild<DoubtfulRowsView *>())
        view->showList();
}

void ReportCommands::setFaceInUse(std::size_t index, bool inUse)
{
    m_form.SetFaceInUse(index, inUse);
}

void ReportCommands::copyEnvelopes()
{
    const std::string table = m_form.CalculatedEnvelopeTable();
    const QByteArray bytes(table.data(), qsizetype(table.size()));
    auto *data = new QMimeData;
    data->setText(cp932::decode(bytes).value_or(QString()));
    data->setData(ShiftJisMimeType, bytes);
    QGuiApplication::clipboard()->setMimeData(data);
}

void ReportCommands::pasteTable()
{
    if (const std::optional<QString> message =
            mitoka::pasteTable(*m_form.memo_b, QGuiApplication::clipboard()->text()))
        showMessage(m_form, *message);
}

void ReportCommands::printSheet()
{
    const std::optional<reports::SheetHeading> heading = askSheetHeading(&m_form);
    if (!heading)
        return;
    std::string page;
    try {
        page = m_form.CalculatedSheetPage(*heading);
    } catch (const frontend::SheetTooLong &tooLong) {
        showMessage(m_form, QString::fromUtf8(tooLong.what()));
        return;
    }
    QString error;
    const std::optional<QString> sheet = sheets::write(page, error);
    if (!sheet) {
        showMessage(m_form, error);
        return;
    }
    const QUrl address = QUrl::fromLocalFile(*sheet);
    if (!QDesktopServices::openUrl(address))
        showMessage(m_form, text(frontend::NoBrowserText));
}

} // namespace mitoka
