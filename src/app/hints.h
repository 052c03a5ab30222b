// Hints: short help texts that pop up when the pointer rests on a control.
//
// Each widget may carry the dynamic properties "Hint" (text), "ShowHint" and
// "ParentShowHint" (booleans). A widget without "ShowHint" takes it from its
// parent, as does one whose "ParentShowHint" is on. The hint owner is the
// widget under the pointer if it shows hints, else its nearest ancestor that
// does; the text is the owner's own hint, else its nearest ancestor's.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

class QWidget;

namespace mitoka {

struct Hint {
    QWidget *owner = nullptr; // nullptr: no hint
    QString text;
};

// The hint shown for the pointer resting on `widget`.
Hint hintFor(const QWidget *widget);

// Shows hints for a window and all its controls.
class HintController : public QObject {
public:
    // Watches `window` and every widget inside it at this time.
    explicit HintController(QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showPending();
    void cancel();

    QTimer m_delay;
    QPointer<QWidget> m_owner;
    // A hint put away by a click or key stays away until the pointer has
    // left its owner.
    QPointer<QWidget> m_dismissed;
    QString m_text;
};

} // namespace mitoka
