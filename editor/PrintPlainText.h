#pragma once

class PrinterTarget;
class QFont;
class QString;

// Prints text as plain text in one font: each line of the text (lines end with CR LF) starts a
// printed line, a line longer than the printable width wraps onto further lines, and a new page
// begins when the next line no longer fits. A failing step stops the job there and drops it.
// True when the whole job reached the printer.
bool PrintPlainText(PrinterTarget& printer, const QString& text, const QFont& font);
