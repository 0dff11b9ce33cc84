#pragma once

#include <QLabel>

// One panel of the main window's status bar. It asks for its natural width but gives way when the
// window is narrow: its text is clipped to its own frame, never drawn over its neighbours. A panel
// made with Elide::Middle shows a long text (a path) with its middle left out; text() still holds
// the whole of it.
class StatusPanel : public QLabel {
    Q_OBJECT
public:
    enum class Elide { None, Middle };

    StatusPanel(int naturalWidth, Elide elide, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int naturalWidth_;
    Elide elide_;
};
