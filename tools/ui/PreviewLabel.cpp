/*
 * Shows plain text in a box, painting it itself so that long runs wrap.
 */
#include "tools/ui/PreviewLabel.h"

#include <QPainter>
#include <QTextOption>

PreviewLabel::PreviewLabel(QWidget* parent)
    : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setFrameStyle(QFrame::Box | QFrame::Plain);
}

void PreviewLabel::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    QTextOption option(alignment());
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    QString shown = text();
    // Text may hold CR LF breaks; they become a single LF before drawing.
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    // Half the width of an x is left free inside each side of the box.
    const int inset = fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2;
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    painter.drawText(QRectF(contentsRect().adjusted(inset, 0, -inset, 0)), shown, option);
}
