// A framed label: a lowered outer and a raised inner bevel around a caption,
// reporting double-clicks.
#pragma once

#include <QLabel>

namespace mitoka {

class Panel : public QLabel {
    Q_OBJECT

public:
    explicit Panel(QWidget *parent = nullptr);

signals:
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
};

} // namespace mitoka
