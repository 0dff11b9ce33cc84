#pragma once

#include "editor/QtPrinterTarget.h"

#include <QPageSize>
#include <QPrinter>
#include <QString>
#include <memory>

// The printer a user gets by picking "Print to File (PDF)" in the printer dialog: A4, high
// resolution, writing to the path.
inline std::shared_ptr<PrinterTarget> PdfPrinter(const QString& path) {
    auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(path);
    printer->setPageSize(QPageSize(QPageSize::A4));
    return std::make_shared<QtPrinterTarget>(printer);
}
