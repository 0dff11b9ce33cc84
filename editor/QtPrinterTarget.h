#pragma once

#include "editor/PrinterTarget.h"

#include <QMarginsF>
#include <memory>

class QPainter;
class QPrinter;

// Print jobs on a QPrinter: the program's printer, which the printer dialog sets up, or a PDF
// file. The text keeps at least 20 mm of paper around it, however near the edge the printer could
// print.
class QtPrinterTarget : public PrinterTarget {
public:
    explicit QtPrinterTarget(std::shared_ptr<QPrinter> printer);
    ~QtPrinterTarget() override;

    bool IsValid() const override;
    bool Landscape() const override;
    void setLandscape(bool landscape) override;
    bool BeginDoc(const QFont& font) override;
    QPaintDevice* Device() override;
    QSizeF PageSize() const override;
    bool PrintLine(const QString& text, const QPointF& topLeft, const QTextOption& option) override;
    QPainter* Painter() override;
    bool NewPage() override;
    bool EndDoc() override;
    void AbortDoc() override;

private:
    // What the text stays away from the printable area's edges, in device pixels.
    QMarginsF extraMargins() const;

    std::shared_ptr<QPrinter> printer_;
    std::unique_ptr<QPainter> painter_;
};
