// Keeps a top-level window centred on its screen when it is first shown,
// with its outer frame (title bar and border) included.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

class QWidget;

namespace mitoka {

class ScreenCentring : public QObject {
public:
    // Watches `window`, which owns this object.
    explicit ScreenCentring(QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Centres the window; true when it already was, with its frame known.
    bool centre();
    void check();

    QWidget *m_window;
    QTimer m_checks;
    QElapsedTimer m_sinceShown;
    bool m_shown = false;
    int m_centredChecks = 0;
};

} // namespace mitoka
