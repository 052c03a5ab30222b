// The window as screen readers see it through QAccessible: every control of
// the form reached from the window's accessible object, with the name, role
// and description the form gives it, its visible text inside its name, and
// the announcements, which move no focus.
#include "window_fixture.h"

#include "announcer.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QFile>
#include <QHash>
#include <QSet>
#include <QXmlStreamReader>

namespace {

// A widget of the form file, as the file says it.
struct FormWidget {
    QString className;
    QString name;
    QString accessibleName;
    QString accessibleDescription;
    QString visibleText; // caption or title; "" for memos and containers
};

// The widgets of the form the window loads, read from the same file.
QList<FormWidget> formWidgets()
{
    QFile file(QStringLiteral(":/Unit2.ui"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QXmlStreamReader xml(&file);
    QList<FormWidget> widgets;
    QList<qsizetype> open; // indexes of the widgets being read
    QString property;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (xml.name() == u"widget") {
                const auto attributes = xml.attributes();
                widgets.append({attributes.value(QStringLiteral("class")).toString(),
                                attributes.value(QStringLiteral("name")).toString(),
                                {},
                                {},
                                {}});
                open.append(widgets.size() - 1);
                property.clear();
            } else if (xml.name() == u"property") {
                property = xml.attributes().value(QStringLiteral("name")).toString();
            } else if (xml.name() == u"string" && !open.isEmpty() && !property.isEmpty()) {
                FormWidget &widget = widgets[open.last()];
                const QString text = xml.readElementText();
                if (property == u"accessibleName")
                    widget.accessibleName = text;
                else if (property == u"accessibleDescription")
                    widget.accessibleDescription = text;
                else if (property == u"text" || property == u"windowTitle")
                    widget.visibleText = text;
            }
        } else if (xml.isEndElement()) {
            if (xml.name() == u"widget")
                open.removeLast();
            else if (xml.name() == u"property")
                property.clear();
        }
    }
    if (xml.hasError())
        return {};
    return widgets;
}

// Every accessible object below `root`, root included.
void collect(QAccessibleInterface *root, QSet<QObject *> &objects, int depth = 0)
{
    if (!root || depth > 20)
        return;
    objects.insert(root->object());
    for (int i = 0; i < root->childCount(); ++i)
        collect(root->child(i), objects, depth + 1);
}

QAccessible::Role expectedRole(const FormWidget &widget, bool top)
{
    // Qt gives a top-level widget that is neither a main window nor a
    // dialog the role of a client area.
    if (top)
        return QAccessible::Client;
    if (widget.className == u"QPushButton")
        return QAccessible::Button;
    if (widget.className == u"mitoka::Memo")
        return QAccessible::EditableText;
    if (widget.className == u"mitoka::Panel")
        return QAccessible::StaticText;
    return QAccessible::NoRole; // containers are not checked
}

} // namespace

class AccessibleTreeTest : public QObject {
    Q_OBJECT

private slots:
    void everyControlAsTheFormNamesIt();
    void copyButtonsAreToldApartByTheirVisibleWord();
    void anAnnouncementMovesNoFocus();
};

void AccessibleTreeTest::everyControlAsTheFormNamesIt()
{
    fixture::Window w;
    const QList<FormWidget> widgets = formWidgets();
    QVERIFY2(widgets.size() > 10, "the form could not be read");

    QSet<QObject *> reached;
    collect(QAccessible::queryAccessibleInterface(&*w), reached);

    int checked = 0;
    for (const FormWidget &widget : widgets) {
        const bool top = &widget == &widgets.first();
        const QAccessible::Role role = expectedRole(widget, top);
        if (role == QAccessible::NoRole)
            continue;
        QWidget *control = top ? &*w : w->findChild<QWidget *>(widget.name);
        QVERIFY2(control, qPrintable(widget.name));
        QVERIFY2(reached.contains(control), qPrintable(widget.name + " is not in the tree"));
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(control);
        QVERIFY2(accessible, qPrintable(widget.name));
        QVERIFY2(!widget.accessibleName.isEmpty(), qPrintable(widget.name + " has no name"));
        QCOMPARE(accessible->text(QAccessible::Name), widget.accessibleName);
        QCOMPARE(accessible->text(QAccessible::Description), widget.accessibleDescription);
        QCOMPARE(accessible->role(), role);
        // Label in name: what a sighted colleague reads on the control is
        // what a speech user can say to reach it.
        QVERIFY2(widget.accessibleName.contains(widget.visibleText),
                 qPrintable(widget.name + ": " + widget.accessibleName));
        ++checked;
    }
    // The window, three memos, six buttons and two panels.
    QCOMPARE(checked, 12);
}

void AccessibleTreeTest::copyButtonsAreToldApartByTheirVisibleWord()
{
    fixture::Window w;
    const QString first =
        QAccessible::queryAccessibleInterface(w->Button1)->text(QAccessible::Name);
    const QString second =
        QAccessible::queryAccessibleInterface(w->Button2)->text(QAccessible::Name);
    QCOMPARE(w->Button1->text(), QStringLiteral("Copy"));
    QCOMPARE(w->Button2->text(), QStringLiteral("Copy"));
    QVERIFY(first.startsWith(w->Button1->text()));
    QVERIFY(second.startsWith(w->Button2->text()));
    QVERIFY(first != second);
    // Each names the column beside it.
    QVERIFY(first.contains(w->Memo1->accessibleName()));
    QVERIFY(second.contains(w->Memo2->accessibleName()));
}

void AccessibleTreeTest::anAnnouncementMovesNoFocus()
{
    // What reaches the accessibility bus is checked on a desktop with one
    // (xvfb_announcement_check.sh); here, what the window holds.
    fixture::Window w;
    w->memo_b->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), w->memo_b);
    const QList<QWidget *> before = w->findChildren<QWidget *>();

    mitoka::announce(*w->B_B_calc, QStringLiteral("合計 4,750円"));
    mitoka::announce(*w->memo_b, QStringLiteral("合計 4,750円、数えていない行 2 行"));
    mitoka::announce(*w->memo_b, QString());

    QCOMPARE(QApplication::focusWidget(), w->memo_b);
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    // One notice for the window, whichever of its widgets announced, shown,
    // never focused, of the role Orca speaks, with the last text.
    QList<QWidget *> added;
    for (QWidget *child : w->findChildren<QWidget *>())
        if (!before.contains(child))
            added << child;
    QCOMPARE(added.size(), 1);
    QWidget *notice = added.first();
    QCOMPARE(notice->parentWidget(), &*w);
    QVERIFY(notice->isVisible());
    QCOMPARE(notice->focusPolicy(), Qt::NoFocus);
    QVERIFY(notice->testAttribute(Qt::WA_TransparentForMouseEvents));
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(notice);
    QCOMPARE(accessible->role(), QAccessible::Notification);
    QCOMPARE(accessible->text(QAccessible::Name),
             QStringLiteral("合計 4,750円、数えていない行 2 行"));
    // The notice takes no tab stop between the window's controls.
    QVERIFY(!accessible->state().focusable);
#else
    QCOMPARE(w->findChildren<QWidget *>().size(), before.size());
#endif
}

MITOKA_TEST_MAIN(AccessibleTreeTest)
#include "accessible_tree_test.moc"
