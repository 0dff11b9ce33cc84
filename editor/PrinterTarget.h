#pragma once

#include <QPointF>
#include <QSizeF>
#include <QString>

class QFont;
class QPaintDevice;
class QPainter;
class QTextOption;

// Where a print job goes: the printer the printer dialog left, or a fake in tests. A job is
// BeginDoc, lines placed on pages with NewPage between pages, then EndDoc; any step may fail, and a
// job that failed is dropped with AbortDoc.
class PrinterTarget {
public:
    virtual ~PrinterTarget() = default;

    // Whether the printer can take a job at all.
    virtual bool IsValid() const = 0;
    // The orientation of the paper, which the printer dialog may also change: on its side
    // (landscape) or upright. PageSize follows it.
    virtual bool Landscape() const = 0;
    virtual void setLandscape(bool landscape) = 0;
    // Starts a job that prints in this font; false when the printer cannot be opened.
    virtual bool BeginDoc(const QFont& font) = 0;
    // What lines are measured on while the job runs, so they wrap as they will print.
    virtual QPaintDevice* Device() = 0;
    // The printable area of a page in the device's pixels.
    virtual QSizeF PageSize() const = 0;
    // Prints one line with its top left at this point of the printable area, tabs as the option
    // sets them; the line already fits the printable width.
    virtual bool PrintLine(const QString& text, const QPointF& topLeft,
                           const QTextOption& option) = 0;
    // The painter of the running job, for pages drawn whole rather than line by line: its origin
    // is the top left of the printable area and its unit the device's pixel. Null when no job
    // runs.
    virtual QPainter* Painter() = 0;
    virtual bool NewPage() = 0;
    // Ends the job, which sends it to the printer.
    virtual bool EndDoc() = 0;
    // Drops the job that is running, so nothing of it is printed.
    virtual void AbortDoc() = 0;
};
