/*
 * Draws up to two pages of a borrowed layout as a spread, each on a white sheet with a shadow over
 * a dark background. scale turns points into pixels. A fixed zoom multiplies by screen DPI over 72
 * and sets a minimum size, so the enclosing scroll area can scroll. Zoom 0 fits the spread into
 * the widget and drops the minimum. Wheel and keys only emit signals; the owner changes the page
 * or zoom and calls back setFirstPage or setZoom.
 */
#include "tate/ui/VerticalPageView.h"

#include "tate/VerticalLayout.h"
#include "tate/VerticalPainter.h"

#include <QKeyEvent>
#include <QPainter>
#include <QWheelEvent>

namespace {

// The space around and between the pages, in screen pixels.
constexpr int Gap = 16;

} // namespace

VerticalPageView::VerticalPageView(QWidget* parent)
    : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Dark);
}

void VerticalPageView::setPages(VerticalLayout* layout, VerticalPainter* painter) {
    layout_ = layout;
    painter_ = painter;
    updateMinimumSize();
    update();
}

void VerticalPageView::setFirstPage(int index) {
    first_ = index;
    update();
}

void VerticalPageView::setZoom(qreal zoom) {
    zoom_ = zoom;
    updateMinimumSize();
    update();
}

qreal VerticalPageView::scale() const {
    if (!layout_) {
        return 1;
    }
    const QSizeF paper = layout_->setup().paper;
    // A fixed zoom is the zoom times pixels per point; for example, 1.5 at 96 dpi gives 2 pixels
    // per point.
    if (zoom_ > 0) {
        return zoom_ * logicalDpiX() / 72.0;
    }
    // Fit mode takes the smaller of the width ratio (two pages, three gaps) and the height ratio
    // (one page, two gaps), never below 0.05. For a 595×842 pt page in a 1248×900 view: 1200/1190
    // ≈ 1.01 and 868/842 ≈ 1.03, so the scale is about 1.01.
    return std::max(0.05, std::min((width() - 3.0 * Gap) / (2 * paper.width()),
                                   (height() - 2.0 * Gap) / paper.height()));
}

void VerticalPageView::updateMinimumSize() {
    // In fit mode the minimum is zero, so the widget follows the window and nothing scrolls.
    if (!layout_ || zoom_ <= 0) {
        setMinimumSize(0, 0);
        return;
    }
    const QSizeF paper = layout_->setup().paper * scale();
    setMinimumSize(int(2 * paper.width()) + 3 * Gap, int(paper.height()) + 2 * Gap);
}

void VerticalPageView::paintEvent(QPaintEvent*) {
    if (!layout_ || !painter_) {
        return;
    }
    QPainter painter(this);
    const qreal s = scale();
    const QSizeF paper = layout_->setup().paper * s;
    const qreal spreadWidth = 2 * paper.width() + Gap;
    // The spread is centred when there is room, else pinned one gap from the edge, so the scroll
    // area can reach the left page.
    const qreal left = std::max<qreal>(Gap, (width() - spreadWidth) / 2);
    const qreal top = std::max<qreal>(Gap, (height() - paper.height()) / 2);
    for (int side = 0; side < 2; ++side) {
        const int index = first_ + side;
        if (!layout_->hasPage(index)) {
            break;
        }
        // The first page of the spread on the right, the next on the left.
        const QRectF sheet(QPointF(side == 0 ? left + paper.width() + Gap : left, top), paper);
        // The shadow is filled first, 3 px down and right, so the sheet covers most of it.
        painter.fillRect(sheet.translated(3, 3), QColor(0, 0, 0, 60));
        painter.fillRect(sheet, Qt::white);
        painter.save();
        painter.translate(sheet.topLeft());
        painter.scale(s, s);
        // After the translate and scale, the page paints in points from the sheet's top-left
        // corner.
        painter_->paintPage(painter, index);
        painter.restore();
    }
}

void VerticalPageView::wheelEvent(QWheelEvent* event) {
    // One notch is 120 units. Smaller touchpad deltas round to zero, and the event is ignored so
    // it passes on to the parent.
    const int notches = event->angleDelta().y() / 120;
    if (notches == 0) {
        event->ignore();
        return;
    }
    if (event->modifiers() & Qt::ControlModifier) {
        emit zoomStep(notches);
    } else {
        // Rolling down reads on.
        emit turn(-notches);
    }
    event->accept();
}

void VerticalPageView::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    // Left reads on, because later pages lie to the left.
    case Qt::Key_Left:
    case Qt::Key_PageDown:
    case Qt::Key_Down:
    case Qt::Key_Space:
        emit turn(1);
        break;
    case Qt::Key_Right:
    case Qt::Key_PageUp:
    case Qt::Key_Up:
    case Qt::Key_Backspace:
        emit turn(-1);
        break;
    case Qt::Key_Home:
        emit turnToEnd(false);
        break;
    case Qt::Key_End:
        emit turnToEnd(true);
        break;
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        emit zoomStep(1);
        break;
    case Qt::Key_Minus:
        emit zoomStep(-1);
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}
