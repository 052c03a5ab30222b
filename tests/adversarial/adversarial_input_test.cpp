// Hostile entry texts: "?+?" and Calculate finish, rewrite exactly the sum
// rows, leave every other row as it was, and one undo brings back the text
// as entered.
#include "window_fixture.h"

namespace {

// `count` copies of `rows`, each row ended by a line break.
QString repeated(const QStringList &rows, int count)
{
    const QString block = rows.join(QLatin1Char('\n')) + QLatin1Char('\n');
    QString text;
    text.reserve(block.size() * count);
    for (int i = 0; i < count; ++i)
        text += block;
    return text;
}

QString lines(const QStringList &rows)
{
    return rows.join(QLatin1Char('\n'));
}

const QString Emoji = QStringLiteral("\U0001F600");
const QChar LoneHigh(char16_t(0xD800));
const QChar LoneLow(char16_t(0xDC00));

} // namespace

class AdversarialInputTest : public QObject {
    Q_OBJECT

private slots:
    void joinCalculateUndo_data();
    void joinCalculateUndo();
};

void AdversarialInputTest::joinCalculateUndo_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("paste");
    QTest::addColumn<QString>("joined"); // the memo after "?+?" and after Calculate
    QTest::addColumn<QString>("total");  // the total row after Calculate

    // NUL and other control bytes are neither digits nor spaces.
    QTest::newRow("control characters and NUL")
        << lines({QStringLiteral("12") + QChar(0), QChar(1) + QStringLiteral("500"),
                  QStringLiteral("\t300"), QStringLiteral("5\a"), QStringLiteral("\x1b[1m7"),
                  QStringLiteral("1+") + QChar(0) + QStringLiteral("2"),
                  QStringLiteral("300\x7f+200"), QStringLiteral("\f\v")})
        << false
        << lines({QStringLiteral("12") + QChar(0), QChar(1) + QStringLiteral("500"),
                  QStringLiteral("\t300"), QStringLiteral("5\a"), QStringLiteral("\x1b[1m7"),
                  QStringLiteral("1"), QStringLiteral("500"), QStringLiteral("\f\v")})
        << QStringLiteral("501");

    // A character without a code page 932 code is the one byte "?", which
    // stops a number; an emoji is two UTF-16 units but still one byte.
    QTest::newRow("emoji and characters outside code page 932")
        << lines({Emoji + "1200", "1200" + Emoji, "700*3" + Emoji, Emoji + "+5",
                  Emoji.repeated(10) + "+5", QStringLiteral("€100"), QStringLiteral("한국어+1"),
                  QStringLiteral("ｱﾙﾌｧ\U00020B9F")})
        << false
        << lines({Emoji + "1200", "1200" + Emoji, "700*3" + Emoji, "5", "5", QStringLiteral("€100"),
                  "1", QStringLiteral("ｱﾙﾌｧ\U00020B9F")})
        << QStringLiteral("2111");

    QTest::newRow("lone surrogates")
        << lines({LoneHigh + QStringLiteral("1200"), QStringLiteral("1200") + LoneLow,
                  LoneLow + QStringLiteral("+7"), QStringLiteral("700*2") + LoneHigh,
                  QString(LoneLow) + LoneHigh})
        << false
        << lines({LoneHigh + QStringLiteral("1200"), QStringLiteral("1200") + LoneLow,
                  QStringLiteral("7"), QStringLiteral("700*2") + LoneHigh,
                  QString(LoneLow) + LoneHigh})
        << QStringLiteral("1407");

    const QStringList block = {"1200", "700*3", "300+200", QStringLiteral("メモ")};
    const QStringList joinedBlock = {"1200", "700*3", "500", QStringLiteral("メモ")};
    QTest::newRow("100,000 rows") << repeated(block, 25000) << false << repeated(joinedBlock, 25000)
                                  << QStringLiteral("95000000");

    // About 10 MB of UTF-8, pasted from the clipboard: long notes that wrap
    // over several rows (no digit, no "+" in them) among short rows.
    const QString note = QStringLiteral(
        "The quick brown fox jumps over the lazy dog, a note about the bus fare and the "
        "lunch money that everyone still owes the club");
    const QStringList pasted = {note, QStringLiteral("1+2"), QStringLiteral("1200"),
                                QStringLiteral("700円が3人"), Emoji + QChar(1)};
    QStringList pastedJoined = pasted;
    pastedJoined[1] = QStringLiteral("3");
    const int blocks = 10'000'000 / int(repeated(pasted, 1).toUtf8().size());
    QTest::newRow("10 MB paste") << repeated(pasted, blocks) << true
                                 << repeated(pastedJoined, blocks)
                                 << QString::number(qint64(blocks) * (3 + 1200));

    // One stored line of 1 MB in code page 932, wrapping over many rows.
    const QString huge = QStringLiteral("あ").repeated(512 * 1024);
    QTest::newRow("single 1 MB line") << huge + QStringLiteral("\n1200") << false
                                      << huge + QStringLiteral("\n1200") << QStringLiteral("1200");
}

void AdversarialInputTest::joinCalculateUndo()
{
    QFETCH(QString, entry);
    QFETCH(bool, paste);
    QFETCH(QString, joined);
    QFETCH(QString, total);

    fixture::Window w;
    if (paste) {
        w.setEntry(QString());
        QGuiApplication::clipboard()->setText(entry);
        w->memo_b->paste();
    } else {
        w.setEntry(entry);
    }
    QCOMPARE(w->memo_b->toPlainText(), entry);

    for (QPushButton *command : {w->B_B_wa, w->B_B_calc}) {
        w.click(command);
        QCOMPARE(w->memo_b->toPlainText(), joined);
        if (joined != entry) {
            w->memo_b->setFocus();
            QTest::keyClick(w->memo_b, Qt::Key_Z, Qt::ControlModifier);
            QCOMPARE(w->memo_b->toPlainText(), entry);
        }
    }
    QCOMPARE(w.resultRows().at(11), total);
}

MITOKA_TEST_MAIN(AdversarialInputTest)
#include "adversarial_input_test.moc"
