/*
 * Connects the vertical layout to the printer target, working in points. Page setup converts the
 * printer's page size from pixels with its vertical logical DPI, then grows it by the fixed
 * margin, so the layout sees the whole sheet. PrintVertical reverses this for each page: it scales
 * back to device pixels and shifts up and left by the margins. Layout point (left margin, top
 * margin) thus lands on the printable origin.
 */
#include "tate/ui/PrintVertical.h"

#include "editor/PrinterTarget.h"
#include "tate/VerticalLayout.h"
#include "tate/VerticalPainter.h"

#include <QPageSize>
#include <QPaintDevice>
#include <QPainter>

namespace {

// What the printer target keeps clear around the printable area, at least: 20 mm.
constexpr qreal MarginPoints = 20 / 25.4 * 72;

// Zero when there is no device or no DPI. PrinterPageSetup then gets an empty area and falls back
// to A4, and PrintVertical refuses to print.
qreal pointsPerPixel(PrinterTarget& printer) {
    const QPaintDevice* device = printer.Device();
    return device && device->logicalDpiY() > 0 ? 72.0 / device->logicalDpiY() : 0;
}

} // namespace

VerticalPageSetup PrinterPageSetup(PrinterTarget& printer) {
    const qreal scale = pointsPerPixel(printer);
    const QSizeF area = printer.PageSize() * scale;
    const QMarginsF margins(MarginPoints, MarginPoints, MarginPoints, MarginPoints);
    if (area.isEmpty()) {
        // No printer to ask: A4, the paper most writers here print on.
        return {QPageSize(QPageSize::A4).size(QPageSize::Point), margins};
    }
    return {area.grownBy(margins), margins};
}

// Only portrait paper under the manuscript style is turned. Width and height swap, and the margins
// turn a quarter: the old bottom becomes left, left becomes top, top becomes right, and right
// becomes bottom.
VerticalPageSetup SheetFor(const VerticalPageSetup& setup, VerticalStyle style) {
    if (style != VerticalStyle::Manuscript || setup.paper.width() >= setup.paper.height()) {
        return setup;
    }
    const QMarginsF& m = setup.margins;
    return {setup.paper.transposed(), QMarginsF(m.bottom(), m.left(), m.top(), m.right())};
}

bool PrintVertical(PrinterTarget& printer, VerticalLayout& layout) {
    const qreal scale = pointsPerPixel(printer);
    if (scale <= 0 || layout.area().isEmpty() ||
        !printer.BeginDoc(layout.document().styles.value(0).font)) {
        return false;
    }
    VerticalPainter pages(layout);
    for (int index = 0; layout.hasPage(index); ++index) {
        // The first page comes with BeginDoc; each later page needs NewPage to succeed first, or
        // the job is aborted.
        QPainter* painter = index > 0 && !printer.NewPage() ? nullptr : printer.Painter();
        if (!painter) {
            printer.AbortDoc();
            return false;
        }
        painter->save();
        painter->scale(1 / scale, 1 / scale);
        painter->translate(-layout.setup().margins.left(), -layout.setup().margins.top());
        pages.paintPage(*painter, index);
        painter->restore();
    }
    if (!printer.EndDoc()) {
        printer.AbortDoc();
        return false;
    }
    return true;
}
