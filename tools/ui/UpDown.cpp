/*
 * Stacks two auto-repeating arrow buttons to fill the widget and ties them, and the buddy field's
 * Up and Down keys, to stepBy. stepBy starts from the field's number when the field holds one,
 * otherwise from value_. It steps, clamps to min..max and writes the result back into the field.
 * value_ begins at min, or at the field's number when the constructor finds one.
 */
#include "tools/ui/UpDown.h"

#include "tools/FieldNumber.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

QToolButton* makeArrow(const char* name, Qt::ArrowType arrow, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setArrowType(arrow);
    button->setAutoRepeat(true);
    // Clicking an arrow leaves focus in the buddy field.
    button->setFocusPolicy(Qt::NoFocus);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    return button;
}

} // namespace

UpDown::UpDown(const QString& name, QLineEdit* buddy, int min, int max, QWidget* parent)
    : QWidget(parent)
    , buddy_(buddy)
    , up_(makeArrow("up", Qt::UpArrow, this))
    , down_(makeArrow("down", Qt::DownArrow, this))
    , min_(min)
    , max_(max)
    , value_(min) {
    setObjectName(name);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(up_);
    layout->addWidget(down_);

    if (const std::optional<double> number = WholeNumber(buddy_->text())) {
        value_ = int(std::clamp(RoundHalfEven(*number), double(min_), double(max_)));
    }
    connect(up_, &QToolButton::clicked, this, [this] { stepBy(1); });
    connect(down_, &QToolButton::clicked, this, [this] { stepBy(-1); });
    buddy_->installEventFilter(this);
}

void UpDown::stepBy(int steps) {
    double from = value_;
    if (const std::optional<double> number = WholeNumber(buddy_->text())) {
        from = RoundHalfEven(*number);
    }
    // Clamping after the step brings an out-of-range field back: with max 10, a field reading 15
    // and Up give 10.
    value_ = int(std::clamp(from + steps, double(min_), double(max_)));
    const QString text = QString::number(value_);
    if (buddy_->text() != text) {
        buddy_->setText(text);
    }
}

bool UpDown::eventFilter(QObject* watched, QEvent* event) {
    if (watched == buddy_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            stepBy(key == Qt::Key_Up ? 1 : -1);
            // Returning true keeps the key from reaching the field.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
