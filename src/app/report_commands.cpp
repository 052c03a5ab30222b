#include "report_commands.h"

#include "Unit2.h"
#include "column_clipboard.h"
#include "doubtful_rows_view.h"
#include "memo.h"
#include "memo_rows.h"
#include "sheet_files.h"

#include <application_identity.h>
#include <doubtful_list.h>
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

const QKeySequence PrintKeys(Qt::CTRL | Qt::Key_P);
const QKeySequence CopyEnvelopesKeys(Qt::CTRL | Qt::SHIFT | Qt::Key_C);

std::size_t index2000()
{
    return TwoThousandNote;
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
    connect(new QShortcut(PrintKeys, &form), &QShortcut::activated, this,
            &ReportCommands::printSheet);
    connect(new QShortcut(CopyEnvelopesKeys, &form), &QShortcut::activated, this,
            &ReportCommands::copyEnvelopes);
    for (Memo *memo : {form.Memo1, form.Memo2, form.memo_b}) {
        memo->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(memo, &QWidget::customContextMenuRequested, this,
                [this, memo](const QPoint &position) { showMenu(*memo, position); });
    }
}

ReportCommands::~ReportCommands() = default;

void ReportCommands::showMenu(QPlainTextEdit &memo, const QPoint &position)
{
    const std::unique_ptr<QMenu> menu(memo.createStandardContextMenu(position));
    addItems(*menu);
    menu->exec(memo.viewport()->mapToGlobal(position));
}

void ReportCommands::addItems(QMenu &menu)
{
    menu.addSeparator();
    QAction *print = menu.addAction(text(frontend::PrintSheetText) + QLatin1Char('\t') +
                                        PrintKeys.toString(QKeySequence::NativeText),
                                    this, &ReportCommands::printSheet);
    print->setObjectName(QStringLiteral("printSheet"));
    QAction *copy = menu.addAction(text(frontend::CopyEnvelopesText) + QLatin1Char('\t') +
                                       CopyEnvelopesKeys.toString(QKeySequence::NativeText),
                                   this, &ReportCommands::copyEnvelopes);
    copy->setObjectName(QStringLiteral("copyEnvelopes"));

    const auto addFaceItem = [this](QMenu &to, const QString &label, std::size_t index) {
        QAction *item = to.addAction(label);
        item->setObjectName(QStringLiteral("face%1").arg(Denominations[index].face));
        item->setCheckable(true);
        item->setChecked(pays(calculation::Faces, index));
        item->setEnabled(index != SmallestFace);
        connect(item, &QAction::toggled, this,
                [this, index](bool checked) { setFaceInUse(index, checked); });
        return item;
    };
    addFaceItem(menu, text(frontend::Use2000NoteText), index2000())
        ->setObjectName(QStringLiteral("use2000"));
    QMenu *faces = menu.addMenu(text(frontend::FacesInUseText));
    faces->setObjectName(QStringLiteral("facesInUse"));
    for (std::size_t i = 0; i < DenominationCount; ++i)
        addFaceItem(*faces, QString::number(Denominations[i].face), i);

    QAction *doubtful = menu.addAction(text(frontend::DoubtfulRowsCommandText), this, [this] {
        if (auto *view = m_form.findChild<DoubtfulRowsView *>())
            view->showList();
    });
    doubtful->setObjectName(QStringLiteral("doubtfulRows"));
}

void ReportCommands::setFaceInUse(std::size_t index, bool inUse)
{
    const FaceSet bit = faceBit(index);
    const FaceSet faces = calculation::Faces;
    if (const auto row =
            calculation::UseFaces(inUse ? FaceSet(faces | bit) : FaceSet(faces & FaceSet(~bit))))
        m_form.ShowRow(int(*row), 1, 0, startupResultColumn()[*row]);
}

void ReportCommands::copyEnvelopes()
{
    m_form.B_B_calcClick(nullptr);
    const std::string table =
        frontend::envelopeTableCp932(MemoRows(*m_form.memo_b), calculation::Tally);
    const QByteArray bytes(table.data(), qsizetype(table.size()));
    auto *data = new QMimeData;
    data->setText(cp932::decode(bytes).value_or(QString()));
    data->setData(ShiftJisMimeType, bytes);
    QGuiApplication::clipboard()->setMimeData(data);
}

void ReportCommands::printSheet()
{
    m_form.B_B_calcClick(nullptr);
    std::string page;
    try {
        page = frontend::sheetPage(MemoRows(*m_form.memo_b), calculation::Tally,
                                   calculation::Doubtful);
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
