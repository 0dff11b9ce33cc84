#include "editor/ObliqueLabel.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyle>

namespace {

// How far the top of a glyph leans right, for each pixel of its height.
constexpr qreal Slant = 0.2;

} // namespace

void ObliqueLabel::paintEvent(QPaintEvent* event) {
    if (!font().italic()) {
        QLabel::paintEvent(event);
        return;
    }
    QFont upright = font();
    upright.setItalic(false);

    // The line where the alignment places it. The glyphs go in as outlines, since glyphs drawn
    // from the font's cache need not follow a shear.
    const QFontMetricsF metrics(upright);
    const QRect line = QStyle::alignedRect(
        layoutDirection(), alignment(),
        QSizeF(metrics.horizontalAdvance(text()), metrics.height()).toSize(), contentsRect());
    const qreal baseline = line.top() + metrics.ascent();
    QPainterPath glyphs;
    glyphs.addText(QPointF(line.left(), baseline), upright, text());

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(0, baseline);
    painter.shear(-Slant, 0);
    painter.translate(0, -baseline);
    painter.fillPath(glyphs, palette().color(QPalette::WindowText));
}
