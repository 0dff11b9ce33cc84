#include "editor/PrintPlainText.h"

#include "editor/PrinterTarget.h"

#include <QPaintDevice>
#include <QStringList>
#include <QTextLayout>

namespace {

bool printLines(PrinterTarget& printer, const QString& text, const QFont& font) {
    QPaintDevice* device = printer.Device();
    const QSizeF page = printer.PageSize();
    if (!device || page.isEmpty()) {
        return false;
    }
    // Tab stops stay Qt's, as in the editing area: the layout scales them to the device.
    QTextOption wrapping;
    wrapping.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    QTextOption oneLine = wrapping;
    oneLine.setWrapMode(QTextOption::NoWrap);

    qreal y = 0;
    for (const QString& line : text.split(QStringLiteral("\r\n"))) {
        QTextLayout layout(line, font, device);
        layout.setTextOption(wrapping);
        layout.beginLayout();
        for (QTextLine row = layout.createLine(); row.isValid(); row = layout.createLine()) {
            row.setLineWidth(page.width());
            row.setLeadingIncluded(true);
        }
        layout.endLayout();

        for (int i = 0; i < layout.lineCount(); ++i) {
            const QTextLine row = layout.lineAt(i);
            // A page takes at least one line, so even a line taller than the page moves on.
            if (y > 0 && y + row.height() > page.height()) {
                if (!printer.NewPage()) {
                    return false;
                }
                y = 0;
            }
            if (!printer.PrintLine(line.mid(row.textStart(), row.textLength()), QPointF(0, y),
                                   oneLine)) {
                return false;
            }
            y += row.height();
        }
    }
    return true;
}

} // namespace

bool PrintPlainText(PrinterTarget& printer, const QString& text, const QFont& font) {
    if (!printer.BeginDoc(font)) {
        return false;
    }
    if (!printLines(printer, text, font)) {
        printer.AbortDoc();
        return false;
    }
    return printer.EndDoc();
}
