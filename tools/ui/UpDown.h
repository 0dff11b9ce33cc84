#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

// A spin control attached to a text field, its buddy: two arrow buttons that step the number in
// the field by one within Min..Max and write the new value into the field. The Up and Down keys
// in the field step it too. When the field holds no number, the step starts from the value the
// control last wrote.
class UpDown : public QWidget {
    Q_OBJECT
public:
    UpDown(const QString& name, QLineEdit* buddy, int min, int max, QWidget* parent);

    int Value() const { return value_; }
    void stepBy(int steps);

    QToolButton* upButton() const { return up_; }
    QToolButton* downButton() const { return down_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* buddy_;
    QToolButton* up_;
    QToolButton* down_;
    int min_;
    int max_;
    int value_;
};
