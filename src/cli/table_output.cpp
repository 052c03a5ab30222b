#include "table_output.h"

#include "cp932.h"

#include <QList>
#include <QString>

#include <algorithm>
#include <array>
#include <optional>

namespace mitoka::cli {
namespace {

struct TableLine {
    QString label;
    QString pieces;
    QString yen;
};

// Terminal columns of a text: the table's Japanese labels are all wide
// characters, two columns each.
qsizetype displayWidth(const QString &text)
{
    qsizetype width = 0;
    for (const QChar c : text)
        width += c.unicode() >= 0x1100 ? 2 : 1;
    return width;
}

QString alignRight(const QString &text, qsizetype width)
{
    return QString(std::max<qsizetype>(0, width - displayWidth(text)), u' ') + text;
}

// The counter index of a face value, or nothing for the 2000 note.
std::optional<std::size_t> counterOf(int faceValue)
{
    const auto it = std::find(Denominations.begin(), Denominations.end(), faceValue);
    if (it == Denominations.end())
        return std::nullopt;
    return static_cast<std::size_t>(it - Denominations.begin());
}

QList<TableLine> tableLines(const Tally &tally)
{
    constexpr std::array FaceValues = {10000, 5000, 2000, 1000, 500, 100, 50, 10, 5, 1};
    QList<TableLine> lines;
    lines.append({QStringLiteral("金種"), QStringLiteral("枚数"), QStringLiteral("金額")});
    for (const int face : FaceValues) {
        const QString label = QString::number(face);
        if (const auto counter = counterOf(face)) {
            const Count pieces = tally.counters[*counter];
            lines.append({label, QString::number(pieces), QString::number(pieces * face)});
        } else {
            lines.append({label, QStringLiteral("-"), QStringLiteral("-")});
        }
    }
    lines.append({QStringLiteral("合計"), QString(), QString::number(grandTotal(tally))});
    return lines;
}

} // namespace

QByteArray tableOutput(const Tally &tally, Encoding encoding)
{
    const QList<TableLine> lines = tableLines(tally);
    qsizetype labelWidth = 0, piecesWidth = 0, yenWidth = 0;
    for (const TableLine &line : lines) {
        labelWidth = std::max(labelWidth, displayWidth(line.label));
        piecesWidth = std::max(piecesWidth, displayWidth(line.pieces));
        yenWidth = std::max(yenWidth, displayWidth(line.yen));
    }
    const QString gap = QStringLiteral("  ");
    QString text;
    for (const TableLine &line : lines) {
        text += alignRight(line.label, labelWidth) + gap + alignRight(line.pieces, piecesWidth) +
                gap + alignRight(line.yen, yenWidth) + u'\n';
    }
    return encoding == Encoding::Utf8 ? text.toUtf8() : cp932::encode(text);
}

} // namespace mitoka::cli
