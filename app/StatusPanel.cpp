#include "app/StatusPanel.h"

#include <QPainter>
#include <QStyle>

StatusPanel::StatusPanel(int naturalWidth, Elide elide, QWidget* parent)
    : QLabel(parent)
    , naturalWidth_(naturalWidth)
    , elide_(elide) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

QSize StatusPanel::sizeHint() const {
    // A path panel takes what the others leave; the others grow with a longer text.
    const QSize text = QLabel::sizeHint();
    const int width =
        elide_ == Elide::Middle ? naturalWidth_ : std::max(naturalWidth_, text.width());
    return {width, text.height()};
}

QSize StatusPanel::minimumSizeHint() const {
    return {0, QLabel::minimumSizeHint().height()};
}

void StatusPanel::paintEvent(QPaintEvent* event) {
    if (elide_ == Elide::None) {
        QLabel::paintEvent(event);
        return;
    }
    QFrame::paintEvent(event);
    QPainter painter(this);
    const QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    painter.setClipRect(area);
    const QString shown = fontMetrics().elidedText(text(), Qt::ElideMiddle, area.width());
    style()->drawItemText(&painter, area, int(alignment()), palette(), isEnabled(), shown,
                          foregroundRole());
}
