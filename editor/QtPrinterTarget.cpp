#include "editor/QtPrinterTarget.h"

#include <QPainter>
#include <QPrinter>
#include <QTextLayout>

namespace {

constexpr double MarginMillimetres = 20;

} // namespace

QtPrinterTarget::QtPrinterTarget(std::shared_ptr<QPrinter> printer)
    : printer_(std::move(printer)) {}

QtPrinterTarget::~QtPrinterTarget() {
    if (painter_) {
        AbortDoc();
    }
}

bool QtPrinterTarget::IsValid() const {
    return printer_->isValid();
}

bool QtPrinterTarget::Landscape() const {
    return printer_->pageLayout().orientation() == QPageLayout::Landscape;
}

void QtPrinterTarget::setLandscape(bool landscape) {
    printer_->setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
}

bool QtPrinterTarget::BeginDoc(const QFont& font) {
    painter_ = std::make_unique<QPainter>();
    if (!painter_->begin(printer_.get())) {
        painter_.reset();
        return false;
    }
    painter_->setFont(font);
    painter_->setPen(Qt::black);
    const QMarginsF margins = extraMargins();
    painter_->translate(margins.left(), margins.top());
    return true;
}

QPaintDevice* QtPrinterTarget::Device() {
    return printer_.get();
}

QMarginsF QtPrinterTarget::extraMargins() const {
    // The painter's origin is the top left of the printable area; the paper lies around it.
    const qreal wanted = MarginMillimetres / 25.4 * printer_->resolution();
    const QRectF paper = printer_->paperRect(QPrinter::DevicePixel);
    const QRectF printable = printer_->pageRect(QPrinter::DevicePixel);
    return QMarginsF(qMax<qreal>(0, wanted - (printable.left() - paper.left())),
                     qMax<qreal>(0, wanted - (printable.top() - paper.top())),
                     qMax<qreal>(0, wanted - (paper.right() - printable.right())),
                     qMax<qreal>(0, wanted - (paper.bottom() - printable.bottom())));
}

QSizeF QtPrinterTarget::PageSize() const {
    const QRectF area = QRectF(QPointF(0, 0), printer_->pageRect(QPrinter::DevicePixel).size())
                            .marginsRemoved(extraMargins());
    return area.isValid() ? area.size() : QSizeF();
}

bool QtPrinterTarget::PrintLine(const QString& text, const QPointF& topLeft,
                                const QTextOption& option) {
    if (!painter_ || !painter_->isActive()) {
        return false;
    }
    QTextLayout layout(text, painter_->font(), printer_.get());
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid()) {
        line.setLineWidth(PageSize().width());
        line.setLeadingIncluded(true);
    }
    layout.endLayout();
    layout.draw(painter_.get(), topLeft);
    return true;
}

QPainter* QtPrinterTarget::Painter() {
    return painter_ && painter_->isActive() ? painter_.get() : nullptr;
}

bool QtPrinterTarget::NewPage() {
    return painter_ && printer_->newPage();
}

bool QtPrinterTarget::EndDoc() {
    if (!painter_) {
        return false;
    }
    const bool ended = painter_->end();
    painter_.reset();
    return ended;
}

void QtPrinterTarget::AbortDoc() {
    // Printers that can drop a job drop it; in any case the printer is free for the next job.
    printer_->abort();
    if (painter_) {
        painter_->end();
        painter_.reset();
    }
}
